#pragma once

#include <SDL3/SDL_pixels.h>
#include <SDL3/SDL_rect.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "core/color.h"
#include "core/sdl/texture.h"
#include "model/texture/tex1.h"
#include "race/hud/data/hud_data.h"
#include "race/hud/draw/hud_placement.h"
#include "text/game_fonts.h"

struct SDL_Renderer;

namespace trov {
class Vfs;
}

namespace trov::race {

/// The driving HUD, drawn with SDL's 2D renderer from the disc's pictures and fonts: the live HUD
/// of one player, its title line, the split-screen HUD, the analyzer's logger view, the replay mark
/// and the built-in pause panels. One `HudData` snapshot is drawn per call; a missing picture or
/// font is skipped or falls back, and no drawing throws.
///
/// The race screen owns one, loads it once per race, and calls it on the main thread. It owns its
/// textures, which must go before the renderer that made them.
class Hud {
public:
    struct Image {
        sdl::Texture texture;
        float w = 0;  ///< The picture's size in pixels, used as layout units.
        float h = 0;
    };

    /// One dial of the meters.
    struct Meter {
        const Image* face = nullptr;
        float x = 0, y = 0, w = 0, h = 0;      ///< The face's box, layout units.
        float pivot_dx = 0, pivot_dy = 0;      ///< From the box centre, face pixels.
        float radius = 0;                      ///< Face pixels.
        float start_angle = 0, end_angle = 0;  ///< Degrees from straight down, clockwise.
        float tail = 0, tip = 0;               ///< Needle ends as fractions of the radius.
        float max = 0;
        float red = 0;   ///< Where the red zone starts; 0 none.
        float step = 0;  ///< Between ticks; 0 none.
        int kind = 0;    ///< 0 in-car tachometer, 1 speedometer, 2 chase tachometer, 3 boost.
    };

    /// A dial's scale, from the car.
    struct Scale {
        float max = 0;
        float step = 0;
        int dial = 0;  ///< The picture's number, or its index in the speed faces.
    };

    static constexpr float kNoAngle = 3.4028235e38f;

    /// The last needle angle of each meter kind, degrees; `kNoAngle` before the first.
    std::array<float, 4> needle_angles = {kNoAngle, kNoAngle, kNoAngle, kNoAngle};
    /// Screen rectangles that the race screen reads after drawing, for its 3D car icons.
    SDL_FRect event_icon_rect{};
    SDL_FRect pole_icon_rect{};
    /// The whole HUD area; the race screen sets it to the UI canvas every frame.
    SDL_FRect bounds{0, 0, 640, 360};

    Hud() = default;
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;
    ~Hud();

    /// The fonts and the image set "race/<region>/display.imgs", or of the first other region
    /// that has one.
    void load(const Vfs& vfs, SDL_Renderer* renderer, const std::string& region);

    /// Replaces the course map with a "ZVCM" block: its placement and a Tex1 picture.
    void set_course_map(SDL_Renderer* renderer, ByteSpan block);

    /// Null when absent or without a texture.
    const Image* image(std::string_view name) const;
    std::size_t image_count() const { return images_.size(); }
    bool has_map() const { return map_.texture != nullptr; }
    text::GameFonts& fonts() { return fonts_; }
    bool fonts_loaded() const { return fonts_loaded_; }

    /// The live HUD of one player; without a view, into `bounds`.
    void draw(SDL_Renderer* renderer, const HudData& data, const SDL_FRect* view = nullptr);
    /// The title line alone.
    void draw_title(SDL_Renderer* renderer, const HudData& data, const SDL_FRect* view = nullptr);
    /// One player's half of a split screen: one above the other when `horizontal`.
    void draw_split(SDL_Renderer* renderer, const HudData& data, const SDL_FRect& half,
                    bool horizontal);
    /// The analyzer's view of one car, moved right by `x_offset` layout units.
    void draw_logger(SDL_Renderer* renderer, const HudData& data, float x_offset,
                     const SDL_FRect* view = nullptr);

    void draw_replay_mark(SDL_Renderer* renderer, float alpha, const SDL_FRect* view,
                          bool raw_layout);
    /// The panels that stand in for the disc's pause pages.
    void draw_pause(SDL_Renderer* renderer, int selected, const SDL_FRect* view, bool raw_layout);
    void draw_replay_pause(SDL_Renderer* renderer, int selected, const SDL_FRect* view,
                           bool raw_layout);

    // The rows and boxes of the HUD, which the drawing calls share.
    void draw_steering_row(SDL_Renderer* renderer, const HudData& data, const HudRow& row,
                           float x_offset);
    void draw_pedals_row(SDL_Renderer* renderer, const HudData& data, const HudRow& row,
                         float x_offset);
    void draw_pedal_boxes(SDL_Renderer* renderer, const HudData& data, float x, float y, float w,
                          float h);
    void draw_capacity(SDL_Renderer* renderer, const HudData& data, float x, float y, float w,
                       float h);
    void draw_gear(SDL_Renderer* renderer, const HudData& data, float x, float y, float w, float h,
                   float pen_x, float pen_y);

    // Text and pictures. Points are screen pixels; the text's scale follows the placement.
    void draw_text(SDL_Renderer* renderer, float x, float y, std::string_view text, bool game,
                   std::string_view font, float scale, Color color, text::HAlign align, bool plain,
                   float spacing = 0, float stretch_x = 1);
    void text(SDL_Renderer* renderer, float x, float y, std::string_view text,
              std::string_view font, float scale, Color color, text::HAlign align, bool plain);
    void game_text(SDL_Renderer* renderer, float x, float y, std::string_view text,
                   std::string_view font, float scale, Color color, text::HAlign align, bool plain);
    /// In layout units: the font's texels at `scale`, or 8 a byte without fonts.
    float width_of(std::string_view text, bool game, std::string_view font, float scale,
                   float spacing = 0);
    float text_width(std::string_view text, std::string_view font, float scale);
    /// In layout units at scale 1: the font's line height, or 8 without fonts.
    float line_height(std::string_view font);
    float game_text_width(std::string_view text, std::string_view font, float scale);
    void blit(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& rect);
    /// Runs `draw` with nothing drawn and returns the screen rectangles it would have covered.
    std::vector<SDL_FRect> measure(const std::function<void()>& draw);
    /// Strings in one font, each in its colour, left to right from a layout point.
    void glyph_run(SDL_Renderer* renderer, float x, float y,
                   const std::vector<std::pair<std::string, Color>>& run, std::string_view font);
    /// Every three consecutive layout points make one triangle.
    void polygon_strip(SDL_Renderer* renderer, const std::vector<SDL_FPoint>& points,
                       SDL_Color color);
    /// A layout rectangle with its corners cut, in the panel black.
    void draw_panel(SDL_Renderer* renderer, float x, float y, float w, float h);

    static std::string format_time(double seconds);
    static std::string speed_text(float kmh, bool mph);
    static std::string rank_ordinal(int rank);
    static SDL_Color tire_color(std::int32_t value);
    static Scale tach_scale(float rev_limit);
    static Scale speed_scale(float top_speed_kmh, bool imperial);
    /// The messages row, when the items show times.
    static const HudRow* event_row(HudMode mode, std::uint8_t items, int value);

    /// The placement of the last draw call.
    const HudPlacement& placement() const { return place_; }

private:
    struct CourseMap {
        sdl::Texture texture;
        float w = 0;
        float h = 0;
        float cx = 0;
        float cz = 0;
        float scale = 1;
        float rotation = 0;  ///< Radians.
    };

    void load_images(const Vfs& vfs, SDL_Renderer* renderer, const std::string& region);
    void add_image(SDL_Renderer* renderer, const std::string& name, ByteSpan set, std::size_t index,
                   Tex1::Image picture);
    void add_tyre_masks(SDL_Renderer* renderer, const Tex1::Image& picture);
    void begin_frame(SDL_Renderer* renderer, const HudData& data, const SDL_FRect* view);
    void set_meter_scale(const HudData& data);
    SDL_FRect view_or_bounds(const SDL_FRect* view) const;
    text::GameFont* font_for(std::string_view font, text::TextStyle& style);
    void record(const SDL_FRect& rect);
    void debug_text(SDL_Renderer* renderer, float x, float y, std::string_view text, Color color,
                    text::HAlign align);

    // The live HUD's groups.
    void draw_meter_group(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_speed_box(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_meters(SDL_Renderer* renderer, const HudData& data);
    void draw_meter_needle(SDL_Renderer* renderer, const Meter& meter, float value);
    void draw_meter_ticks(SDL_Renderer* renderer, const Meter& meter, SDL_FPoint pivot, float rx,
                          float ry);
    void draw_odometer(SDL_Renderer* renderer, const HudData& data, float side);
    void draw_times_clear(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_rank_and_map(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_times(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_lap_counter(SDL_Renderer* renderer, const HudData& data, const HudRow& row);
    void draw_time_line(SDL_Renderer* renderer, const HudData& data, const HudRow& row,
                        bool lap_hidden);
    void draw_lap_list(SDL_Renderer* renderer, const HudData& data, float x, float y);
    void draw_license_mark(SDL_Renderer* renderer, const HudData& data, const HudRow& row);
    void draw_rank(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_map(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_countdown(SDL_Renderer* renderer, const HudData& data);
    void draw_finish(SDL_Renderer* renderer, const HudData& data);
    void draw_prompt(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_messages(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_tyres(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_name(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_mini_meter(SDL_Renderer* renderer, const HudData& data, const SDL_FRect& box);
    void draw_pause_items(SDL_Renderer* renderer, int selected,
                          const std::vector<std::array<float, 2>>& spans, float y, float label_y,
                          const std::vector<const char*>& labels);

    text::GameFonts fonts_;
    bool fonts_loaded_ = false;
    std::map<std::string, Image, std::less<>> images_;
    /// The four wheels of "tire_gage", then its body outline.
    std::array<Image, 5> tyre_masks_;
    CourseMap map_;

    HudPlacement place_;
    int frames_ = 0;
    /// Counts the frames of the split screen, whose first half starts at the bounds' corner.
    int split_frames_ = 0;
    std::uint8_t shift_phase_ = 0;
    std::uint8_t hint_phase_ = 0;
    std::uint8_t lamp_phase_ = 0;
    /// How texts stand on the point they are drawn at: on their baseline, unless a drawing says
    /// they hang from it by their top.
    text::VAlign valign_ = text::VAlign::baseline;
    bool measuring_ = false;
    std::vector<SDL_FRect> measured_;
};

}  // namespace trov::race
