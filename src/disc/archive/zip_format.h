#pragma once

#include <cstddef>
#include <cstdint>

/// What the zip reader and writer share of the format.
namespace trov::zip {

constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;

constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

constexpr std::uint16_t kEncryptedFlag = 1 << 0;
constexpr std::uint16_t kUtf8Flag = 1 << 11;

/// A field with all bits set stands for a wider one in a ZIP64 record.
constexpr std::uint16_t kWiderCount = 0xFFFF;
constexpr std::uint32_t kWiderSize = 0xFFFFFFFF;

}  // namespace trov::zip
