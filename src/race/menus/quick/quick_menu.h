#pragma once

#include <SDL3/SDL_rect.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files/read_fn.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/menu_set.h"
#include "menu/flow/unstepped_keys.h"
#include "menu/pages/menu_renderer.h"
#include "race/menus/common/result_row.h"
#include "race/menus/quick/quick_rules.h"

namespace trov {
class Vfs;
}
namespace trov::text {
class GameFonts;
}

namespace trov::race {

/// Which column of a result list an element shows: 1 names, 2 times, 3 points, 0 none.
int quick_menu_column(const menu::Element& element, int& row);

/// One of the disc's short "qm_" menus before or after a run: it runs the set's pages, fills their
/// result lists and texts, and reports the item the player chose. What a choice does is the race
/// screen's affair. Main thread only; it owns its set, controller and renderers.
class QuickMenu {
public:
    struct Choice {
        std::string item;  ///< Empty for no choice.
        std::string page;
        std::string action;

        bool operator==(const Choice&) const = default;
    };

    /// The rows that the pages' result lists show.
    std::vector<ResultRow> rows;
    /// Texts by element name, and texts that replace an element whose own text is the key.
    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> marker_texts;

    QuickMenu();
    ~QuickMenu();
    QuickMenu(const QuickMenu&) = delete;
    QuickMenu& operator=(const QuickMenu&) = delete;

    /// Opens the set of a page file such as "qm_zv_event1.pmb" on its page "root".
    bool load(const ReadFn& reader, SDL_Renderer* renderer, text::GameFonts& fonts,
              const std::string& page_file, const std::string& region);
    bool load(const Vfs& vfs, SDL_Renderer* renderer, text::GameFonts& fonts,
              const std::string& page_file, const std::string& region);

    /// An extra page of the set drawn over the root page, such as a licence's course.
    bool add_page_layout(const Vfs& vfs, SDL_Renderer* renderer, const std::string& page,
                         const std::string& region);

    /// The item filter; it applies once set.
    void set_items(const QuickMenuItems& items);

    void reopen_root(const std::string& item);
    /// Shows a page over the root, or goes back to the root. A page asked for while the controller
    /// is between pages opens as soon as it has settled.
    bool open_page(const std::string& page);
    bool on_root() const;
    bool busy() const;
    std::string page() const;
    std::string focused() const;
    void focus(const std::string& item);
    bool item_enabled(const std::string& item) const;
    std::string link(const std::string& item) const;
    std::string action(const std::string& item) const;
    /// The choice that leaving a page by going back stands for.
    Choice exit_choice(const std::string& page) const;

    /// Steps at 60 Hz, at most 8 steps a frame.
    Choice update(std::uint16_t keys, double dt);
    /// The keys held now count only once they are let go and pressed again: for when the menu
    /// takes the keys back from a panel or a screen that took the press which closed it.
    void block_held_keys();
    Choice tick(std::uint16_t keys);
    std::vector<std::string> take_sounds();
    /// Page coordinates: 640 by 448, y up.
    void tap(float x, float y);
    void hover(float x, float y);

    void draw(SDL_Renderer* renderer, const SDL_FRect& rect);
    /// The lowest edge of the words that the last draw put on the screen; none when it drew none.
    std::optional<float> text_bottom() const { return text_bottom_; }

    const std::string& set_name() const { return set_name_; }

private:
    struct Filter {
        QuickMenuItems items;
        bool active = false;
    };

    std::string text_for(const menu::Element& element, int player_line, bool& highlight) const;
    /// The result row that the "no6" line shows: the player's, when it is below the sixth.
    int player_line_of(const std::vector<menu::ElementDraw>& list) const;
    /// An element's text from the page's texts, the markers' or the result rows.
    void fill_text(menu::ElementDraw& draw, int player_line) const;
    /// The root page's own layout over the menu; gives the lowest edge of its words.
    std::optional<float> draw_layout(const SDL_FRect& rect);
    /// The current page's item of that name; null when there is none.
    const menu::MblItem* page_item(const std::string& item) const;
    /// Going back past the first page leaves the controller deaf to keys. The root stays as it was
    /// and hears them again, so that the page which that choice opens shows at once and can be
    /// answered as soon as it has settled.
    void take_back_the_leave();
    void open_pending_page();

    std::unique_ptr<menu::flow::MenuSet> set_;
    std::unique_ptr<menu::flow::MenuController> controller_;
    std::unique_ptr<menu::MenuRenderer> renderer_;
    std::string set_name_;
    std::optional<menu::MenuScene> layout_;
    std::unique_ptr<menu::MenuRenderer> layout_renderer_;
    int ticks_ = 0;
    text::GameFonts* fonts_ = nullptr;
    std::uint16_t blocked_keys_ = 0xFFFF;
    menu::flow::pad::UnsteppedKeys unstepped_;
    double step_time_ = 0;
    std::vector<std::string> sounds_;
    std::shared_ptr<Filter> filter_ = std::make_shared<Filter>();
    std::string remembered_focus_;
    std::string pending_page_;  ///< Waits for the controller to settle.
    std::optional<float> text_bottom_;
};

}  // namespace trov::race
