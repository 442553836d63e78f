#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "audio/effects/loop_effect.h"
#include "audio/files/crss.h"

namespace trov {

/// In metres a second.
constexpr float kSpeedOfSound = 331.45f;

/// How loud a course's background sounds are for its listeners.
class CourseAmbience {
public:
    struct Listener {
        Vec3 position;
        Vec3 velocity;
        Vec3 right;
        /// The road's attribute flags there.
        std::uint32_t flags = 0;
    };
    struct Output {
        float left = 0.0f;
        float right = 0.0f;
        float pitch = 1.0f;
    };
    /// Gives the distance along the lap of a point; false when it is not on the course.
    using Probe = std::function<bool(float x, float y, float z, float* lap_distance)>;

    /// Null for a kind that has no sound.
    static const char* effect_name(int kind);

    /// With `use_ranges`, an emitter sounds only while cars are on its stretch of road.
    void load(const sound::CrssData& data, const Probe& probe, float course_length,
              bool use_ranges);
    void clear() { *this = {}; }
    /// `lap_distances` are those of the cars, the one that matters most first.
    void update(std::span<const Listener> listeners, std::span<const float> lap_distances);

    std::array<Output, sound::kAmbienceKinds> outputs{};
    /// 1 while a listener is in that kind of tunnel.
    float tunnel = 0.0f;
    float tunnel2 = 0.0f;

private:
    struct Emitter {
        std::vector<sound::CrssPoint> points;
        /// Equal for always; a start beyond the end runs across the line.
        float range_start = 0.0f;
        float range_end = 0.0f;
        float gain = 0.0f;

        float activity(std::span<const float> lap_distances) const;
        Output heard_by(const Listener& listener) const;
    };

    void add_listener(const Listener& listener);

    std::array<std::vector<Emitter>, sound::kAmbienceKinds> emitters;
};

/// Plays what a `CourseAmbience` has worked out.
class CourseAmbiencePlayer {
public:
    /// True when every loop was found.
    bool load(std::span<const SharedInstBank> banks, std::span<const sound::SoundEffect> index);
    void update(VoiceMixer& mixer, const CourseAmbience& ambience, float volume = 1.0f);
    void stop(VoiceMixer& mixer);

private:
    /// A different sample on each side makes it surround the listener.
    struct Tunnel {
        LoopEffect left;
        LoopEffect right;

        void update(VoiceMixer& mixer, float level);
    };

    std::array<LoopEffect, sound::kAmbienceKinds> kinds;
    std::array<Tunnel, 2> tunnels;
};

namespace race {

/// Eases the reverb to suit the place that the listener is in.
struct ReverbAmbience {
    static constexpr float kOpenAir = 0.125f;

    float depth = kOpenAir;

    static float target_for(std::uint32_t road_flags);
    /// Once a simulation tick.
    void tick(VoiceMixer& mixer, std::uint32_t road_flags);
    void reset(VoiceMixer& mixer);
};

}  // namespace race
}  // namespace trov
