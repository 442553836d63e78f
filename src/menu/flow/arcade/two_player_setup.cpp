/*
 * Runs the split-screen setup: each player walks through class, car, gearbox and then tyres or
 * driving aids, and the race starts once both stand at ready. `page_opened` resets the two sides,
 * after which `page_frame` expects one call a frame with both pads. Held buttons become presses,
 * and `two_player_step` ages the side and passes them to the handler of its step. A handler
 * answers true when it asks to leave the page or start the race, which ends the frame for both
 * sides. `fill_request` copies the choices out.
 */
#include "menu/flow/arcade/two_player_setup.h"

#include <algorithm>

#include "menu/files/page_names.h"
#include "menu/flow/arcade/arcade_flow.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/hooks/vexlin_hooks.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/modes/flow_core.h"

namespace trov::menu::flow {
namespace {

// The drawing code tests these step numbers as plain literals, so a change here has to be made
// there too.
constexpr int kClassStep = 2;
constexpr int kCarStep = 4;
constexpr int kGearboxStep = 6;
constexpr int kTyreStep = 8;
constexpr int kReadyStep = 9;
constexpr int kAidsStep = 10;
// This and `kDirtClass` rely on the order of `two_player_classes`: the first five come before the
// garages, and place 4 is `class_dirt`.
constexpr int kVexlinClasses = 5;
constexpr int kDirtClass = 4;
constexpr int kFirstRepeat = 29;
constexpr int kRepeatEvery = 3;

std::string without_garage_mark(const std::string& car) {
    return car.starts_with('_') ? car.substr(1) : car;
}

}  // namespace

const std::vector<std::string>& TwoPlayerSetup::two_player_classes() {
    static const std::vector<std::string> kClasses = {
        "class_c", "class_b", "class_a", "class_s", "class_dirt", "home_garage", "guest_garage"};
    return kClasses;
}

int TwoPlayerSetup::class_count() const {
    return core_.vexlin() ? kVexlinClasses : static_cast<int>(two_player_classes().size());
}

void TwoPlayerSetup::page_opened(bool two_player_page, std::vector<std::string> page_cars) {
    // For another page the old sides and cars are kept, and `page_frame` answers false.
    two_player_page_ = two_player_page;
    if (two_player_page) {
        two_player_cars_ = std::move(page_cars);
        two_player_open();
    }
}

void TwoPlayerSetup::two_player_open() {
    const auto& disabled = zv_mode_hooks().arcade_disabled;
    for (TwoPlayer& side : sides_) {
        // Only the class carries over from the last visit. Gearbox and aids come from the arcade's
        // choices, and the other fields go back to their defaults.
        side = {.class_index = side.class_index,
                .transmission = arcade_.choices().arcade_transmission,
                .assist_level = arcade_.choices().arcade_assist_level};
        if (core_.vexlin()) {
            // The garages at 5 and 6 aren't offered here, so they become 4.
            side.class_index = std::min(side.class_index, kDirtClass);
            continue;
        }
        // A course that refuses `class_c` is taken for a dirt course. There classes 0 to 3 become
        // 4, and on a road course 4 becomes 0; the garages at 5 and 6 stay on both.
        const bool dirt_course =
            disabled &&
            !disabled(page::kSelectClass, arcade_.choices().arcade_course, "class_c").empty();
        if (dirt_course && side.class_index < kDirtClass) {
            side.class_index = kDirtClass;
        } else if (!dirt_course && side.class_index == kDirtClass) {
            side.class_index = 0;
        }
    }
}

/// Newly pressed bits, and a held direction again on its 31st frame and every third after.
std::uint16_t TwoPlayerSetup::pressed_of(TwoPlayer& side, std::uint16_t bits) const {
    std::uint16_t pressed = bits & ~side.held;
    if (side.held & bits & pad::kDirections) {
        // The frame of the press sets the count to 0, so `held_for` is 0 on the second frame and
        // 29 on the 31st. This counts calls, so each side needs exactly one per frame.
        const int held_for = side.repeat++;
        if (held_for >= kFirstRepeat && (held_for - kFirstRepeat) % kRepeatEvery == 0) {
            pressed |= bits & pad::kDirections;
        }
    } else {
        side.repeat = 0;
    }
    side.held = bits;
    return pressed;
}

bool TwoPlayerSetup::page_frame(std::uint16_t first, std::uint16_t second) {
    if (!two_player_page_) {
        return false;
    }
    // While the controller is busy `held` isn't updated either, so a button pressed meanwhile and
    // still down counts as new afterwards. The answer is true all the same, because the page is
    // open.
    if (!core_.controller()->busy()) {
        two_player_frame(first, second);
    }
    return true;
}

bool TwoPlayerSetup::two_player_frame(std::uint16_t first, std::uint16_t second) {
    // Both pads are read before either side steps. The `||` skips the second side when the first
    // answers true, and its `held` would then be left behind.
    const std::uint16_t pressed[] = {pressed_of(sides_[0], first), pressed_of(sides_[1], second)};
    return two_player_step(0, pressed[0]) || two_player_step(1, pressed[1]);
}

bool TwoPlayerSetup::dirt() const {
    if (!core_.vexlin()) {
        return arcade_.arcade_course_dirt();
    }
    const auto& course_dirt = vexlin_hooks().course_dirt;
    return course_dirt && course_dirt(arcade_.choices().arcade_course);
}

bool TwoPlayerSetup::garage_class(const TwoPlayer& side) const {
    const std::string& key = two_player_classes()[side.class_index];
    return key == "home_garage" || key == "guest_garage";
}

void TwoPlayerSetup::age(TwoPlayer& side) const {
    // Runs before the keys are handled, so a handler that resets `frames` or `blink` leaves the
    // exact start value for drawing. Blink repeats every 12 frames.
    ++side.frames;
    side.blink -= 1 / 15.0f;
    if (side.blink < 0.25f) {
        side.blink = 1;
    }
    side.colour_scroll += 0.3f * (static_cast<float>(side.colour) - side.colour_scroll);
}

/// The ids of the list that the page offers, each as it is or as a garage car.
std::vector<std::string> TwoPlayerSetup::open_of(const std::vector<std::string>& ids) const {
    std::vector<std::string> open;
    const auto offered = [this](const std::string& entry) {
        return std::ranges::find(two_player_cars_, entry) != two_player_cars_.end();
    };
    // Keeps the order of `ids`, and a car offered both ways appears twice: ids a, b with `a`, `_a`
    // and `_b` on the page give `a`, `_a`, `_b`.
    for (const std::string& id : ids) {
        if (offered(id)) {
            open.push_back(id);
        }
        if (offered("_" + id)) {
            open.push_back("_" + id);
        }
    }
    return open;
}

bool TwoPlayerSetup::leave_podrace() {
    if (links_.leave_podrace) {
        links_.leave_podrace();
    }
    return true;
}

/// A pod race has no class to choose: its cars are the pod racers.
bool TwoPlayerSetup::podrace_cars(TwoPlayer& side) {
    const auto& class_cars = vexlin_hooks().class_cars;
    side.cars =
        class_cars
            ? open_of(class_cars(arcade_.choices().arcade_class, arcade_.choices().arcade_course))
            : std::vector<std::string>();
    // True tells the caller to stop, since the side is still at the class step with no car to
    // show.
    if (side.cars.empty()) {
        return leave_podrace();
    }
    side.car = 0;
    side.colour = 0;
    side.frames = 0;
    side.blink = 1;
    side.step = kCarStep;
    return false;
}

bool TwoPlayerSetup::move_among(int& value, int count, int direction) {
    // No wrapping, unlike the class row: moving right from the last value leaves it as it is,
    // sounds the refusal and answers false.
    const int moved = value + direction;
    if (moved < 0 || moved >= count) {
        core_.sound("disable");
        return false;
    }
    value = moved;
    core_.sound("select");
    return true;
}

void TwoPlayerSetup::confirm_class(TwoPlayer& side) {
    const std::string& key = two_player_classes()[side.class_index];
    const auto& disabled = zv_mode_hooks().arcade_disabled;
    if (disabled && !disabled(page::kSelectClass, arcade_.choices().arcade_course, key).empty()) {
        core_.sound("disable");
        return;
    }
    // Starts from the page's full list, which the Vexlin cars replace or the hook edits in place.
    side.cars = two_player_cars_;
    const VexlinHooks& vexlin = vexlin_hooks();
    bool refused = false;
    if (core_.vexlin() && vexlin.class_key && vexlin.class_cars) {
        side.cars = open_of(
            vexlin.class_cars(vexlin.class_key(side.class_index), arcade_.choices().arcade_course));
        refused = side.cars.empty();
    } else if (const auto& entries = zv_mode_hooks().arcade_entries) {
        entries(page::kSelectCar, arcade_.choices().arcade_mode, key, side.cars);
    }
    core_.sound(refused ? "disable" : "next");
    side.car = 0;
    side.colour = 0;
    side.frames = 0;
    side.blink = 1;
    // An empty list keeps the side at the class step, so `car_step` can count on at least one car.
    side.step = side.cars.empty() ? kClassStep : kCarStep;
}

int TwoPlayerSetup::back_from_ready(const TwoPlayer& side) const {
    // Has to mirror `gearbox_step`, so that back returns to the step that led here: dirt courses,
    // and garage cars outside Vexlin, go from the gearbox straight to ready.
    if (dirt() || (!core_.vexlin() && garage_class(side))) {
        return kGearboxStep;
    }
    return core_.vexlin() ? kAidsStep : kTyreStep;
}

TwoPlayerSetup::Keys TwoPlayerSetup::keys_of(std::uint16_t pressed) {
    Keys keys;
    // With opposite directions down together, right wins over left and down over up.
    keys.h = pressed & pad::kRight ? 1 : pressed & pad::kLeft ? -1 : 0;
    keys.v = pressed & pad::kDown ? 1 : pressed & pad::kUp ? -1 : 0;
    keys.confirm = pressed & pad::kConfirm;
    keys.back = pressed & pad::kCancel;
    return keys;
}

bool TwoPlayerSetup::two_player_step(int player, std::uint16_t pressed) {
    TwoPlayer& side = sides_[player];
    const Keys keys = keys_of(pressed);
    const bool on_dirt = dirt();
    age(side);
    const bool podrace = links_.in_podrace && links_.in_podrace();
    // When `podrace_cars` finds cars it moves the side on to the car step. The switch then reads
    // the new step, so these same keys already reach `car_step`.
    if (podrace && side.step == kClassStep && podrace_cars(side)) {
        return true;
    }
    switch (side.step) {
    case kClassStep:
        return class_step(side, keys);
    case kCarStep:
        return car_step(side, keys, podrace);
    case kGearboxStep:
        gearbox_step(side, keys, on_dirt);
        return false;
    case kTyreStep:
    case kAidsStep:
        option_step(side, keys);
        return false;
    case kReadyStep:
        return ready_step(player, keys);
    default:
        return false;
    }
}

bool TwoPlayerSetup::class_step(TwoPlayer& side, const Keys& keys) {
    if (keys.h != 0) {
        const int count = class_count();
        // Adding `count` keeps the remainder from going negative: left from 0 with 7 classes is (7
        // - 1 + 0) % 7 = 6.
        side.class_index = (count + keys.h + side.class_index) % count;
        side.frames = 0;
        side.blink = 1;
        core_.sound("select");
    } else if (keys.confirm) {
        confirm_class(side);
    } else if (keys.back) {
        arcade_.arcade_back();
        return true;
    }
    return false;
}

bool TwoPlayerSetup::car_step(TwoPlayer& side, const Keys& keys, bool podrace) {
    const auto& colors = zv_mode_hooks().arcade_colors;
    if (keys.h != 0) {
        if (move_among(side.car, static_cast<int>(side.cars.size()), keys.h)) {
            // The colour index belongs to the old car's list, so it starts again at 0, and the
            // scroll jumps there instead of gliding.
            side.colour = 0;
            side.frames = 0;
            side.blink = 1;
            side.colour_scroll = 0;
        }
    } else if (keys.v != 0 && colors) {
        const int count = side.car < std::ssize(side.cars)
                              ? static_cast<int>(colors(side.cars[side.car]).size())
                              : 0;
        const int colour = side.colour + keys.v;
        if (colour >= 0 && colour < count) {
            // `frames` is left alone, so the details don't fade in again for a mere colour change.
            side.colour = colour;
            core_.sound("cursor");
        } else {
            core_.sound("disable");
        }
    } else if (keys.confirm) {
        core_.sound("next");
        side.step = kGearboxStep;
    } else if (keys.back) {
        core_.sound("cancel");
        // A pod race can't return to the class step, as the next frame would move it straight on
        // to the cars again.
        if (podrace) {
            return leave_podrace();
        }
        side.step = kClassStep;
        side.frames = 0;
    }
    return false;
}

void TwoPlayerSetup::gearbox_step(TwoPlayer& side, const Keys& keys, bool on_dirt) {
    if (keys.h != 0) {
        move_among(side.transmission, 2, keys.h);
    } else if (keys.confirm) {
        core_.sound("next");
        const bool ready = core_.vexlin() ? on_dirt : on_dirt || garage_class(side);
        side.step = ready ? kReadyStep : core_.vexlin() ? kAidsStep : kTyreStep;
    } else if (keys.back) {
        core_.sound("cancel");
        side.step = kCarStep;
    }
}

void TwoPlayerSetup::option_step(TwoPlayer& side, const Keys& keys) {
    if (keys.h != 0) {
        // Serves two steps: the current one picks both the value to change and its number of
        // options, 2 for tyres and 3 for aids.
        move_among(side.step == kTyreStep ? side.tyres : side.assist_level,
                   side.step == kTyreStep ? 2 : 3, keys.h);
    } else if (keys.confirm) {
        core_.sound("next");
        side.step = kReadyStep;
    } else if (keys.back) {
        core_.sound("cancel");
        side.step = kGearboxStep;
    }
}

bool TwoPlayerSetup::ready_step(int player, const Keys& keys) {
    TwoPlayer& side = sides_[player];
    // Back is tested first, so a waiting player can still withdraw. Player 0 steps first: if it
    // gets ready while player 1 waits, the race starts in that same frame, and the other way round
    // one frame later.
    if (keys.back) {
        core_.sound("cancel");
        side.step = back_from_ready(side);
    } else if (sides_[1 - player].step == kReadyStep) {
        return start_battle();
    }
    return false;
}

bool TwoPlayerSetup::start_battle() {
    if (core_.vexlin()) {
        if (links_.vexlin_start_race) {
            links_.vexlin_start_race();
        }
    } else {
        arcade_.arcade_start_race();
    }
    return true;
}

void TwoPlayerSetup::fill_car(RequestedCar& car, const TwoPlayer& side) const {
    // A garage car `_abc` is requested as `abc`, and an index without a car gives an empty name.
    car.car = side.car >= 0 && side.car < std::ssize(side.cars)
                  ? without_garage_mark(side.cars[side.car])
                  : std::string();
    car.car_class = two_player_classes()[side.class_index];
    car.colour = side.colour;
    car.transmission = side.transmission;
    car.tyres = side.tyres;
}

void TwoPlayerSetup::fill_request(GameRequest& request) const {
    // The request itself takes the first player's car, and its `second` the other one.
    fill_car(request, sides_[0]);
    fill_car(request.second, sides_[1]);
}

}  // namespace trov::menu::flow
