/*
 * Lets the player pick a car and paint, then writes a template folder of PNG pictures and a
 * livery.ini into one mod of the user's. Two members decide what shows: with done_ unset and
 * message_ empty it is the picker, with a message_ alone it is a notice that can only be closed,
 * and with done_ set it is the result page, for success and failure alike. The choice in the
 * picker runs make to its end within one update. Each render refills hits_, and later input looks
 * up its taps there.
 */
#include "mods/screens/new_livery_screen.h"

#include <algorithm>

#include "app/app.h"
#include "app/platform/folders.h"
#include "app/ui/colors.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "core/files/durable_write.h"
#include "core/files/host_files.h"
#include "core/files/temporary_place.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "game/paints/car_colors.h"
#include "game/paints/custom_paint.h"
#include "game/paints/custom_paints.h"
#include "game/paints/paint_registry.h"
#include "mods/liveries/livery_template.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/picker_art.h"
#include "text/codec.h"
#include "video/png.h"

namespace trov {
namespace {

// One mod folder holds all the liveries made on this page, each in a subfolder of its own.
constexpr const char* kModId = "my_liveries";
constexpr const char* kModDescription =
    "[mod]\nname = My liveries\ndescription = Liveries made with New livery\n";
constexpr int kTemplateScale = 4;
constexpr Color kFailure = colors::kBad;
constexpr Color kPlain = colors::kText;
constexpr int kFooterHit = 1;

enum PageAction { open_folder_action = 0, another_car_action = 1, back_action = 2 };

// Turns an id into a plain folder name: "a-b.c" becomes "a_b_c". Different ids can end up the
// same, which first_free then tells apart.
std::string folder_name_of(const std::string& id) {
    std::string name = id;
    for (char& c : name) {
        if (!is_alnum(c)) {
            c = '_';
        }
    }
    return name;
}

// Returns the base itself if nothing is there. If "x" and "x-2" exist, the result is "x-3", so an
// earlier livery is never written over.
std::string first_free(const std::string& base) {
    std::string path = base;
    for (int number = 2; host_path_exists(path); ++number) {
        path = base + "-" + std::to_string(number);
    }
    return path;
}

// Does nothing if the text is not found.
void replace_first(std::string& text, std::string_view from, const std::string& to) {
    if (const std::size_t at = text.find(from); at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
}

class NewLiveryScreen : public Screen {
public:
    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App&, const SDL_Event& event) override;
    TouchLayout touch_layout() const override {
        return done_ ? TouchLayout::none : TouchLayout::menu;
    }
    bool adaptive_ui() const override { return done_; }
    bool clickable(float x, float y) const override;

private:
    void init(App& app);
    // Chooses between this screen's own page and the picker for drawing, pointer events and hit
    // tests, which must agree on it.
    bool shows_page() const { return done_ || !message_.empty(); }
    void message_input(App& app);
    void result_input(App& app);
    void another_car(App& app);
    void make(App& app);
    void fail(const std::string& reason);
    /// The template's pictures, then its "livery.ini", into `folder`.
    bool write_template(const std::string& folder, const race::LiveryTemplate& made,
                        const std::string& ini);

    bool initialised_ = false;
    bool done_ = false;
    bool failed_ = false;
    std::string message_;
    std::string folder_;
    std::vector<std::string> lines_;
    data::CarDatabase db_;
    // The picker answers with an index into this list, so its order must not change once the
    // picker is open.
    std::vector<PickerCar> cars_;
    PickerArt art_;
    CarPicker picker_;
    PointerInput pointer_;
    HitList hits_;
};

void NewLiveryScreen::init(App& app) {
    // Set before anything can fail, so a missing disc or an unreadable database is reported once
    // and not retried each frame.
    initialised_ = true;
    if (!app.vfs) {
        message_ = "No disc loaded";
        return;
    }
    if (!db_.try_load(*app.vfs)) {
        message_ = db_.player_error();
        return;
    }
    for (const data::Car& car : db_.cars) {
        const std::string model = db_.model_of(car);
        // Cars without a model name or without a model file on the disc are left out of the
        // picker.
        if (model.empty() || !app.vfs->exists("cars/day/" + model)) {
            continue;
        }
        PickerCar entry;
        entry.id = car.label;
        entry.name = text::game_text_to_utf8(car.name);
        // A car whose name converts to nothing is listed by its label, so that no row is blank.
        if (entry.name.empty()) {
            entry.name = car.label;
        }
        entry.model = model;
        entry.mod = db_.mod_car(car.label) != nullptr;
        entry.maker = car.maker_name;
        cars_.push_back(std::move(entry));
    }
    if (cars_.empty()) {
        message_ = "No cars on this disc";
        return;
    }
    // Sorting comes before the picker opens, as make later uses the picker's index on this same
    // order.
    std::ranges::sort(cars_, {}, &PickerCar::name);
    picker_.open(app, art_, db_, cars_, 0, 0, [](int, int) { return std::string(); });
    picker_.footer_action(app, CarPicker::to_groups);
}

void NewLiveryScreen::update(App& app, double /*dt*/) {
    if (!initialised_) {
        init(app);
    }
    if (!message_.empty() && !done_) {
        message_input(app);
    } else if (done_) {
        result_input(app);
    } else if (const int result = picker_.update(app); result == CarPicker::cancelled) {
        app.pop();
    } else if (result == CarPicker::chosen) {
        make(app);
    }
}

void NewLiveryScreen::message_input(App& app) {
    const MenuInput& input = app.menu_input;
    bool close = input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle);
    // The exchange empties the queue while reading it, so a tap is handled once. The notice's
    // footer offers only "back", so a hit on it closes the page whatever its value.
    for (const PointerInput::Action& action : std::exchange(pointer_.actions, {})) {
        close = close || (action.kind == PointerInput::Action::Kind::tap &&
                          hits_.at(action.x, action.y) != nullptr);
    }
    if (close) {
        app.pop();
    }
}

void NewLiveryScreen::result_input(App& app) {
    for (const PointerInput::Action& action : std::exchange(pointer_.actions, {})) {
        const HitList::Hit* hit =
            action.kind == PointerInput::Action::Kind::tap ? hits_.at(action.x, action.y) : nullptr;
        if (!hit) {
            continue;
        }
        if (hit->value == another_car_action) {
            another_car(app);
            // The remaining taps were aimed at the page that is now gone, so they are dropped,
            // here and after the pop below.
            return;
        }
        if (hit->value == open_folder_action) {
            platform::open_user_folder(folder_, app.data_dir);
        } else {
            app.pop();
            return;
        }
    }
    const MenuInput& input = app.menu_input;
    // Opening the folder needs a success: after a failure folder_ may be empty, or name a folder
    // that was never put in place.
    if (input.was_pressed(PadButton::Cross) && !failed_) {
        platform::open_user_folder(folder_, app.data_dir);
    } else if (input.was_pressed(PadButton::Square)) {
        another_car(app);
    } else if (input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle)) {
        app.pop();
    }
}

// Clearing done_ brings the picker back. The cars and the database stay loaded, and failed_ is
// reset by the next make.
void NewLiveryScreen::another_car(App& app) {
    done_ = false;
    picker_.footer_action(app, CarPicker::to_groups);
    lines_.clear();
}

void NewLiveryScreen::make(App& app) {
    // Set first, so that each early return through fail also lands on the result page.
    done_ = true;
    failed_ = false;
    lines_.clear();
    const PickerCar& car = cars_.at(static_cast<std::size_t>(picker_.car()));
    int paint = picker_.paint();
    const std::string key = race::paint_key(db_, car.id, car.model);
    std::string colour;
    // A custom paint is no paint of the game's own: its finish stands in as the paint number for
    // the template, and its colour, if it has one, is kept for livery.ini.
    if (const std::shared_ptr<const race::CustomPaints> customs = race::custom_paints()) {
        if (const race::CustomPaint* custom = customs->at(key, paint)) {
            paint = custom->finish;
            if (custom->has_color) {
                colour = race::rgb_text(custom->color);
            }
        }
    }
    std::string error;
    const std::optional<race::LiveryTemplate> made =
        race::make_livery_template(*app.vfs, db_, key, paint, kTemplateScale, &error);
    if (!made) {
        fail(error);
        return;
    }
    const std::string mod_dir = app.mods_dir() + "/" + kModId;
    // Written only when missing, so a mod.ini the player has edited survives the next livery.
    if (!host_path_exists(mod_dir + "/mod.ini")) {
        host_make_dir(mod_dir);
        if (!write_host_text(mod_dir + "/mod.ini", kModDescription)) {
            fail("Cannot write to " + mod_dir);
            return;
        }
    }
    const std::string liveries = mod_dir + "/liveries";
    host_make_dir(liveries);
    // Runs before this livery's staging folder is made, so that one is not there to be swept up
    // with the leftovers.
    remove_leftover_temporaries(liveries);
    folder_ = first_free(liveries + "/" + folder_name_of(car.id));
    std::string ini = made->ini;
    // Both replacements depend on the exact wording of the generated ini. If that wording changes,
    // they find nothing and the livery keeps the default name and colour line.
    replace_first(ini, "name = My livery", "name = " + car.name + " livery");
    if (!colour.empty()) {
        // The match includes the leading "; ", so replacing it also turns the commented line into
        // an active setting.
        replace_first(ini, "; color = #1E3A8A", "color = " + colour);
    }
    // The template is written beside the other liveries and appears under its name whole, so a
    // kill or a full disk never leaves a livery without some of its pictures.
    const std::unique_ptr<TemporaryPlace> staging =
        TemporaryPlace::make(folder_, TemporaryPlace::Kind::folder, &error);
    if (!staging) {
        fail("Cannot write to " + folder_ + ": " + error);
        return;
    }
    if (!write_template(staging->path(), *made, ini)) {
        fail("Cannot write the template to " + folder_);
        return;
    }
    if (const WriteResult placed = staging->put_in_place(); !placed) {
        fail("Cannot write the template to " + folder_ + ": " + placed.reason);
        return;
    }
    // Comes after the folder is in place under its final name, so the scan can find the finished
    // livery.
    app.rescan_mods();
    log_message(LogLevel::info, "New livery: %s (%s, paint %d) in %s", car.id.c_str(), key.c_str(),
                paint, folder_.c_str());
    lines_ = {
        "The template for the " + car.name + " is in",
        folder_,
        "",
        "Paint over the body-... pictures (any editor, this size or larger), keeping their names.",
        "guides/ shows which part of the car is where: blue left, orange right, green top,",
        "red front, purple rear. Some textures serve both sides of the car, mirrored.",
        "It is listed with the car's paints as \"" + car.name +
            " livery\"; open Mods again to see changes.",
    };
}

// Stops at the first failure and returns false. The folder is then incomplete, and make leaves
// without putting it in place.
bool NewLiveryScreen::write_template(const std::string& folder, const race::LiveryTemplate& made,
                                     const std::string& ini) {
    if (!host_make_dir(folder + "/guides")) {
        return false;
    }
    for (const race::LiveryTemplate::Picture& canvas : made.canvases) {
        if (!write_host_file(folder + "/" + canvas.name,
                             video::encode_png(canvas.width, canvas.height, canvas.pixels))) {
            return false;
        }
    }
    for (const race::LiveryTemplate::Picture& guide : made.guides) {
        if (!write_host_file(folder + "/guides/" + guide.name,
                             video::encode_png(guide.width, guide.height, guide.pixels))) {
            return false;
        }
    }
    return write_host_text(folder + "/livery.ini", ini);
}

// Only records the failure for the result page and the log; it does not leave make, so the caller
// has to return after it.
void NewLiveryScreen::fail(const std::string& reason) {
    failed_ = true;
    lines_ = {"The template could not be made.", reason};
    log_message(LogLevel::warning, "New livery: %s", reason.c_str());
}

void NewLiveryScreen::render(App& app, Ui& ui) {
    // The screen may be drawn before its first update, and the picker must be open by then.
    if (!initialised_) {
        init(app);
    }
    // Cleared before either page is drawn, so a footer button of the last frame cannot be hit once
    // the picker is back.
    hits_.clear();
    if (!shows_page()) {
        picker_.render(app, ui);
        return;
    }
    ui.clear();
    ui.header("NEW LIVERY", "");
    std::vector<FooterAction> actions;
    if (!done_) {
        ui.text_center(150, message_, kFailure);
        actions.push_back({"{Triangle}: back", back_action});
    } else {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            // Lines stand 14 apart from 50 below the safe area's top, so the third, with i = 2, is
            // at 78. Longer ones are clipped to leave a margin of 20 on both sides.
            ui.text(ui.safe.x + 20, ui.safe.y + 50 + 14 * static_cast<float>(i),
                    Ui::clip(lines_[i], ui.safe.w - 40), failed_ ? kFailure : kPlain);
        }
        if (!failed_) {
            actions.push_back({"{Cross}: open folder", open_folder_action});
        }
        actions.push_back({"{Square}: another car", another_car_action});
        actions.push_back({"{Triangle}: back", back_action});
    }
    footer_actions(ui, "", actions, hits_, kFooterHit, pointer_);
}

// The picker has a pointer queue of its own. Events go only to the page on show, so a tap on one
// is not replayed on the other.
void NewLiveryScreen::on_event(App&, const SDL_Event& event) {
    if (shows_page()) {
        pointer_.event(event);
    } else {
        picker_.pointer.event(event);
    }
}

bool NewLiveryScreen::clickable(float x, float y) const {
    if (shows_page()) {
        return hits_.at(x, y) != nullptr;
    }
    return picker_.hits().at(x, y) != nullptr;
}

}  // namespace

std::unique_ptr<Screen> make_new_livery_screen() {
    return std::make_unique<NewLiveryScreen>();
}

}  // namespace trov
