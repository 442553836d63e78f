/*
 * Serves the memory-card page: one function builds the rows of a page mode, the other runs an
 * operation on a chosen row and answers with a result code. Both find the session first, then
 * split by mode between career saves, setting files kept inside the career state, and transfers to
 * other regions' saves. A row carries what its operation needs later: a file path for a save, a
 * list index as text for a setting file. Career snapshots left by a race stand in for the live
 * state when shown or saved. With saving off no save file is written, though an export still is.
 */
#include "menu/career/saves/save_page_backend.h"

#include <ctime>

#include "core/files/host_files.h"
#include "core/log/log.h"
#include "core/time/local_time.h"
#include "disc/disc_facts.h"
#include "game/data/zv_data.h"
#include "game/folders/save_files.h"
#include "game/folders/save_folder.h"
#include "game/folders/save_library.h"
#include "game/ps2save/files/ps2_career_save.h"
#include "game/saves/progress_edits.h"
#include "game/setup/setting_files.h"
#include "game/state/career_texts.h"
#include "game/vexlin/vexlin_progress.h"
#include "game/vexlin/vexlin_release.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/saves/session_runs.h"
#include "menu/career/session_start.h"
#include "menu/career/zv_mode_session.h"
#include "menu/flow/panels/file_dialogs.h"

namespace trov::game::zv_menu {
namespace {

using Mode = SavePage::Mode;
using Op = SavePage::Op;
using File = SavePage::File;
using Info = std::vector<std::pair<std::string, std::string>>;

// The result codes go to the page as plain numbers and are listed at `save_run` in the header, so
// they cannot be renumbered here alone.
constexpr int kDone = 0;
constexpr int kCannot = 1;
constexpr int kNewer = 2;
constexpr int kRefused = 3;
constexpr int kTransferRefused = 4;
// Goes to `unique_name` wherever a save is named here, so new, renamed and imported saves share
// one limit.
constexpr std::size_t kNameLimit = 16;
// Indexed by licence number, from 0 for B to 4 for S, so the order matters.
constexpr const char* kLicenseLetters[] = {"B", "A", "IB", "IA", "S"};

/// Only the reader's own words for a newer or unknown format mean "newer"; a path may hold
/// "version" too.
int read_result(const std::string& error) {
    // This leans on the wording of the readers' errors: if those phrases change there, a newer
    // save is reported as `kCannot` instead of `kNewer`.
    const bool newer = error.find("newer version") != std::string::npos ||
                       error.find("unsupported version") != std::string::npos;
    return newer ? kNewer : kCannot;
}

// A time of zero or less gives an empty text instead of a date around 1970.
std::string date_text(std::int64_t seconds) {
    return seconds > 0 ? format_local_time(seconds, "%d/%m/%Y") : std::string();
}

/// Kilobytes, rounded up.
std::string size_text(std::uint64_t bytes) {
    // 1 byte and 1024 bytes both give 1KB, 1025 bytes give 2KB, and an empty file gives 0KB.
    return std::to_string((bytes + 1023) / 1024) + "KB";
}

// A number outside 0 to 4 gives an empty text instead of reading past the table.
std::string license_letter(std::int32_t license) {
    return license >= 0 && license < 5 ? kLicenseLetters[license] : "";
}

// The code stands in when the disc has no such car or leaves its name empty.
std::string car_display_name(const ZvData& data, const std::string& code) {
    const data::Car* car = data.car(code);
    return car && !car->name.empty() ? car->name : code;
}

void log_save_failure(const std::string& error) {
    log_message(LogLevel::warning, "vi vedu: save failed: %s", error.c_str());
}

/// Saves the running career when saving is on; a failure is logged and the operation goes on.
bool save_running(ZvModeSession& session) {
    if (!saving_enabled()) {
        // Counts as success, so that callers go on to replace the career as they would after a
        // real save.
        return true;
    }
    std::string error;
    if (session.save(&error)) {
        return true;
    }
    log_save_failure(error);
    // Loading, starting a new game and copying the current save stop on this false, so the career
    // in memory is not replaced while its progress is unwritten.
    return false;
}

// The session's path and the library's current save must change together. Call it after the old
// career has been written, since the session saves to the path it holds.
void switch_to(ZvModeSession& session, const std::string& path) {
    session.save_path = path;
    save_library()->set_current(path);
}

bool vexlin_disc(const ZvData& data) {
    return data.game_kind == static_cast<std::int32_t>(GameKind::vexlin);
}

float completion_of(const ZvMode& mode) {
    const ZvData& data = *mode.data;
    if (vexlin_disc(data)) {
        // The Vexlin result is a fraction, scaled here to match the percentage that the records
        // give: 0.25 becomes 25.
        return vexlin_completion(data.vexlin_rules, mode.state.vexlin) * 100.0f;
    }
    return mode.records.completion_percent();
}

Info game_details(const ZvModeSession& session, const GameState& state, const SaveInfo& save) {
    // A temporary mode around a copy of the state lets the licence and completion code work on a
    // save from disk just as on the running career, without touching the session.
    ZvMode mode(session.mode.data);
    mode.state = state;
    Info info = {
        {"g_pt_license", license_letter(mode.licenses.highest_license())},
        {"g_pt_cars", format_credits(static_cast<std::int64_t>(state.garage.size()))},
        {"g_pt_g_achievement", game::completion_file_text(completion_of(mode))},
    };
    info.emplace_back("g_pt_size", size_text(save.size));
    info.emplace_back("g_pt_date", date_text(save.modified));
    info.emplace_back("g_pt_day", std::to_string(state.day));
    info.emplace_back("g_pt_money", format_credits(state.credits));
    return info;
}

std::vector<File> game_rows(const ZvModeSession& session, Mode mode) {
    SaveLibrary& library = *save_library();
    std::vector<File> rows;
    if (mode == Mode::load_game || mode == Mode::save_game) {
        // The empty slot comes first and has no path, as no file exists yet; its label is a name
        // that the library has found free.
        rows.push_back({File::empty_slot,
                        "",
                        true,
                        false,
                        false,
                        library.unique_name("GAME", kNameLimit, {}),
                        {}});
    }
    for (const SaveInfo& save : library.list()) {
        const bool current = same_save_file(save.path, session.save_path);
        // A guest garage comes from another career, so the save being played is not offered.
        if (mode == Mode::load_garage && current) {
            continue;
        }
        // A save without a state still gets its row, marked by `!save.state`, but no details,
        // since there is nothing to work them out from.
        File row{File::game_save, save.path, true, current, !save.state, save.name, {}};
        if (save.state) {
            const GameState* pending = snapshot_save();
            // The current save's row shows the career that saving would write, first the snapshot
            // after a race, else the live state. Its size and date still come from the file, so
            // they can be older than the day and money beside them.
            const GameState& shown = !current  ? *save.state
                                     : pending ? *pending
                                               : session.mode.state;
            row.info = game_details(session, shown, save);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

/// The other regions' saves that the Vexlin edition can hand its money and licences to.
std::vector<File> transfer_rows(const ZvModeSession& session) {
    std::vector<File> rows;
    // The transfer exists only on the Vexlin disc; any other gets an empty list.
    if (!vexlin_disc(*session.mode.data)) {
        return rows;
    }
    const RegionData region = region_data(career_menu_state().read_file);
    for (const std::int32_t number : vexlin_transfer_regions(region)) {
        const auto other = static_cast<Region>(number);
        // The other region's library is opened for the listing alone. Each row keeps the full
        // path, so `run_transfer` needs no library to reach the file.
        const SaveLibrary library(SaveLibrary::user_dir(other), false);
        for (const SaveInfo& save : library.list()) {
            // Two regions may both hold a save called GAME; the region in brackets tells them
            // apart.
            const std::string name = save.name + " (" + region_name(other) + ")";
            File row{File::game_save, save.path, true, false, !save.state, name, {}};
            if (save.state) {
                const GameState& state = *save.state;
                // Licence and completion are left out: `game_details` would work them out over
                // this disc's data, not the other region's.
                row.info = {
                    {"g_pt_cars", format_credits(static_cast<std::int64_t>(state.garage.size()))}};
                row.info.emplace_back("g_pt_size", size_text(save.size));
                row.info.emplace_back("g_pt_date", date_text(save.modified));
                row.info.emplace_back("g_pt_day", std::to_string(state.day));
                row.info.emplace_back("g_pt_money", format_credits(state.credits));
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// Reads the chosen save afresh, changes it in memory and writes it back to the same path. The
// running career is not changed by it.
int run_transfer(const ZvModeSession& session, Op op, const File& file) {
    if (op != Op::transfer || file.path.empty() || !vexlin_disc(*session.mode.data)) {
        return kCannot;
    }
    std::string error;
    std::optional<GameState> state = read_save(file.path, &error);
    if (!state) {
        return read_result(error);
    }
    const VexlinTransfer rule = vexlin_transfer_rule(region_data(career_menu_state().read_file));
    // The rule works on the copy in memory, so a refusal leaves the file as it was.
    if (!apply_vexlin_transfer(*state, rule.credits)) {
        return kTransferRefused;
    }
    // Checked after the rule, so a refused transfer is reported even with saving off.
    if (!saving_enabled()) {
        return kDone;
    }
    if (!write_save(file.path, *state, &error)) {
        log_message(LogLevel::warning, "vexlin: transfer: %s", error.c_str());
        return kRefused;
    }
    log_message(LogLevel::info, "vexlin: Cr. %lld and the licenses transferred to %s",
                static_cast<long long>(rule.credits), file.path.c_str());
    return kDone;
}

// The pointer leads into the session's own car, so it must not be kept past a change of
// `setting_car`. Null means that no car is being tuned.
const std::string* setting_car_code(const ZvModeSession& session) {
    return session.setting_car ? &session.setting_car->code : nullptr;
}

std::vector<File> setting_rows(const ZvModeSession& session, Mode mode) {
    std::vector<File> rows;
    if (mode == Mode::save_setting) {
        rows.push_back({File::empty_slot, "", true, false, false, "", {}});
    }
    const std::string* code = setting_car_code(session);
    const std::vector<SettingFile>& files = session.mode.state.setting_files;
    // Walks backwards, so entries added at the end come first on the page. The test reads `i`
    // before lowering it: three files give 2, 1, 0, and an empty list ends at once without
    // wrapping the unsigned index.
    for (std::size_t i = files.size(); i-- > 0;) {
        const SettingFile& setting = files[i];
        // Without a car being tuned nothing is its own, so the load list stays empty. The save
        // list still shows other cars' files, with this flag false.
        const bool own = code && setting.code == *code;
        if (mode == Mode::load_setting && !own) {
            continue;
        }
        const std::string comment = shown_save_name(setting.comment);
        // The path is the index in the stored list, not the row's place on the page. Erasing an
        // entry shifts those after it, so rows built before an erase must not be used after it.
        File row{File::setting_file, std::to_string(i), own, false, false, comment, {}};
        row.info = {{"s_pt_car", car_display_name(*session.mode.data, setting.code)},
                    {"s_pt_comment", comment},
                    {"s_pt_date", date_text(setting.saved_at)}};
        // A file without a recorded power gets no power line rather than a zero.
        if (setting.power_ps > 0) {
            row.info.emplace_back("s_pt_power",
                                  session.mode.dealer.power_text(setting.power_ps, ""));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Gives -1 for a row that is no setting file, such as the empty slot, and for an index outside the
// list: with three files "2" gives 2 and "3" gives -1.
std::int32_t setting_index(const ZvModeSession& session, const File& file) {
    if (file.kind != File::setting_file) {
        return -1;
    }
    const std::int32_t index = std::atoi(file.path.c_str());
    const auto count = static_cast<std::int32_t>(session.mode.state.setting_files.size());
    return index >= 0 && index < count ? index : -1;
}

// Setting files are part of the career state, so storing a change means saving the whole career.
// When that fails, the change stays in memory and the page gets `kRefused`.
int after_setting_change(ZvModeSession& session) {
    if (!saving_enabled()) {
        return kDone;
    }
    std::string error;
    if (session.save(&error)) {
        return kDone;
    }
    log_save_failure(error);
    return kRefused;
}

int run_setting(ZvModeSession& session, Op op, const File& file, const std::string& text) {
    GameState& state = session.mode.state;
    const std::int32_t index = setting_index(session, file);
    switch (op) {
    case Op::load: {
        if (!session.setting_car || index < 0) {
            return kCannot;
        }
        // The setting is tried on a copy, so one that cannot be applied leaves the session's car
        // as it was.
        GarageCar car = *session.setting_car;
        const int left =
            apply_setting_file(state.setting_files[static_cast<std::size_t>(index)], car);
        // A negative result means that the setting could not be applied at all, zero that nothing
        // was left over, and a positive one that some of it was.
        if (left < 0) {
            return kNewer;
        }
        session.setting_car = car;
        // A partly applied setting still counts as loaded; the popup tells the player about the
        // rest.
        if (left > 0) {
            career_menu_state().setting_popup = "load_warning";
        }
        return kDone;
    }
    case Op::save_new:
    case Op::write: {
        if (!session.setting_car) {
            return kRefused;
        }
        // A new save passes -1 whatever row was chosen. A write passes the row's index, which is
        // also -1 on the empty slot.
        const std::int32_t target = op == Op::save_new ? -1 : index;
        // The power is worked out now and stored with the file, so the list can show it later
        // without the car.
        const auto power =
            static_cast<std::int32_t>(session.mode.dealer.power_ps(*session.setting_car));
        write_setting_file(state, *session.setting_car, target, unix_time(), power);
        return after_setting_change(session);
    }
    case Op::erase:
        return delete_setting_file(state, index) ? after_setting_change(session) : kRefused;
    case Op::copy:
        if (index < 0) {
            return kRefused;
        }
        // The copy goes to the end and so shows up as the first row, with the date of its source.
        // The standard allows pushing an element of the same vector, even when the vector has to
        // grow.
        state.setting_files.push_back(state.setting_files[static_cast<std::size_t>(index)]);
        return after_setting_change(session);
    case Op::rename:
        if (index < 0) {
            return kRefused;
        }
        state.setting_files[static_cast<std::size_t>(index)].comment = text;
        return after_setting_change(session);
    default:
        return kRefused;
    }
}

int load_guest(ZvModeSession& session, const File& file, const std::string& text) {
    // An action row stands for no save, so the path then comes in `text`; other rows bring their
    // own.
    const std::string& path = file.kind == File::action ? text : file.path;
    try {
        GameState state = read_any_save(path, *session.mode.data);
        session.mode.dealer.own_stock_goods(state);
        auto guest = std::make_unique<ZvMode>(session.mode.data);
        guest->state = std::move(state);
        // Set last, once the guest is complete: a failure further up leaves an earlier guest in
        // place.
        session.guest = std::move(guest);
        return kDone;
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "vi vedu: guest load failed: %s", error.what());
        // Exceptions from the reader are sorted by the same phrases as the error texts of
        // `read_save`.
        return read_result(error.what());
    }
}

int load_game(ZvModeSession& session, const File& file) {
    std::string error;
    // Read before anything else changes, so an unreadable file leaves the running career alone.
    std::optional<GameState> state = read_save(file.path, &error);
    if (!state) {
        log_message(LogLevel::warning, "vi vedu: load failed: %s", error.c_str());
        return read_result(error);
    }
    // The career left behind must not lose its progress.
    if (!save_running(session)) {
        return kRefused;
    }
    session.mode.dealer.own_stock_goods(*state);
    session.mode.state = std::move(*state);
    // The pending runs belong to the career just left and must not be carried into the loaded one.
    session.clear_pending_runs();
    // The tuned car is a copy out of the old garage, so it goes as well.
    session.setting_car.reset();
    // Comes after `save_running`, which still had to write to the old path.
    switch_to(session, file.path);
    log_message(LogLevel::info, "vi vedu: loaded %s", file.path.c_str());
    return kDone;
}

int save_game(ZvModeSession& session, Op op, const File& file, const std::string& text) {
    SaveLibrary& library = *save_library();
    const GameState* pending = snapshot_save();
    // After a race the snapshot is what gets saved; otherwise it is the live career in the form
    // the session gives for saving.
    GameState state = pending ? *pending : session.saved_state();
    std::string path;
    std::string name;
    std::string error;
    if (op == Op::save_new) {
        name = library.unique_name(text, kNameLimit, {});
        if (saving_enabled()) {
            if (!library.create(state, name, &path, &error)) {
                log_save_failure(error);
                return kRefused;
            }
        } else {
            // With saving off nothing is created, but the session still needs a path to move to.
            path = library.path_for(name, {});
        }
    } else {
        path = file.path;
        name = file.label;
        // The name inside the save is kept equal to the row's label.
        state.fcomment = name;
        if (saving_enabled() && !write_save(path, state, &error)) {
            log_save_failure(error);
            return kRefused;
        }
    }
    // Saving the live career makes the chosen file the session's own, with its name and path. A
    // snapshot is a career apart, so the session then stays on its file and keeps its pending
    // runs.
    if (!pending) {
        session.mode.state.fcomment = name;
        session.clear_pending_runs();
        switch_to(session, path);
    }
    log_message(LogLevel::info, "vi vedu: saved %s", path.c_str());
    return kDone;
}

int rename_game(ZvModeSession& session, const File& file, const std::string& text) {
    // Reports success without renaming anything, in memory or on disk.
    if (!saving_enabled()) {
        return kDone;
    }
    SaveLibrary& library = *save_library();
    const std::string name = library.unique_name(text, kNameLimit, file.path);
    std::string new_path;
    // The running career gets the new name first, so the state handed to the library already holds
    // it. The session must then follow to the new path, or its next save would go to the old one.
    if (file.current) {
        session.mode.state.fcomment = name;
        const GameState state = session.saved_state();
        if (!library.rename(file.path, name, &new_path, &state)) {
            return kRefused;
        }
        switch_to(session, new_path);
        return kDone;
    }
    return library.rename(file.path, name, &new_path) ? kDone : kRefused;
}

/// The name an imported career takes: its own, else the chosen file's.
std::string import_name(const GameState& state, const std::string& chosen, const ZvData& data) {
    if (!state.fcomment.empty()) {
        return state.fcomment;
    }
    std::string name;
    if (chosen.starts_with("content://")) {
        // A document of the platform's own picker has no file name in its path.
        const menu::flow::FileDialogs& dialogs = menu::flow::file_dialogs();
        name = dialogs.display_name ? dialogs.display_name(chosen) : std::string();
    } else {
        // Either separator counts: "saves\my.psu" gives "my.psu", and a text without one is taken
        // whole.
        const std::size_t cut = chosen.find_last_of("/\\");
        name = cut == std::string::npos ? chosen : chosen.substr(cut + 1);
    }
    const std::size_t dot = name.rfind('.');
    // Only the last ending is cut, so "career.v2.psu" becomes "career.v2". A dot in first place is
    // kept, or ".psu" would end up empty.
    if (dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    // A file named after the disc's own save tells the player nothing, so it takes the general
    // name, as an empty one does.
    return name.empty() || name == ps2_save_name(data) ? "PS2 GAME" : name;
}

// Adds the foreign save to the library as a new entry; the running career goes on unchanged.
int import_game(ZvModeSession& session, const std::string& chosen) {
    GameState state;
    try {
        state = read_any_save(chosen, *session.mode.data);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "vi vedu: import failed: %s", error.what());
        return read_result(error.what());
    }
    // Comes after the read, so a bad file is reported even when nothing would be written.
    if (!saving_enabled()) {
        return kDone;
    }
    SaveLibrary& library = *save_library();
    const std::string name =
        library.unique_name(import_name(state, chosen, *session.mode.data), kNameLimit, {});
    return library.create(std::move(state), name) ? kDone : kRefused;
}

int new_game(ZvModeSession& session, const std::string& text) {
    // The career left behind must not lose its progress.
    if (!save_running(session)) {
        return kRefused;
    }
    SaveLibrary& library = *save_library();
    const std::string name = library.unique_name(text, kNameLimit, {});
    const std::string path = library.path_for(name, {});
    // Stops before the running career is touched.
    if (path.empty()) {
        return kRefused;
    }
    // Kept so that a failed first save can put back the old state and path.
    const GameState before = session.mode.state;
    const std::string before_path = session.save_path;
    session.mode.new_game();
    session.mode.state.fcomment = name;
    session.clear_pending_runs();
    session.setting_car.reset();
    // Set before the save, which has to go to the new file. The library learns of the new path in
    // `switch_to`, once the save has worked.
    session.save_path = path;
    if (saving_enabled() && !session.save()) {
        session.mode.state = before;
        session.save_path = before_path;
        return kRefused;
    }
    switch_to(session, path);
    return kDone;
}

Ps2ExportFormat export_format(Op op) {
    switch (op) {
    case Op::export_card:
        return Ps2ExportFormat::card;
    case Op::export_raw:
        return Ps2ExportFormat::raw;
    default:
        return Ps2ExportFormat::psu;
    }
}

int export_game(ZvModeSession& session, Op op, const File& file, const std::string& text) {
    GameState state;
    // The running career is exported from memory, so progress not yet in its file goes along.
    if (file.current) {
        state = session.saved_state();
    } else {
        std::string error;
        std::optional<GameState> read = read_save(file.path, &error);
        if (!read) {
            return read_result(error);
        }
        state = std::move(*read);
    }
    session.mode.dealer.own_stock_goods(state);
    const std::string path = SavePage::export_path(text, op);
    try {
        // The name the dialog asked about is `text`; a name it never saw is not written over.
        if (path != text && host_path_exists(path)) {
            throw FormatError("cannot write " + path + ": it exists");
        }
        const Ps2ExportFormat format = export_format(op);
        const ZvData& disc = *session.mode.data;
        // Gives no result to test, so a refusal arrives as an exception and ends up in the handler
        // below. It has to stand before the write.
        refuse_foreign_save(path, format, ps2_save_name(disc),
                            {ps2_data_version(disc), ps2_data_region(disc)});
        // The whole container is built in memory first, so a failed conversion leaves a file
        // already at that path as it was.
        const Bytes bytes = export_ps2_save_container(state, session.mode.data,
                                                      career_menu_state().read_file, format);
        if (!write_host_file(path, bytes)) {
            throw FormatError("cannot write " + path);
        }
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "vi vedu: export failed: %s", error.what());
        return kRefused;
    }
    log_message(LogLevel::info, "vi vedu: exported %s", path.c_str());
    return kDone;
}

int run_game(ZvModeSession& session, Mode mode, Op op, const File& file, const std::string& text) {
    SaveLibrary& library = *save_library();
    switch (op) {
    case Op::load:
        // In the garage mode a load brings in a guest beside the running career; in the others it
        // replaces that career.
        return mode == Mode::load_garage ? load_guest(session, file, text)
                                         : load_game(session, file);
    case Op::save_new:
    case Op::write:
        return save_game(session, op, file, text);
    case Op::erase:
        // The session still plays and saves to this file.
        if (file.current) {
            return kRefused;
        }
        return !saving_enabled() || library.remove(file.path) ? kDone : kRefused;
    case Op::copy:
        if (!saving_enabled()) {
            return kDone;
        }
        // The library copies the file on disk, so the running career is written first for the copy
        // to hold its latest progress.
        if (file.current && !save_running(session)) {
            return kRefused;
        }
        return library.copy(file.path) ? kDone : kRefused;
    case Op::rename:
        return rename_game(session, file, text);
    case Op::import:
        return import_game(session, text);
    case Op::new_game:
        return new_game(session, text);
    case Op::export_psu:
    case Op::export_card:
    case Op::export_raw:
        return export_game(session, op, file, text);
    // `save_run` sends the transfer mode elsewhere, so this is a transfer asked for in another
    // mode.
    case Op::transfer:
        return kCannot;
    default:
        return kRefused;
    }
}

}  // namespace

std::vector<File> save_page_files(Mode mode) {
    const ZvModeSession* session = zv_mode_session();
    if (!session) {
        return {};
    }
    switch (mode) {
    case Mode::load_setting:
    case Mode::save_setting:
        return setting_rows(*session, mode);
    case Mode::transfer:
        return transfer_rows(*session);
    // Loading, saving and the guest garage share these rows, as does any other mode.
    default:
        return game_rows(*session, mode);
    }
}

int save_run(Mode mode, Op op, const File& file, const std::string& text) {
    ZvModeSession* session = zv_mode_session();
    if (!session) {
        return kCannot;
    }
    if (mode == Mode::transfer) {
        return run_transfer(*session, op, file);
    }
    int result = kRefused;
    // The row's kind counts as well as the mode, so a setting file is handled as one on any page
    // but the transfer page.
    const bool setting =
        mode == Mode::load_setting || mode == Mode::save_setting || file.kind == File::setting_file;
    result =
        setting ? run_setting(*session, op, file, text) : run_game(*session, mode, op, file, text);
    // The snapshot is dropped only after a save that worked; after a failed one the player can try
    // again with the same career.
    if (result == kDone && (op == Op::save_new || op == Op::write)) {
        end_race_game_save();
    }
    return result;
}

void save_closed() {
    // Covers a page left without saving. After a successful save the snapshot is already gone and
    // this changes nothing.
    end_race_game_save();
}

}  // namespace trov::game::zv_menu
