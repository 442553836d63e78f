#include "net/screens/lobby/online_lobby.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/ui/text_entry.h"
#include "core/ini.h"
#include "net/session/session.h"

namespace trov {
namespace {

constexpr std::string_view kSection = "online";
constexpr float kLineHeight = 14;
constexpr int kRosterLines = 8;

/// Leading decimal digits, with an optional sign, as the C library reads them; 0 when there are
/// none. Long runs saturate rather than overflow.
long long leading_number(std::string_view text) {
    std::size_t at = 0;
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
        value = std::min(value * 10 + (text[at] - '0'), 1'000'000'000LL);
        ++at;
    }
    return negative ? -value : value;
}

int read_clamped(const IniDocument& ini, std::string_view key, long long fallback, long long low,
                 long long high) {
    const std::string text = ini.get_or(kSection, key, std::to_string(fallback));
    return static_cast<int>(std::clamp(leading_number(text), low, high));
}

}  // namespace

OnlineLobby::OnlineLobby(net::Session& session) : session_(session) {}

OnlineLobby::~OnlineLobby() {
    if (editing) {
        stop_text_input(text_window);
    }
    session_.close();
}

void OnlineLobby::load_lobby_config(const std::string& default_course) {
    const IniDocument& ini = config();
    name = ini.get(kSection, "name").value_or(default_name());
    name_changed(name);
    address = ini.get_or(kSection, "address");
    server = ini.get(kSection, "server").value_or(default_server());
    code = ini.get_or(kSection, "code");
    port = static_cast<std::uint16_t>(read_clamped(ini, "port", default_port(), 1, 65535));
    course = find_course(ini.get(kSection, "course").value_or(default_course), 0);
    laps = read_clamped(ini, "laps", 2, 1, 99);
    ghost_ms = static_cast<std::uint16_t>(read_clamped(ini, "ghost_ms", 150, 0, 1000));
}

void OnlineLobby::remember() {
    IniDocument& ini = config();
    ini.set(kSection, "name", name);
    ini.set(kSection, "address", address);
    ini.set(kSection, "server", server);
    ini.set(kSection, "code", code);
    ini.set(kSection, "course", course_label());
    ini.set(kSection, "laps", std::to_string(laps));
    ini.set(kSection, "ghost_ms", std::to_string(ghost_ms));
    remember_side(ini);
    save_config();
}

void OnlineLobby::set_status(std::string text, bool error) {
    status = std::move(text);
    status_error = error;
}

// Pages.

void OnlineLobby::to_lobby(int row, bool hosting) {
    page = 1;
    start_row = row;
    const Layout layout = lobby_layout();
    if (hosting || layout.car.empty()) {
        selected = row_of(Slot::course, 0);
    } else {
        selected = row_of(Slot::car_rows, layout.car.front());
    }
    roster_scroll = 0;
    drag_anchor = -1;
    pointer = {};
}

void OnlineLobby::to_start() {
    page = 0;
    selected = start_row;
    pointer = {};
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
    const std::vector<Row> all = rows();
    for (int i = static_cast<int>(all.size()) - 1; i >= 0; --i) {
        const Slot slot = all[i].slot;
        const bool screen_row =
            slot == Slot::roster_rows || slot == Slot::rule_rows || slot == Slot::car_rows;
        if (screen_row && all[i].value == value) {
            selected = i;
            break;
        }
    }
    pointer = {};
}

void OnlineLobby::begin_race() {
    race_started = true;
    page = 1;
    close_side_page();
}

// Rows and the roster.

std::vector<OnlineLobby::Row> OnlineLobby::rows() {
    const Layout layout = lobby_layout();
    std::vector<Row> all;
    all.push_back({Slot::roster, 0});
    for (const std::int32_t value : layout.roster) {
        all.push_back({Slot::roster_rows, value});
    }
    all.push_back({Slot::course, 0});
    all.push_back({Slot::laps, 0});
    all.push_back({Slot::ghost, 0});
    for (const std::int32_t value : layout.rules) {
        all.push_back({Slot::rule_rows, value});
    }
    for (const std::int32_t value : layout.car) {
        all.push_back({Slot::car_rows, value});
    }
    all.push_back({Slot::ready, 0});
    all.push_back({Slot::kick, 0});
    return all;
}

int OnlineLobby::row_of(Slot slot, std::int32_t value) {
    const bool by_value =
        slot == Slot::roster_rows || slot == Slot::rule_rows || slot == Slot::car_rows;
    const std::vector<Row> all = rows();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].slot == slot && (!by_value || all[i].value == value)) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int OnlineLobby::roster_rows(const net::Session& lobby) {
    return static_cast<int>(lobby.roster().size()) + roster_extra_count();
}

void OnlineLobby::clamp_roster_scroll() {
    const int lines = std::max(roster_rows(session_), kRosterLines);
    const float top = static_cast<float>(lines - kRosterLines) * kLineHeight;
    roster_scroll = std::clamp(roster_scroll, 0.0f, top);
}

int OnlineLobby::start_row_count() {
    return start_screen_rows + static_cast<int>(start_rows().size()) + 1;
}

// Courses.

int OnlineLobby::find_course(const std::string& id, int fallback) const {
    for (std::size_t i = 0; i < courses.size(); ++i) {
        if (courses[i].id == id || courses[i].id == "_" + id) {
            return static_cast<int>(i);
        }
    }
    return fallback;
}

std::string OnlineLobby::course_label() const {
    if (courses.empty()) {
        return {};
    }
    const int last = static_cast<int>(courses.size()) - 1;
    return courses[static_cast<std::size_t>(std::clamp(course, 0, last))].id;
}

// Hook defaults that reach the session.

bool OnlineLobby::open_host(std::uint16_t host_port, std::string* error) {
    return session_.host(host_port, name, roster_label(), static_cast<std::uint8_t>(roster_paint()),
                         error);
}

std::string OnlineLobby::shown_course() {
    return session_.settings().course;
}

std::int32_t OnlineLobby::shown_laps() {
    return session_.settings().laps;
}

RosterCar OnlineLobby::roster_car(const net::Player& player) {
    RosterCar car;
    car.car = player.car;
    return car;
}

bool OnlineLobby::my_ready() {
    const int id = session_.self_id();
    if (id < 0) {
        return false;
    }
    const net::Player* self = session_.player(static_cast<std::uint8_t>(id));
    return self != nullptr && self->ready;
}

void OnlineLobby::set_my_ready(bool ready) {
    session_.set_ready(ready);
}

bool OnlineLobby::everyone_ready() {
    return session_.all_ready();
}

bool OnlineLobby::in_lobby() {
    return session_.phase() == 0;
}

void OnlineLobby::start() {
    session_.load();
}

}  // namespace trov
