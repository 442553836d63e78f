/*
 * Runs one of the disc's short menus around a menu controller and tells the caller what the player
 * chose. `load` builds the page set and the controller, and until it succeeds keys, taps and
 * drawing have no effect. The item filter, the texts and the extra layout are given after it,
 * because it drops earlier ones. `update` cuts frame time into fixed ticks; a tick passes the keys
 * to the controller and turns the events that come back into at most one choice. `draw` takes the
 * controller's draw list, swaps in texts and result rows, and paints it.
 */
#include "race/menus/quick/quick_menu.h"
#include "core/time/tick.h"

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "core/text/strings.h"
#include "disc/vfs.h"
#include "menu/files/page_names.h"
#include "menu/flow/controller/text_effects.h"
#include "menu/pages/canvas_mapping.h"
#include "menu/pages/text_drawers.h"
#include "text/game_fonts.h"

namespace trov::race {
namespace {

using menu::flow::MenuEvent;

constexpr int kMaxSteps = 8;
constexpr int kPlayerLine = 5;  ///< The list's sixth line, which may show the player.
constexpr menu::ColorF kPlayerColour = {1, 116.0f / 255, 0, 1};

/// The positive number that follows a prefix, or 0.
int number_after(std::string_view text, std::string_view prefix) {
    // A digit must follow the prefix directly: with the prefix "qm_pt", the text "qm_pt3" gives 3,
    // while "qm_pt" and "qm_ptx" give 0. Callers read 0 as no match, so numbering starts at 1.
    if (!text.starts_with(prefix) || text.size() == prefix.size() ||
        !is_digit(text[prefix.size()])) {
        return 0;
    }
    return leading_int(text.substr(prefix.size()));
}

// Cuts the extension and one trailing 1, so "qm_zv_event1.pmb" becomes "qm_zv_event".
// `add_page_layout` appends a scene number to this stem to name the set's other page files.
std::string set_name_of(const std::string& page_file) {
    std::string name = page_file.substr(0, page_file.find('.'));
    if (name.ends_with('1')) {
        name.pop_back();
    }
    return name;
}

bool is_text_element(const menu::Element& element, std::string_view name) {
    return element.text && element.name == name;
}

}  // namespace

// The element's own text is tried before its name. `row` is zero-based and is written only when a
// column is found, so a caller must set it beforehand. The text "qm_list_time4" gives column 2 and
// row 3.
int quick_menu_column(const menu::Element& element, int& row) {
    if (element.text) {
        const std::string& own = element.text->text;
        const std::pair<std::string_view, int> rules[] = {
            {"qm_list_car_name", 1}, {"qm_list_time", 2}, {"qm_pt", 3}};
        for (const auto& [prefix, column] : rules) {
            if (const int n = number_after(own, prefix); n > 0) {
                row = n - 1;
                return column;
            }
        }
    }
    const std::string& name = element.name;
    // Seven characters is a cheap early exit; the real test is the exact "_name" or "_time" from
    // the first underscore on. "rank3_name" gives column 1 and row 2, and "rank3_name_b" gives
    // nothing.
    if (name.size() >= 7 && name.starts_with("rank")) {
        const int n = leading_int(std::string_view(name).substr(4));
        const std::size_t underscore = name.find('_');
        if (n > 0 && underscore != std::string::npos) {
            const std::string_view rest = std::string_view(name).substr(underscore);
            if (rest == "_name" || rest == "_time") {
                row = n - 1;
                return rest == "_name" ? 1 : 2;
            }
        }
    }
    return 0;
}

QuickMenu::QuickMenu() = default;

QuickMenu::~QuickMenu() {
    // The controller was built on `*set_`, and its hook shares the filter. Members are destroyed
    // in reverse order of declaration, which would take the renderers and the layout first; this
    // way it goes while everything else still stands.
    controller_.reset();
}

bool QuickMenu::load(const Vfs& vfs, SDL_Renderer* renderer, text::GameFonts& fonts,
                     const std::string& page_file, const std::string& region) {
    return load(menu::flow::vfs_reader(vfs), renderer, fonts, page_file, region);
}

bool QuickMenu::load(const ReadFn& reader, SDL_Renderer* renderer, text::GameFonts& fonts,
                     const std::string& page_file, const std::string& region) {
    // The old controller goes before `set_` is replaced further down, because it was built on that
    // set. `rows` is not cleared here, unlike the two text maps, so the caller's result rows
    // survive a reload.
    controller_.reset();
    texts.clear();
    marker_texts.clear();
    layout_.reset();
    layout_renderer_.reset();
    sounds_.clear();
    // All bits start blocked, so a key held while the menu loads does nothing until it has been
    // released once.
    blocked_keys_ = 0xFFFF;
    unstepped_.clear();
    step_time_ = 0;
    remembered_focus_.clear();
    pending_page_.clear();
    set_name_ = set_name_of(page_file);
    try {
        set_ = std::make_unique<menu::flow::MenuSet>(reader, set_name_, region);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Quick menu %s: %s", page_file.c_str(), error.what());
        set_.reset();
        return false;
    }
    controller_ = std::make_unique<menu::flow::MenuController>(*set_);
    // The filter object itself is kept and only switched off, so a new set starts with all root
    // items allowed by it until `set_items` is called.
    filter_->active = false;
    // The hook holds its own shared pointer to the filter, so a later `set_items` takes effect
    // without installing the hook again. Pages other than the root are not filtered.
    controller_->enabled_hook = [filter = filter_](const std::string& page,
                                                   const menu::MblItem& item) {
        return page != menu::page::kQuickMenuRoot || !filter->active ||
               filter->items.enabled(item.name);
    };
    // Without a root page the controller is dropped, and the other methods then treat the menu as
    // not loaded. `set_` stays, so `exit_choice` can still look items up.
    if (!controller_->open(menu::page::kQuickMenuRoot)) {
        controller_.reset();
        return false;
    }
    renderer_ = std::make_unique<menu::MenuRenderer>(renderer);
    // Only the address is kept, so the fonts must outlive this menu. Fonts that are not loaded
    // leave both renderers without a game font drawer.
    fonts_ = fonts.loaded() ? &fonts : nullptr;
    if (fonts_) {
        renderer_->set_text_drawer(menu::make_game_font_drawer(*fonts_));
    }
    return true;
}

bool QuickMenu::add_page_layout(const Vfs& vfs, SDL_Renderer* renderer, const std::string& page,
                                const std::string& region) {
    if (!set_) {
        return false;
    }
    const int index = set_->mbl().find_page(page);
    // A page whose scene number is 0 has no layout to add. Otherwise the number picks the file:
    // scene 2 of the set "qm_zv_event" is "qm_zv_event2.pmb" in the region's folder.
    if (index < 0 || set_->mbl().pages[index].scene == 0) {
        return false;
    }
    const int number = set_->mbl().pages[index].scene;
    const std::string path = "menu/" + region + "/" + set_name_ + std::to_string(number) + ".pmb";
    try {
        layout_ = menu::MenuScene::load(vfs, path);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Quick menu %s: %s", path.c_str(), error.what());
        return false;
    }
    layout_renderer_ = std::make_unique<menu::MenuRenderer>(renderer);
    // The renderer gets a pointer into `layout_`, so the two must be replaced together, as they
    // are here.
    layout_renderer_->set_scene(&*layout_);
    if (fonts_) {
        layout_renderer_->set_text_drawer(menu::make_game_font_drawer(*fonts_));
    }
    ticks_ = 0;
    return true;
}

void QuickMenu::set_items(const QuickMenuItems& items) {
    filter_->items = items;
    filter_->active = true;
}

void QuickMenu::reopen_root(const std::string& item) {
    if (!controller_) {
        return;
    }
    // Focus comes after opening, since it applies to the page that is open. An empty name leaves
    // the focus where opening put it.
    controller_->open(menu::page::kQuickMenuRoot);
    if (!item.empty()) {
        controller_->set_focus(item);
    }
}

bool QuickMenu::open_page(const std::string& page) {
    if (!controller_) {
        return false;
    }
    const std::size_t levels = controller_->levels().size();
    if (page == menu::page::kQuickMenuRoot) {
        // A request for the root while it is already the only level changes nothing on screen but
        // notes the focused item. A later return from a page above it puts the focus back on that
        // item.
        if (levels == 1) {
            remembered_focus_ = focused();
        }
        if (levels <= 1 && levels > 0) {
            return true;
        }
        reopen_root(remembered_focus_);
        return true;
    }
    // The page is looked up before the busy test, so an unknown name fails at once instead of
    // waiting as a pending page that could never open.
    const menu::flow::MenuSet::PageRef ref = set_->page(page);
    if (!ref.mbl || ref.page < 0) {
        return false;
    }
    if (controller_->busy() && !controller_->levels().empty()) {
        // Only one page can wait, and a later request replaces it. True here means that the
        // request was accepted, not that the page is showing.
        pending_page_ = page;
        return true;
    }
    return controller_->popup(page);
}

void QuickMenu::open_pending_page() {
    if (!pending_page_.empty() && !controller_->busy()) {
        // The exchange empties the pending name before the popup, so the page is opened once and
        // not again on the next tick. The controller must exist, which `tick` has checked.
        controller_->popup(std::exchange(pending_page_, {}));
    }
}

void QuickMenu::take_back_the_leave() {
    controller_->clear_finished();
}

bool QuickMenu::on_root() const {
    return !controller_ || controller_->levels().size() == 1;
}

bool QuickMenu::busy() const {
    return controller_ && controller_->busy();
}

std::string QuickMenu::page() const {
    return controller_ && !controller_->levels().empty() ? controller_->page_name() : "";
}

std::string QuickMenu::focused() const {
    if (!controller_ || controller_->levels().empty()) {
        return "";
    }
    const menu::flow::ItemState* state = controller_->focused();
    return state && state->item ? state->item->name : "";
}

void QuickMenu::focus(const std::string& item) {
    if (controller_ && !controller_->levels().empty()) {
        controller_->set_focus(std::string_view(item));
    }
}

bool QuickMenu::item_enabled(const std::string& item) const {
    // Answers from the filter alone: on other pages, or before `set_items`, the result is true for
    // any name, even one that no item has.
    if (page() == menu::page::kQuickMenuRoot && filter_->active) {
        return filter_->items.enabled(item);
    }
    return true;
}

std::string QuickMenu::link(const std::string& item) const {
    const menu::MblItem* found = page_item(item);
    return found ? found->link : "";
}

std::string QuickMenu::action(const std::string& item) const {
    const menu::MblItem* found = page_item(item);
    return found ? found->action : "";
}

const menu::MblItem* QuickMenu::page_item(const std::string& item) const {
    if (!set_ || !controller_ || controller_->levels().empty()) {
        return nullptr;
    }
    // The result points into the page's own item list and is the first match by name. `link` and
    // `action` hand out copies, so their callers need not care about its lifetime.
    if (const menu::MblPage* flow = controller_->page().mbl) {
        for (const menu::MblItem& candidate : flow->items) {
            if (candidate.name == item) {
                return &candidate;
            }
        }
    }
    return nullptr;
}

QuickMenu::Choice QuickMenu::exit_choice(const std::string& page) const {
    if (set_) {
        const int index = set_->mbl().find_page(page);
        if (index >= 0) {
            for (const menu::MblItem& item : set_->mbl().pages[index].items) {
                if (quick_menu_action(item.action) == QuickAction::exit) {
                    return {item.name, page, item.action};
                }
            }
        }
    }
    // With no exit item on the page a stand-alone choice is made up. Its item name must not be
    // empty, because `update` takes an empty name for no choice.
    return {"exit", page, "qm_exit"};
}

QuickMenu::Choice QuickMenu::tick(std::uint16_t keys) {
    if (!controller_) {
        return {};
    }
    // A bit stays blocked only while its key is held without a break. With all bits blocked and
    // keys 0x10, the mask becomes 0x10 and nothing passes; a tick with 0 clears it, and the next
    // 0x10 gets through.
    blocked_keys_ &= keys;
    controller_->tick(keys & ~blocked_keys_);
    for (std::string& sound : controller_->outbox().take_sounds()) {
        sounds_.push_back(std::move(sound));
    }
    // The events are taken out of the outbox before the loop, so reopening the root inside it does
    // not disturb the list being walked. When several events carry a choice, the last one wins.
    const std::vector<MenuEvent> events = controller_->outbox().take_events();
    Choice choice;
    for (const MenuEvent& event : events) {
        switch (event.kind) {
        case MenuEvent::Kind::item_run:
            if (event.page == menu::page::kQuickMenuRoot && !event.item.empty()) {
                choice = {event.item, event.page, event.action};
            }
            break;
        case MenuEvent::Kind::finished:
            if (!event.item.empty()) {
                choice = {event.item, event.page, event.action};
                // The root is opened again so that the menu stays usable after the choice. The
                // focus returns to the item only if it was chosen on the root, as an item of
                // another page does not belong there.
                reopen_root(event.page == menu::page::kQuickMenuRoot ? event.item : "");
            }
            break;
        case MenuEvent::Kind::exited:
            choice = exit_choice(event.page);
            take_back_the_leave();
            break;
        default:
            break;
        }
    }
    // Runs after the events, so a page that was waiting opens in the same tick in which the
    // controller settles.
    open_pending_page();
    return choice;
}

QuickMenu::Choice QuickMenu::update(std::uint16_t keys, double dt) {
    step_time_ += dt;
    Choice chosen;
    int steps = 0;
    while (step_time_ >= kTickSeconds && steps < kMaxSteps) {
        step_time_ -= kTickSeconds;
        ++steps;
        ++ticks_;
        const Choice choice = tick(steps == 1 ? unstepped_.first_step(keys) : keys);
        if (chosen.item.empty()) {
            chosen = choice;
        }
        // Stops at the first choice so the caller can act on it before more ticks run with the
        // same keys. Time not yet used stays in `step_time_` for the next call.
        if (!chosen.item.empty()) {
            break;
        }
    }
    // Drops the backlog after a long frame. At 60 Hz a half-second stall is worth 30 ticks: 8 run
    // and the rest are forgotten, so the menu does not race to catch up.
    if (steps == kMaxSteps) {
        step_time_ = 0;
    }
    unstepped_.after_frame(keys, steps);
    return chosen;
}

void QuickMenu::block_held_keys() {
    blocked_keys_ = 0xFFFF;
    unstepped_.clear();
}

std::vector<std::string> QuickMenu::take_sounds() {
    return std::exchange(sounds_, {});
}

void QuickMenu::tap(float x, float y) {
    if (controller_) {
        controller_->tap(x, y);
    }
}

void QuickMenu::hover(float x, float y) {
    if (controller_) {
        controller_->hover(x, y);
    }
}

std::string QuickMenu::text_for(const menu::Element& element, int player_line,
                                bool& highlight) const {
    highlight = false;
    int row = 0;
    const int column = quick_menu_column(element, row);
    // The sixth line shows whichever row `player_line_of` picked. With the player at index 8 of
    // ten rows, it shows `rows[8]`; otherwise the index stays 5.
    if (row == kPlayerLine) {
        row = player_line;
    }
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return "";
    }
    const ResultRow& shown = rows[row];
    highlight = shown.player;
    return column == 1 ? shown.name : (column == 2 ? shown.time : shown.points);
}

void QuickMenu::draw(SDL_Renderer* renderer, const SDL_FRect& rect) {
    (void)renderer;
    // Cleared before the early return, so a draw that shows nothing does not leave the previous
    // frame's edge behind.
    text_bottom_.reset();
    if (!controller_ || !renderer_) {
        return;
    }
    std::vector<menu::ElementDraw> list = controller_->draw_list();
    const int player_line = player_line_of(list);
    for (menu::ElementDraw& draw : list) {
        if (draw.element && draw.effect == menu::MenuEffect::element) {
            fill_text(draw, player_line);
        }
    }
    // Inset and lowest edge are worked out after the texts are filled in, because both depend on
    // the words that are really drawn.
    menu::apply_text_inset(list);
    renderer_->draw_elements(list, {.images = true, .text = true}, rect);
    text_bottom_ = menu::lowest_text(list, {rect});
    if (layout_ && on_root() && !layout_->pmb.pages.empty() && layout_renderer_) {
        if (const std::optional<float> layout_bottom = draw_layout(rect)) {
            text_bottom_ = std::max(text_bottom_.value_or(*layout_bottom), *layout_bottom);
        }
    }
}

int QuickMenu::player_line_of(const std::vector<menu::ElementDraw>& list) const {
    // With six rows or fewer the player already fits on the list.
    if (rows.size() < 7) {
        return kPlayerLine;
    }
    const auto player =
        std::find_if(rows.begin(), rows.end(), [](const ResultRow& row) { return row.player; });
    // The swap needs a "no6" text on the page, since that is the element which `fill_text`
    // renumbers to match the row shown.
    const bool has_no6 = std::any_of(list.begin(), list.end(), [](const auto& draw) {
        return draw.element && is_text_element(*draw.element, "no6");
    });
    if (player != rows.end() && has_no6) {
        const int at = static_cast<int>(player - rows.begin());
        return at >= 6 ? at : kPlayerLine;
    }
    return kPlayerLine;
}

void QuickMenu::fill_text(menu::ElementDraw& draw, int player_line) const {
    const menu::Element& element = *draw.element;
    // The order of the cases is the priority: the moved player's place, then a text by element
    // name, then one by the element's own text, then the result rows. Index 8 is written as "9".
    if (player_line > kPlayerLine && is_text_element(element, "no6")) {
        draw.set_text(std::to_string(player_line + 1));
        return;
    }
    if (const auto found = texts.find(element.name); found != texts.end()) {
        draw.set_text(found->second);
        return;
    }
    if (element.text) {
        if (const auto found = marker_texts.find(element.text->text); found != marker_texts.end()) {
            draw.set_text(found->second);
            return;
        }
    }
    int row = 0;
    if (quick_menu_column(element, row) != 0) {
        bool highlight = false;
        // A list line beyond the last row gets an empty text, which replaces the marker text that
        // the disc's page carries.
        draw.set_text(text_for(element, player_line, highlight));
        if (highlight) {
            draw.text_recolor = true;
            draw.text_color = kPlayerColour;
        }
    }
}

std::optional<float> QuickMenu::draw_layout(const SDL_FRect& rect) {
    std::vector<menu::ElementDraw> extra;
    // Draws the layout's first page, which must exist; `draw` checks that. The text effects run on
    // `ticks_`, which `update` advances and `add_page_layout` sets back to 0.
    for (const menu::DrawItem& item : layout_->draw_list(0, {})) {
        menu::ElementDraw draw{.scene = &*layout_, .element = item.element, .widget = item.widget};
        if (item.element->text) {
            menu::flow::text_effects(draw, *item.element, static_cast<unsigned>(ticks_));
        }
        extra.push_back(draw);
    }
    layout_renderer_->draw_elements(extra, {.images = true, .text = true}, rect);
    return menu::lowest_text(extra, {rect});
}

}  // namespace trov::race
