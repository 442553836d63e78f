#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/career/zv_mode.h"
#include "menu/flow/text_box.h"

// The one running career: its rules and state, the save file it belongs to, and the selection
// state of the career pages. The career menu state owns it; main thread only, no lock.

namespace trov::game {

/// A race or licence run that was saved before the career menus booked its result. Every later
/// save records it again on a copy, so that no save writes it away before the booking. On the
/// Vexlin edition it goes into the edition's own record. A championship round is only pending
/// until the menus book it: its points and the next round are theirs alone to give.
struct PendingRun {
    /// A career race, a licence test, an arcade single race (whose results go by course), or a
    /// championship round.
    enum Kind { race, license, single_race, round };

    Kind kind = race;
    std::string code;
    std::string course;      ///< of a single race
    std::int32_t place = 0;  ///< 0 is first
    std::int32_t medal = -1;
    double time = -1.0;
    std::vector<std::int32_t> order;  ///< of a round: every car's index + 1, by finishing place
};

/// A championship round as one run of it ended: the player's place (0 first, -1 none) and
/// every car's index + 1 by finishing place, as the round's points are given.
struct RoundRun {
    std::int32_t place = -1;
    std::vector<std::int32_t> order;
};

struct VexlinRules;
struct VexlinState;

/// Records a run in the Vexlin edition's own record, which only ever keeps the better result.
void record_vexlin_run(const VexlinRules& rules, VexlinState& state, const PendingRun& run);

/// The best of the runs that were saved ahead of a booking, when it beats the result booked.
/// `score` is a place or a medal: 0 is the best, -1 none.
std::optional<PendingRun> better_pending_run(const std::vector<PendingRun>& runs,
                                             std::int32_t booked, std::int32_t PendingRun::*score);

/// The run of the championship round at `code` to book: `posted`, unless a run of the round pending
/// among `runs` placed better.
RoundRun round_to_book(const std::vector<PendingRun>& runs, const std::string& code,
                       RoundRun posted);

class ZvModeSession {
public:
    /// A new career over the disc's data, playing the save at `path`.
    ZvModeSession(std::shared_ptr<const ZvData> data, std::string path);

    /// Writes the career (with the runs not booked yet) to the save path, making its folder.
    bool save(std::string* error = nullptr);
    /// Saves after a change the menus made, unless saving is off (`TROV_ZVMODE_NOSAVE`). A failure
    /// is logged as a warning and, with `messages`, added to them as "save failed: " and the
    /// reason; the career in memory stays as it is. True when nothing failed.
    bool autosave(std::vector<std::string>* messages = nullptr);
    /// Reads the save path. An unreadable file is set aside (or, failing that, left alone and a
    /// free path taken), so that no save ever writes over it; the session then plays a new game.
    bool load(std::string* error = nullptr);

    /// The state as a save writes it: the live one with the pending runs recorded on a copy.
    GameState saved_state() const;
    /// Holds a run that was saved ahead of its booking. A race holds the better of its runs (on
    /// its course): a retry that ends worse, or is left, takes back no result the player saw.
    /// False when a better run of the race is pending already, and the new one is dropped.
    bool hold_run(PendingRun run);
    /// The career menus have booked the result of the runs of `kind` at `code`: they are in the
    /// live state now, so no later save records them again. Answers the runs that were pending.
    std::vector<PendingRun> take_pending_runs(PendingRun::Kind kind, const std::string& code);
    /// Another career is played: the pending runs belong to the one left behind.
    void clear_pending_runs() { pending_runs_.clear(); }
    const std::vector<PendingRun>& pending_runs() const { return pending_runs_; }
    /// The save path was not the library's current save: the first save that succeeds makes it
    /// so, and the next start plays it again.
    void mark_current_on_save() { mark_current_ = true; }

    ZvMode mode;
    std::string save_path;
    std::unique_ptr<ZvMode> guest;  ///< a second career to trade cars with
    bool trading = false;

    std::optional<GarageCar> setting_car;  ///< the copy of the ridden car the setting pages edit
    std::string setting_arg;
    std::map<std::string, std::int32_t> setting_marks;
    bool setting_changed = false;
    bool setting_dirt = false;
    std::string records_key;
    std::int32_t records_row = 0;
    menu::flow::TextBox name_box;

    std::string dealer_car;
    std::int32_t dealer_paint = 0;
    /// The car the career's 3D car widgets show while its code is not empty, and its paint.
    std::string preview_car;
    std::int32_t preview_paint = 0;
    std::int32_t shop_goods = -1;
    float power_before = 0;
    std::int32_t garage_row = 0;
    std::int32_t garage_sort = 0;  ///< the garage list's order: a `ZvMode::garage_order` key
    std::int32_t regulated_row = 0;
    std::int32_t wheel_column = 0;
    float wheel_scroll = 0;
    bool wheel_scroll_set = false;
    std::int32_t wheel_car = -1;  ///< garage index of the car the garage pages show
    std::string event;            ///< the race being entered
    bool race_champ = false;      ///< `event` names a championship
    std::string page;             ///< the career page opened last
    std::string focus_wheel;      ///< the wheel the wheel shop has in focus
    std::string hovered_wheel;

private:
    /// Where saves go once the file at the save path could not be moved out of the way.
    void leave_unreadable_file(const std::string& read_error, const std::string& aside_error);

    std::vector<PendingRun> pending_runs_;
    /// The session reached its file without "current.txt" naming it; the first save marks it.
    bool mark_current_ = false;
};

/// The running session, or null.
ZvModeSession* zv_mode_session();

}  // namespace trov::game
