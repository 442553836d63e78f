#pragma once

#include <string>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov {

/// The first bytes of a file as rows of "offset, eight bytes in hex, the same as characters".
/// Characters outside 32 to 126 show as '.'.
std::vector<std::string> hex_dump_rows(ByteSpan bytes, std::size_t most_rows);

}  // namespace trov
