#pragma once

#include <optional>

#include "core/bytes/bytes.h"

namespace trov {

/// The standard alphabet, padded with '='.
std::string base64_encode(ByteSpan bytes);

/// Padding is optional; any other character outside the alphabet gives nothing.
std::optional<Bytes> base64_decode(std::string_view text);

}  // namespace trov
