#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/car/car.h"

// The record image is a car as the console held it in memory. Cars are built, hashed, recorded and
// restored through it. Any thread may call these functions.

namespace trov::sim::exact {

constexpr std::size_t kCarImageSize = 5852;

/// Where the car build's parameter block lies in the image: `Params` and then the player's aids.
constexpr std::size_t kParamsImageOffset = 16;
constexpr std::size_t kParamsImageSize = 3760;

using CarImage = std::array<std::uint8_t, kCarImageSize>;

/// One field of the image and the member of `Car` that mirrors it.
struct Slot {
    const char* name;
    std::int32_t index;  ///< The wheel, axle, record or element; -1 for a plain member.
    std::uint32_t offset;
    std::uint32_t size;
    std::int64_t member;  ///< Byte offset inside `Car`.
    bool is_signed;
};

/// Every field, in the order in which cars are compared.
const std::vector<Slot>& slots();

/// Fills a car from `kCarImageSize` bytes. `later`, `behaviour` and the electric drive stay.
void load_image(Car& car, const std::uint8_t* image);

/// Writes a car into `kCarImageSize` bytes. Bytes that no field covers stay as they are.
void store_image(const Car& car, std::uint8_t* image);

/// A line that names the first field in which two cars differ, or nothing.
std::string first_difference(const Car& a, const Car& b);

/// Gives `destination` b's value of each field at an offset in [lo, hi) that differs from a's.
void copy_changed(Car& destination, const Car& a, const Car& b, unsigned lo, unsigned hi);

/// Per image byte: 1 where a field covers it.
const std::vector<std::uint8_t>& covered_bytes();

}  // namespace trov::sim::exact
