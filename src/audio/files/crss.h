#pragma once

#include <array>
#include <vector>

#include "core/bytes/bytes.h"
#include "core/maths/vec.h"

namespace trov::sound {

/// Air, city, a kind that has no sound, crowds and sea.
constexpr std::size_t kAmbienceKinds = 5;

struct CrssPoint {
    Vec3 position;
    float level = 0;
};

struct CrssEmitter {
    /// The ends of the stretch of road from which it is heard.
    Vec3 a;
    Vec3 b;
    std::vector<CrssPoint> points{};
};

/// The "CRSS" section of a course file: where its ambient sounds come from.
struct CrssData {
    std::array<std::vector<CrssEmitter>, kAmbienceKinds> lists;

    /// Throws FormatError.
    static CrssData parse(ByteSpan section);
};

}  // namespace trov::sound
