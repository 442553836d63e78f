#pragma once

#include "text/jis_table.h"

namespace trov {
class Vfs;
}

namespace trov::text {

/// The disc's JIS table ("font/jis2uni.dat"); empty when the disc has none or it cannot be read,
/// and text is then coded without it.
JisTable read_jis_table(const Vfs& vfs);

/// The table as the codec takes it: null when it is empty.
inline const JisTable* jis_or_null(const JisTable& jis) {
    return jis.empty() ? nullptr : &jis;
}

}  // namespace trov::text
