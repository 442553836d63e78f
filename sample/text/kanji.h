#pragma once

#include "core/bytes/bytes.h"

namespace trov::sample {

/// A "KNJI" font of a few simple kanji; the codes between them show an empty box.
Bytes write_kanji_font();

/// The "UTBL" table of those kanji.
Bytes write_jis_table();

}  // namespace trov::sample
