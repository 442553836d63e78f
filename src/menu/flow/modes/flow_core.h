#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "menu/flow/game_request.h"

namespace trov {
struct IniDocument;
}

namespace trov::race {
class MusicLibrary;
}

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

/// Where the main edition's title page puts its focus after an action of its items.
int title_focus_after(std::string_view action);

/// A game that is a movie of the disc, which the host plays in place of a race.
GameRequest movie_request(std::string path);

/// What the game flow's modes may use of its core: opening pages, asking for games, the sound and
/// log queues, the open set and controller, and the little state that every mode reads. The modes
/// are handed this and never the whole flow. Main thread only.
class FlowCore {
public:
    bool vexlin = false;                    ///< The disc holds the Vexlin edition.
    int title_focus = 0;                    ///< Of the title page.
    FlowTarget return_target;               ///< Reopened after a game.
    bool resume_return = false;             ///< After the game, `return_target` opens at once.
    std::uint16_t pad = 0;                  ///< This tick's menu pad bits.
    IniDocument* settings = nullptr;        ///< The configuration; may be null.
    std::function<void()> options_changed;  ///< After a game option was written.
    bool close_request = false;             ///< The flow asks its host to close.
    race::MusicLibrary* music_library = nullptr;  ///< The player's songs; may be null.

    /// At once.
    virtual void open_control(const std::string& control, const std::string& page, int focus) = 0;
    void open_control(const FlowTarget& target) {
        open_control(target.control, target.page, target.focus);
    }

    /// After the 40-frame transition.
    virtual void switch_control(const std::string& control, const std::string& page, int focus) = 0;

    /// At once, but the title page, which is reached through the transition.
    virtual void switch_control_now(const FlowTarget& target) = 0;

    /// Stages a game behind the transition. Set `return_target` first.
    virtual void request_race(GameRequest request) = 0;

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
};

}  // namespace trov::menu::flow
