/*
 * Supplies what HUD tests share: a file view of the sample disc, a fixed mid-race snapshot, and
 * canvas helpers. Whatever is drawn over the colour clear() lays down can be read back, either to
 * count pixels of a colour or to save the picture.
 */
#include "tests/race/hud/hud_fixture.h"

#include <cstdlib>

#include "core/host_files.h"
#include "tests/support/project_paths.h"
#include "video/png.h"

namespace trov::race::test {

const Vfs& sample_vfs() {
    static const std::unique_ptr<Disc> disc = Disc::open(trov::test::sample_disc_path());
    // Keeps a pointer into disc, so disc must be built first; statics die in reverse order, so
    // disc also outlives this view.
    static const Vfs vfs(&disc->volume());
    return vfs;
}

HudData racing_data() {
    HudData data;
    data.speed_kmh = 187;
    data.rpm = 6400;
    data.rev_limit = 7600;
    data.shift_rpm = 7100;
    data.top_speed_kmh = 260;
    data.gear = 4;
    data.turbo = true;
    data.boost = 0.4f;
    data.accel = 0.8f;
    data.brake = 0.1f;
    data.prev_accel = 0.6f;
    data.prev_brake = 0.3f;
    data.steering = -0.3f;
    data.lap = 2;
    data.total_laps = 3;
    data.laps_done = 1;
    data.lap_time = 41.237;
    data.last_lap = 83.456;
    data.best_lap = 83.456;
    // Agrees with the laps: 83.456 for the one done plus 41.237 in the current one.
    data.total_time = 124.693;
    data.lap_times = {83.456};
    data.record_time = 81.002;
    data.rank = 3;
    data.cars = 6;
    data.odometer_km = 12345.6;
    data.trip_m = 4321;
    data.lamp_green = 1;
    data.lamp_red = 1;
    data.tyres_valid = true;
    data.tyres = {10, 40, 70, 120};
    data.x = 40;
    data.z = -30;
    data.others = {{-60, 20}, {10, 80}};
    data.safe_area = {0, 0, kWidth, kHeight};
    data.messages = {{.text = "T1 0'21.345", .big = true}};
    return data;
}

Canvas::Canvas() {
    clear();
}

void Canvas::clear() const {
    SDL_SetRenderDrawColor(renderer(), 58, 66, 76, 255);
    SDL_RenderClear(renderer());
}

void Canvas::keep(const std::string& name) const {
    const char* folder = std::getenv("TROV_PICTURES");
    if (!folder) {
        // Without the variable no file is written and the pixels are not read back.
        return;
    }
    const std::vector<std::uint32_t> all = pixels();
    write_host_file(std::string(folder) + "/" + name + ".png",
                    video::encode_png(kWidth, kHeight, all));
}

// rgb is 0xRRGGBB while a pixel holds red in its low byte, so 0xFF8000 matches the pixel value
// 0x0080FF. The tolerance is inclusive and applies to each channel alone.
int Canvas::count_near(const SDL_FRect& area, std::uint32_t rgb, int tolerance) const {
    const std::vector<std::uint32_t> all = pixels();
    int found = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
            // Skipping what lies off the canvas keeps the index below inside the buffer.
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
                continue;
            }
            const std::uint32_t p = all[y * kWidth + x];
            const int r = p & 0xFF;
            const int g = (p >> 8) & 0xFF;
            const int b = (p >> 16) & 0xFF;
            if (std::abs(r - int(rgb >> 16)) <= tolerance &&
                std::abs(g - int((rgb >> 8) & 0xFF)) <= tolerance &&
                std::abs(b - int(rgb & 0xFF)) <= tolerance) {
                ++found;
            }
        }
    }
    return found;
}

}  // namespace trov::race::test
