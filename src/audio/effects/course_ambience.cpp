/*
 * Works out how loud a course's background sounds are from its emitters, its listeners and the
 * cars on the road, then plays the result as steered loops. Each update first eases the emitters'
 * gains, then rebuilds the outputs from nothing by adding up what each listener hears. The player
 * only reads those outputs and the tunnel levels, so the ambience has to be updated before it. The
 * reverb is eased separately, from the same enclosure bits of the road flags.
 */
#include "audio/effects/course_ambience.h"

#include <algorithm>
#include <cmath>

#include "audio/motor/placement.h"
#include "core/maths/numeric.h"
#include "core/time/tick.h"

namespace trov {
namespace {

enum Enclosure { kOpen, kTunnel, kSecondTunnel };

// Bits 3 and 4 of the flags. 0x10 gives 2, the second tunnel; 0x18 gives 3, which starts neither
// tunnel loop but has its own entry in the reverb depths.
int enclosure_of(std::uint32_t road_flags) {
    return (road_flags >> 3) & 3;
}

// Lands exactly on the target once it is within `most`: 0.95 moving to 1 by at most 0.1 gives 1,
// not 1.05.
float moved_towards(float value, float target, float most) {
    return value + std::clamp(target - value, -most, most);
}

// Runs against loudness: level 1 gives 0, level 0.25 about 191 and silence 255.
int priority_for(float level) {
    return saturate_cast(std::clamp(1.0f - level, 0.0f, 1.0f) * 255);
}

}  // namespace

const char* CourseAmbience::effect_name(int kind) {
    // The kind without a sound keeps its place, so the index still matches the emitters and
    // outputs.
    constexpr const char* kNames[sound::kAmbienceKinds] = {"air", "city", nullptr, "crowds", "sea"};
    return kind >= 0 && kind < std::ssize(kNames) ? kNames[kind] : nullptr;
}

void CourseAmbience::load(const sound::CrssData& data, const Probe& probe, float course_length,
                          bool use_ranges) {
    clear();
    for (std::size_t kind = 0; kind < emitters.size(); ++kind) {
        for (const auto& [a, b, points] : data.lists[kind]) {
            // With ranges the gain starts at 0, so an emitter fades in once a car reaches its
            // stretch.
            Emitter emitter{.points = points, .gain = use_ranges ? 0.0f : 1.0f};
            float at_a = 0.0f;
            float at_b = 0.0f;
            // If the ends coincide or either is off the course, the range stays 0 to 0, which
            // `activity` takes as always sounding.
            if (use_ranges && probe && a != b && probe(a.x, a.y, a.z, &at_a) &&
                probe(b.x, b.y, b.z, &at_b)) {
                // The stretch is the shorter way round.
                const bool across_line = std::abs(at_a - at_b) > course_length / 2;
                // On a lap of 1000 m, ends at 950 and 50 are 900 apart, so the stretch crosses the
                // line and runs from 950 to 50. Ends at 100 and 300 do not cross it, and run from
                // 100 to 300.
                const bool starts_at_a = (at_a < at_b) != across_line;
                emitter.range_start = starts_at_a ? at_a : at_b;
                emitter.range_end = starts_at_a ? at_b : at_a;
            }
            emitters[kind].push_back(std::move(emitter));
        }
    }
}

float CourseAmbience::Emitter::activity(std::span<const float> lap_distances) const {
    if (range_start == range_end) {
        return 1.0f;
    }
    float sum = 0.0f;
    float weight = 1.0f;
    // Cars count 1, 0.8, 0.64 and so on, by their place in the list. The second car alone gives
    // 0.8; the second and third together give 1.44, capped to 1.
    for (const float distance : lap_distances) {
        const bool after_start = distance >= range_start;
        const bool before_end = distance <= range_end;
        // A range across the line needs only one of the tests: for 950 to 50, a car at 980 passes
        // the first and one at 20 the second.
        if (range_start < range_end ? after_start && before_end : after_start || before_end) {
            sum += weight;
        }
        weight *= 0.8f;
    }
    return std::min(sum, 1.0f);
}

/// Its `pitch` is the Doppler shift, 0 for none.
CourseAmbience::Output CourseAmbience::Emitter::heard_by(const Listener& listener) const {
    Output heard{.pitch = 0.0f};
    for (const sound::CrssPoint& point : points) {
        const Vec3 offset = point.position - listener.position;
        const Vec3 direction = normalize(offset);
        const float level = point.level * gain * std::min(race::closeness(length(offset)), 1.0f);
        const race::PlacedVoice placed = race::pan_voice(dot(direction, listener.right), level);
        // The direction points from listener to source, so approaching raises the pitch: closing
        // at a tenth of the speed of sound gives 1 / 0.9 - 1, about 0.11.
        const float shift = kSpeedOfSound / (kSpeedOfSound - dot(direction, listener.velocity)) - 1;
        heard.left += placed.left;
        heard.right += placed.right;
        heard.pitch += shift * level / static_cast<float>(points.size());
    }
    return heard;
}

void CourseAmbience::add_listener(const Listener& listener) {
    for (std::size_t kind = 0; kind < emitters.size(); ++kind) {
        for (const Emitter& emitter : emitters[kind]) {
            const Output heard = emitter.heard_by(listener);
            outputs[kind].left += heard.left;
            outputs[kind].right += heard.right;
            outputs[kind].pitch += heard.pitch / static_cast<float>(emitters[kind].size());
        }
    }
    if (enclosure_of(listener.flags) == kTunnel) {
        tunnel = 1.0f;
    } else if (enclosure_of(listener.flags) == kSecondTunnel) {
        tunnel2 = 1.0f;
    }
}

void CourseAmbience::update(std::span<const Listener> listeners,
                            std::span<const float> lap_distances) {
    for (std::vector<Emitter>& list : emitters) {
        for (Emitter& emitter : list) {
            // The step is one tick's length in seconds, so a full fade takes a second of ticks.
            emitter.gain =
                moved_towards(emitter.gain, emitter.activity(lap_distances), kTickSecondsF);
        }
    }
    // The pitches go back to 1 here, and the listeners' Doppler shifts are added onto that.
    outputs = {};
    tunnel = tunnel2 = 0.0f;
    for (const Listener& listener : listeners) {
        add_listener(listener);
    }
    for (Output& output : outputs) {
        output.left = std::clamp(output.left, -1.0f, 1.0f);
        output.right = std::clamp(output.right, -1.0f, 1.0f);
        if (listeners.size() > 1) {
            // Two players share the speakers, so no direction would be right for both.
            const float louder = std::max(output.left, output.right);
            // Naming only two fields also puts the pitch back to 1, so a shared screen hears no
            // Doppler shift.
            output = {louder, louder};
        }
    }
}

bool CourseAmbiencePlayer::load(std::span<const SharedInstBank> banks,
                                std::span<const sound::SoundEffect> index) {
    bool complete = true;
    for (int kind = 0; kind < std::ssize(kinds); ++kind) {
        if (const char* name = CourseAmbience::effect_name(kind)) {
            // `&=` does not short-circuit, so the remaining loops are still bound after one is not
            // found.
            complete &= kinds[kind].bind(banks, index, name);
        }
    }
    for (std::size_t i = 0; i < tunnels.size(); ++i) {
        const char* name = i == 0 ? "tunnel" : "tunnel2";
        complete &= tunnels[i].left.bind(banks, index, name);
        complete &= tunnels[i].right.bind(banks, index, name, true);
    }
    return complete;
}

void CourseAmbiencePlayer::Tunnel::update(VoiceMixer& mixer, float level) {
    left.update(mixer, {.left = level, .priority = priority_for(level)});
    right.update(mixer, {.right = level, .priority = priority_for(level)});
}

void CourseAmbiencePlayer::update(VoiceMixer& mixer, const CourseAmbience& ambience, float volume) {
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        const auto [left, right, pitch] = ambience.outputs[kind];
        // A negative volume is an inverted channel and just as audible, so the priority goes by
        // magnitude.
        const float loudest = volume * std::max(std::abs(left), std::abs(right));
        kinds[kind].update(mixer, {volume * left, volume * right, pitch, priority_for(loudest)});
    }
    tunnels[0].update(mixer, volume * ambience.tunnel);
    tunnels[1].update(mixer, volume * ambience.tunnel2);
}

void CourseAmbiencePlayer::stop(VoiceMixer& mixer) {
    // A default ambience is silent throughout, which makes each loop release its voice.
    update(mixer, {}, 0.0f);
}

float race::ReverbAmbience::target_for(std::uint32_t road_flags) {
    constexpr float kDepths[] = {kOpenAir, 0.5f, 0.25f, 0.25f};
    return kDepths[enclosure_of(road_flags)];
}

void race::ReverbAmbience::tick(VoiceMixer& mixer, std::uint32_t road_flags) {
    // From open air to the first tunnel, 0.125 to 0.5, takes 14 ticks.
    depth = moved_towards(depth, target_for(road_flags), 1.0f / 36);
    const auto level = saturate_round<std::int16_t>(depth * 32767);
    mixer.set_reverb_depth(level, level);
}

void race::ReverbAmbience::reset(VoiceMixer& mixer) {
    depth = kOpenAir;
    mixer.set_reverb_depth(SpuReverb::kRestingDepth, SpuReverb::kRestingDepth);
}

}  // namespace trov
