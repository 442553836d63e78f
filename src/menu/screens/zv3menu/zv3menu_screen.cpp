/*
 * Runs the disc's menus as a screen of the app. The first update sets everything up; later ones
 * follow the language, take back a game that returned, pass pointer and typing input to the flow,
 * and turn the time gone by into fixed steps. A step ticks the flow with both pads' keys, lets the
 * host act on its outputs and marks the picture for redrawing, which render then shows. All of it
 * hangs on flow_, which is null before set-up and after a failure, when a status page takes the
 * menus' place.
 */
#include "menu/screens/zv3menu/zv3menu_screen.h"

#include <SDL3/SDL_render.h>

#include <algorithm>

#include "app/app.h"
#include "app/save_dialogs.h"
#include "app/screen_registry.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "audio/audio_engine.h"
#include "core/config/game_keys.h"
#include "core/log/log.h"
#include "core/process/environment.h"
#include "core/time/tick.h"
#include "disc/release/language.h"
#include "disc/vfs.h"
#include "input/input_manager.h"
#include "menu/career/races/replay_theater.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/page_names.h"
#include "menu/flow/arcade/carousel.h"
#include "menu/flow/game/game_flow.h"
#include "menu/flow/game_options.h"
#include "menu/flow/hooks/widget_hooks.h"
#include "menu/flow/menu_set.h"
#include "menu/flow/pad_bits.h"
#include "menu/flow/pad_word.h"
#include "menu/pages/menu_renderer.h"
#include "menu/pages/text_drawers.h"
#include "menu/screens/picture/draw_modulated.h"
#include "menu/screens/picture/element_picture.h"
#include "menu/screens/picture/font_measure.h"
#include "menu/screens/picture/menu_overlay.h"
#include "menu/screens/scripted_frame.h"
#include "menu/screens/zv3menu/widget_key.h"
#include "screens/settings/pages/make_settings_screen.h"

namespace trov::menu::screens {
namespace {

namespace pad = menu::flow::pad;

constexpr double kStep = kTickSeconds;

// Unset, empty or beginning with 0 means off, so "0" is off while "no" is on.
bool switch_on(const char* name) {
    const std::optional<std::string> value = env(name);
    return value && !value->empty() && (*value)[0] != '0';
}

std::uint16_t second_pad(const App& app) {
    return app.input ? pad::menu_keys(app.input->players[1].menu_pad) : 0;
}

std::uint16_t first_pad(const App& app) {
    return app.input ? pad::menu_keys(app.input->menu_pad()) : 0;
}

/// The language after `current` in the list, round again at its end; the second one when
/// `current` is not in the list.
const std::string& next_language(const std::vector<std::string>& languages,
                                 const std::string& current) {
    const auto at = std::ranges::find(languages, current);
    if (at == languages.end()) {
        // Needs two languages or more, which pad_input checks before it calls.
        return languages[1];
    }
    return at + 1 == languages.end() ? languages.front() : *(at + 1);
}

/// What the player is doing in the menus, as rich presence says it.
std::string presence_line(const menu::flow::GameFlow& flow) {
    const std::string& control = flow.control();
    if (flow.attract()) {
        return "Watching the demo";
    }
    // The controller is used unchecked here; presence makes sure there is one before it calls. The
    // title test comes before the plain "zv_mode" one, which would otherwise hide it.
    if (flow.on_title_page() ||
        (control == "zv_mode" && flow.controller()->page_name() == page::kTitle)) {
        return "Title menu";
    }
    if (control == "zv_mode") {
        return "VI Vedu";
    }
    if (control == "arcade") {
        return "Arcade";
    }
    if (control == "option") {
        return "Options";
    }
    if (control == "memorycard") {
        return flow.theater() ? "Replay Theater" : "Saving and loading";
    }
    if (control == "logger") {
        return "Analyzer";
    }
    return "In the menus";
}

}  // namespace

Zv3MenuScreen::Zv3MenuScreen(bool language_page) : language_page_(language_page) {}

// app_ is null when set-up never ran, and then there are no models to give back. renderer_ goes
// before picture_ and flow_, because its hooks reach into both.
Zv3MenuScreen::~Zv3MenuScreen() {
    // The menus' 3D models go with the menus, while the GPU is still there to take them back.
    if (app_) {
        if (const auto& release = menu::flow::zv_mode_widget_release(); release) {
            release(*app_);
        }
    }
    picture_.movie().stop();
    renderer_.reset();
    picture_.release();
    flow_.reset();
}

// Set-up.

void Zv3MenuScreen::set_up(App& app) {
    // Set first, so that a set-up that fails is not run again at each update while flow_ is null.
    initialised_ = true;
    app_ = &app;
    language_ = app.language();
    languages_ = app.disc_language.codes();
    // The language page comes before any choice, so it uses the disc region's default language
    // rather than the app's.
    if (language_page_) {
        language_ = text::language_code(app.vfs ? app.vfs->region().default_language()
                                                : RegionData{}.default_language());
    }
    renderer_ = std::make_unique<menu::MenuRenderer>(app.renderer);
    // The hooks go in before the flow exists and outlive it across rebuilds, which is why they
    // test flow_ at each call.
    install_renderer_hooks(app);
    if (app.vfs && fonts_.load(*app.vfs, app.renderer)) {
        renderer_->set_text_drawer(menu::make_game_font_drawer(fonts_));
    }
    if (app.vfs) {
        sounds_.load(*app.vfs);
    }
    apply_options(app);
    if (!create_flow(app)) {
        return;
    }
    try {
        game::install_replay_theater(app.folders.save_folder(), app.vfs.get());
        if (language_page_) {
            flow_->start("language",
                         app.vfs ? app.vfs->region().language_page() : page::kLanguageRoot);
        } else {
            flow_->start();
        }
    } catch (const std::exception& error) {
        fail(error.what());
        return;
    }
    // The flow must have started first, as this opens a control on top of it.
    open_from_env();
    if (const std::optional<std::string> script = env("TROV_ZV3MENU_SCRIPT")) {
        pads_.load_script(*script);
        // Scripted steps all run here, inside set-up, until the script ends, the flow is gone or a
        // game starts. In the last case game_returned goes on with the rest.
        drain_script(app);
    }
    frozen_ = switch_on("TROV_ZV3MENU_FREEZE");
}

// On false, fail has already kept the reason and flow_ is null, so callers just return.
bool Zv3MenuScreen::create_flow(App& app) {
    if (!app.vfs) {
        fail("No disc loaded");
        return false;
    }
    try {
        flow_ = std::make_unique<menu::flow::GameFlow>(menu::flow::vfs_reader(*app.vfs), language_);
    } catch (const std::exception& error) {
        fail(error.what());
        return false;
    }
    connect_flow(app);
    install_save_dialogs(app);
    return true;
}

void Zv3MenuScreen::connect_flow(App& app) {
    // The callbacks hold this screen, the app and fonts_ by reference, so the flow must not
    // outlive them.
    flow_->connect({.settings = &app.config,
                    .music_library = app.music_library.get(),
                    .options_changed =
                        [this, &app] {
                            app.save_config();
                            apply_options(app);
                            host_.restart_music(app);
                        },
                    .measure_text = font_measure(fonts_)});
}

void Zv3MenuScreen::install_renderer_hooks(App& app) {
    renderer_->widget_over = [this, &app](SDL_Renderer* renderer, const menu::Element& element,
                                          const SDL_FRect& rect, float alpha) {
        const menu::flow::WidgetDrawer& drawer = menu::flow::zv_mode_widget_drawer();
        // The drawer is a hook that may be unset, and then car elements get no 3D picture.
        if (!flow_ || !drawer) {
            return;
        }
        if (const std::optional<WidgetKey> key = widget_key(*flow_, element, rect)) {
            const menu::MenuScene* scene = renderer_->drawing_scene();
            // The key's own rectangle is passed on, not the element's, since widget_key may have
            // moved it for the second player.
            drawer(app, renderer, element, key->rect, alpha, key->key,
                   element_picture(scene, element), &picture_.canvas());
        }
    };
    renderer_->widget_under = [this, &app](SDL_Renderer* renderer, const menu::Element& element,
                                           const SDL_FRect& rect, float alpha) {
        draw_movie_element(app, renderer, element, rect, alpha);
    };
    renderer_->blur_hook = [this](SDL_Renderer* renderer, float amount) {
        picture_.canvas().blur(renderer, amount);
    };
}

void Zv3MenuScreen::draw_movie_element(App& app, SDL_Renderer* renderer,
                                       const menu::Element& element, const SDL_FRect& rect,
                                       float alpha) {
    // "mpeg" shows the menu movie; a longer class starting so shows the course under the
    // carousel's cursor: its movie while that plays, else its still.
    const std::string_view type = element.widget_class();
    if (!flow_ || !type.starts_with("mpeg")) {
        return;
    }
    const MenuMovie& movie = picture_.movie();
    if (type == "mpeg") {
        movie.draw(renderer, element, rect, alpha);
        return;
    }
    const std::string* course = flow_->arcade().carousel().current();
    if (!course) {
        return;
    }
    // The one movie player serves both kinds of element, so the path must match this course. While
    // its movie has no picture yet, draw returns false and the still fills in.
    if (movie.path() == menu::flow::course_movie_path(*course) &&
        movie.draw(renderer, element, rect, alpha)) {
        return;
    }
    SDL_Texture* still = picture_.course_still(renderer, app.vfs.get(), *course);
    float w = 0;
    float h = 0;
    if (still && SDL_GetTextureSize(still, &w, &h)) {
        draw_modulated(renderer, still, {0, 0, w, h}, rect, element, alpha);
    }
}

void Zv3MenuScreen::open_from_env() {
    const std::optional<std::string> open = env("TROV_ZV3MENU_OPEN");
    if (!open) {
        return;
    }
    const std::size_t colon = open->find(':');
    // "arcade:abc" opens page "abc" of control "arcade". The first colon splits, so a page name
    // may hold others, and a value without one is ignored.
    if (colon != std::string::npos) {
        flow_->open_control(open->substr(0, colon), open->substr(colon + 1), -1);
    }
}

// Dropping the flow is what switches the screen over: render shows the kept reason and update
// waits for Triangle.
void Zv3MenuScreen::fail(const std::string& why) {
    error_ = why;
    log_message(LogLevel::warning, "zv3menu: %s", why.c_str());
    flow_.reset();
}

void Zv3MenuScreen::rebuild_flow(App& app) {
    // create_flow reads language_, so it is set first. It also keeps follow_language from asking
    // for the same rebuild each frame if this one fails.
    language_ = app.language();
    renderer_->clear_cache();
    flow_.reset();
    if (!create_flow(app)) {
        return;
    }
    try {
        flow_->start();
    } catch (const std::exception& error) {
        fail(error.what());
        return;
    }
    // A wipe begun under the old flow must not go on over the new one.
    picture_.stop_transition();
}

// Runs at set-up and again whenever the flow reports changed options.
void Zv3MenuScreen::apply_options(App& app) {
    sounds_.set_enabled(menu::flow::option_on(&app.config, "menu_se"));
}

// The frame.

void Zv3MenuScreen::update(App& app, double dt) {
    if (!flow_ && !initialised_) {
        set_up(app);
        // Set-up may have run scripted steps that left the host waiting, and then no input is
        // handled in this update.
        if (host_.waiting()) {
            return;
        }
    }
    if (!flow_) {
        if (app.menu_input.was_pressed(PadButton::Triangle)) {
            app.pop();
        }
        return;
    }
    frame(app, dt);
}

// Each stage may close the screen or lose the flow, so its result is checked before the next stage
// uses flow_. Steps come last, so they see this frame's pointer and typing input.
void Zv3MenuScreen::frame(App& app, double dt) {
    if (!follow_language(app)) {
        return;
    }
    game_returned(app);
    if (!flow_ || !pointer_input(app)) {
        return;
    }
    typing_.follow(app, flow_.get());
    pad_input(app, dt);
}

bool Zv3MenuScreen::follow_language(App& app) {
    if (!language_page_) {
        // A change of language waits while the host is waiting, because a rebuild throws away the
        // flow and the player's place in it.
        if (app.language() != language_ && !host_.waiting()) {
            rebuild_flow(app);
        }
        return flow_ != nullptr;
    }
    if (const std::optional<std::string> chosen = flow_->outputs.take_language_request()) {
        // The choice is the disc's from now on; the opening movie and the title page follow.
        app.set_language(*chosen);
        // This screen is popped before the next is pushed, so the pop does not hit the new one.
        // False ends the frame here.
        app.pop();
        app.push_game_start(true);
        return false;
    }
    return true;
}

void Zv3MenuScreen::game_returned(App& app) {
    if (host_.game_returned(app, *flow_)) {
        // Goes on with a script that stopped when the game began.
        drain_script(app);
    }
}

// Returns false once the screen has been popped, and the caller must then leave the frame.
bool Zv3MenuScreen::pointer_input(App& app) {
    // Taken before the test for frozen, so input that comes in while frozen does not pile up for
    // later.
    PointerFrame input = pointer_.take();
    if (frozen_) {
        return true;
    }
    const Ui& ui = *app.ui;
    float mx = 0;
    float my = 0;
    if (input.hover && ui_to_menu(ui, *input.hover, mx, my)) {
        flow_->hover(mx, my);
    }
    for (const DragSegment& drag : input.drags) {
        float x1 = 0;
        float y1 = 0;
        if (ui_to_menu(ui, drag.from, mx, my) && ui_to_menu(ui, drag.to, x1, y1)) {
            // Scrolls what lies under the drag's start by the vertical distance: from y 200 to 170
            // is -30.
            flow_->scroll(mx, my, y1 - my);
        }
    }
    for (const WheelTurn& turn : input.wheel) {
        if (ui_to_menu(ui, turn.at, mx, my)) {
            flow_->scroll(mx, my, turn.amount);
        }
    }
    const bool title = on_title_page();
    // Worked out from this frame's layout, as exit_button_ holds the one last drawn.
    const UiRect exit = title ? place_exit_button(ui, app.touch) : UiRect{};
    for (const SDL_FPoint& tap : input.taps) {
        // Tested before the menus, because in a narrow bar the button overlaps their corner and
        // the tap must not reach both.
        if (title && exit.contains(tap.x, tap.y)) {
            app.pop();
            return false;
        }
        if (ui_to_menu(ui, tap, mx, my)) {
            flow_->tap(mx, my);
        }
    }
    if (input.back) {
        if (title) {
            app.pop();
            return false;
        }
        flow_->press_back();
    }
    return true;
}

bool Zv3MenuScreen::pad_input(App& app, double dt) {
    const MenuPads::Frame pads = pads_.read(first_pad(app), second_pad(app));
    const bool debug = debug_on(app);
    const bool select = (pads.pressed & pad::kSelect) != 0;
    // With debug on, Select goes to the next language; with it off, Select on the title page
    // leaves the menus, as the test further down shows.
    if (select && debug && languages_.size() >= 2) {
        app.set_language(next_language(languages_, language_));
        rebuild_flow(app);
        // The rebuild may have failed, and the code below needs a flow.
        if (!flow_) {
            return false;
        }
    }
    if (on_title_page() && ((pads.pressed & pad::kCancel) || (select && !debug))) {
        app.pop();
        return false;
    }
    clock_ += dt;
    int steps = 0;
    // With 0.4 of a step left over and two steps' time added, the clock holds 2.4 steps: two run
    // and 0.4 stays for the next frame.
    while (clock_ >= kStep) {
        clock_ -= kStep;
        ++steps;
        // The first step takes its keys through unstepped_, which is told after each frame how
        // many steps ran, even when there were none.
        const std::uint16_t first = steps == 1 ? unstepped_.first_step(pads.first) : pads.first;
        // The last argument is true when no further whole step is left, so a frame that catches up
        // draws once, not at each step.
        step(app, first, pads.second, clock_ < kStep);
        // At a countdown of 1 the stepping stops, so that the picture is drawn at that value and
        // sets the transition's full cover. Another step would pass it by. If this step did not
        // draw, render does.
        if (!flow_ || flow_->countdown() == 1) {
            break;
        }
    }
    unstepped_.after_frame(pads.first, steps);
    return true;
}

void Zv3MenuScreen::drain_script(App& app) {
    while (flow_ && pads_.scripted() && !flow_->in_game()) {
        const ScriptStep next = pads_.next_step();
        // Each scripted step counts as the last of its frame, so each one is drawn and then ended
        // as a frame of its own.
        step(app, next.first, next.second, true);
        end_scripted_frame(app);
    }
}

// The order matters: the tick makes the outputs the host takes, and the picture must be marked as
// stepped before draw_frame, which does nothing without a pending step.
void Zv3MenuScreen::step(App& app, std::uint16_t first, std::uint16_t second, bool last) {
    flow_->tick(first, second);
    if (const std::optional<MenuHost::SettingsPage> settings =
            host_.take_outputs({app, *flow_, sounds_, picture_, messages_})) {
        open_settings(app, *settings);
    }
    picture_.stepped();
    if (last) {
        draw_frame(app);
    }
}

void Zv3MenuScreen::open_settings(App& app, const MenuHost::SettingsPage& page) {
    app.push(make_settings_screen(page.tab, true, page.focus));
    // The button that opened them, or the one that closes them, is still held when the menus come
    // back: it counts as released until let go. The rest of this frame's time is not stepped.
    pads_.suppress_held();
    // A clock of zero also ends the loop in pad_input that led here.
    clock_ = 0;
}

// Drawing.

void Zv3MenuScreen::draw_frame(App& app) {
    // Called by both step and render. Whichever comes second finds no pending steps, so the
    // picture is not drawn twice.
    if (!flow_ || !app.renderer) {
        return;
    }
    const MenuPicture::Flow state{flow_->countdown(), flow_->in_game()};
    picture_.draw_frame(
        app.renderer, state, app.display.menu_model_size(app.ui.get()), [&] { draw_menus(app); },
        [&app, this] {
            // Trimming waits until the redraw is done, when the models for this picture have been
            // drawn.
            if (const auto& trim = menu::flow::zv_mode_widget_trim(); trim) {
                trim(app);
            }
            host_.follow_movie(app, !picture_.movie_path().empty());
        });
}

void Zv3MenuScreen::draw_menus(App& app) {
    static_cast<void>(app);
    const menu::RenderOptions options{.images = true, .text = true};
    // MenuPicture has already aimed the renderer at its canvas, so the area is the canvas's own
    // size and not the window's.
    renderer_->draw_elements(flow_->draw_list(), options,
                             {0, 0, menu::kCanvasWidth, menu::kCanvasHeight});
}

void Zv3MenuScreen::render(App& app, Ui& ui) {
    if (!flow_) {
        draw_status_page(ui, "GAME MENUS", error_);
        return;
    }
    // Draws what the steps left pending, such as the very first picture or a frame cut short by
    // the countdown.
    draw_frame(app);
    picture_.show(ui);
    // Emptied each frame, so that off the title page no old button area is kept.
    exit_button_ = {};
    if (on_title_page()) {
        exit_button_ = place_exit_button(ui, app.touch);
        const std::optional<SDL_FPoint> pressed = pointer_.pressed_at();
        draw_exit_button(ui, app.touch, exit_button_,
                         pressed && exit_button_.contains(pressed->x, pressed->y));
    }
    if (debug_on(app)) {
        const menu::flow::MenuController* controller = flow_->controller();
        // The page name is asked for only when a level is open; otherwise the overlay gets an
        // empty one.
        const std::string page =
            controller && !controller->levels().empty() ? controller->page_name() : "";
        draw_debug_overlay(ui, language_, page, messages_);
    }
}

void Zv3MenuScreen::on_event(App& app, const SDL_Event& event) {
    static_cast<void>(app);
    // Pointer events are just gathered here; pointer_input acts on them at the next update.
    pointer_.on_event(event);
    typing_.on_event(event, flow_.get());
}

// What the screen says about itself.

bool Zv3MenuScreen::on_title_page() const {
    // The language page never counts as the title page, so it has no exit button and Cancel does
    // not close it.
    return !language_page_ && flow_ && flow_->on_title_page();
}

bool Zv3MenuScreen::debug_on(const App& app) const {
    // The variable wins over the setting both ways: "0" or an empty value turns debug off even
    // where the setting is on.
    if (const std::optional<std::string> value = env("TROV_ZV3MENU_DEBUG")) {
        return !value->empty() && (*value)[0] != '0';
    }
    return app.config.is_on(config::zv3menu::debug);
}

bool Zv3MenuScreen::update_prompts() const {
    return on_title_page();
}

bool Zv3MenuScreen::clickable(float x, float y) const {
    // Uses the rectangle render last drew, so the answer fits what the player sees.
    return on_title_page() && exit_button_.contains(x, y);
}

bool Zv3MenuScreen::presence(App& app, PresenceText& text) {
    static_cast<void>(app);
    const menu::flow::MenuController* controller = flow_ ? flow_->controller() : nullptr;
    // Without an open page there is nothing to tell, and false leaves text untouched.
    if (language_page_ || !controller || controller->levels().empty()) {
        return false;
    }
    text.details = presence_line(*flow_);
    const game::ZvModeSession* session = game::zv_mode_session();
    // The day is added inside "zv_mode" past its title page, and needs a session, which may be
    // null.
    if (flow_->control() == "zv_mode" && !flow_->attract() && !on_title_page() && session &&
        controller->page_name() != page::kTitle) {
        text.state = "Day " + std::to_string(session->mode.state.day);
    }
    return true;
}

namespace {

// Both entries make the same class; the factory's flag chooses between the menus and the language
// page.
const ScreenRegistration kMenus({
    .id = "zv3menu",
    .title = "Game menus (interactive)",
    .description = "Navigate ZV3's own menus: title, arcade, VI vedu and options.",
    .order = 14,
    .factory = [] { return std::make_unique<Zv3MenuScreen>(false); },
    .needs_disc = true,
    .on_home_menu = false,
});

const ScreenRegistration kLanguage({
    .id = "language",
    .title = "Language page",
    .description = "PAL discs: the game's language page, then the opening movie and title menu.",
    .order = 15,
    .factory = [] { return std::make_unique<Zv3MenuScreen>(true); },
    .needs_disc = true,
    .on_home_menu = false,
});

}  // namespace

}  // namespace trov::menu::screens
