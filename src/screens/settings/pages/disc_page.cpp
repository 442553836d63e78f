/*
 * Builds the Disc tab: the disc in use, the save folder and the library of known discs. Two caches
 * feed the rows, one for disc facts and one for the save folder's text, and each build renews them
 * only if what they depend on has changed. Coming back to the foreground marks both as outdated,
 * since files may have moved meanwhile. Callbacks change the application's own state, and a folder
 * picked for saves comes back later through folder_answer.
 */
#include "screens/settings/pages/disc_page.h"

#include "app/app.h"
#include "app/platform/disc_paths.h"
#include "app/platform/folders.h"
#include "app/ui/ui.h"
#include "core/files/host_files.h"
#include "core/process/host.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "platform/document_tree.h"
#include "sim/field/program/program_cache.h"
#include "sim/field/program/program_choice.h"

namespace trov::settings {
namespace {

constexpr const char* kChangedHelp =
    "This disc changes some of Duvaro 3's physics values, and its races use them. Online races "
    "and the game's demos use Duvaro 3's own values (details in the log).";
constexpr const char* kUnsupportedHelp =
    "Races on this disc use Duvaro 3's physics: parts of its program are not like Duvaro 3's "
    "(details in the log).";
// Follows a platform-dependent sentence in the log row, which supplies the space between them.
constexpr const char* kLogHelp =
    "Attach trov.log to a bug report, and trov.prev.log too after a crash: it holds the session "
    "before this one. Your user name is left out of the folders they list.";

// The words carry their own spaces and punctuation: 1 with " save, " gives "1 save, ", and 0 takes
// the plural form.
std::string plural(int n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
}

// Needs a non-null app.vfs, which refresh_view checks first. An unreadable program ends here with
// its own text. Otherwise a missing core is tested before changed values, so a disc with both
// shows as unsupported, under the name of the zv3 core that stands in.
void physics_of(const App& app, DiscView& view) {
    std::string error;
    const auto data = race::exact_program_data(*app.vfs, &error);
    if (!data) {
        view.physics = "Unavailable";
        view.physics_help = "This disc's program can't be read (details in the log).";
        return;
    }
    const std::optional<race::RaceCore> core = race::race_physics(*data);
    const std::string name = race::race_core_name(core.value_or(race::RaceCore::zv3));
    if (!core) {
        view.physics = name + " (this disc's own physics isn't supported yet)";
        view.physics_help = kUnsupportedHelp;
    } else if (data->changed()) {
        view.physics = name + " (with this disc's changes)";
        view.physics_help = kChangedHelp;
    } else {
        view.physics = name;
    }
}

// The last disc in the list counts as open only while a disc is loaded. Paths are compared by
// same_disc_path and not as plain strings.
bool is_open_disc(const App& app, const std::string& path) {
    const std::string open = app.discs.last();
    return app.disc && !open.empty() && platform::same_disc_path(path, open);
}

}  // namespace

// Warning, modified files and separate saves each add a row only when they apply, so an ordinary
// disc shows just its title and the line with serial, version and region.
void disc_identity_rows(RowList& rows, const DiscInfo& info) {
    rows.info("Current disc", info.title);
    if (!info.warning.empty()) {
        rows.info("Disc image", "Incomplete", info.warning);
    }
    rows.info("", info.serial + "  v" + info.version + "  " + region_name(info.region));
    if (info.files_differ) {
        rows.info("Files", "Modified",
                  "This disc's files are not the release's own: a patched copy. Its saves, "
                  "replays and mod choices are the release's.");
    }
    const std::string region = region_key(info.region);
    // A key that equals the region's key means the disc shares the saves of its region. Only a
    // different key gives it folders of its own, named after that key.
    if (info.key != region) {
        rows.info("Saves and replays", "Its own (" + info.key + ")",
                  "This disc keeps its VI Vedu games, replays and mod choices apart from other "
                  "discs' (saves/" +
                      info.key + ", replays/" + info.key + "). It started with copies of the " +
                      region_name(info.region) + " ones.");
    }
}

// Failures are reported before counts, and a folder in use before the general failure, so that the
// more precise reason wins. With 1 save and 2 replays the text is "Copied in: 1 save, 2 replays".
// If nothing was copied, `to_default` picks the wording.
std::string save_folder_message(const game::SaveFolderCopy& copy, bool to_default) {
    const int saves = copy.saves;
    const int replays = copy.replays;
    if (copy.in_use) {
        return "Another copy of the game saves into that folder (nothing changed)";
    }
    if (!copy.ok) {
        return "Could not copy your saves and replays into that folder (nothing changed)";
    }
    if (saves > 0 || replays > 0) {
        return "Copied in: " + plural(saves, " save, ", " saves, ") +
               plural(replays, " replay", " replays");
    }
    return to_default ? "Saves and replays are in the game's folder again"
                      : "Saves and replays now go to this folder";
}

// Only marks the caches; the reading happens in the next build.
void DiscPage::foreground() {
    saves_cached_ = false;
    disc_view_.stale = true;
}

// An empty path means the game's own folder, and the message is chosen by the same test. The
// notice is shown for every outcome, failures included.
void DiscPage::use_save_folder(App& app, Tools& tools, const std::string& path) {
    game::SaveFolderCopy copy;
    app.folders.set_save_folder(path, &copy);
    tools.notice.show(save_folder_message(copy, path.empty()), kLongNotice);
}

// A cancelled or failed pick, or one made for another purpose, changes nothing and shows no notice
// here.
void DiscPage::folder_answer(App& app, Tools& tools, const FolderAnswer& answer) {
    if (answer.for_saves && answer.pick.status == platform::FolderPick::Status::chosen) {
        use_save_folder(app, tools, answer.pick.path);
    }
}

// Looks up the files and the disc's program again only if the view is stale, another disc is
// loaded or the list of recent discs differs. Other builds reuse the earlier results.
void DiscPage::refresh_view(App& app) {
    const std::vector<std::string> recent = app.discs.recent();
    if (!disc_view_.stale && disc_view_.disc == app.disc.get() && disc_view_.discs == recent) {
        return;
    }
    disc_view_ = {};
    // Has to follow the reset above, which overwrites the whole view, this flag included.
    disc_view_.stale = false;
    disc_view_.disc = app.disc.get();
    disc_view_.discs = recent;
    for (const std::string& path : recent) {
        // A path with "://" is a URI and not a host path, so it counts as present without a file
        // check. `exists` and `records` get one entry per disc, in the order of `discs`;
        // build_library relies on equal positions.
        disc_view_.exists.push_back(path.find("://") != std::string::npos ||
                                    host_path_exists(path));
        disc_view_.records.push_back(app.discs.record(path));
    }
    if (app.vfs) {
        physics_of(app, disc_view_);
    }
}

void DiscPage::refresh_saves_text(const App& app) {
    const std::string folder = app.folders.save_folder();
    // Whether the folder can be reached is cached with its text, so a drive that is pulled out
    // shows up only after the folder changes or the game returns to the foreground.
    if (saves_cached_ && folder == saves_path_) {
        return;
    }
    saves_cached_ = true;
    saves_path_ = folder;
    saves_reachable_ = app.folders.save_folder_reachable();
    if (!app.folders.save_folder_chosen()) {
        saves_text_ = platform::is_mobile() ? "Trovale" : "Game's user data folder";
        return;
    }
    std::string text = folder;
    // Trailing separators go first, because the mobile branch below keeps what follows the last
    // one. "/storage/Sync/" becomes "/storage/Sync" and then "Sync"; untrimmed, it would leave
    // nothing.
    while (!text.empty() && (text.back() == '/' || text.back() == '\\')) {
        text.pop_back();
    }
    if (platform::is_mobile() && !platform::is_document_tree_path(folder)) {
        const std::size_t slash = text.find_last_of("/\\");
        text = slash == std::string::npos ? text : text.substr(slash + 1);
    }
    saves_text_ = text;
}

void DiscPage::build(App& app, Tools& tools) {
    // Must run before the rows are built, as both the current disc and the library read
    // disc_view_.
    refresh_view(app);
    RowList& rows = tools.rows;
    build_current_disc(app, rows);
    rows.action("Add a disc image...",
                "Pick a .iso or .chd made from your own disc: it joins the disc library below and "
                "opens.",
                "", [&app] { app.pending_disc.show_open_dialog(); });
    // Shown only when both the message and the path are known, since the help text consists of the
    // path.
    if (!app.disc_error.empty() && !app.disc_error_path.empty()) {
        rows.info("Last error", app.disc_error, elide_middle(app.disc_error_path, 77));
    }
    build_saves(app, tools);
    build_library(app, rows);
}

void DiscPage::build_current_disc(App& app, RowList& rows) {
    if (!app.disc) {
        rows.info("Current disc", "None");
        return;
    }
    disc_identity_rows(rows, app.disc->info());
    rows.info("Race physics", disc_view_.physics, disc_view_.physics_help);
    rows.info("File", platform::disc_file_name(app.discs.last()));
}

void DiscPage::build_saves(App& app, Tools& tools) {
    refresh_saves_text(app);
    RowList& rows = tools.rows;
    const bool phone = platform::is_mobile();
    const bool chosen = app.folders.save_folder_chosen();
    const bool from_game = tools.from_game;
    rows.heading("Saves and replays");
    // During a game the row stays visible but is disabled and explains where to change the folder.
    Row& folder = rows.action(
        "Save folder",
        from_game ? "Change it in Settings from Trovale's main menu."
                  : "{Cross}: choose another folder for VI Vedu saves and replays, such as one a "
                    "sync app keeps the same on your other devices. A folder without saves gets a "
                    "copy of yours; one with saves is used as it is.",
        saves_text_, [&app, &tools, from_game] {
            // Ignores the press while another folder pick is still open, so a second one cannot
            // start on top of it.
            if (tools.folders.folder_pick || from_game) {
                return;
            }
            // The picker starts in the chosen folder. For the game's own folder it gets an empty
            // path and so no particular starting place.
            const std::string start =
                app.folders.save_folder_chosen() ? app.folders.save_folder() : "";
            tools.folders.start(app, true, start, tools.notice);
        });
    folder.enabled = !from_game;
    if (chosen && !saves_reachable_) {
        rows.info("", "Can't be reached",
                  "The folder is gone, its drive or memory card is out, or the game no longer has "
                  "access to it. Choose it again, or go back to the game's folder.");
    }
    if (chosen) {
        Row& reset = rows.action("Use the game's save folder",
                                 "Back to the game's user data folder: its saves and replays are "
                                 "used as they are (a copy of yours goes there if it has none).",
                                 "", [&app, &tools] { use_save_folder(app, tools, ""); });
        reset.enabled = !from_game;
    }
    // On a phone this row appears only for the game's own folder, elsewhere for any folder given
    // by an ordinary path. Folders reached through a document tree never get it.
    if (!(phone && chosen) && !platform::is_document_tree_path(app.folders.save_folder())) {
        rows.action("Open save folder",
                    phone ? "Opens it in the Files app (Trovale > saves)."
                          : "Shows it in the file manager.",
                    "", [&app, &tools] {
                        // The name is appended directly, so save_folder() must end with a
                        // separator: "/data/" gives "/data/saves".
                        const std::string saves = app.folders.save_folder() + "saves";
                        // The subfolder may not exist before the first save, so it is made here to
                        // give the file manager something to open.
                        if (!host_path_exists(saves)) {
                            host_make_dir(saves);
                        }
                        if (!platform::open_user_folder(saves, app.data_dir)) {
                            tools.notice.show("Could not open " + saves, kShortNotice);
                        }
                    });
    }
    rows.action("Show the log",
                std::string(phone ? "Opens the game's folder in the Files app (Trovale). "
                                  : "Shows the game's folder in the file manager. ") +
                    kLogHelp,
                "", [&app, &tools] {
                    if (!platform::open_user_folder(app.data_dir, app.data_dir)) {
                        tools.notice.show("Could not open " + app.data_dir, kShortNotice);
                    }
                });
}

void DiscPage::build_library(App& app, RowList& rows) {
    if (disc_view_.discs.empty()) {
        return;
    }
    rows.heading("Disc library");
    for (std::size_t i = 0; i < disc_view_.discs.size(); ++i) {
        const std::string& path = disc_view_.discs[i];
        const bool exists = disc_view_.exists[i];
        const std::optional<platform::DiscRecord>& record = disc_view_.records[i];
        const bool open = is_open_disc(app, path);
        std::string value;
        // Being open is tested before the file's presence, so the loaded disc reads "In use" even
        // if its image has since gone. The help text below follows the same order.
        if (open) {
            value = "In use";
        } else if (exists) {
            value = record ? platform::disc_record_label(*record) : "";
        } else {
            value = "Missing";
        }
        std::string help;
        if (record && !record->title.empty()) {
            help = record->title + (record->modified ? ", modified" : "") + ": ";
        }
        help += elide_middle(path, 72) + ". ";
        if (open) {
            help += "This disc is open. {Square}: remove from the library.";
        } else if (exists) {
            help += "{Cross}: switch to this disc (back to its title menu). {Square}: remove.";
        } else {
            help += "Not found (moved or drive not connected). {Square}: remove.";
        }
        // `path` refers into disc_view_, which a later refresh replaces, so both callbacks keep
        // their own copy of the string. `open` is the state at the time of the build, and pressing
        // the disc in use does nothing.
        Row& row = rows.action(platform::disc_file_name(path), help, value, [&app, path, open] {
            if (!open) {
                app.pending_disc.set(path);
            }
        });
        // A missing disc cannot be switched to. The open disc is dimmed instead, which leaves its
        // row enabled as long as the file is there.
        row.enabled = exists;
        row.dimmed = open;
        row.on_secondary = [&app, path] { app.discs.forget(path); };
    }
}

}  // namespace trov::settings
