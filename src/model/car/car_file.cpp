/*
 * Splits a car model file into its four sections and reads the header of the tyre section. The rim
 * and tyre functions fetch a file through the caller's ReadFn, check it with CarFile::is_car, and
 * copy one section out of what CarFile::parse finds. A rim named by wheel comes from a file of its
 * own instead and is returned as read.
 */
#include "model/car/car_file.h"

#include <algorithm>
#include <array>

#include "model/car/info/car_info_layout.h"

namespace trov {
namespace {

constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kEndField = 20;
// Listed in the order of the header's offsets, which is also the order in which parse fills
// CarFile.
constexpr std::array<std::string_view, 4> kSectionMagics = {car_info::kMagic, "ZVM1", "ZVTR",
                                                            "ZVTW"};

constexpr std::size_t kTyreRepeats = 16;
constexpr std::size_t kTyreFlags = 20;
constexpr std::size_t kTyreShininess = 24;
constexpr std::size_t kTyreTextures = 28;
constexpr std::size_t kTyreHeaderSize = 32;

constexpr const char* kRaceCars = "cars/day/";
constexpr const char* kMenuCars = "menu/cars/";

// The offsets follow the first word: section 0 has its offset at byte 4 and section 3 at byte 16,
// just before kEndField.
std::size_t section_offset(ByteSpan bytes, std::size_t section) {
    return read_u32(bytes, 4 + 4 * section);
}

// Returns a copy because the parsed sections are views into `file`, which ends with this call. A
// file that is not a car gives nullopt, but sections out of order still throw FormatError.
std::optional<Bytes> car_section(const ReadFn& read, const std::string& path,
                                 ByteSpan CarFile::*section) {
    const std::optional<Bytes> file = read(path);
    if (!file || !CarFile::is_car(*file)) {
        return std::nullopt;
    }
    return to_bytes(CarFile::parse(*file).*section);
}

}  // namespace

bool CarFile::is_car(ByteSpan bytes) {
    // The size is checked first, so that the header reads below stay inside the data.
    if (bytes.size() < kHeaderSize || read_u32(bytes, 0) != 0) {
        return false;
    }
    for (std::size_t i = 0; i < kSectionMagics.size(); ++i) {
        if (!has_magic(bytes, kSectionMagics[i], section_offset(bytes, i))) {
            return false;
        }
    }
    return true;
}

CarFile CarFile::parse(ByteSpan bytes) {
    if (!is_car(bytes)) {
        throw FormatError("not a car model file");
    }
    std::array<std::size_t, kSectionMagics.size() + 1> bounds{};
    for (std::size_t i = 0; i < kSectionMagics.size(); ++i) {
        bounds[i] = section_offset(bytes, i);
    }
    const std::size_t end = read_u32(bytes, kEndField);
    // An end of 0 or one past the data means that the last section runs to the end of the file.
    bounds.back() = end != 0 && end <= bytes.size() ? end : bytes.size();
    // Keeps the subtraction in `section` from wrapping round. Offsets 64, 1000, 5000 and 9000 with
    // end 0 in a 12000-byte file give a last section of 3000 bytes.
    if (!std::ranges::is_sorted(bounds)) {
        throw FormatError("car model sections out of order");
    }
    const auto section = [&](int i) { return slice(bytes, bounds[i], bounds[i + 1] - bounds[i]); };
    return {section(0), section(1), section(2), section(3)};
}

// Never throws for a short section itself, but leaves the fields it cannot fill at their defaults.
// A section of 30 bytes yields the three values, which end at byte 28, but no textures.
TyreSection TyreSection::parse(ByteSpan section) {
    TyreSection tyre;
    if (section.size() >= kTyreTextures) {
        tyre.repeats = read_u32(section, kTyreRepeats);
        tyre.flags = read_u32(section, kTyreFlags);
        tyre.shininess = read_f32(section, kTyreShininess);
    }
    // The size test comes first because the offset itself occupies bytes 28 to 31.
    if (section.size() > kTyreHeaderSize && read_u32(section, kTyreTextures) < section.size()) {
        tyre.textures = slice(section, read_u32(section, kTyreTextures));
    }
    return tyre;
}

// An empty `wheel` means the rim stored in the car's own file.
std::optional<Bytes> race_rim(const ReadFn& read, const std::string& car,
                              const std::string& wheel) {
    return wheel.empty() ? car_section(read, kRaceCars + car, &CarFile::wheel)
                         : read("wheel/" + wheel);
}

std::optional<Bytes> menu_rim(const ReadFn& read, const std::string& car,
                              const std::string& wheel) {
    return wheel.empty() ? car_section(read, kMenuCars + car, &CarFile::wheel)
                         : read("menu/wheel/" + wheel);
}

std::optional<Bytes> race_tyre(const ReadFn& read, const std::string& car) {
    return car_section(read, kRaceCars + car, &CarFile::tyre);
}

std::optional<Bytes> menu_tyre(const ReadFn& read, const std::string& car) {
    return car_section(read, kMenuCars + car, &CarFile::tyre);
}

}  // namespace trov
