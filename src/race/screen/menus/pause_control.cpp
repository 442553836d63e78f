/*
 * Turns the state of a paused run into what the pause offers and what each choice asks for. The
 * run picks the kind of pause page and the rows of the longer list; a page result or a list row
 * then becomes a PauseCommand, which is returned and not carried out here. Rows are identified by
 * their text, built afresh from the run on each call, so the builder, the chooser and the drawing
 * must agree on the wording. PauseList keeps just an open flag and a cursor between frames, and
 * its pointer test and its drawing share one set of row measures.
 */
#include "race/screen/menus/pause_control.h"

#include <cmath>

#include "app/ui/colors.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"

namespace trov::race_screen {
namespace {

using Kind = race::PauseMenu::Kind;
using Result = race::PauseMenu::Result;

// Row i has its text at 110 + 16 * i and its bar from 3 above that to 11 below. Row 2 is at 142
// with a bar from 139 to 153, and row 3's bar starts at 155, which leaves a gap of 2.
constexpr float kListTop = 110;
constexpr float kRowPitch = 16;
constexpr Color kTitle = colors::kAccent;
constexpr Color kBar = colors::kHover;
constexpr Color kPanel{20, 22, 28, 230};
constexpr Color kShade = colors::kVeil;
constexpr Color kHintBox{0, 0, 0, 150};

bool runs_without_field_to_laps(const PauseRun& run) {
    return !run.has_field && !run.split_screen && !run.free_session && run.laps > 0;
}

std::string exit_text(const PauseRun& run) {
    return run.from_menu ? "Exit to menu" : "Exit to selection";
}

// Centres the list: on a canvas 640 wide the text starts at 220, the bar spans 216 to 424 and the
// panel 210 to 430.
float list_left(float canvas_width) {
    return canvas_width / 2 - 100;
}

const char* list_title(const PauseRun& run) {
    if (run.replay_playing) {
        return run.replay_at_end ? "END OF REPLAY" : "REPLAY PAUSED";
    }
    return run.online_race ? "MENU (RACE GOES ON)" : "PAUSED";
}

}  // namespace

// The order decides: a playing replay gets the replay kind even in a licence run, while a demo
// whose preview is running falls through to the later tests.
Kind pause_kind(const PauseRun& run) {
    if (run.replay_playing || (run.demo_playing && !run.preview_running)) {
        return Kind::with_replay;
    }
    if (run.licence || (run.from_menu && run.mode == "go_machine_test") ||
        runs_without_field_to_laps(run)) {
        return Kind::with_retry;
    }
    return Kind::plain;
}

// The texts double as keys. A row reworded here must be reworded in pause_more_choose too, or
// choosing it gives none; draw also looks for "Camera" and "Gearbox". Each branch gives at least
// four rows, which the cursor's modulo relies on.
std::vector<std::string> pause_items(const PauseRun& run) {
    std::vector<std::string> rows;
    if (run.replay_playing) {
        rows = {"Resume replay", "Restart replay", "Camera"};
        if (run.photo_allowed) {
            rows.insert(rows.end(), {"Photo mode", "Video export"});
        }
        if (run.super_sampled_available && run.photo_allowed) {
            // The text comes from the run and has to begin with "Replay picture" for
            // pause_more_choose to know it.
            rows.emplace_back(run.replay_picture);
        }
        if (run.from_theater) {
            rows.emplace_back("Exit to theater");
        } else {
            rows.insert(rows.end(), {"Save replay", "Stop replay (drive)", exit_text(run)});
        }
        return rows;
    }
    if (run.online_race) {
        return {"Resume", "Camera", "Gearbox", "Retire (back to lobby)"};
    }
    rows = {"Resume", "Restart", "Watch replay", "Save replay", "Camera"};
    if (run.photo_allowed) {
        rows.emplace_back("Photo mode");
    }
    rows.insert(rows.end(), {"Gearbox", exit_text(run)});
    return rows;
}

PauseCommand pause_result(Result result, const PauseRun& run) {
    switch (result) {
    case Result::resume:
        // A replay that has reached its end has nothing left to resume, so the request is
        // swallowed.
        return run.replay_playing && run.replay_at_end ? PauseCommand::none : PauseCommand::resume;
    case Result::exit:
        // The theater is tested before the replay, so leaving a replay opened from there gives
        // leave and not end_replay.
        if (run.from_theater) {
            return PauseCommand::leave;
        }
        if (run.replay_playing) {
            return PauseCommand::end_replay;
        }
        if (run.demo_playing) {
            return PauseCommand::exit_to_menu;
        }
        return run.attract_demo || run.online_race ? PauseCommand::leave : PauseCommand::pause_exit;
    case Result::retry:
        return run.online_race ? PauseCommand::no_restart : PauseCommand::retry;
    case Result::replay_options:
        return PauseCommand::replay_options;
    case Result::none:
        break;
    }
    return PauseCommand::none;
}

// The list's exit rows all give leave, whereas the page's exit goes through pause_result and may
// end the replay or count as the run's own exit.
PauseCommand pause_more_choose(const std::string& row, const PauseRun& run) {
    if (row == "Resume" || row == "Resume replay") {
        return run.replay_playing && run.replay_at_end ? PauseCommand::none : PauseCommand::resume;
    }
    struct Row {
        const char* text;
        PauseCommand command;
    };
    static constexpr Row kRows[] = {
        {"Restart", PauseCommand::restart},
        {"Restart replay", PauseCommand::restart_replay},
        {"Watch replay", PauseCommand::watch_replay},
        {"Save replay", PauseCommand::save_replay},
        {"Camera", PauseCommand::next_camera},
        {"Photo mode", PauseCommand::photo_mode},
        {"Video export", PauseCommand::video_export},
        {"Gearbox", PauseCommand::toggle_gearbox},
        {"Stop replay (drive)", PauseCommand::stop_replay},
        {"Exit to selection", PauseCommand::leave},
        {"Exit to menu", PauseCommand::leave},
        {"Exit to theater", PauseCommand::leave},
        {"Retire (back to lobby)", PauseCommand::leave},
    };
    for (const Row& candidate : kRows) {
        if (row == candidate.text) {
            return candidate.command;
        }
    }
    // Matched by its beginning only, so the rest of the row's text is free to vary.
    return row.starts_with("Replay picture") ? PauseCommand::replay_picture : PauseCommand::none;
}

PauseCommand PauseList::update(const MenuInput& input, const PauseRun& run) {
    const std::vector<std::string> rows = pause_items(run);
    const auto n = static_cast<std::int32_t>(rows.size());
    // Wraps both ways, as C++ keeps the sign in %: with 8 rows, moving up from 0 gives (-1 + 8) %
    // 8 = 7. It also pulls the cursor back into range if the run now has fewer rows, so the index
    // below is valid.
    cursor = ((cursor + input.vertical()) % n + n) % n;
    const bool over = run.replay_playing && run.replay_at_end;
    if (input.was_pressed(PadButton::Circle) && !over) {
        return PauseCommand::resume;
    }
    if (input.was_pressed(PadButton::Triangle) && !run.replay_playing) {
        return PauseCommand::resume;
    }
    if (input.was_pressed(PadButton::Cross)) {
        return pause_more_choose(rows[static_cast<std::size_t>(cursor)], run);
    }
    return PauseCommand::none;
}

// On a canvas 640 wide, x from 216 up to but not including 424 hits. There y = 150 gives row 2,
// while y = 154 falls in the gap between two bars and gives -1.
std::int32_t PauseList::row_at(float canvas_width, float x, float y, std::size_t rows) {
    const float left = list_left(canvas_width);
    if (x < left - 4 || x >= left + 204) {
        return -1;
    }
    for (std::size_t i = 0; i < rows; ++i) {
        const float line = kListTop + kRowPitch * static_cast<float>(i);
        if (y >= line - 3 && y < line + 11) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::optional<PauseCommand> PauseList::pointer(float canvas_width, float x, float y, bool tap,
                                               const PauseRun& run) {
    const std::vector<std::string> rows = pause_items(run);
    const std::int32_t row = row_at(canvas_width, x, y, rows.size());
    if (row < 0) {
        return std::nullopt;
    }
    if (tap && row == cursor) {
        return pause_more_choose(rows[static_cast<std::size_t>(row)], run);
    }
    cursor = row;
    return std::nullopt;
}

// Eight rows end at 86 + 128 + 34 = 248, which is 15 below the last row's bar.
float PauseList::panel_bottom(std::size_t rows) {
    return kPanelTop + kRowPitch * static_cast<float>(rows) + 34;
}

void PauseList::draw(Ui& ui, const PauseRun& run, std::string_view camera, bool automatic) const {
    const std::vector<std::string> rows = pause_items(run);
    const float left = list_left(ui.width);
    ui.fill(0, 0, ui.width, ui.height, kShade);
    ui.fill(left - 10, kPanelTop, 220, panel_bottom(rows.size()) - kPanelTop, kPanel);
    ui.text(left, 94, list_title(run), kTitle);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float line = kListTop + kRowPitch * static_cast<float>(i);
        if (static_cast<std::int32_t>(i) == cursor) {
            ui.fill(left - 4, line - 3, 208, 14, kBar);
        }
        // The value is added to a copy for display only; the row itself stays plain "Camera" or
        // "Gearbox", as the chooser expects.
        std::string text = rows[i];
        if (text == "Camera") {
            text += ": ";
            text += camera;
        } else if (text == "Gearbox") {
            text += automatic ? ": AT" : ": MT";
        }
        ui.text(left, line, text, colors::kText);
    }
}

std::string_view pause_hint(const PauseRun& run) {
    // The same condition as the one that lets Select open the list in PauseStack::update; change
    // both together, or the hint and the button disagree.
    const bool more_options =
        !run.demo_playing && !run.logger_run && !(run.from_theater && !run.replay_playing);
    if (more_options && run.photo_allowed) {
        return "{Select} more options   {R3} photo mode";
    }
    if (more_options) {
        return "{Select} more options";
    }
    return run.photo_allowed ? "{R3} photo mode" : "";
}

void draw_pause_hint(Ui& ui, std::string_view hint) {
    if (hint.empty()) {
        return;
    }
    // The 16 is 8 of padding on each side: text 100.2 wide gives a box of 117 that ends 8 short of
    // the canvas edge, with its text starting 8 inside.
    const float w = std::ceil(Ui::text_width(hint)) + 16;
    ui.fill(ui.width - w - 8, 8, w, 18, kHintBox);
    ui.text(ui.width - w, 13, hint, colors::kText);
}

}  // namespace trov::race_screen
