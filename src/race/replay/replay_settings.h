#pragma once

#include <array>
#include <cstdint>

namespace trov {
struct IniDocument;
}

namespace trov::race {

/// How the player likes to watch replays. It lives in the configuration's `options` section.
struct ReplaySettings {
    /// How the director films.
    enum Mode : int { kTraditional, kAvantGarde, kBroadcast, kCrs, kModeCount };

    /// How the car to follow is chosen.
    enum Target : int { kManual, kTop, kAuto, kTargetCount };

    /// Bits of `items`.
    enum Item : std::uint8_t {
        kEasyMeter = 0x01,
        kCarName = 0x02,
        kTime = 0x04,
        kMap = 0x08,
        kSteering = 0x10,
        kTires = 0x20,
        kAccelerator = 0x40,
        kAllItems = 0x7F,
    };

    /// By mode: a bit for each target that it allows, and the one it starts with.
    static constexpr std::array<int, kModeCount> kTargetMask = {1, 4, 7, 1};
    static constexpr std::array<int, kModeCount> kDefaultTarget = {kManual, kAuto, kAuto, kManual};

    int mode = kTraditional;
    std::array<int, kModeCount> targets = kDefaultTarget;
    std::uint8_t items = 0;  ///< What the HUD shows.
    bool bgm = true;
    bool se = true;
    bool split = true;     ///< Two-player replays show both views.
    float level = 0.1f;    ///< How readily the director cuts, 0 to 1.
    float music_cuts = 0;  ///< 1 when cuts follow the music.

    /// Values out of range are clamped, and missing ones keep their defaults.
    static ReplaySettings load(const IniDocument& config);
    void save(IniDocument& config) const;

    static bool target_allowed(int mode, int target);
    static int default_target(int mode);

    /// Always one that the mode allows.
    int current_target() const;

    bool operator==(const ReplaySettings&) const = default;
};

struct AttractView {
    int mode = ReplaySettings::kTraditional;
    int target = ReplaySettings::kManual;

    bool operator==(const AttractView&) const = default;
};

/// How an attract demo is filmed, from a random `r` in 0..1. `count`, which the caller keeps from
/// demo to demo, makes at least every third one avant-garde.
AttractView pick_attract_view(float r, int& count);

}  // namespace trov::race
