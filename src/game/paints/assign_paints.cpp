/*
 * Gives each car of a race a paint by weighted random choice. Every car starts with a list of
 * candidates, a single one if its paint is fixed, whose weights fall with their place in the list
 * and with their likeness to the rest of the field. Cars are settled in entry order, and each
 * choice shrinks that car's list to one, which changes the weights for the cars after it. The
 * generator advances with the choices, so the order of cars and draws matters as much as the
 * arithmetic.
 */
#include "game/paints/assign_paints.h"

#include <algorithm>
#include <cmath>

#include "core/color/rgba.h"
#include "core/maths/vec.h"

// Replays rebuild their field with this code, so the order of the arithmetic is part of the result.

namespace trov::race {
namespace {

constexpr std::int32_t kUnchosen = -1;
// Each later colour weighs this much of the one before: 1, 0.984375, about 0.969, and so on.
constexpr float kLaterColourShare = 0.984375f;
// The square root of 3, the distance from black to white with channels from 0 to 1, and so the
// largest gap between two colours.
constexpr float kColourCubeDiagonal = 1.7320508f;

struct Candidate {
    std::uint32_t id = 0;
    float weight = 0;
    Vec3 colour;
    float length = 1;
    Vec3 direction;
};

using Candidates = std::vector<Candidate>;

// Rounds y's product first, then fuses x and then z onto it. A plain sum can differ in the last
// bit, which is enough to change a pick.
float fused_dot(Vec3 a, Vec3 b) {
    return std::fma(a.z, b.z, std::fma(a.x, b.x, a.y * b.y));
}

Candidate candidate_of(const CarColors& colors, std::uint32_t id, float weight) {
    const auto channel = [&](int c) { return rgba_channel(colors.rgb(id), c) / 255.0f; };
    const Vec3 colour{channel(0), channel(1), channel(2)};
    const float square = fused_dot(colour, colour);
    // Black has no length; 1 stands in to avoid a division by zero and leaves its direction zero.
    const float length = square > 0 ? std::sqrt(square) : 1;
    return {id, weight, colour, length, colour / length};
}

void normalise_weights(Candidates& candidates) {
    float sum = 0;
    for (const Candidate& candidate : candidates) {
        sum += candidate.weight;
    }
    for (Candidate& candidate : candidates) {
        candidate.weight /= sum > 0 ? sum : 1;
    }
}

Candidates candidates_of(const CarColors& colors, const PaintEntry& entry) {
    if (entry.paint != kUnchosen) {
        return {candidate_of(colors, entry.paint, 1)};
    }
    Candidates candidates;
    if (const std::vector<std::uint32_t>* ids = colors.ids(entry.key)) {
        float weight = 1;
        for (const std::uint32_t id : *ids) {
            candidates.push_back(candidate_of(colors, id, weight));
            weight *= kLaterColourShare;
        }
    }
    normalise_weights(candidates);
    return candidates;
}

float similarity(const Candidate& a, const Candidate& b) {
    // Gives equal colours exactly 1. Black needs this, as its zero direction would otherwise score
    // 0 against itself.
    if (a.length == b.length && a.direction == b.direction) {
        return 1;
    }
    const Vec3 gap = a.colour - b.colour;
    const float distance = std::sqrt(fused_dot(gap, gap));
    const float nearness = (kColourCubeDiagonal - distance) / kColourCubeDiagonal;
    return std::clamp(nearness * fused_dot(a.direction, b.direction), 0.0f, 1.0f);
}

/// How many of the field's colours resemble this one. One that is settled counts far more.
float crowding(const Candidate& own, const std::vector<Candidates>& field) {
    // Starting at 1 keeps the divisor in `pick` from being zero and means that crowding never
    // raises a weight.
    float sum = 1;
    for (const Candidates& car : field) {
        for (const Candidate& other : car) {
            // Compares addresses, so `own` has to be an element of `field` itself, not a copy. The
            // car's other candidates do count.
            if (&other != &own) {
                const float alike = similarity(own, other);
                // The high power leaves only close matches with a say: a likeness of 1 adds 10000,
                // 0.9 about 12 and 0.5 next to nothing.
                sum += car.size() == 1 ? std::pow(alike, 64.0f) * 10000 : alike;
            }
        }
    }
    return sum;
}

std::uint32_t pick(Candidates& own, const std::vector<Candidates>& field, GameRandom& random) {
    for (Candidate& candidate : own) {
        candidate.weight /= crowding(candidate, field);
    }
    normalise_weights(own);
    // Lightest first. The stable sort keeps list order among equal weights, so ties always fall
    // the same way.
    std::ranges::stable_sort(own, {}, &Candidate::weight);
    for (std::size_t k = 0; k + 1 < own.size(); ++k) {
        // Each candidate but the last gets a fresh number, and the last is taken without one. A
        // sole candidate therefore leaves the generator untouched.
        if (random.rand01() < own[k].weight) {
            return own[k].id;
        }
    }
    return own.back().id;
}

}  // namespace

std::vector<std::int32_t> assign_paints(const CarColors& colors, std::vector<PaintEntry> entries,
                                        GameRandom& random) {
    std::vector<Candidates> field;
    for (const PaintEntry& entry : entries) {
        field.push_back(candidates_of(colors, entry));
    }
    std::vector<std::int32_t> numbers;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        PaintEntry& entry = entries[i];
        if (entry.paint == kUnchosen && !field[i].empty()) {
            entry.paint = static_cast<std::int32_t>(pick(field[i], field, random));
            // From here on the car has one candidate, which `crowding` counts as settled for the
            // cars that follow.
            field[i] = candidates_of(colors, entry);
        }
        numbers.push_back(entry.paint == kUnchosen ? -1 : colors.index_of(entry.key, entry.paint));
    }
    return numbers;
}

}  // namespace trov::race
