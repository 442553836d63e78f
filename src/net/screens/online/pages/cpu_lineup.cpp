/*
 * Runs the lobby's page of CPU cars, from the host's grid to what a client sees of it. On the
 * host, fill_settings writes the lineup into the session's settings and car records; sync_view
 * rebuilds a displayable grid from those same two sources. Each frame, update turns pointer
 * actions and buttons into one Command for the caller, and draw lays out the rows and passes on
 * the hit list that update looks up. Both share the cursor row and the scroll offset, which line
 * up only while the row count and the height helpers agree.
 */
#include "net/screens/online/pages/cpu_lineup.h"

#include <algorithm>
#include <utility>

#include "app/ui/colors.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "data/database/car_database.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/online/car/online_car_record.h"
#include "game/online/digest/online_car_here.h"
#include "game/vexlin/vexlin_races.h"
#include "net/screens/lobby/pages/lobby_widgets.h"
#include "net/session/session.h"
#include "screens/pickers/picker_sound.h"

namespace trov {
namespace {

using Kind = PointerInput::Action::Kind;
using lobby::hit_code;
using lobby::hit_footer;
using lobby::hit_left;
using lobby::hit_right;
using lobby::hit_row;

// CPU car i has the id 0x80 + i in the session, so the third car's record is at 0x82. It must
// agree with net::kFirstCpuId, through which remote_car_problem finds the same records.
constexpr std::uint8_t kFirstCpuId = 0x80;
// The height of the visible list. The scrollbar's height and the limits for drawing a row in draw
// repeat it as plain numbers (50 + 242 = 292), so they have to change together.
constexpr float kView = 242;
constexpr float kSettingRow = 22;
constexpr float kGridRow = 37;
constexpr float kWheelStep = 42;

constexpr ValueArrowStyle kMinus{color_word(0xFF2E2269), color_word(0xFF7D70F1),
                                 color_word(0xFF2E2269), colors::kText, "-"};
constexpr ValueArrowStyle kPlus{color_word(0xFF394C17), color_word(0xFF97D365),
                                color_word(0xFF394C17), colors::kText, "+"};
constexpr ValueArrowStyle kLeft{color_word(0xFF3D2B20), color_word(0xFF755137),
                                color_word(0xFF774118), color_word(0xFFF2A35E), "<"};
constexpr ValueArrowStyle kRight{color_word(0xFF3D2B20), color_word(0xFF755137),
                                 color_word(0xFF774118), color_word(0xFFF2A35E), ">"};

// Has to match rows_of and row_top, or the end of the list could not be scrolled into view. With
// five cars there are three setting rows and six grid rows, the sixth for the players: 66 + 6 * 37
// = 288, which is 46 more than the view holds.
float total_height(const OpponentGrid& shown) {
    const int rows = CpuLineup::rows_of(shown);
    if (rows == 0) {
        return 0;
    }
    if (rows == 1) {
        return kSettingRow;
    }
    return 3 * kSettingRow + kGridRow * static_cast<float>(shown.shown() + 1);
}

// The first three rows are the low settings, the rest the taller grid rows: row 2 starts at 44,
// row 3 at 66 and row 4 at 103.
float row_top(int row) {
    if (row < 3) {
        return kSettingRow * static_cast<float>(row);
    }
    return 3 * kSettingRow + kGridRow * static_cast<float>(row - 3);
}

float row_height(int row) {
    return row < 3 ? kSettingRow : kGridRow;
}

// A career of game_kind 1 chooses the driver by the car's labels as well as the skill; otherwise,
// or without a career, only skill and surface count. When neither source has a driver, sixteen
// zero bytes are returned, so the caller always gets a full block.
std::array<std::uint8_t, 16> driver_of(const LobbyRows::Context& context,
                                       const game::OnlineCar& car, int skill, bool dirt) {
    const game::ZvMode* career = context.sources.career;
    std::optional<sim::exact::DriverOverrides> driver;
    if (career && career->data->game_kind == 1) {
        const std::string arcade =
            car.kind == game::OnlineCar::kArcade ? car.arcade_label : std::string();
        driver = game::vexlin_cpu_driver(*career->data, arcade, car.label, skill, dirt);
    } else {
        driver = OpponentGrid::skill_driver(context.sources.db, skill, dirt);
    }
    return driver ? *driver : std::array<std::uint8_t, 16>{};
}

}  // namespace

void CpuLineup::set_room(int room) {
    // Only the limit changes here, and the rows keep their cars. A room of 0 leaves the page
    // without rows, see rows_of.
    grid.limit = std::clamp(room, 0, OpponentGrid::kMaxCars);
}

// Runs on the host only and appends to settings.cpu_cars, so the caller must pass an empty list;
// otherwise the entries would not line up with the records, which are numbered from 0.
void CpuLineup::fill_settings(LobbyRows::Context& context, net::Settings& settings) {
    if (!context.session.hosting()) {
        return;
    }
    set_room(context.room);
    const std::vector<PickerCar>& cars = context.choice.cars;
    const int shown = grid.shown();
    for (int i = 0; i < shown; ++i) {
        const int index = grid.rows[static_cast<std::size_t>(i)].index;
        // An unusable car ends the lineup rather than being skipped, which keeps entry i and
        // record i the same car. If the third of five rows fails, two cars are sent. Garage cars
        // and mod cars end it in the same way below.
        if (index < 0 || index >= static_cast<int>(cars.size())) {
            break;
        }
        const PickerCar& entry = cars[static_cast<std::size_t>(index)];
        if (entry.garage_index >= 0 || entry.mod) {
            break;
        }
        const OpponentGrid::Car& opponent = grid.rows[static_cast<std::size_t>(i)];
        game::OnlineCar car = context.choice.car_at(context.sources, index, opponent.paint);
        net::Settings::CpuCar cpu;
        cpu.paint = car.paint;
        cpu.skill = static_cast<std::uint8_t>(opponent.skill);
        cpu.driver = driver_of(context, car, opponent.skill, context.rules.dirt);
        if (context.program) {
            // The digest has to be in place before the car is encoded below. Without a program it
            // stays as car_at left it.
            car.digest = game::online_car_digest(context.sources.db, *context.program, car);
        }
        context.session.set_cpu_car_info(i, game::encode_online_car(car));
        settings.cpu_cars.push_back(cpu);
    }
    // The loop may have stopped early, so the players' place is held to the cars really sent:
    // place 4 of 5 shown, with 2 sent, gives 2.
    const int ahead = std::min({grid.place, shown, static_cast<int>(settings.cpu_cars.size())});
    settings.cpu_ahead = static_cast<std::uint8_t>(std::max(ahead, 0));
}

void CpuLineup::sync_view(const net::Session& session) {
    const net::Settings& settings = session.settings();
    // The limit is opened fully because rows_of gives no rows at all for a limit of 0.
    view.limit = OpponentGrid::kMaxCars;
    view.place = std::min<int>(settings.cpu_ahead, OpponentGrid::kMaxCars);
    view.count = static_cast<int>(settings.cpu_cars.size());
    // The highest skill the view may hold: 2 with the vexlin levels, otherwise 3. A larger number
    // from the host is lowered to it.
    const int top = view.vexlin_levels ? 2 : 3;
    const int count = std::min<int>(view.count, OpponentGrid::kMaxCars);
    for (int i = 0; i < count; ++i) {
        const net::Settings::CpuCar& entry = settings.cpu_cars[static_cast<std::size_t>(i)];
        // The label stays empty until the car's record has arrived and decodes; paint and skill
        // come from the settings and are shown at once.
        OpponentGrid::Car place;
        const Bytes* record = session.car_info(static_cast<std::uint8_t>(kFirstCpuId + i));
        if (record) {
            if (const std::optional<game::OnlineCar> car = game::decode_online_car(*record)) {
                place.label =
                    car->kind == game::OnlineCar::kArcade ? car->arcade_label : car->label;
            }
        }
        place.paint = entry.paint;
        place.skill = std::min<int>(entry.skill, top);
        view.set_place(i, place);
    }
}

// No room gives no rows, and room without cars gives only the count row, from which cars can be
// added. Otherwise there are three settings, the cars and the players' own row, so five cars make
// nine rows.
int CpuLineup::rows_of(const OpponentGrid& shown) {
    if (shown.limit < 1) {
        return 0;
    }
    const int cars = shown.shown();
    return cars < 1 ? 1 : cars + 4;
}

// The buttons pass keep_cursor so that the cursor's row is brought into view. draw does not, so
// that the wheel or a drag can leave the cursor behind. With five cars, moving to row 8 (251 to
// 288) from scroll 0 gives 288 - 242 = 46.
void CpuLineup::clamp_scroll(const OpponentGrid& shown, bool keep_cursor) {
    if (keep_cursor) {
        const float top = row_top(row);
        const float bottom = top + row_height(row);
        if (top < scroll) {
            scroll = top;
        } else if (bottom > scroll + kView) {
            scroll = bottom - kView;
        }
    }
    // The inner max keeps the upper bound from going below 0 for a list shorter than the view,
    // which std::clamp does not allow.
    scroll = std::clamp(scroll, 0.0f, std::max(0.0f, total_height(shown) - kView));
}

CpuLineup::Command CpuLineup::act(App* app, int at, int dx, bool cross, bool hosting) {
    if (!hosting || (dx == 0 && !cross)) {
        return {};
    }
    // The grid's answer sorts the outcome: from 0 up to kPlayer it is a car to choose, kPlayer
    // itself asks for nothing, and anything else counts as a changed setting.
    const int answer = grid.action(at, dx, cross);
    if (answer >= 0 && answer < OpponentGrid::kPlayer) {
        return Command::pick_cpu_car(answer);
    }
    if (answer == OpponentGrid::kPlayer) {
        return {};
    }
    if (app) {
        picker_sound(*app, "cursor");
    }
    return Command::of(Command::Kind::settings_changed);
}

CpuLineup::Command CpuLineup::update(App& app, MenuInput& input, PointerInput& pointer,
                                     const HitList& hits, bool hosting) {
    OpponentGrid& lineup = shown(hosting);
    const int rows = rows_of(lineup);
    // The pointer goes first, and a command that needs the caller at once ends the frame before
    // the buttons are read.
    const Pointed pointed = take_pointer(app, pointer, hits, hosting, rows);
    if (pointed.answer) {
        return *pointed.answer;
    }
    if (pointed.close || input.was_pressed(PadButton::Circle) ||
        input.was_pressed(PadButton::Triangle)) {
        picker_sound(app, "cancel");
        return Command::to_lobby(LobbyRows::cpu_cars);
    }
    const Command changed =
        Command::of(pointed.changed ? Command::Kind::settings_changed : Command::Kind::none);
    if (rows == 0) {
        return changed;
    }
    const Command pressed = take_buttons(app, input, lineup, rows, hosting);
    // A button's command takes precedence; when the buttons give none, a change made by the
    // pointer in this frame is still reported.
    return pressed.kind == Command::Kind::none ? changed : pressed;
}

CpuLineup::Pointed CpuLineup::take_pointer(App& app, PointerInput& pointer, const HitList& hits,
                                           bool hosting, int rows) {
    Pointed pointed;
    // Taking the whole queue leaves it empty, so no action is handled twice, even when the loop
    // ends early and the remaining ones are dropped.
    for (const PointerInput::Action& action : std::exchange(pointer.actions, {})) {
        if (move_view(action, pointed.close)) {
            continue;
        }
        const HitList::Hit* hit = hits.at(action.x, action.y);
        if (hit == nullptr || hit->id < 0) {
            continue;
        }
        // The footer's own buttons close the page; what is behind the last one goes unread.
        if (hit->id == hit_footer && action.kind == Kind::tap && hit->value >= 0) {
            pointed.close = true;
            break;
        }
        const Command command = press(app, action, *hit, hosting, rows);
        if (command.kind == Command::Kind::pick_cpu_car ||
            command.kind == Command::Kind::copy_code) {
            pointed.answer = command;
            return pointed;
        }
        pointed.changed = pointed.changed || command.kind == Command::Kind::settings_changed;
    }
    return pointed;
}

// True means the action is used up and must not be looked up among the hits. Hover and tap are
// left for press.
bool CpuLineup::move_view(const PointerInput::Action& action, bool& close) {
    switch (action.kind) {
    case Kind::back:
        close = true;
        return true;
    case Kind::drag:
        // A negative anchor means no drag is under way. The scroll at the drag's start is kept and
        // the whole distance applied to it each time, so repeated actions do not add up: from 100,
        // a finger 30 higher gives 130. The lower end of the list is enforced later, by
        // clamp_scroll in draw.
        if (drag_anchor_ < 0) {
            drag_anchor_ = scroll;
        }
        scroll = std::max(drag_anchor_ - (action.y - action.start_y), 0.0f);
        return true;
    case Kind::drag_end:
        drag_anchor_ = -1;
        return true;
    case Kind::scroll:
        scroll = std::max(scroll - kWheelStep * action.amount, 0.0f);
        return true;
    case Kind::hover:
    case Kind::tap:
        break;
    }
    return false;
}

CpuLineup::Command CpuLineup::press(App& app, const PointerInput::Action& action,
                                    const HitList::Hit& hit, bool hosting, int rows) {
    const bool tap = action.kind == Kind::tap;
    if (hit.id == hit_footer) {
        // take_pointer has already used taps on values of 0 and up, so a tap here has a negative
        // value, which is turned into a row: -1 gives 0 and -3 gives 2.
        return tap ? act(&app, -1 - hit.value, 0, true, hosting) : Command{};
    }
    if (hit.id == hit_code) {
        return tap ? Command::of(Command::Kind::copy_code) : Command{};
    }
    // This relies on the row and arrow codes being no greater than hit_right. The value is the row
    // number that draw gave the hit, checked against the present row count.
    if (hit.id > hit_right || hit.value < 0 || hit.value >= rows) {
        return {};
    }
    if (hit.value != row) {
        // Hovering or touching a row moves the cursor to it; a tap with the mouse also acts.
        row = hit.value;
        // By touch, the first tap on another row only selects it and a second tap acts; the arrows
        // act at the first tap either way.
        if (!tap || (hit.id == hit_row && action.touch)) {
            return {};
        }
    } else if (!tap) {
        return {};
    }
    // An arrow gives a step of -1 or 1, and only the row's body counts as Cross.
    const int dx = hit.id == hit_left ? -1 : hit.id == hit_right ? 1 : 0;
    return act(&app, row, dx, hit.id == hit_row, hosting);
}

CpuLineup::Command CpuLineup::take_buttons(App& app, MenuInput& input, OpponentGrid& lineup,
                                           int rows, bool hosting) {
    const int vertical = input.vertical();
    if (vertical != 0) {
        // The cursor wraps at both ends. In C++ the remainder of a negative number is negative,
        // hence the second step: up from row 0 of 9 gives -1, then 8. rows must not be 0, which
        // update has ruled out.
        row = ((row + vertical) % rows + rows) % rows;
        picker_sound(app, "cursor");
        clamp_scroll(lineup, true);
    }
    // The lineup may have become shorter since the cursor was placed, so it is brought back inside
    // before act uses it.
    row = std::clamp(row, 0, rows - 1);
    const int dx = input.horizontal();
    const bool cross = input.was_pressed(PadButton::Cross);
    return act(&app, row, dx, cross, hosting);
}

void CpuLineup::draw(App& app, Ui& ui, HitList& hits, const PointerInput& pointer, bool hosting,
                     int players) {
    OpponentGrid& lineup = shown(hosting);
    lineup.count_label = hosting ? "Add / remove CPU cars" : "CPU cars";
    lineup.place_label = "Players start";
    lineup.player_label = "The players (" + std::to_string(players) + ")";
    lobby::side_page(ui, "CPU CARS",
                     hosting ? "Manage the grid and individual opponents" : "Set by host",
                     lobby::kBlue);
    lobby::lobby_panel(ui, {24, 27, 592, 272}, lobby::kBlue);
    ui.text(46, 31, "GRID SETTINGS & CPU LINEUP", lobby_look::kText);
    ui.text_right(600, 31, std::to_string(lineup.shown()) + " CPU cars", lobby_look::kText);
    // The scroll is limited before any row is placed, since dragging and the wheel only stop it at
    // 0.
    clamp_scroll(lineup, false);
    const int rows = rows_of(lineup);
    if (rows == 0) {
        ui.text(40, 50, "This course's grid is full: no room for CPU cars.",
                lobby_look::kMutedText);
    }
    const OpponentGrid::RowTheme settings{color_word(0xFF3D2B20), color_word(0xFF774118),
                                          color_word(0xFFF2A35E), kLeft, kRight};
    const OpponentGrid::RowTheme count{settings.background, settings.selected_background,
                                       settings.outline, kMinus, kPlus};
    const OpponentGrid::RowTheme odd{color_word(0xFF2B1B11), settings.selected_background,
                                     settings.outline, kLeft, kRight};
    const OpponentGrid::RowTheme even{color_word(0xFF352216), settings.selected_background,
                                      settings.outline, kLeft, kRight};
    for (int i = 0; i < rows; ++i) {
        const float y = 50 - scroll + row_top(i);
        const float h = row_height(i);
        // A row is drawn whole or left out, and one left out is not given the hit list either. The
        // half unit allows for rounding. At scroll 46 with five cars, row 2 would start at 48 and
        // is left out, while row 8 ends at 292 and is drawn.
        if (y < 49.5f || y + h > 292.5f) {
            continue;
        }
        OpponentGrid::Hits row_hits{&hits, &pointer, hit_row, hit_left, hit_right, i};
        const OpponentGrid::RowTheme* theme = i == 0       ? &count
                                              : i < 3      ? &settings
                                              : i % 2 == 1 ? &odd
                                                           : &even;
        lineup.render_row(app, ui, i, {40, y, 560, h}, i == row, row_hits, theme);
    }
    ui.scrollbar({40, 50, 568, 242}, total_height(lineup), scroll);
    if (rows > 0) {
        // The cursor may still be past the end when the lineup has just become shorter; a local
        // copy picks the help without moving it.
        const int at = std::min(row, rows - 1);
        std::string help;
        if (at == 0) {
            help = hosting ? "Room for " + std::to_string(std::clamp(lineup.limit, 0, 31)) +
                                 " CPU cars on this course's grid"
                           : "The host's CPU cars";
        } else if (at == 1) {
            help = "Where the players start in the grid";
        } else if (at == 2) {
            help = "Set every CPU car's skill at once";
        } else if (hosting && lineup.who(at) >= 0 && lineup.who(at) < OpponentGrid::kPlayer) {
            // Only the host gets this line, and only on a car; the help stays empty on the
            // players' row and on a client's car rows.
            help = "{Cross}: change car and color   {Left/Right}: change skill";
        }
        ui.text(46, 300, Ui::clip(help, 560), lobby_look::kMutedText);
    }
    // The button's value of 0 is what take_pointer recognises as a request to close the page.
    footer_actions(ui, hosting ? "{Up/Down}: choose   {Left/Right}: change" : "{Up/Down}: choose",
                   {{"{Triangle}: back to the lobby", 0}}, hits, hit_footer, pointer);
    ui.fill(0, ui.height - 16, ui.width, 1, lobby::kLobbyBorder);
}

}  // namespace trov
