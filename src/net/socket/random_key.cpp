/*
 * Joins two 32-bit draws into one 64-bit key, turning 0 into 1.
 */
#include "net/socket/random_key.h"

#include <random>

namespace trov::net {

std::uint64_t random_key() {
    std::random_device device("/dev/urandom");
    const std::uint64_t high = device();
    const std::uint64_t key = (high << 32) | device();
    return key != 0 ? key : 1;
}

}  // namespace trov::net
