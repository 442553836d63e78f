/*
 * Hands out one shared pair of bit tables, set up on first use.
 */
#include "core/ee/last_bits.h"

#include "core/ee/large_pages.h"

namespace trov::ee::last_bits {

const Tables& tables() {
    // Threads racing to the first call wait while one initialises this.
    static const Tables copies = {.roots = on_large_pages(embedded::root_last_bits()),
                                  .reciprocals = on_large_pages(embedded::reciprocal_last_bits())};
    return copies;
}

}  // namespace trov::ee::last_bits
