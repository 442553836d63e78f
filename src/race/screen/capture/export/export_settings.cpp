/*
 * Holds the choices of a video export and turns them into configuration text, row labels and frame
 * timing. read brings whatever the configuration says into the values the page offers, so step and
 * value can work from the fixed tables. step changes one row at a time and reports whether
 * anything changed, which tells the page if it must save. export_timing then fits the wanted frame
 * rate to whole simulation ticks.
 */
#include "race/screen/capture/export/export_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/config/race_keys.h"
#include "core/documents/ini.h"
#include "core/log/log.h"

namespace trov::race_screen {
namespace {

/// The leading decimal digits of a text, 0 without any.
int leading_number(const std::string& text) {
    // Parsing stops at the first character that isn't a digit, so "180deg" gives 180 and "-5"
    // gives 0. The limit is tested before each multiplication, so the result is at most 1000000 *
    // 10 + 9, which fits an int.
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || value > 1000000) {
            break;
        }
        value = value * 10 + (c - '0');
    }
    return static_cast<int>(value);
}

/// The choice nearest a value; a tie keeps the smaller.
template <std::size_t N>
int nearest(const std::array<int, N>& choices, int value) {
    int best = choices[0];
    for (const int choice : choices) {
        // The strict comparison keeps the earlier choice on a tie, and the tables ascend: 135 lies
        // 45 from both 90 and 180 and becomes 90.
        if (std::abs(choice - value) < std::abs(best - value)) {
            best = choice;
        }
    }
    return best;
}

template <std::size_t N>
bool one_of(const std::array<int, N>& choices, int value) {
    return std::ranges::find(choices, value) != choices.end();
}

/// The next choice along a table from the current value, which counts as the first when absent.
template <std::size_t N>
int stepped(const std::array<int, N>& choices, int value, int delta) {
    const auto found = std::ranges::find(choices, value);
    const int at = found == choices.end() ? 0 : static_cast<int>(found - choices.begin());
    // The ends of the table hold instead of wrapping, so stepping up from 360 degrees stays at
    // 360. The caller must compare values to learn whether it moved.
    return choices[static_cast<std::size_t>(std::clamp(at + delta, 0, static_cast<int>(N) - 1))];
}

/// A setting that must be one of a few choices; any other value in the file is said in the log,
/// since the setting it stands for is not the one the player wrote.
template <std::size_t N>
int choice_of(const IniDocument& config, const ConfigKey& key, const std::array<int, N>& choices,
              int fallback) {
    const std::optional<std::string> text = config.get(key);
    // A missing key is normal and takes the fallback without a warning.
    if (!text) {
        return fallback;
    }
    const int value = leading_number(*text);
    if (one_of(choices, value)) {
        return value;
    }
    std::string listed;
    for (const int choice : choices) {
        listed += (listed.empty() ? "" : ", ") + std::to_string(choice);
    }
    // The section and the name are printed by their lengths, so neither needs a terminating zero.
    log_message(LogLevel::warning, "config.ini: [%.*s] %.*s = %s is not one of %s; %d is used",
                static_cast<int>(key.section.size()), key.section.data(),
                static_cast<int>(key.name.size()), key.name.data(), text->c_str(), listed.c_str(),
                fallback);
    return fallback;
}

}  // namespace

int ExportSettings::width() const {
    const double ratio = wide ? 16.0 / 9 : 4.0 / 3;
    // The width is rounded to a whole number and then up to an even one. For 480 at 16:9, 853.33
    // becomes 853, then (853 + 1) / 2 * 2 = 854.
    const long rounded = std::lround(height * ratio);
    return static_cast<int>((rounded + 1) / 2 * 2);
}

ExportSettings ExportSettings::read(const IniDocument& config) {
    namespace keys = config::video_export;
    ExportSettings s;
    s.mp4 = config.get_or(keys::output) != "png";
    // Anything but 60, unreadable text included, means 30.
    s.fps = leading_number(config.get_or(keys::fps)) == 60 ? 60 : 30;
    const int height = leading_number(config.get_or(keys::height));
    if (height == 720 || height == 2160) {
        // Heights outside the list don't go to the nearest choice: 360 becomes 480, and other
        // unknown values become 1080.
        s.height = height;
    } else if (height == 360 || height == 480) {
        s.height = 480;
    } else {
        s.height = 1080;
    }
    s.wide = config.get_or(keys::aspect) != "4:3";
    // The shutter moves to the nearest choice without a word in the log, unlike the samples and
    // reflections below.
    s.shutter = nearest(kShutterChoices, leading_number(config.get_or(keys::shutter)));
    s.samples = choice_of(config, keys::samples, kSampleChoices, 16);
    s.reflections = choice_of(config, keys::reflections, kReflectionChoices, 4);
    s.sound = config.is_on(keys::sound);
    s.music = config.is_on(keys::music);
    return s;
}

// Writes the same spellings that read tests for, such as "png" and "4:3". Changing one side alone
// would make a saved choice come back as the default branch.
void ExportSettings::write(IniDocument& config) const {
    config.set(config::video_export::output, mp4 ? "mp4" : "png");
    config.set(config::video_export::fps, std::to_string(fps));
    config.set(config::video_export::height, std::to_string(height));
    config.set(config::video_export::aspect, wide ? "16:9" : "4:3");
    config.set(config::video_export::shutter, std::to_string(shutter));
    config.set(config::video_export::samples, std::to_string(samples));
    config.set(config::video_export::reflections, std::to_string(reflections));
    config.set_on(config::video_export::sound, sound);
    config.set_on(config::video_export::music, music);
}

// Rows with two values flip whichever way delta points. Rows with a table move along it and may
// stay put at an end, so they are compared with the copy taken before the step.
bool ExportSettings::step(ExportRow row, int delta, bool mp4_available) {
    const ExportSettings before = *this;
    switch (row) {
    case ExportRow::output:
        if (!mp4_available) {
            return false;
        }
        mp4 = !mp4;
        return true;
    case ExportRow::frame_rate:
        fps = fps == 30 ? 60 : 30;
        return true;
    case ExportRow::size:
        height = stepped(kExportHeights, height, delta);
        break;
    case ExportRow::aspect:
        wide = !wide;
        return true;
    case ExportRow::shutter:
        shutter = stepped(kShutterChoices, shutter, delta);
        break;
    case ExportRow::samples:
        samples = stepped(kSampleChoices, samples, delta);
        break;
    case ExportRow::reflections:
        reflections = stepped(kReflectionChoices, reflections, delta);
        break;
    case ExportRow::sound:
        sound = !sound;
        return true;
    case ExportRow::music:
        // Music can't be changed while all sound is off; value shows "-" for it then, and the
        // stored choice is kept.
        if (!sound) {
            return false;
        }
        music = !music;
        return true;
    default:
        return false;
    }
    return height != before.height || shutter != before.shutter || samples != before.samples ||
           reflections != before.reflections;
}

std::string ExportSettings::value(ExportRow row, bool mp4_available) const {
    char text[64];
    switch (row) {
    case ExportRow::output:
        // Shows what would be recorded here: a stored MP4 choice reads as PNG frames where MP4
        // can't be written, without changing the setting.
        return mp4 && mp4_available ? "MP4" : "PNG frames";
    case ExportRow::frame_rate:
        return std::to_string(fps) + " fps";
    case ExportRow::size: {
        const char* name = height == 480    ? "480p"
                           : height == 720  ? "720p"
                           : height == 1080 ? "1080p"
                                            : "4K";
        std::snprintf(text, sizeof text, "%s  (%d x %d)", name, width(), height);
        return text;
    }
    case ExportRow::aspect:
        return wide ? "16:9" : "4:3";
    case ExportRow::shutter:
        return std::to_string(shutter) + " deg";
    case ExportRow::samples:
        return std::to_string(samples);
    case ExportRow::reflections:
        return std::to_string(reflections) + " a frame";
    case ExportRow::sound:
        return sound ? "On" : "Off";
    case ExportRow::music:
        return !sound ? "-" : music ? "On" : "Off";
    case ExportRow::record:
        return "RECORD";
    case ExportRow::back:
        return "Back";
    }
    return {};
}

const char* export_row_name(ExportRow row) {
    static constexpr const char* kNames[kExportRows] = {
        "Output",      "Frame rate", "Size",  "Aspect", "Shutter angle", "Samples",
        "Reflections", "Sound",      "Music", "RECORD", "Back"};
    // A negative row turns into a huge unsigned number, so the one comparison below catches both
    // ends and gives an empty name.
    const auto at = static_cast<std::size_t>(row);
    return at < std::size(kNames) ? kNames[at] : "";
}

// A frame lasts a whole number of ticks, at least one, so the real rate may differ from the wanted
// one: 50 ticks a second at 30 fps round to 2 ticks a frame, which is 25 fps.
ExportTiming export_timing(std::size_t ticks, double tick_rate, int fps) {
    ExportTiming timing;
    timing.ticks_per_frame = std::max(static_cast<int>(std::lround(tick_rate / fps)), 1);
    timing.fps = tick_rate / timing.ticks_per_frame;
    // Ticks are divided rounding up, so a short remainder still gets a frame, and one more is
    // added. With 2 ticks a frame, 601 ticks give 301 + 1 = 302.
    timing.frames =
        static_cast<std::uint32_t>((ticks + static_cast<std::size_t>(timing.ticks_per_frame) - 1) /
                                       static_cast<std::size_t>(timing.ticks_per_frame) +
                                   1);
    return timing;
}

std::string clock_text(double seconds) {
    // Rounds to the nearest second before splitting, so 59.6 shows as 1:00 and never as 0:60.
    // Negative times count as zero.
    const long total = static_cast<long>(std::max(seconds, 0.0) + 0.5);
    char text[32];
    if (total < 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60,
                      total % 60);
    }
    return text;
}

}  // namespace trov::race_screen
