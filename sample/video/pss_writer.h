#pragma once

#include "core/bytes/bytes.h"

namespace trov::sample {

/// Multiplexes an MPEG-2 video elementary stream and, when given, an ADS stream into a ".pss"
/// program stream: 2048-byte MPEG-2 packs, video on 0xE0 with a PTS on every packet that starts a
/// picture (and a DTS where B pictures reorder), the sound in private stream 1 sub-stream 0 a
/// little ahead of the pictures.
Bytes write_pss(ByteSpan video, double frames_per_second, ByteSpan ads = {});

}  // namespace trov::sample
