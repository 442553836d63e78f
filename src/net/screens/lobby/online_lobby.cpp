/*
 * Keeps the lobby's own state: the choices loaded from and saved to the configuration, the status
 * line, and the current page and selection. The page moves set `page`, choose a selection where
 * one is needed and, apart from `begin_race`, clear the pointer so that input begun on one page
 * does not act on the next. Row numbers are looked up in a list built from the view's current
 * layout.
 */
#include "net/screens/lobby/online_lobby.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/config/online_keys.h"
#include "core/documents/ini.h"
#include "net/screens/lobby/parts/lobby_rows.h"
#include "net/screens/lobby/parts/self_ready.h"

namespace trov {
namespace {

/// Leading decimal digits, with an optional sign, as the C library reads them; 0 when there are
/// none. Long runs saturate rather than overflow.
long long leading_number(std::string_view text) {
    std::size_t at = 0;
    // The cast matters: the C character tests are undefined for negative values, which a plain
    // char can hold for bytes above 127.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    long long value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        // Capping at each digit keeps the next multiplication small: "12345678901" reaches
        // 1234567890, is cut to 1000000000, and the last digit cannot lift it further.
        value = std::min(value * 10 + (text[at] - '0'), 1'000'000'000LL);
        ++at;
    }
    return negative ? -value : value;
}

// Out-of-range text is pulled to the nearest bound: for the port, "70000" gives 65535, and "abc"
// reads as 0 and gives 1. Bounds must fit an int for the cast to hold.
int read_clamped(const IniDocument& ini, const ConfigKey& key, long long low, long long high) {
    const std::string text = ini.get_or(key);
    return static_cast<int>(std::clamp(leading_number(text), low, high));
}

}  // namespace

OnlineLobby::OnlineLobby(net::Session& session, const Hooks& hooks)
    : session_(session),
      host_(hooks.host),
      view_(hooks.view),
      modal_(hooks.modal),
      hooks_(hooks.session),
      sides_(hooks.sides) {}

OnlineLobby::~OnlineLobby() {
    session_.close();
}

void OnlineLobby::load_lobby_config(const std::string& default_course) {
    const IniDocument& ini = host_.config();
    fields.name = ini.get_or(config::online::name);
    fields.address = ini.get_or(config::online::address);
    // The host's default server is used only when the configuration yields no value.
    fields.server = ini.get(config::online::server).value_or(host_.default_server());
    fields.code = ini.get_or(config::online::code);
    port = static_cast<std::uint16_t>(read_clamped(ini, config::online::port, 1, 65535));
    race.course = race.find_course(ini.get(config::online::course).value_or(default_course), 0);
    race.laps = read_clamped(ini, config::online::laps, 1, 99);
    race.ghost_ms =
        static_cast<std::uint16_t>(read_clamped(ini, config::online::ghost_ms, 0, 1000));
}

// Counterpart of `load_lobby_config`: the course is written as its label, which `find_course`
// looks up again. The side pages add their values before the one save at the end.
void OnlineLobby::remember() {
    IniDocument& ini = host_.config();
    ini.set(config::online::name, fields.name);
    ini.set(config::online::address, fields.address);
    ini.set(config::online::server, fields.server);
    ini.set(config::online::code, fields.code);
    ini.set(config::online::course, race.course_label());
    ini.set(config::online::laps, std::to_string(race.laps));
    ini.set(config::online::ghost_ms, std::to_string(race.ghost_ms));
    sides_.remember_side(ini);
    host_.save_config();
}

void OnlineLobby::set_status(std::string text, bool error) {
    status = std::move(text);
    status_error = error;
}

// Pages.

void OnlineLobby::to_lobby(int row, bool hosting) {
    page = 1;
    start_row = row;
    const Layout layout = view_.lobby_layout();
    // A host starts on the race rules, a guest on the first car row; a layout without car rows
    // sends the guest to the course row too.
    if (hosting || layout.car.empty()) {
        selected = row_of(Slot::course, 0);
    } else {
        selected = row_of(Slot::car_rows, layout.car.front());
    }
    roster.reset();
    pointer = {};
}

void OnlineLobby::to_start() {
    page = 0;
    // `start_row` was stored by `to_lobby`, so the player returns to the row that opened the
    // session.
    selected = start_row;
    pointer = {};
}

void OnlineLobby::back_to_start() {
    // Keeps the status text and only marks it as an error.
    status_error = true;
    to_start();
}

void OnlineLobby::open_page(int new_page) {
    page = new_page;
    pointer = {};
}

void OnlineLobby::back_to_lobby() {
    page = 1;
    pointer = {};
}

void OnlineLobby::back_to_lobby(std::int32_t value) {
    page = 1;
    const int row = lobby::last_row_with(rows(), value);
    // A negative result means no row carries the value; the selection then stays where it was.
    if (row >= 0) {
        selected = row;
    }
    pointer = {};
}

void OnlineLobby::begin_race() {
    race_started = true;
    // The page is set now, so coming back from the race lands in the lobby even if a side page was
    // open.
    page = 1;
    sides_.close_side_page();
}

// Built anew on each call, so an index is good only while the layout stays the same.
std::vector<OnlineLobby::Row> OnlineLobby::rows() {
    return lobby::lobby_rows(view_.lobby_layout());
}

int OnlineLobby::row_of(Slot slot, std::int32_t value) {
    return lobby::row_index(rows(), slot, value);
}

int OnlineLobby::roster_lines() {
    return static_cast<int>(session_.roster().size()) + view_.roster_extra_count();
}

std::int32_t OnlineLobby::shown_ghost_ms() {
    return session_.hosting() ? race.ghost_ms : session_.settings().ghost_ms;
}

}  // namespace trov
