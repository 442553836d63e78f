#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/colors.h"
#include "core/maths/ui_rect.h"

struct SDL_Renderer;

namespace trov {

class UiFontRenderer;
struct PromptTable;

/// The immediate-mode drawing object handed to every screen. Coordinates are canvas units from the
/// top left; nothing is remembered between frames. Texts are UTF-8 and may name buttons as
/// "{Cross}" or
/// "{Cross|Return}". A line of text fills the eight units below its y. Main thread only.
class Ui {
public:
    /// The renderer must outlive the Ui.
    explicit Ui(SDL_Renderer* target);
    ~Ui();

    /// Starts a frame: forgets `touch_blockers` and paints the background.
    void clear();

    void fill(float x, float y, float w, float h, Color color);
    void frame(float x, float y, float w, float h, Color color);
    void fill_round(float x, float y, float w, float h, float radius, Color color);
    /// The outline lies inside the rectangle.
    void frame_round(float x, float y, float w, float h, float radius, float thickness,
                     Color color);
    void fill_circle(float cx, float cy, float radius, Color color);
    /// A rounded box with a one-unit outline.
    void box(UiRect rect, float radius, Color inside, Color outline);

    void bar(float x, float y, float w, float h, float fraction, Color color);
    /// The indicator at the right edge of `view` for a list `content` units tall.
    void scrollbar(UiRect view, float content, float offset);
    void button(UiRect rect, std::string_view label, bool hot, bool selected = false,
                bool primary = false);
    /// Returns the tab's width.
    float tab(float x, float y, float h, std::string_view label, bool selected, bool hot);
    void toggle_pill(float x, float cy, bool on, bool enabled = true);
    void slider(float x, float cy, float w, float value, bool focused, bool enabled = true);
    /// A small outlined label; returns its width.
    float tag(float x, float y, std::string_view label, Color color);
    void header(std::string_view title, std::string_view subtitle = {});
    void footer(std::string_view hint);
    /// The first row to show so that the selected one stays near the middle.
    static int list_window(int count, int selected, int visible);

    void text(float x, float y, std::string_view content, Color color = colors::kText);
    /// One character to a seven-unit cell, so that digits line up.
    void text_mono(float x, float y, std::string_view content, Color color = colors::kText);
    /// The text ends at x.
    void text_right(float x, float y, std::string_view content, Color color = colors::kText);
    void text_center(float y, std::string_view content, Color color = colors::kText);
    void text_center_in(float x, float w, float y, std::string_view content,
                        Color color = colors::kText);
    /// The title face, `scale` lines tall.
    void text_big(float x, float y, std::string_view content, int scale,
                  Color color = colors::kText);
    /// Makes what text at that scale is drawn with now, so that the first text drawn later, as a
    /// box comes in, takes no new memory for it.
    void prepare_text(int scale = 1);

    static float text_width(std::string_view content, int scale = 1);
    /// Breaks at spaces, and inside a word only when it is wider than a line.
    static std::vector<std::string> wrap(std::string_view content, float max_width);
    /// Shortens in the middle, which suits paths.
    static std::string elide(std::string_view content, float max_width);
    /// Shortens at the end.
    static std::string clip(std::string_view content, float max_width);

    /// Installs what the button tokens read as from now on, for the whole process.
    static void set_prompts(const PromptTable& table);
    static bool prompts_keyboard();
    static std::string expand_prompts(std::string_view content);

    SDL_Renderer* renderer;
    std::unique_ptr<UiFontRenderer> fonts;  ///< null when the faces did not load
    float width = 640;
    float height = 360;
    UiRect safe{0, 0, 640, 360};  ///< clear of display cut-outs and rounded corners
    bool touch = false;           ///< widgets are sized for fingers
    /// Widgets drawn this frame whose presses the touch controls must leave to the screen.
    std::vector<UiRect> touch_blockers;
};

/// Shortens in the middle to at most that many code points.
std::string elide_middle(std::string_view content, std::size_t max_code_points);

/// `Ui::wrap` with widths counted in bytes and no button tokens.
std::vector<std::string> wrap_text(std::string_view text, std::size_t columns);

}  // namespace trov
