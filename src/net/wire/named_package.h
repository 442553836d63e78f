#pragma once

#include <cstdint>
#include <string>

namespace trov::net {

/// A package that a car record names, by the SHA-256 of its bytes, and the largest size it may
/// have.
struct NamedPackage {
    std::string name;
    std::uint32_t size = 0;
};

}  // namespace trov::net
