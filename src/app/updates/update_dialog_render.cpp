/*
 * Lays out and draws the update dialog afresh on each call, sized to its wrapped text and centred
 * on the canvas. The state it shows, such as kind, focus and pressed button, is set by the input
 * code, which in turn reads the three button rectangles written here. Drawing thus also decides
 * what can be clicked until the next call.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "app/updates/updates.h"

namespace trov {
namespace {

// Sizes that differ between pointer and touch use; the touch set has taller buttons for fingers.
struct Measures {
    float width_limit;
    float padding;
    float button_height;
    float notes_height;
    float radius;
};

constexpr Measures kNormal{340, 14, 24, 16, 6};
constexpr Measures kTouch{440, 18, 38, 28, 8};

constexpr Color kShade{0, 0, 0, 160};
constexpr Color kPanelInk = colors::kPanel;
constexpr Color kRequiredInk = colors::kBad;
constexpr Color kOfferedFrame = colors::kOutline;
constexpr Color kOfferedTitle = colors::kAccent;
constexpr Color kBodyInk = colors::kText;
constexpr Color kNotesFill = colors::kHover;
constexpr Color kNotesIdle = colors::kDim;
constexpr float kLineHeight = 11;
constexpr float kTitleHeight = 26;
constexpr float kGap = 8;

std::string body_text(const Updates& state, bool required) {
    const std::string mine = net::this_game_version().to_string();
    if (!required) {
        return "Trovale " + state.latest.number() + " is available. You have " + mine + ".";
    }
    // The server may refuse a version without a known minimum; the latest release is then named
    // instead.
    const net::GameVersion& needed = state.min_online.is_zero() ? state.latest : state.min_online;
    std::string body =
        "Online play needs Trovale " + needed.number() + " or newer. You have " + mine;
    if (state.launcher) {
        // The sentences are joined without a final full stop, since the return below adds it in
        // either case.
        body += ". The launcher you started the game from installs updates";
    }
    return body + ". Offline play is not affected.";
}

}  // namespace

void Updates::dialog_render(Ui& ui) {
    // Cleared even when the dialog is closed, so that no button from an earlier frame can still be
    // hit.
    download_rect = {};
    later_rect = {};
    notes_rect = {};
    if (!dialog_open) {
        return;
    }
    const Measures& m = ui.touch ? kTouch : kNormal;
    const bool required = prompt_kind == net::UpdatePrompt::required;
    const bool notes = notes_button();
    const bool down = gesture.active;

    ui.fill(0, 0, ui.width, ui.height, kShade);
    // Keeps at least 16 units free on each side: a canvas 300 wide gives a panel of 268 instead of
    // 340.
    const float w = std::floor(std::min(m.width_limit, ui.width - 32));
    const std::vector<std::string> lines = Ui::wrap(body_text(*this, required), w - 2 * m.padding);
    const auto n = static_cast<float>(lines.size());
    // The 38 covers the title's 26, the gap of 9 above the buttons and 3 spare units below. Two
    // lines at normal size make 28 + 38 + 22 + 24 = 112, or 136 with the notes link. A change to
    // the button position below must be matched here.
    float h = 2 * m.padding + 38 + kLineHeight * n + m.button_height;
    if (notes) {
        h += m.notes_height + kGap;
    }
    const float x0 = std::floor((ui.width - w) / 2);
    const float y0 = std::floor((ui.height - h) / 2);

    ui.fill_round(x0, y0, w, h, m.radius, kPanelInk);
    ui.frame_round(x0, y0, w, h, m.radius, 1, required ? kRequiredInk : kOfferedFrame);
    ui.text_big(x0 + m.padding, y0 + m.padding,
                required ? "Update required to play online" : "Update available", 2,
                required ? kRequiredInk : kOfferedTitle);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ui.text(x0 + m.padding, y0 + m.padding + kTitleHeight + kLineHeight * i, lines[i],
                kBodyInk);
    }

    const float by = y0 + m.padding + kTitleHeight + kLineHeight * n + 9;
    // Two equal buttons share the inner width: (340 - 28 - 8) / 2 = 152 each.
    const float bw = std::floor((w - 2 * m.padding - kGap) / 2);
    if (download_button()) {
        download_rect = {x0 + m.padding, by, bw, m.button_height};
        // The pressed look needs an active gesture as well, so it ends when the pointer is let go.
        ui.button(download_rect, "Download update", focus == 0, down && pressed == 0, true);
        later_rect = {x0 + m.padding + bw + kGap, by, bw, m.button_height};
        ui.button(later_rect, "Later", focus == 1, down && pressed == 1, false);
    } else {
        // The single OK button takes the place and number of Later, so it dismisses the prompt in
        // the same way.
        later_rect = {x0 + m.padding, by, w - 2 * m.padding, m.button_height};
        ui.button(later_rect, "OK", focus == 1, down && pressed == 1, true);
    }
    if (!notes) {
        return;
    }
    // Adds 8 units on each side of the label; the underline below takes them off again and so
    // matches the text's width.
    const float lw = Ui::text_width("Release notes", 1) + 16;
    notes_rect = {std::floor(x0 + (w - lw) / 2), by + m.button_height + kGap, lw, m.notes_height};
    // The link has a background just while it is focused or held; otherwise it is plain dim text.
    if (focus == 2 || (down && pressed == 2)) {
        ui.fill_round(notes_rect.x, notes_rect.y, notes_rect.w, notes_rect.h, 4, kNotesFill);
    }
    const Color ink = focus == 2 ? kOfferedTitle : kNotesIdle;
    // Centres a line of 8 units; the underline sits 10 below its top, just clear of the text.
    const float ty = std::floor(notes_rect.y + (m.notes_height - 8) / 2);
    ui.text_center_in(notes_rect.x, notes_rect.w, ty, "Release notes", ink);
    ui.fill(notes_rect.x + 8, ty + 10, lw - 16, 1, ink);
}

}  // namespace trov
