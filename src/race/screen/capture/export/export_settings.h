#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace trov {
struct IniDocument;
}

namespace trov::race_screen {

inline constexpr std::array<int, 4> kExportHeights = {480, 720, 1080, 2160};
inline constexpr std::array<int, 6> kShutterChoices = {0, 45, 90, 180, 270, 360};
inline constexpr std::array<int, 3> kSampleChoices = {16, 32, 64};
inline constexpr std::array<int, 3> kReflectionChoices = {4, 8, 16};

/// The rows of the video export's page.
enum class ExportRow : std::int32_t {
    output,
    frame_rate,
    size,
    aspect,
    shutter,
    samples,
    reflections,
    sound,
    music,
    record,
    back,
};
inline constexpr int kExportRows = 11;

/// How a replay is exported, saved in the section "video_export" of the configuration.
struct ExportSettings {
    bool mp4 = true;
    int fps = 30;
    int height = 1080;
    bool wide = true;     ///< 16:9, else 4:3.
    int shutter = 180;    ///< Degrees of the frame interval the shutter stays open.
    int samples = 16;     ///< Renders averaged into each frame.
    int reflections = 4;  ///< Environment cube renders a frame.
    bool sound = true;
    bool music = true;

    /// Even: 854 for 480 at 16:9, 1440 for 1080 at 4:3.
    int width() const;

    static ExportSettings read(const IniDocument& config);
    /// All nine keys.
    void write(IniDocument& config) const;

    /// Steps a row's setting by `delta` (±1); false when nothing changed. `mp4_available` says
    /// whether this build can write MP4 at all.
    bool step(ExportRow row, int delta, bool mp4_available);
    /// What a row shows: "< value >" rows give their value alone.
    std::string value(ExportRow row, bool mp4_available) const;
};

const char* export_row_name(ExportRow row);

/// The video's frames for a replay of `ticks` at `tick_rate` ticks a second.
struct ExportTiming {
    int ticks_per_frame = 1;
    double fps = 60;
    std::uint32_t frames = 0;
};
ExportTiming export_timing(std::size_t ticks, double tick_rate, int fps);

/// "m:ss", or "h:mm:ss" from an hour on.
std::string clock_text(double seconds);

}  // namespace trov::race_screen
