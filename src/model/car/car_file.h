#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/bytes/bytes.h"
#include "core/files/read_fn.h"

namespace trov {

/// The four sections of a car's model file. They view the caller's bytes.
struct CarFile {
    ByteSpan info;   ///< "ZVCI": brakes, lamps, spark points and camera mounts.
    ByteSpan model;  ///< "ZVM1": the body and its shadows.
    ByteSpan tyre;   ///< "ZVTR"
    ByteSpan wheel;  ///< "ZVTW"

    static bool is_car(ByteSpan bytes);
    /// Throws FormatError.
    static CarFile parse(ByteSpan bytes);
};

/// What a car file's tyre section holds. Whatever a short section lacks keeps its default.
struct TyreSection {
    std::uint32_t repeats = 1;  ///< Of the picture around the tyre.
    std::uint32_t flags = 0;
    float shininess = 8;
    ByteSpan textures;  ///< A Tex1 set; empty for none.

    static TyreSection parse(ByteSpan section);
};

// Single sections of a car's race or showroom model: none when its file is missing or is no car
// file. A rim is the named loose wheel or, without a name, the car's own. They throw FormatError.

std::optional<Bytes> race_rim(const ReadFn& read, const std::string& car, const std::string& wheel);
std::optional<Bytes> menu_rim(const ReadFn& read, const std::string& car, const std::string& wheel);
std::optional<Bytes> race_tyre(const ReadFn& read, const std::string& car);
std::optional<Bytes> menu_tyre(const ReadFn& read, const std::string& car);

}  // namespace trov
