/*
 * Joins the modes into one flow and decides which menu page is open. Opening goes through
 * open_control, which checks the page, keeps or replaces the controller, installs its rules and
 * only then opens it; switch_control reaches the same point after a transition. The controller,
 * control_ and set_ change together and are emptied when a game starts, so code that runs between
 * pages has to test controller_ first. shown_ remembers the last page opened, as the place to
 * return to when another cannot open.
 */
#include "menu/flow/game/game_flow.h"

#include "core/bytes/format_error.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "disc/disc_facts.h"
#include "menu/files/page_names.h"
#include "menu/flow/draws/draw_list.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/menu_set.h"

namespace trov::menu::flow {
namespace {

bool career_control(const std::string& control) {
    return control == "zv_mode" || control == "setting" || control == "records";
}

}  // namespace

// The modes reach each other through lambdas that look up the member when called, which lets modes
// that need one another be built in turn. None may be called during construction, when the member
// it names may not exist yet.
GameFlow::GameFlow(ReadFn read_file, std::string language)
    : outputs(*this),
      sets_(std::move(read_file), std::move(language)),
      vexlin_(
          *this, arcade_, two_player_,
          {.open_save_page =
               [this](SavePage::Mode mode, Target back, Target done, std::string title) {
                   memory_card_.open_save_page(mode, std::move(back), std::move(done), true,
                                               std::move(title));
               },
           .set_transfer_texts =
               [this](SavePage::TransferTexts texts) {
                   memory_card_.set_transfer_texts(std::move(texts));
               },
           .open_theater =
               [this](TheaterPage::Mode mode) {
                   memory_card_.open_theater(mode, TheaterFrom::menus);
               },
           .open_logger = [this] { memory_card_.open_logger(); },
           .set_race_code = [this](const std::string& code) { career_.remember_race_code(code); }}),
      arcade_(
          *this,
          {.vexlin_start_race = [this] { vexlin_.vexlin_start_race(); },
           .two_player_cars = [this](GameRequest& request) { two_player_.fill_request(request); },
           .set_race_code = [this](const std::string& code) { career_.remember_race_code(code); },
           .open_guest_garage =
               [this] {
                   // The same target serves as back and done, so leaving the page either way leads
                   // to the arcade's top page.
                   const Target top = {"arcade", page::kArcadeTop, -1};
                   memory_card_.open_save_page(SavePage::Mode::load_garage, top, top, true, {});
               }}),
      career_(*this, arcade_,
              {.open_save_page =
                   [this](SavePage::Mode mode, Target back, Target done, bool with_transition,
                          std::string title) {
                       memory_card_.open_save_page(mode, std::move(back), std::move(done),
                                                   with_transition, std::move(title));
                   },
               .open_theater =
                   [this](int mode) {
                       memory_card_.open_theater(static_cast<TheaterPage::Mode>(mode),
                                                 TheaterFrom::menus);
                   },
               .open_logger = [this] { memory_card_.open_logger(); }}),
      career_pad_(outputs),
      memory_card_(*this),
      music_lists_(*this, outputs, sets_.read_file()),
      options_(*this, outputs, music_lists_),
      two_player_(*this, arcade_,
                  {.vexlin_start_race = [this] { vexlin_.vexlin_start_race(); },
                   .in_podrace = [this] { return vexlin_.in_podrace(); },
                   .leave_podrace = [this] { vexlin_.leave_podrace(); }}),
      attract_(*this),
      rules_(*this, sets_, arcade_, vexlin_, career_),
      presentations_(*this, [this](const Target& target) {
          // A fresh controller, even over a page of the same set.
          control_.clear();
          // With control_ empty, open_control finds a different control and builds a new
          // controller.
          open_control(target);
      }) {
    // Read once from the disc; title_target and title_focus_for depend on it from the first start
    // on.
    vexlin_edition_ = region_data(sets_.read_file()).game == GameKind::vexlin;
}

GameFlow::~GameFlow() = default;

void GameFlow::log(const std::string& line) {
    // Passed as an argument to "%s", so a percent sign in the line is printed and not read as a
    // format.
    log_message(LogLevel::info, "menu flow: %s", line.c_str());
    outputs.log(line);
}

const MenuSet* GameFlow::load_set(const std::string& control) {
    return sets_.load(control);
}

const MenuSet* GameFlow::loaded_set(const std::string& control) const {
    return sets_.loaded(control);
}

void GameFlow::start() {
    // Set before title_target(), which copies title_focus_ into the target it returns.
    title_focus_ = title_focus_for({});
    const Target title = title_target();
    sets_.load_or_throw(title.control);
    open_control(title.control, title.page, title_focus_);
}

void GameFlow::start(const std::string& control, const std::string& page) {
    close_request_ = false;
    sets_.load_or_throw(control);
    open_control(control, page, -1);
}

// False means the asked page did not open, even if the fallback did, so the caller must stop
// there.
bool GameFlow::can_open(const MenuSet* set, const std::string& control, const std::string& page) {
    if (set && set->page(page).layout()) {
        return true;
    }
    if (set) {
        log(strprintf("no page %s in %s", page.c_str(), control.c_str()));
    }
    // Back to what was on screen, so that the player is never left on a page that has finished.
    const Target fallback = controller_ && !shown_.control.empty() ? shown_ : title_target();
    // Ends the recursion: open_control comes back here if the fallback fails too, works out the
    // same fallback, and finds it equal to what was asked.
    if (fallback.control != control || fallback.page != page) {
        open_control(fallback);
    }
    return false;
}

// Nothing is changed until can_open has agreed, so a failed open leaves the current controller in
// place for the fallback.
void GameFlow::open_control(const std::string& control, const std::string& page, int focus) {
    const MenuSet* set = load_set(control);
    if (!can_open(set, control, page)) {
        return;
    }
    // Another page of the same control reuses the controller; a new one is also needed after a
    // game, when enter_game has reset it.
    if (control != control_ || !controller_) {
        controller_ = std::make_unique<MenuController>(*set);
        set_ = set;
        control_ = control;
    }
    // Installed before open(), so that the focus hook for this page is in place when the page is
    // built.
    rules_.install(*controller_, control_, page, focus, zv_active());
    options_.show_stored_choices();
    arcade_.clear_carousel();
    // run_events compares this count around each event, and a change makes it drop the remaining
    // events, which belong to the page just left.
    ++open_count_;
    controller_->open(page);
    shown_ = {control, page, focus};
    // Arcade and vexlin share these two car pages. Only for them does the carousel get a list to
    // fill with the page's cars; page_opened still hears of every other page, with false and an
    // empty list.
    const bool two_player = (control == "arcade" || control == "vexlin") &&
                            (page == page::kSelectCar2p || page == page::kSelectCar2p2);
    std::vector<std::string> page_cars;
    if (is_code_page(page)) {
        arcade_.open_carousel(page, *set, two_player ? &page_cars : nullptr);
    }
    two_player_.page_opened(two_player, std::move(page_cars));
}

void GameFlow::background_movie(const std::string& path) {
    outputs.show_movie(path);
}

// The set is prepared while the countdown runs; run_countdown calls take_prepared before it opens
// the pending page.
void GameFlow::switch_control(const std::string& control, const std::string& page, int focus) {
    transition_.to_page({control, page, focus});
    sets_.prepare(control, page);
}

// Opens at once, except for the title, which goes through the transition.
void GameFlow::switch_control_now(const Target& target) {
    const Target title = title_target();
    if (target.control == title.control && target.page == title.page) {
        switch_control(target.control, target.page, target.focus);
        return;
    }
    open_control(target);
    // control_ is checked after the open, since a fallback may have led elsewhere; the popup is
    // then not taken.
    if (zv_mode_hooks().take_popup && controller_ && control_ == "setting") {
        if (const std::string popup = zv_mode_hooks().take_popup(); !popup.empty()) {
            controller_->popup(popup);
        }
    }
}

GameFlow::Target GameFlow::title_target() const {
    return vexlin_edition_ ? Target{"vexlin", page::kPushStart, title_focus_}
                           : Target{"zv_mode", page::kTitle, title_focus_};
}

// Turns the action just left into the title item to focus. On the Vexlin edition "go_load_game"
// looks for "load_game" and gives its index, 1 if it is the second item. An unknown or empty
// action looks for "game_start", and a set not loaded, a missing page or a missing item gives 0.
int GameFlow::title_focus_for(std::string_view action) const {
    if (!vexlin_edition_) {
        return static_cast<int>(title_focus_after(action));
    }
    const std::map<std::string_view, std::string_view> items = {
        {"go_option", "option"},
        {"go_load_game", "load_game"},
        {"go_save_game", "save_game"},
        {"go_kelvo_demo", "kelvo_demo"},
        {"go_replay_theater", "replay_theater"},
        {"go_file_operation", "file_operation"}};
    const auto named = items.find(action);
    const std::string_view item = named != items.end() ? named->second : "game_start";
    const MenuSet* set = loaded_set("vexlin");
    const MblPage* page = nullptr;
    if (set && set->mbl().find_page(page::kPushStart) >= 0) {
        page = &set->mbl().pages[set->mbl().find_page(page::kPushStart)];
    }
    if (!page) {
        return 0;
    }
    for (std::size_t i = 0; i < page->items.size(); ++i) {
        if (page->items[i].name == item) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// The order of the tests matters: controller_ is null after a game starts, and the page name is
// asked for only once there is a level.
bool GameFlow::on_title_page() const {
    const Target title = title_target();
    return controller_ && transition_.countdown() == 0 && control_ == title.control &&
           !controller_->levels().empty() && controller_->page_name() == title.page &&
           !controller_->busy();
}

// Presentations count as well, so the career's keys and pointer work over a page of another
// control, such as arcade.
bool GameFlow::zv_active() const {
    return career_control(control_) || presentations_.presenting();
}

const TheaterPage* GameFlow::theater() const {
    return memory_card_.shown_theater();
}

// While a transition or a game runs, the controller is passed as null even if it still exists, so
// its page is not drawn. DrawList keeps a reference to sources, which must therefore outlive
// build().
std::vector<ElementDraw> GameFlow::draw_list() const {
    const bool page_shows = controller_ && transition_.countdown() <= 0 && !in_game_;
    const DrawList::Sources sources{.controller = page_shows ? controller_.get() : nullptr,
                                    .set = set_,
                                    .control = control_,
                                    .pad = pad_,
                                    .vexlin = vexlin_edition_,
                                    .career_active = zv_active(),
                                    .settings = services_.settings,
                                    .measure_text = services_.measure_text,
                                    .options = options_,
                                    .memory_card = memory_card_,
                                    .arcade = arcade_,
                                    .two_player = two_player_,
                                    .vexlin_flow = vexlin_};
    return DrawList(sources).build();
}

}  // namespace trov::menu::flow
