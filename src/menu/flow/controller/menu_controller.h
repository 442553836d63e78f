#pragma once

#include "menu/flow/controller/level.h"
#include "menu/flow/controller/menu_event.h"
#include "menu/flow/pad_bits.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

/// Plays the pages of a menu set as the console did: a page and at most one popup, a focus that the
/// pad or the pointer moves, choices, and the waits between pages.
///
/// It acts on nothing itself. Its owner calls `tick` sixty times a second, empties `events` and
/// `sounds`, and steers it through the hooks. The set must outlive it. Main thread only.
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

    std::vector<MenuEvent> events;
    std::vector<std::string> sounds;  ///< Names for MenuSounds.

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

    /// Of a choice item of the top page. Choices are kept for the controller's life.
    void set_choice(std::string_view name, int index);
    void set_choice(std::string_view page, std::string_view name, int index);
    int choice(std::string_view name) const;
    static std::string choice_key(std::string_view page, std::string_view item);

    /// Forces a layer of the top page on (1) or off (0); a negative value frees it again.
    void set_layer(std::string_view name, int value);

    void sound(std::string name) { sounds.push_back(std::move(name)); }
    void emit(MenuEvent::Kind kind, std::string action = {}, std::string item = {}, int value = -1);

    /// The whole frame, back to front.
    std::vector<ElementDraw> draw_list() const;
    void add_level_draws(std::vector<ElementDraw>& list, const Level& level, bool top) const;

    // The open pages, bottom first. Without such a page the answers are empty.
    const std::vector<Level>& levels() const { return levels_; }
    const std::string& page_name_at(int index) const { return level_at(index).name; }
    MenuSet::PageRef page_at(int index) const { return level_at(index).page; }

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
    bool busy() const { return pending_ != Pending::idle; }

    /// Once finished or left, the menu ignores input until `open`, or until its owner takes the
    /// finish back because it handles the page's input itself.
    bool finished() const { return finished_; }
    FinishKind finish_kind() const { return finish_kind_; }
    void clear_finished() {
        finished_ = false;
        finish_kind_ = FinishKind::cancelled;
    }

    /// A page that is only looked at takes no pad or pointer input. Its owner may also ask so.
    bool ignore_control() const { return ignore_control_; }
    void set_ignore_control(bool ignore) { ignore_control_ = ignore; }

    /// This tick's pad bits: held, acting after auto-repeat, and newly pressed. The last two are 0
    /// while input is ignored.
    std::uint16_t pad() const { return pad_; }
    std::uint16_t dirs() const { return dirs_; }
    std::uint16_t pressed() const { return pressed_; }

private:
    enum class Pending { idle, feedback, closing, reopen, settle };
    enum class Op { open, popup, finish, back };

    const Level& level_at(int index) const;
    const Level& top() const { return level_at(static_cast<int>(levels_.size()) - 1); }
    bool is_enabled(const Level& level, const MblItem& item) const;
    int stored_choice(std::string_view page, std::string_view item) const;

    // Opening and leaving pages.
    void build(std::string page, std::string_view focus_link, bool as_popup);
    Level make_level(std::string page) const;
    int initial_focus(const Level& level, std::string_view focus_link) const;
    void wait(Pending step, int ticks);
    void advance_pending();
    void run_item(const MblItem& item, int index);
    void start_feedback(Op op, const std::string& target);
    void perform(Op op, const std::string& target);
    void change_page(std::string page, std::string focus_link);
    void cancel(bool silent);
    std::string back_target() const;
    void finish(FinishKind kind);

    // Input.
    void handle_input(std::uint16_t pressed, std::uint16_t dirs);
    bool cycle_choice(Direction direction);
    void move_focus(int delta, Direction direction);
    void carry_free_choice(const ItemState& from, const ItemState& to);
    void confirm();
    bool takes_pointer() const { return !busy() && !ignore_control_ && !levels_.empty(); }

    const MenuSet& set_;
    std::vector<Level> levels_;
    std::string last_page_;  ///< Where the back target "return" leads.
    std::map<std::string, int> choices_;
    bool finished_ = false;
    FinishKind finish_kind_ = FinishKind::cancelled;
    int ticks_ = 0;

    std::uint16_t pad_ = 0;
    std::uint16_t dirs_ = 0;
    std::uint16_t pressed_ = 0;
    pad::Repeater repeater_;
    bool free_carry_ = false;      ///< The cursor has moved within a sideways "free" item.
    bool ignore_control_ = false;  ///< A page has asked to be only looked at.

    Pending pending_ = Pending::idle;
    int countdown_ = 0;
    Op pending_op_ = Op::open;
    std::string pending_page_;
    std::string pending_focus_;
    std::uint16_t feedback_ = 0;
    int feedback_item_ = -1;
    std::optional<int> fade_in_start_;
    int closing_ = -1;  ///< Ticks into the fade to black, or -1.
};

}  // namespace trov::menu::flow
