#pragma once

#include <SDL3/SDL_rect.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sdl/texture.h"
#include "menu/pages/menu_scene.h"
#include "race/analyzer/analyzer_track.h"
#include "race/analyzer/logger_map.h"

struct SDL_Renderer;

namespace trov {
class Vfs;
}

namespace trov::menu {
class MenuRenderer;
struct Element;
}  // namespace trov::menu

namespace trov::text {
class GameFonts;
}

namespace trov::race {

/// The texts of one track's panel at the cursor.
struct AnalyzerTexts {
    std::string speed;
    std::string total;
    std::string sector;
    std::string average;
};

/// The stretch of the lap that the graphs show: a quarter of it, 400 m at the least, the cursor a
/// third of the way in.
struct GraphWindow {
    float start = 0;
    float span = 0;
};
GraphWindow graph_window(float lap_length, float cursor);

/// The first of the ten sector icons shown, around sector `current` of `count`.
std::size_t first_shown_sector(std::size_t current, std::size_t count);

/// A track's name as its panel shows it: 20 characters at most, a longer one cut to 19 and ".".
std::string panel_name(const std::string& name);

/// The data logger's page: the disc's analyzer layout, over which it compares two laps, track A
/// and track B, by distance. The graph view draws their speed and pedal curves and a map with both
/// cars; the replay view offers the controls of the logger replay that its host plays behind the
/// page. The page owns no race: it keeps a cursor and queues sounds, a seek and camera presses for
/// its host. Main thread only.
class Analyzer {
public:
    enum class View : std::uint8_t { graph = 0, replay = 1 };

    Analyzer();
    ~Analyzer();
    Analyzer(const Analyzer&) = delete;
    Analyzer& operator=(const Analyzer&) = delete;

    /// True when the page loaded; a page that does not leaves a warning and draws nothing.
    bool load(const Vfs& vfs, SDL_Renderer* renderer, text::GameFonts& fonts,
              const std::string& region);
    void set_course(SDL_Renderer* renderer, std::optional<LoggerMap> course_map,
                    std::vector<float> sector_starts, float length);
    void set_tracks(AnalyzerTrack a, AnalyzerTrack b);
    void open(View shown);
    void set_cursor(float distance);
    /// One 1/60 s step with the race menus' key mask; false when the page is to be left.
    bool tick(std::uint16_t keys);
    std::vector<std::string> take_sounds();
    std::size_t sector_at(float distance) const;
    void jump(int direction);
    bool has_band() const;
    void draw(SDL_Renderer* renderer, const SDL_FRect& rect);
    void draw_graph(SDL_Renderer* renderer, const SDL_FRect& rect);

    /// The panel's texts of a track with at least two samples, at the cursor.
    AnalyzerTexts texts_of(const AnalyzerTrack& track) const;

    bool units_mph = false;
    std::optional<menu::MenuScene> scene;
    std::optional<LoggerMap> map;
    std::vector<float> sectors;
    float lap_length = 0;
    AnalyzerTrack track_a;
    AnalyzerTrack track_b;
    View view = View::graph;
    float cursor = 0;
    bool options_open = false;
    int options_row = 0;  ///< 0 speed, 1 accelerator, 2 brake, 3 display.
    bool show_speed = true;
    bool show_throttle = true;
    bool show_brake = true;
    int display = 2;     ///< 0 track A, 1 track B, 2 both.
    int replay_row = 0;  ///< 0 start, 1 stop, 2 slow, 3 camera.
    bool playing = true;
    bool slow = false;
    int camera_presses = 0;
    std::optional<float> pending_seek;
    std::uint16_t held_keys = 0;
    std::uint16_t latched_keys = 0xFFFF;
    int repeat_ticks = 0;
    int tick_count = 0;
    std::vector<std::string> sounds;

private:
    const menu::Element* find(const std::string& name) const;
    bool options_tick(std::uint16_t pressed);
    void replay_tick(std::uint16_t pressed);
    void graph_tick(std::uint16_t live, std::uint16_t pressed);
    void draw_panels(SDL_Renderer* renderer, const SDL_FRect& rect);
    void draw_panel_texts(const SDL_FRect& rect, const AnalyzerTrack& track, bool is_a, float dx,
                          float dy);
    void draw_sector_strip(SDL_Renderer* renderer, const SDL_FRect& rect);
    void draw_options(const SDL_FRect& rect);
    void draw_curves(SDL_Renderer* renderer, const SDL_FRect& rect, float start, float span,
                     float top, float unit);
    void draw_map(SDL_Renderer* renderer, const SDL_FRect& rect);

    std::unique_ptr<menu::MenuRenderer> renderer_;
    text::GameFonts* fonts_ = nullptr;
    sdl::Texture map_texture_;
};

}  // namespace trov::race
