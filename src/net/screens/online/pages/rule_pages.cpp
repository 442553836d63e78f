/*
 * Lets the host edit the car rules and the allowed-tire mask on two menu pages, and draws both
 * pages for host and client. Each frame `update` reads the pointer queue first and the pad second,
 * and both end in `rules_action` or `tires_action`, which change `rules` and return a command for
 * the caller to carry out. Drawing takes its values from the context's rules, not from the `rules`
 * member that the actions edit. Rows are known by index alone, so the line table, the help table,
 * the action switch and the row flags must keep one order.
 */
#include "net/screens/online/pages/rule_pages.h"

#include <algorithm>
#include <cctype>

#include "app/ui/input/hit_list.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "game/online/car/online_car_tires.h"
#include "game/online/classes/car_classes.h"
#include "net/screens/lobby/pages/lobby_widgets.h"
#include "net/screens/online/pages/side_page_input.h"
#include "net/screens/online/rules/rules_in_force.h"
#include "net/session/session.h"
#include "screens/pickers/picker_sound.h"

namespace trov {
namespace {

using Kind = RulePages::Command::Kind;
using namespace lobby_look;

/// A rules page's ground and header: what the host may change, or that the host sets them.
void rules_page(Ui& ui, std::string_view title, std::string_view host_hint, bool hosting) {
    lobby::side_page(ui, title, hosting ? host_hint : "The host sets them", lobby::kRed);
}

// A null `app` skips the sound, so the row actions can run without an App.
void sound(App* app, const char* name) {
    if (app) {
        picker_sound(*app, name);
    }
}

std::string capitalised(std::string text) {
    if (!text.empty()) {
        // `toupper` is undefined for negative values other than EOF, hence the cast through
        // unsigned char.
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

// A rule value of 0 means no restriction, so the name stands alone; other values get " only" after
// it.
std::string only(const char* name, int value) {
    return capitalised(value == 0 ? std::string(name) : std::string(name) + " only");
}

// The index of an exact match in `kPowerSteps`, so 450 gives 6. A limit that isn't in the table
// counts as place 0, and the next step right from it gives 200.
int power_place(std::int32_t ps) {
    const auto* found = std::find(RulePages::kPowerSteps.begin(), RulePages::kPowerSteps.end(), ps);
    return found == RulePages::kPowerSteps.end()
               ? 0
               : static_cast<int>(found - RulePages::kPowerSteps.begin());
}

struct RuleLine {
    const char* label;
    std::string value;
};

// One line per row in the order `rules_action` switches on. The last two rows are actions and have
// no value.
std::array<RuleLine, RulePages::kRulesRows> rule_lines(const game::CarRules& rules) {
    return {{
        {"Mod cars", rules.mods ? "Allowed: other players can download them" : "Not allowed"},
        {"Tuned cars", rules.stock_only ? "Stock cars only" : "Allowed"},
        {"Car settings", rules.stock_settings ? "Stock only" : "Allowed"},
        {"Tires", tire_rule_summary(rules)},
        {"Class", rules.car_class == 0
                      ? std::string("Any")
                      : std::string(game::arcade_class_name(rules.car_class)) + " only"},
        {"Type", only(game::category_rule_name(rules.category), rules.category)},
        {"Drivetrain", only(game::drive_rule_name(rules.drive), rules.drive)},
        {"Aspiration", only(game::aspiration_rule_name(rules.aspiration), rules.aspiration)},
        {"Power limit", rules.max_ps == 0 ? std::string("No limit")
                                          : "At most " + std::to_string(rules.max_ps) + " PS"},
        {"Clear all rules", {}},
        {"Back to the lobby", {}},
    }};
}

// Indexed by row like `rule_lines`; rows without help keep an empty string so that the later
// entries stay in place.
constexpr std::array<const char*, RulePages::kRulesRows> kRuleHelp{
    "Cars added by mods. Players who don't have one can download it.",
    "VI Vedu garage cars with parts the stock car doesn't have. Tires are a separate rule.",
    "Car settings changed from stock, in VI Vedu or in the lobby.",
    "The tire types players may choose. Dirt courses always use dirt tires.",
    "",
    "Production cars, or race and rally cars.",
    "The car's drivetrain.",
    "Naturally aspirated or turbocharged engines.",
    "Peak engine power as the car is built, with its parts and engine wear.",
    "",
    "",
};

// The layout both pages share. The caller still sets the label, value, suffix and whether the row
// is enabled or adjustable.
lobby::DrawnRow page_row(int index, float y, float value_x, bool selected) {
    lobby::DrawnRow row;
    row.index = index;
    row.y = y;
    row.selected = selected;
    row.value_x = value_x;
    row.right = 620;
    row.left = 20;
    row.look.tint = lobby::kRed;
    return row;
}

}  // namespace

// `back` is kept until `close_tires` reads it to choose where to return, and the cursor starts at
// the top on each opening.
void RulePages::open_tires(int back) {
    tires_back = back;
    tires_row = 0;
}

RulePages::Command RulePages::rules_action(App* app, int row, int dx, bool cross, bool hosting) {
    // Rows 3 and 10 come before the hosting check because a client may also open the tires page
    // and leave.
    if (row == 3 && cross) {
        open_tires(kRulesPage);
        sound(app, "ok");
        return Command::to_page(kTiresPage);
    }
    if (row == 10) {
        if (!cross) {
            return {};
        }
        sound(app, "cancel");
        return Command::to_lobby(LobbyRows::car_rules);
    }
    // Row 3 gets this far only on left or right, which do nothing there: it opens a page and has
    // no value to step.
    if (!hosting || (dx == 0 && !cross) || row == 3) {
        return {};
    }
    // Cross has a `dx` of 0 and so steps forward, the same as right.
    const int step = dx < 0 ? -1 : 1;
    switch (row) {
    case 0:
        rules.mods = !rules.mods;
        break;
    case 1:
        rules.stock_only = !rules.stock_only;
        break;
    case 2:
        rules.stock_settings = !rules.stock_settings;
        break;
    case 4:
        // Adding the count before the remainder keeps the result from going negative: left from
        // class 0 gives (0 - 1 + 6) % 6 = 5. The other cycling rules wrap the same way.
        rules.car_class = (rules.car_class + step + 6) % 6;
        break;
    case 5:
        rules.category = (rules.category + step + 3) % 3;
        break;
    case 6:
        rules.drive = (rules.drive + step + 6) % 6;
        break;
    case 7:
        rules.aspiration = (rules.aspiration + step + 3) % 3;
        break;
    case 8: {
        // Power stops at the ends of the table where the other choices wrap: right from 700 stays
        // at 700, and left from no limit stays at no limit.
        const int place = std::clamp(power_place(rules.max_ps) + step, 0,
                                     static_cast<int>(kPowerSteps.size()) - 1);
        rules.max_ps = kPowerSteps[static_cast<std::size_t>(place)];
        break;
    }
    case 9:
        // Left and right are refused so that stepping sideways on this row can't wipe the rules.
        if (!cross || dx != 0) {
            return {};
        }
        // Replaces the whole struct, so the tire mask edited on the other page goes back to its
        // default too.
        rules = game::CarRules{};
        break;
    default:
        return {};
    }
    sound(app, "cursor");
    return Command::of(Kind::settings_changed);
}

// Puts the rules page's cursor on its Tires row, so a player who came from there lands where they
// left. `tires_back` of 1 means the lobby page, and another value is passed on as the page to
// show.
RulePages::Command RulePages::close_tires(App* app) {
    rules_row = 3;
    sound(app, "cancel");
    if (tires_back == 1) {
        return Command::to_lobby(LobbyRows::allowed_tires);
    }
    return Command::to_page(tires_back);
}

RulePages::Command RulePages::tires_action(App* app, int row, int dx, bool cross, bool hosting) {
    // The back row is handled before the hosting check, so a client can leave the page with it.
    if (row == 13) {
        return cross ? close_tires(app) : Command{};
    }
    if (!hosting) {
        return {};
    }
    // Rows 0 to 11 are bits of the mask, and left, right and Cross alike flip the row's bit: row 2
    // turns 0x0FFF into 0x0FFB, and a second press restores it.
    if (row < 12 && (dx != 0 || cross)) {
        rules.tires = static_cast<std::uint16_t>(rules.tires ^ (1u << row));
    } else if (row == 12 && cross) {
        // Sets bits 0 to 11, one for each tire row.
        rules.tires = 0x0FFF;
    } else {
        return {};
    }
    sound(app, "cursor");
    return Command::of(Kind::settings_changed);
}

RulePages::Command RulePages::update(App& app, int page, MenuInput& input, PointerInput& pointer,
                                     const HitList& hits, bool hosting) {
    const bool on_rules = page == kRulesPage;
    const int rows = on_rules ? kRulesRows : kTiresRows;
    // A reference to the member, so pointer and pad moves last into the next frame and each page
    // keeps its own cursor.
    int& cursor = on_rules ? rules_row : tires_row;
    const auto act_on = [&](int row, int dx, bool cross) {
        return on_rules ? rules_action(&app, row, dx, cross, hosting)
                        : tires_action(&app, row, dx, cross, hosting);
    };
    const auto close = [&]() -> Command {
        if (on_rules) {
            picker_sound(app, "cancel");
            return Command::to_lobby(LobbyRows::car_rules);
        }
        return close_tires(&app);
    };
    Command result;
    bool disarmed = false;
    // The empty scroll callback makes the reader skip drags and the wheel. `disarmed` is there
    // because the reader needs it; nothing here reads it.
    bool closing =
        read_side_pointer(pointer, hits, rows, cursor, disarmed, {}, [&](const SideAct& request) {
            if (request.kind == SideAct::Kind::close) {
                result = close();
                return false;
            }
            if (request.kind == SideAct::Kind::copy_code) {
                result = Command::of(Kind::copy_code);
                return false;
            }
            // An action that did nothing leaves `result` alone, so an earlier tap's
            // `settings_changed` survives a later tap without effect. Leaving the page stops the
            // reading, since the remaining actions were aimed at rows no longer shown.
            const Command done = act_on(request.row, request.dx, request.cross);
            if (done.kind != Kind::none) {
                result = done;
            }
            return done.kind != Kind::to_lobby && done.kind != Kind::to_page;
        });
    // The pad isn't read once the pointer has left the page or asked for the code.
    if (result.kind == Kind::to_lobby || result.kind == Kind::to_page ||
        result.kind == Kind::copy_code) {
        return result;
    }
    // The remainder of a negative number is negative in C++, so `rows` is added and the remainder
    // taken again: up from row 0 of 11 gives -1, then 10.
    cursor = ((cursor + input.vertical()) % rows + rows) % rows;
    closing =
        closing || input.was_pressed(PadButton::Circle) || input.was_pressed(PadButton::Triangle);
    if (closing) {
        return close();
    }
    const int dx = input.horizontal();
    const bool cross = input.was_pressed(PadButton::Cross);
    if (dx != 0 || cross) {
        const Command done = act_on(cursor, dx, cross);
        if (done.kind != Kind::none) {
            return done;
        }
    }
    // Holds a pointer's `settings_changed` when the pad did nothing, and otherwise no command.
    return result;
}

void RulePages::draw_rules(Ui& ui, HitList& hits, const PointerInput& pointer,
                           LobbyRows::Context& context) const {
    const bool hosting = context.session.hosting();
    const game::CarRules& shown = context.rules;
    rules_page(ui, "CAR RULES", "Which cars may race in your lobby", hosting);
    ui.text(24, 30,
            hosting ? "Every car must meet these rules before its player can ready up."
                    : "Your car must meet these rules before you can ready up.",
            kMutedText);
    const lobby::Canvas canvas{ui, hits, pointer};
    const std::array<RuleLine, kRulesRows> lines = rule_lines(shown);
    for (int r = 0; r < kRulesRows; ++r) {
        // The six extra pixels set the two action rows apart from the rules: row 8 is at 196 and
        // row 9 at 220.
        const float y = 52 + 18 * static_cast<float>(r) + (r >= 9 ? 6 : 0);
        lobby::DrawnRow row = page_row(r, y, 160, r == rules_row);
        row.label = lines[static_cast<std::size_t>(r)].label;
        row.value = lines[static_cast<std::size_t>(r)].value;
        // Clearing is the host's to do, like the rules above it.
        row.enabled = (r <= 9 && hosting) || r == 3 || r == 10;
        // Row 3 is left out because it opens a page instead of stepping a value.
        row.adjustable = r <= 8 && hosting && r != 3;
        if (r == 3) {
            row.suffix = ">";
            row.suffix_color = r == rules_row ? kAccent : kMutedText;
        }
        lobby::draw_row(canvas, row);
    }
    const char* help = kRuleHelp[static_cast<std::size_t>(std::clamp(rules_row, 0, 10))];
    ui.text(36, 264, Ui::clip(help, 580), kMutedText);
    if (shown.dirt) {
        ui.text(36, 278, "Dirt course: of the classes, only rally cars can race.", kMutedText);
    }
    // A client counts as joined once the session has given it an id of 0 or more.
    const bool joined = context.session.is_open() && (hosting || context.session.self_id() >= 0);
    const std::vector<PickerCar>& cars = context.choice.cars;
    // The list must have a car before `chosen()` is dereferenced below.
    if (!cars.empty() && joined) {
        int allowed = 0;
        // An empty problem text means that the car meets the rules.
        for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
            allowed += LobbyRows::car_problem(context, i).empty() ? 1 : 0;
        }
        ui.text(36, 296,
                std::to_string(allowed) + " of your " + std::to_string(cars.size()) +
                    " cars are allowed.",
                kText);
        const PickerCar& entry = *context.choice.chosen();
        const std::string name = Ui::clip(LobbyRows::entry_name(entry), 300);
        const std::string problem = LobbyRows::car_problem(context, context.choice.car);
        ui.text(36, 310, problem.empty() ? name + " is allowed" : name + ": " + problem,
                problem.empty() ? kOk : kError);
    }
    // The button's value 0 matters: `read_side_pointer` takes a footer hit of 0 or more as a
    // request to close.
    footer_actions(ui, hosting ? "{Up/Down}: choose   {Left/Right}: change" : "{Up/Down}: choose",
                   {{"{Triangle}: back to the lobby", 0}}, hits, lobby::hit_footer, pointer);
}

void RulePages::draw_tires(Ui& ui, HitList& hits, const PointerInput& pointer,
                           LobbyRows::Context& context) const {
    const bool hosting = context.session.hosting();
    const game::CarRules& shown = context.rules;
    rules_page(ui, "ALLOWED TIRES", "Which tires players may choose", hosting);
    ui.text(24, 30,
            shown.dirt ? "Dirt course: every car races on dirt tires, whatever is allowed here."
                       : "Every car must be on allowed tires before its player can ready up.",
            kMutedText);
    const bool has_cars = !context.choice.cars.empty();
    // -1 matches no row, so without a car no row is marked as fitted.
    int front = -1;
    std::vector<int> available;
    if (has_cars) {
        const game::OnlineCar& car = context.choice.lobby_car(context.sources);
        front = context.choice.lobby_facts(context.sources, car).front_tire;
        // Asks with the full mask instead of the lobby's, so that a tire the rules forbid isn't
        // reported as unavailable on the car.
        available = context.choice.allowed_tires(context.sources, context.choice.car, 0x0FFF);
    }
    const lobby::Canvas canvas{ui, hits, pointer};
    for (int r = 0; r < kTiresRows; ++r) {
        const float y = 52 + 18 * static_cast<float>(r) + (r >= 12 ? 6 : 0);
        lobby::DrawnRow row = page_row(r, y, 250, r == tires_row);
        if (r < 12) {
            row.label = game::tire_type_name(r);
            row.value = (shown.tires & (1u << r)) != 0 ? "Allowed" : "Not allowed";
            row.enabled = hosting;
            row.adjustable = hosting;
            // Tested before the available list, so the fitted tire reads "On your car" whether or
            // not the list has it.
            if (r == front) {
                row.suffix = "On your car";
            } else if (has_cars && std::ranges::find(available, r) == available.end()) {
                row.suffix = "Unavailable on current car";
            }
            row.suffix_color = kMutedText;
        } else if (r == 12) {
            row.label = "Allow all tires";
            row.enabled = hosting;
        } else {
            // The label follows the same test as `close_tires`, so it names the page that closing
            // leads to.
            row.label = tires_back == 1 ? "Back to the lobby" : "Back to the rules";
        }
        lobby::draw_row(canvas, row);
    }
    footer_actions(
        ui,
        hosting ? "{Up/Down}: choose   {Left/Right} or {Cross}: allow or not" : "{Up/Down}: choose",
        {{tires_back == 1 ? "{Triangle}: back to the lobby" : "{Triangle}: back to the rules", 0}},
        hits, lobby::hit_footer, pointer);
}

}  // namespace trov
