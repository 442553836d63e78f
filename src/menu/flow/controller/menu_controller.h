#pragma once

#include "menu/flow/controller/choice_store.h"
#include "menu/flow/controller/level.h"
#include "menu/flow/controller/menu_event.h"
#include "menu/flow/controller/menu_outbox.h"
#include "menu/flow/controller/pad_reading.h"
#include "menu/flow/controller/page_input.h"
#include "menu/flow/controller/page_waits.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

/// Plays the pages of a menu set as the console did: a page and at most one popup, a focus that the
/// pad or the pointer moves, choices, and the waits between pages.
///
/// It acts on nothing itself. Its owner calls `tick` sixty times a second, takes the events and
/// sounds of its `outbox`, and steers it through the hooks. The set must outlive it. Main thread
/// only.
class MenuController {
public:
    template <typename Result>
    using ItemHook = std::function<Result(const std::string& page, const MblItem&)>;

    enum class FinishKind { cancelled, item };

    /// The item to focus when a page opens; a negative index or an empty name is no opinion.
    std::function<int(const std::string& page)> focus_hook;
    std::function<std::string(const std::string& page)> focus_name_hook;
    ItemHook<bool> enabled_hook;          ///< Whether the item may be confirmed.
    ItemHook<bool> filter_hook;           ///< Whether it is shown at all.
    ItemHook<std::string> redirect_hook;  ///< A popup to open instead of running it, or empty.

    explicit MenuController(const MenuSet& set) : set_(set) {}
    MenuController(const MenuController&) = delete;
    MenuController& operator=(const MenuController&) = delete;

    /// Replaces all open pages and focuses the item that links to the page `focus`. False when the
    /// set has no such page.
    bool open(std::string_view page, std::string_view focus = {});

    /// False without an open page, during a page change, or when the set has no such page.
    bool popup(std::string_view page);

    /// One frame, with the pad's bits that are held.
    void tick(std::uint16_t pad);

    /// The pointer, in canvas units. Both return whether it is on an item.
    bool tap(float x, float y);
    bool hover(float x, float y);

    /// Without sound, event or animation.
    void set_focus(int index);
    bool set_focus(std::string_view name);

    /// Of a choice item of the top page. Choices are remembered for the controller's life.
    void set_choice(std::string_view name, int index);
    void set_choice(std::string_view page, std::string_view name, int index);
    int choice(std::string_view name) const;

    /// Forces a layer of the top page on (1) or off (0); a negative value frees it again.
    void set_layer(std::string_view name, int value);

    /// The events and sounds since they were last taken.
    MenuOutbox& outbox() { return outbox_; }
    void emit(MenuEvent::Kind kind, std::string action = {}, std::string item = {}, int value = -1);

    /// The whole frame, back to front.
    std::vector<ElementDraw> draw_list() const;

    // The open pages, bottom first. Without such a page the answers are empty.
    const std::vector<Level>& levels() const { return levels_; }
    const std::string& page_name_at(int index) const { return level_at(levels_, index).name; }
    MenuSet::PageRef page_at(int index) const { return level_at(levels_, index).page; }

    // The same of the top page.
    const std::string& page_name() const { return top().name; }
    MenuSet::PageRef page() const { return top().page; }
    const std::vector<ItemState>& items() const { return top().items; }
    int focus() const { return items().empty() ? -1 : top().focus; }
    const ItemState* focused() const { return top().focused(); }
    bool item_enabled(int index) const;
    std::optional<ItemBox> item_box(int index) const { return top().item_box(index); }
    int hit_test(float x, float y) const { return top().hit_test(x, y); }
    bool layer_visible(int index) const { return top().layer_visible(index); }
    float layer_fade_alpha(int layer, const Element& element) const;

    const MenuSet& set() const { return set_; }
    int ticks() const { return ticks_; }

    /// A page change is under way, and input is ignored.
    bool busy() const { return waits_.busy(); }

    /// Once finished or left, the menu ignores input until `open`, or until its owner takes the
    /// finish back because it handles the page's input itself.
    bool finished() const { return finished_; }
    void clear_finished() { finished_ = false; }

    /// A page that is only looked at takes no pad or pointer input. Its owner may also ask so.
    bool ignore_control() const { return ignore_control_; }
    void set_ignore_control(bool ignore) { ignore_control_ = ignore; }

    /// This tick's pad bits acting after auto-repeat, and newly pressed; 0 while input is ignored.
    std::uint16_t dirs() const { return pad_.dirs(); }
    std::uint16_t pressed() const { return pad_.pressed(); }

private:
    using Op = PageWaits::Op;

    const Level& top() const { return level_at(levels_, static_cast<int>(levels_.size()) - 1); }

    // Opening and leaving pages.
    void build(std::string page, std::string_view focus_link, bool as_popup);
    void carry_out(const PageWaits::Due& due);
    void run_item(const MblItem& item, int index);
    void start_feedback(Op op, const std::string& target, int item);
    void perform(Op op, const std::string& target);
    /// Leaves the pages for `page`, through the waits that the top page asks for.
    void change_page(std::string page, std::string focus_link);
    void cancel(bool silent);
    void finish(FinishKind kind);

    // Input.
    void carry_out(const InputStep& step);
    bool takes_pointer() const { return !busy() && !ignore_control_ && !levels_.empty(); }

    const MenuSet& set_;
    std::vector<Level> levels_;
    std::string last_page_;  ///< Where the back target "return" leads.
    ChoiceStore choices_;
    bool finished_ = false;
    int ticks_ = 0;

    MenuOutbox outbox_;
    PadReading pad_;
    PageInput input_{choices_, enabled_hook, redirect_hook, outbox_};
    bool ignore_control_ = false;  ///< A page has asked to be only looked at.

    PageWaits waits_;
};

}  // namespace trov::menu::flow
