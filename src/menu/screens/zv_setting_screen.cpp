/*
 * Runs one GameFlow of the disc's menus inside an app screen. The first update prepares the career
 * for the chosen control, builds the renderer and starts the flow. Later updates hand it the
 * pointer and pad, tick it in fixed steps and carry out the sounds, music and log lines that each
 * tick leaves in its outputs, while render paints its draw list into picture_. If set-up fails,
 * flow_ stays null, error_ is shown and Triangle leaves the screen.
 */
#include "menu/screens/zv_setting_screen.h"

#include <SDL3/SDL_render.h>

#include <cstdlib>

#include "app/app.h"
#include "app/screen_registry.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "audio/audio_engine.h"
#include "core/log/log.h"
#include "core/process/environment.h"
#include "core/time/tick.h"
#include "disc/vfs.h"
#include "input/input_manager.h"
#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"
#include "menu/flow/game/game_flow.h"
#include "menu/flow/hooks/widget_hooks.h"
#include "menu/flow/menu_set.h"
#include "menu/flow/pad_word.h"
#include "menu/pages/menu_renderer.h"
#include "menu/pages/text_drawers.h"
#include "menu/screens/career_pages.h"
#include "menu/screens/menu_pads.h"
#include "menu/screens/picture/element_picture.h"
#include "menu/screens/picture/font_measure.h"
#include "menu/screens/picture/menu_overlay.h"

namespace trov::menu::screens {
namespace {

constexpr double kStep = kTickSeconds;
constexpr float kMusicLevel = 0.8f;
constexpr const char* kNoCareer = "VI vedu data could not be loaded";

/// "<event>:<place>", the place 0 without a colon.
std::pair<std::string, int> prize_of(const std::string& argument) {
    const std::size_t colon = argument.find(':');
    if (colon == std::string::npos) {
        return {argument, 0};
    }
    // "Gstarter_e_0001:2" gives the event "Gstarter_e_0001" and place 2. Text after the colon that
    // is not a number gives place 0.
    return {argument.substr(0, colon), std::atoi(argument.c_str() + colon + 1)};
}

}  // namespace

ZvSettingScreen::ZvSettingScreen(std::string control, std::string page, std::string argument,
                                 std::optional<menu::flow::GameResult> result)
    : control_(std::move(control)),
      page_(std::move(page)),
      argument_(std::move(argument)),
      result_(std::move(result)) {}

// The renderer goes first because its widget hook reads flow_ and picture_. Left to member order,
// both would be destroyed before it.
ZvSettingScreen::~ZvSettingScreen() {
    if (began_game_save_ && career_pages().end_race_game_save) {
        career_pages().end_race_game_save();
    }
    renderer_.reset();
    picture_.release();
    flow_.reset();
}

bool ZvSettingScreen::set_up(App& app) {
    // Set before anything can fail, so that set-up runs once and a failure is not repeated on
    // every update.
    initialised_ = true;
    if (!app.vfs) {
        error_ = "No disc loaded";
        return false;
    }
    if (!prepare_career(menu::flow::vfs_reader(*app.vfs))) {
        return false;
    }
    renderer_ = std::make_unique<menu::MenuRenderer>(app.renderer);
    if (fonts_.load(*app.vfs, app.renderer)) {
        renderer_->set_text_drawer(menu::make_game_font_drawer(fonts_));
    }
    // The hook keeps references to this screen and the App, so both must outlive renderer_. It
    // draws nothing until the flow has a controller with an open level, since the page name it
    // passes on comes from there.
    renderer_->widget_over = [this, &app](SDL_Renderer* renderer, const menu::Element& element,
                                          const SDL_FRect& rect, float alpha) {
        const menu::flow::WidgetDrawer& drawer = menu::flow::zv_mode_widget_drawer();
        if (!flow_ || !drawer || !flow_->controller() || flow_->controller()->levels().empty()) {
            return;
        }
        drawer(app, renderer, element, rect, alpha, flow_->controller()->page_name(),
               element_picture(renderer_->drawing_scene(), element), &picture_.canvas());
    };
    sounds_.load(*app.vfs);
    return start_flow(app);
}

// Any hook in career_pages may be unset. The session is required, as are begin_setting for the
// settings and begin_race_game_save when there is a result; without them set-up fails. The records
// and prize hooks are simply skipped.
bool ZvSettingScreen::prepare_career(const ReadFn& read) {
    const CareerPages& career = career_pages();
    if (!career.ensure_session || !career.ensure_session(read)) {
        error_ = kNoCareer;
        return false;
    }
    if (control_ == "setting" && (!career.begin_setting || !career.begin_setting(argument_))) {
        error_ = "No car: buy a car in VI vedu first";
        return false;
    }
    if (control_ == "records" && career.begin_records) {
        career.begin_records(argument_);
    }
    if (result_) {
        if (!career.begin_race_game_save || !career.begin_race_game_save(*result_)) {
            error_ = kNoCareer;
            return false;
        }
        // Set only after the save has begun, so the destructor ends just what was really started.
        began_game_save_ = true;
    }
    // This must come before start_flow, which starts the presentations that show the queued prize.
    if (control_.empty() && !argument_.empty() && career.queue_race_prize) {
        const auto [event, place] = prize_of(argument_);
        career.queue_race_prize(event, place);
    }
    return true;
}

// The order of the tests matters: an empty control wins over a result, and a result wins over the
// control's name. An exception from the flow becomes error_, and the half-started flow is dropped
// so that update and render see a failed set-up.
bool ZvSettingScreen::start_flow(App& app) {
    try {
        flow_ = std::make_unique<menu::flow::GameFlow>(menu::flow::vfs_reader(*app.vfs),
                                                       app.language());
        flow_->connect({.measure_text = font_measure(fonts_)});
        if (control_.empty()) {
            flow_->start_presentations();
        } else if (result_) {
            flow_->start_save_game();
        } else if (control_ == "setting") {
            const CareerPages& career = career_pages();
            flow_->start(control_, career.setting_start_page ? career.setting_start_page() : page_);
        } else {
            flow_->start(control_, page_);
        }
    } catch (const std::exception& error) {
        error_ = error.what();
        flow_.reset();
        return false;
    }
    run_script(app);
    return true;
}

// Each word of the script is one whole step, run during set-up, so the first picture already shows
// the page the script leads to. These steps do not use up clock_.
void ZvSettingScreen::run_script(App& app) {
    const std::optional<std::string> script = env("TROV_ZVSETTING_SCRIPT");
    if (!script) {
        return;
    }
    for (const std::uint16_t bits : parse_setting_script(*script)) {
        step(app, bits);
    }
}

void ZvSettingScreen::update(App& app, double dt) {
    if (!initialised_) {
        set_up(app);
    }
    if (!flow_) {
        if (app.menu_input.was_pressed(PadButton::Triangle)) {
            app.pop();
        }
        return;
    }
    // Checked before any input or step, so the closing flow gets no more of either from this
    // update. Music is stopped here only for the presentations; other pages leave it playing.
    if (flow_->close_requested()) {
        if (control_.empty() && app.audio) {
            app.audio->stop_music();
        }
        typing_.stop();
        app.pop();
        return;
    }
    pointer_input(app);
    typing_.follow(app, flow_.get());
    const std::uint16_t bits =
        app.input ? menu::flow::pad::menu_keys(app.input->players[0].menu_pad) : 0;
    clock_ += dt;
    int steps = 0;
    // Leftover time stays in clock_. At 30 frames a second an update runs about two steps; at 120,
    // about every second update runs none.
    while (clock_ >= kStep) {
        clock_ -= kStep;
        ++steps;
        // As a frame may run no step, unstepped_ is told each frame's keys and step count, and the
        // first step of a later frame takes its keys through it. Further steps in the same frame
        // use the plain bits.
        step(app, steps == 1 ? unstepped_.first_step(bits) : bits);
    }
    unstepped_.after_frame(bits, steps);
}

void ZvSettingScreen::pointer_input(App& app) {
    const PointerFrame input = pointer_.take();
    float mx = 0;
    float my = 0;
    // Points that ui_to_menu cannot place on the menu are dropped, for hovering and taps alike.
    if (input.hover && ui_to_menu(*app.ui, *input.hover, mx, my)) {
        flow_->hover(mx, my);
    }
    for (const SDL_FPoint& tap : input.taps) {
        if (ui_to_menu(*app.ui, tap, mx, my)) {
            flow_->tap(mx, my);
        }
    }
}

void ZvSettingScreen::step(App& app, std::uint16_t bits) {
    flow_->tick(bits);
    const menu::flow::MenuController* controller = flow_->controller();
    // The page name is asked for only when a level is open. The logged level counts from 0, so the
    // first page is level 0.
    if (controller && !controller->levels().empty() && controller->page_name() != current_page_) {
        current_page_ = controller->page_name();
        log_message(LogLevel::info, "zv setting: page %s (level %d)", current_page_.c_str(),
                    static_cast<int>(controller->levels().size()) - 1);
    }
    // The outputs are taken after every tick, even without audio, so two steps in one frame each
    // deliver their own.
    for (const std::string& name : flow_->outputs.take_sounds()) {
        if (app.audio) {
            sounds_.play(app.audio->mixer, name);
        }
    }
    // No value leaves the music as it is, an empty name stops it and any other name starts that
    // sequence.
    if (const std::optional<std::string> music = flow_->outputs.take_music(); music && app.audio) {
        if (music->empty()) {
            app.audio->stop_music();
        } else if (app.vfs) {
            app.audio->play_sequence(*app.vfs, *music, kMusicLevel);
        }
    }
    for (const std::string& line : flow_->outputs.take_log()) {
        log_message(LogLevel::info, "zv setting: %s", line.c_str());
    }
    picture_.stepped();
}

void ZvSettingScreen::draw_menus() {
    const menu::RenderOptions options{.images = true, .text = true};
    renderer_->draw_elements(flow_->draw_list(), options,
                             {0, 0, menu::kCanvasWidth, menu::kCanvasHeight});
}

void ZvSettingScreen::render(App& app, Ui& ui) {
    // Opened by the race screen within a frame of its own, this screen is drawn once before its
    // first update sets it up: that picture stays as dark as the race left it, rather than
    // showing the page that says it is loading.
    if (!initialised_) {
        return;
    }
    if (!flow_) {
        draw_status_page(ui, "CAR SETTINGS", error_);
        return;
    }
    // The step that asked to close has ended the page's presentation, whose prize and figures
    // would be gone from a repaint; the screen closes on the next update, so the page's last
    // picture stays up until then.
    if (flow_->close_requested()) {
        picture_.show(ui);
        return;
    }
    picture_.draw_frame(
        app.renderer, {}, app.display.menu_model_size(app.ui.get()), [this] { draw_menus(); },
        [&app] {
            // The trim hook is installed by another screen's code, so it is checked before the
            // call.
            if (const auto& trim = menu::flow::zv_mode_widget_trim(); trim) {
                trim(app);
            }
        });
    picture_.show(ui);
}

// Pointer events are only gathered here; the next update takes them and passes them to the flow.
// flow_ may still be null at this point.
void ZvSettingScreen::on_event(App& app, const SDL_Event& event) {
    static_cast<void>(app);
    pointer_.on_event(event);
    typing_.on_event(event, flow_.get());
}

// The page given here is used only when the career offers no setting_start_page of its own.
std::unique_ptr<Screen> make_zv_setting_screen(const std::string& event) {
    return std::make_unique<ZvSettingScreen>("setting", page::kSettingsRoot, event);
}

std::unique_ptr<Screen> make_records_screen(const std::string& key) {
    return std::make_unique<ZvSettingScreen>("records", page::kFreeRunRecords, key);
}

// The result decides how this screen opens: start_flow calls start_save_game, and the page named
// here is not passed to the flow.
std::unique_ptr<Screen> make_game_save_screen(const menu::flow::GameResult& result) {
    return std::make_unique<ZvSettingScreen>("memorycard", page::kFileOperation, "", result);
}

std::unique_ptr<Screen> make_presentation_screen() {
    return std::make_unique<ZvSettingScreen>("", "", "");
}

}  // namespace trov::menu::screens
