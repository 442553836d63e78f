#pragma once

#include <algorithm>
#include <cstddef>

#include "core/bytes/bytes.h"

namespace trov::race::test {

/// An environment block of that many bytes: the magic, then zeros for each test to fill in.
inline Bytes env0_block(std::size_t size) {
    Bytes block(size);
    std::copy_n("Env0", 4, block.begin());
    return block;
}

}  // namespace trov::race::test
