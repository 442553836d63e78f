#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "menu/flow/game_request.h"
#include "menu/flow/modes/flow_services.h"

namespace trov::menu::flow {

class MenuController;
class MenuSet;

/// A page of a menu set: where the flow goes next, or where it returns after a game.
struct FlowTarget {
    std::string control;  ///< The menu set.
    std::string page;
    int focus = -1;  ///< -1 leaves it to the page.

    bool operator==(const FlowTarget&) const = default;
};

/// The main edition's title items, in the order of its title page.
enum class TitleItem { arcade, career, replay_theater, load, save, file_operation, option };

/// Where the main edition's title page puts its focus after an action of its items.
TitleItem title_focus_after(std::string_view action);

/// A game that is a movie of the disc, which the host plays in place of a race.
GameRequest movie_request(std::string path);

/// What the game flow's modes may use of its core: opening pages, asking for games, the sound and
/// log queues, the open set and controller, and the little state that every mode reads. The modes
/// are handed this and never the whole flow. Main thread only.
class FlowCore {
public:
    /// When the page that a game returns to opens.
    enum class Return {
        after_result,  ///< Once the career or the arcade has taken the result and what follows it.
        at_once,       ///< As soon as the game ends.
    };

    /// The disc holds the Vexlin edition.
    bool vexlin() const { return vexlin_edition_; }
    /// This tick's menu pad bits.
    std::uint16_t pad() const { return pad_; }

    /// The configuration; may be null.
    IniDocument* settings() const { return services_.settings; }
    /// The player's songs; may be null.
    race::MusicLibrary* music_library() const { return services_.music_library; }
    /// Tells the host that a game option was written.
    void options_changed() const {
        if (services_.options_changed) {
            services_.options_changed();
        }
    }

    /// The item that the title page focuses when it next opens.
    int title_focus() const { return title_focus_; }
    /// Remembers the title item to come back to, by its place on the page.
    void focus_title_item(int item) { title_focus_ = item; }
    void focus_title_item(TitleItem item) { title_focus_ = static_cast<int>(item); }
    /// Remembers the title item that leads to `action` in this disc's edition.
    void focus_title_for(std::string_view action) { title_focus_ = title_focus_for(action); }

    /// The flow asks its host to close.
    bool close_requested() const { return close_request_; }
    void request_close() { close_request_ = true; }

    /// Stages a game behind the transition, and the page that the flow reopens after it.
    void request_race(GameRequest request, FlowTarget back, Return when = Return::after_result) {
        return_target_ = std::move(back);
        resume_return_ = when == Return::at_once;
        stage_game(std::move(request));
    }
    /// Where the last game asked for comes back to.
    const FlowTarget& return_target() const { return return_target_; }

    /// At once.
    virtual void open_control(const std::string& control, const std::string& page, int focus) = 0;
    void open_control(const FlowTarget& target) {
        open_control(target.control, target.page, target.focus);
    }

    /// After the 40-frame transition.
    virtual void switch_control(const std::string& control, const std::string& page, int focus) = 0;

    /// At once, but the title page, which is reached through the transition.
    virtual void switch_control_now(const FlowTarget& target) = 0;

    /// The movie behind the page; the host is asked to play it when it differs from the current.
    virtual void background_movie(const std::string& path) = 0;

    /// A menu sound for the host to play.
    virtual void sound(std::string name) = 0;

    /// Logs "menu flow: <line>" and queues the line for the host.
    virtual void log(const std::string& line) = 0;

    virtual FlowTarget title_target() const = 0;
    virtual int title_focus_for(std::string_view action) const = 0;

    virtual const std::string& control() const = 0;

    /// Null while no control is open.
    virtual const MenuSet* set() const = 0;
    virtual MenuController* controller() = 0;
    virtual const MenuController* controller() const = 0;

    /// Created on first use; null for a set that cannot be read, which is logged once.
    virtual const MenuSet* load_set(const std::string& control) = 0;

    /// Null unless it has been loaded already.
    virtual const MenuSet* loaded_set(const std::string& control) const = 0;

protected:
    ~FlowCore() = default;

    /// Stages a game behind the transition; it comes back where the last request said.
    virtual void stage_game(GameRequest request) = 0;

    FlowServices services_;
    bool vexlin_edition_ = false;
    std::uint16_t pad_ = 0;
    int title_focus_ = 0;
    FlowTarget return_target_;  ///< Reopened after a game.
    bool resume_return_ = false;
    bool close_request_ = false;
};

}  // namespace trov::menu::flow
