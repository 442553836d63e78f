#include <algorithm>

#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "net/relay/session_codes.h"
#include "net/screens/lobby/online_lobby.h"
#include "net/session/session.h"

namespace trov {

using namespace lobby_look;

void OnlineLobby::lobby_render(Ui& ui) {
    ui.clear();
    hits.clear();
    if (page == 0) {
        render_start(ui);
    } else if (page == 1) {
        render_lobby(ui, session_);
    } else {
        side_page_render(ui);
    }
    if (keyboard.is_open()) {
        keyboard.draw(ui, edit_target());
    }
    if (page != 0 && modal_open()) {
        modal_render(ui);
    }
    if (discord_join) {
        render_discord_prompt(ui);
    }
    render_overlay(ui);
    if (!status.empty()) {
        ui.text_center(328, Ui::clip(status, 600), status_error ? kError : kOk);
    }
}

void OnlineLobby::themed_header(Ui& ui, std::string_view title, std::string_view hint,
                                const MenuTint& tint) {
    ui.header(title, hint);
    ui.fill(0, 19, ui.width, 1, tint.edge);
}

void OnlineLobby::lobby_panel(Ui& ui, const UiRect& rect, const MenuTint& tint) {
    ui.fill_round(rect.x, rect.y, rect.w, rect.h, 5, kPanel);
    ui.fill_round(rect.x + 1, rect.y + 1, rect.w - 2, 15, 4, tint.fill);
    ui.frame_round(rect.x, rect.y, rect.w, rect.h, 5, 1, kLobbyBorder);
}

namespace {

struct StartLine {
    std::string label;
    std::string value;
};

}  // namespace

void OnlineLobby::render_start(Ui& ui) {
    themed_header(ui, "ONLINE BATTLE", start_hint(), kBlue);
    std::vector<StartLine> lines{
        {"Create a session", server.empty() ? "Needs a relay server" : "Get a code to share"},
        {"Join with a code",
         code.empty() ? "Enter a code" : net::format_code(net::normalize_code(code))},
        {"Host by address (LAN / port forward)", "UDP port " + std::to_string(port)},
        {"Join by address", address.empty() ? "Enter an address" : address},
        {"Name", name},
        {"Relay server", server.empty() ? "None" : server},
    };
    for (LobbyRow& row : start_rows()) {
        lines.push_back({std::move(row.label), std::move(row.value)});
    }
    lines.push_back({"Back", {}});

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int index = static_cast<int>(i);
        const float y = 46 + 24 * static_cast<float>(i) + (index > 3 ? 10 : 0);
        const UiRect rect{40, y - 6, 560, 21};
        const bool is_selected = index == selected;
        if (is_selected) {
            ui.fill_round(rect.x, rect.y, rect.w, rect.h, 4, kSelection);
        } else if (hovering(pointer, rect)) {
            ui.frame_round(rect.x, rect.y, rect.w, rect.h, 4, 1, kLobbyBorder);
        }
        hits.add(rect, hit_row, index);
        ui.text(56, y, lines[i].label, is_selected ? kAccent : kText);
        if (editing && index == edit_row()) {
            ui.text(330, y, Ui::clip(edit_target() + "_", 260), kAccent);
        } else {
            ui.text(330, y, Ui::clip(lines[i].value, 260), kMutedText);
        }
    }

    if (editing && !keyboard.is_open()) {
        ui.footer(after != After::nothing
                      ? "Type, Enter to join, Esc to cancel (pad: up/down letter, right add, "
                        "left delete, A join)"
                      : "Type, Enter to finish, Esc to cancel (pad: up/down letter, right add, "
                        "left delete, A done)");
    } else if (!editing) {
        footer_actions(ui, "{Up/Down}: choose", {{"{Cross}: choose", 0}, {"{Triangle}: back", 1}},
                       hits, hit_footer, pointer);
    }
    ui.text_center(298, "Codes need no port forwarding. Players connect directly when they can,",
                   kMutedText);
    ui.text_center(310, "or through the relay server.", kMutedText);
}

void OnlineLobby::render_discord_prompt(Ui& ui) {
    ui.fill(0, 20, 640, 324, Color{0, 0, 0, 0x78});
    ui.fill_round(100, 116, 440, 112, 8, kDark);
    ui.frame_round(100, 116, 440, 112, 8, 1, kLobbyBorder);
    ui.text_center_in(100, 440, 130, "Discord", kMutedText);
    ui.text_center_in(100, 440, 148, "Join session " + net::format_code(discord_join->code) + "?",
                      kText);
    ui.text_center_in(100, 440, 166, "You leave the session you're in now.", kMutedText);
    const UiRect join{150, 190, 160, 24};
    const UiRect stay{330, 190, 160, 24};
    ui.button(join, "{Cross}: join", hovering(pointer, join), false, true);
    ui.button(stay, "{Circle}: stay", hovering(pointer, stay));
    hits.add({0, 0, 640, 360}, -1, 0);
    hits.add(join, hit_join, 0);
    hits.add(stay, hit_stay, 0);
}

float OnlineLobby::arrow_button(Ui& ui, const DrawnRow& row, float x, bool right, Color glyph) {
    const UiRect rect{x - 4, row.y - 3, 14, 14};
    const bool hot = hovering(pointer, rect);
    const LobbyRowLook& look = row.look;
    MenuTint tint = hot ? look.tint : kMuted;
    if (look.plus_minus) {
        tint = right ? kGreen : kRed;
    }
    const Color edge = hot || look.plus_minus ? tint.edge : kLobbyBorder;
    ui.fill_round(x - 4, row.y - 2, 11, 12, 3, tint.fill);
    ui.frame_round(x - 4, row.y - 2, 11, 12, 3, 1, edge);
    const char* label = look.plus_minus ? (right ? "+" : "-") : (right ? ">" : "<");
    ui.text(x, row.y, label, hot ? kAccent : glyph);
    hits.add(rect, right ? hit_right : hit_left, row.index);
    return x;
}

void OnlineLobby::draw_row(Ui& ui, const DrawnRow& row) {
    const UiRect rect{row.left, row.y - 3, row.right - row.left, 14};
    const LobbyRowLook& look = row.look;
    if (row.selected) {
        ui.fill_round(rect.x, rect.y, rect.w, rect.h, 3, look.tint.fill);
        ui.fill(row.left + 2, row.y - 1, 2, 10, look.tint.edge);
    }
    hits.add(rect, hit_row, row.index);
    if (look.box) {
        const Color fill = row.enabled ? look.box->fill : kMuted.fill;
        const Color edge = row.selected ? kText : look.box->edge;
        const float w = row.value_x - row.left - 13;
        ui.fill_round(row.left + 8, row.y - 3, w, 14, 3, fill);
        ui.frame_round(row.left + 8, row.y - 3, w, 14, 3, 1, edge);
    }
    const Color label_color = row.selected ? kAccent : row.enabled ? kText : kMutedText;
    ui.text(row.left + 16, row.y, Ui::clip(row.label, row.value_x - row.left - 20), label_color);

    const Color value_color = row.enabled ? kText : kMutedText;
    float x = row.value_x;
    if (row.adjustable) {
        arrow_button(ui, row, x, false, value_color);
        x += 12;
    }
    const float value_x = x + row.extra_width;
    const float margin = row.adjustable ? 20 : 6;
    const std::string value = Ui::clip(row.value, row.right - value_x - margin);
    ui.text(value_x, row.y, value, value_color);
    float suffix_x = value_x + Ui::text_width(value) + 6;
    if (row.adjustable) {
        arrow_button(ui, row, suffix_x, true, value_color);
        suffix_x += 16;
    }
    if (!row.suffix.empty() && suffix_x < row.right - 20) {
        ui.text(suffix_x, row.y, Ui::clip(row.suffix, row.right - suffix_x - 6), row.suffix_color);
    }
}

void OnlineLobby::card_frame(Ui& ui, const UiRect& rect, std::string_view caption,
                             std::string_view text, int row, bool clickable, const MenuTint& tint) {
    const bool active = clickable && (row == selected || hovering(pointer, rect));
    ui.fill_round(rect.x, rect.y, rect.w, rect.h, 4, active ? tint.fill : kDark);
    ui.frame_round(rect.x, rect.y, rect.w, rect.h, 4, 1, active ? tint.edge : kLobbyBorder);
    ui.text(rect.x + 7, rect.y + 5, caption, active ? kText : kMutedText);
    ui.text(rect.x + 7, rect.y + rect.h - 13, Ui::clip(text, rect.w - 14), kText);
    if (clickable) {
        hits.add(rect, hit_row, row);
    }
}

}  // namespace trov
