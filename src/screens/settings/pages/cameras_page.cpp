/*
 * Shows either the list of the player's cameras or the page of one, chosen by the id in
 * camera_page_, and reloads the cameras from the configuration at every build. Callbacks hold
 * copies of what was on show, edit such a copy and store the whole list, which the next build
 * picks up. The camera editor and the file windows answer in a later frame, so new_camera_,
 * file_dialog_ and export_cameras_ remember what is pending. before_build collects file answers
 * and the opening editor request; build notices a newly saved camera.
 */
#include "screens/settings/pages/cameras_page.h"

#include <algorithm>

#include "app/app.h"
#include "app/platform/folders.h"
#include "app/save_dialogs.h"
#include "core/config/race_keys.h"
#include "core/documents/ini.h"
#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/text/strings.h"
#include "menu/flow/panels/file_dialogs.h"
#include "race/camera/view_settings.h"
#include "race/screen/camera_editor_screen.h"

namespace trov::settings {
namespace {

using Dialogs = menu::flow::FileDialogs;

constexpr const char* kTooMany = "That's as many cameras as there can be.";
constexpr const char* kSuggestedFile = "TROV cameras.ini";

// Edits to the camera list end here with the complete list, not only the changed camera.
void store(App& app, const std::vector<race::CustomCamera>& cameras) {
    race::save_custom_cameras(app.config, cameras);
    app.save_config();
}

bool room_for_more(std::size_t count) {
    return count < race::kMaxCustomCameras;
}

/// A camera the player is about to place: the next id and name, following the car.
race::CustomCamera new_camera_of(const std::vector<race::CustomCamera>& cameras) {
    race::CustomCamera camera;
    camera.id = race::new_custom_camera_id(cameras);
    camera.name = race::new_custom_camera_name(cameras);
    return camera;
}

std::string new_camera_help(bool disc, bool room) {
    // The missing disc is named first, even when the list is full as well.
    if (!disc) {
        return "Needs a disc: you place the camera around your car in a moment of a race.";
    }
    if (!room) {
        return kTooMany;
    }
    return "Place a camera of your own around your car in a moment of a race. Saved, the camera "
           "button comes to it after the views above.";
}

}  // namespace

std::string camera_count(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " camera" : " cameras");
}

std::string copy_name(std::string_view name) {
    return cut_name(std::string(name) + " copy");
}

void CamerasPage::tab_switched() {
    // Clearing both makes the tab open on its list next time, with no row selected on behalf of an
    // earlier camera.
    camera_page_ = 0;
    camera_return_ = 0;
}

bool CamerasPage::back(Tools& tools) {
    // On the list the press is not taken, so the screen can handle it. On a camera's page it leads
    // back to the list with that camera selected.
    if (camera_page_ == 0) {
        return false;
    }
    camera_return_ = camera_page_;
    camera_page_ = 0;
    tools.rows.reset_press();
    return true;
}

std::string CamerasPage::back_label() const {
    return camera_page_ != 0 ? "< All cameras" : "";
}

// Only records what to show; the next build draws the page, and identity_rows uses up page_focus_
// to put the selection on the name.
void CamerasPage::open_page(Tools& tools, int id) {
    camera_page_ = id;
    page_focus_ = true;
    tools.rows.scroll = 0;
    tools.rows.reset_press();
}

CamerasPage::CamerasPage(std::string editor_request) : editor_request_(std::move(editor_request)) {}

void CamerasPage::build(App& app, Tools& tools) {
    const std::vector<race::CustomCamera> cameras = race::load_custom_cameras(app.config);
    // The id was picked in create_camera without being stored, so it can be found here only after
    // a save. Closing the editor without one leaves the page as it was.
    if (new_camera_ != 0 && race::find_custom_camera(cameras, new_camera_)) {
        // The editor saved the camera it made: its page shows.
        camera_page_ = new_camera_;
        page_focus_ = true;
        // Cleared so that later builds don't open this page again after the player has left it.
        new_camera_ = 0;
    }
    // Looked up by id at every build, because a camera's index changes when the order does or when
    // another is deleted.
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i].id == camera_page_) {
            build_camera_page(app, tools, cameras, i);
            return;
        }
    }
    // Reached for 0 and for an id that no longer exists, such as a deleted camera's, so a stale id
    // falls back to the list.
    camera_page_ = 0;
    build_cameras(app, tools, cameras);
}

void CamerasPage::build_cameras(App& app, Tools& tools,
                                const std::vector<race::CustomCamera>& cameras) {
    RowList& rows = tools.rows;
    const race::ViewSettings views = race::read_view_settings(app.config);
    rows.heading("Camera button");
    rows.choice("Race views",
                "The camera button cycles bumper, bumper without mirror, chase, far chase, then "
                "your enabled cameras below; ZV3: bumper and chase, then yours.",
                {"All four", "ZV3 original"}, views.console_views ? 1 : 0, [&app](int index) {
                    app.config.set(config::race::views, index == 1 ? "zv3" : "all");
                    app.save_config();
                });
    rows.toggle("In-car camera shake", "ZV3's in-car vibration: grows with tyre slip and speed.",
                views.shake, [&app](bool on) {
                    app.config.set_on(config::race::camera_shake, on);
                    app.save_config();
                });
    rows.heading("Your cameras");
    for (const race::CustomCamera& camera : cameras) {
        if (camera.id == camera_return_) {
            // The number of rows so far is the index that the row added next will get, so this
            // must come before the camera's own row.
            rows.selected = static_cast<int>(rows.rows.size());
            rows.follow = true;
            // Used once: left set, it would pull the selection back to this camera at every build.
            camera_return_ = 0;
        }
        // The callback takes the id by value, as `camera` refers into a vector that is gone once
        // build returns.
        const int id = camera.id;
        rows.action(camera.name,
                    "Rename it, enable or disable it, place it, change its order, or delete it.",
                    camera.enabled ? "Enabled" : "Disabled",
                    [this, &tools, id] { open_page(tools, id); });
    }
    const bool room = room_for_more(cameras.size());
    const bool disc = app.vfs != nullptr;
    Row& add = rows.action("New camera...", new_camera_help(disc, room), "",
                           [this, &app, cameras] { create_camera(app, cameras); });
    // The row stays visible when it can't be used, and its help text gives the reason.
    add.enabled = disc && room;
    Row& import = rows.action("Import cameras...",
                              room ? "Add the cameras in a camera file: one exported here, on "
                                     "another device or by a friend. Yours stay as they are."
                                   : kTooMany,
                              "", [this, &app] { open_camera_file(app, true, {}, ""); });
    import.enabled = room && !file_dialog_;
    Row& all = rows.action(
        "Export all cameras...",
        "Save all your cameras in a file, to keep or to share; Import cameras adds them anywhere.",
        "", [this, &app, cameras] { open_camera_file(app, false, cameras, kSuggestedFile); });
    // The callback exports the cameras copied at this build, so an empty list has nothing to
    // offer.
    all.enabled = !cameras.empty() && !file_dialog_;
}

void CamerasPage::build_camera_page(App& app, Tools& tools,
                                    const std::vector<race::CustomCamera>& cameras,
                                    std::size_t index) {
    identity_rows(app, tools, cameras, index);
    order_rows(app, tools.rows, cameras, index);
    copy_rows(app, tools, cameras, index);
}

void CamerasPage::identity_rows(App& app, Tools& tools,
                                const std::vector<race::CustomCamera>& cameras, std::size_t index) {
    RowList& rows = tools.rows;
    const race::CustomCamera& camera = cameras[index];
    const int id = camera.id;
    rows.heading("Your cameras  >  " + camera.name);
    if (page_focus_) {
        // The heading is already in the list, so this index is that of the Name row below.
        rows.selected = static_cast<int>(rows.rows.size());
        rows.follow = true;
        page_focus_ = false;
    }
    Row& name = rows.action(
        "Name", "Its name on the pause screen and in the race's options. Type a new one here.",
        camera.name,
        [&app, &tools, id, current = camera.name] { tools.naming.start(app, id, current); });
    name.rename = true;
    rows.choice("Status",
                "Enabled: the camera button comes to it after the built-in views, in the list's "
                "order.",
                {"Disabled", "Enabled"}, camera.enabled ? 1 : 0,
                [&app, cameras, index](int chosen) {
                    // `cameras` and `index` were captured together, so the position fits this
                    // list. The captured copy is const inside the lambda, hence the second copy to
                    // edit.
                    std::vector<race::CustomCamera> changed = cameras;
                    changed[index].enabled = chosen == 1;
                    store(app, changed);
                });
    const bool disc = app.vfs != nullptr;
    // The last argument is false for a camera that exists already; create_camera passes true for
    // one that is being made.
    Row& edit = rows.action(
        "Edit view...",
        disc ? "Place the camera around your car in a moment of a race: rotate, move, zoom, field "
               "of view, roll, and its rear-view mirror."
             : "Needs a disc: you place the camera in a moment of a race.",
        "",
        [&app, camera] { app.push(race_screen::make_camera_editor_screen(app, camera, false)); });
    edit.enabled = disc;
    // The index counts from 0 and the text from 1: index 0 of three cameras reads "1 of 3".
    rows.info("Order", std::to_string(index + 1) + " of " + std::to_string(cameras.size()) +
                           ", after the built-in views");
}

void CamerasPage::order_rows(App& app, RowList& rows,
                             const std::vector<race::CustomCamera>& cameras, std::size_t index) {
    Row& earlier = rows.action("Move earlier", "The camera button comes to it sooner.", "",
                               [&app, cameras, index] {
                                   std::vector<race::CustomCamera> changed = cameras;
                                   // With A, B, C and index 1 the list becomes B, A, C. The page
                                   // goes on showing B, since it is found by id and not by
                                   // position.
                                   std::swap(changed[index], changed[index - 1]);
                                   store(app, changed);
                               });
    // Keeps the callback from running on the first camera, where index - 1 would wrap around.
    earlier.enabled = index > 0;
    Row& later = rows.action("Move later", "The camera button comes to it later.", "",
                             [&app, cameras, index] {
                                 std::vector<race::CustomCamera> changed = cameras;
                                 std::swap(changed[index], changed[index + 1]);
                                 store(app, changed);
                             });
    // On the last camera index + 1 would lie past the end. Written as an addition, the test needs
    // no subtraction from the unsigned size.
    later.enabled = index + 1 < cameras.size();
}

void CamerasPage::copy_rows(App& app, Tools& tools, const std::vector<race::CustomCamera>& cameras,
                            std::size_t index) {
    RowList& rows = tools.rows;
    const race::CustomCamera& camera = cameras[index];
    Row& duplicate =
        rows.action("Duplicate", "A copy of it after it, to make a variation.", "",
                    [this, &app, &tools, cameras, index] {
                        std::vector<race::CustomCamera> changed = cameras;
                        race::CustomCamera copy = changed[index];
                        // The copy needs an id of its own, because the pages, the selection and
                        // the editor's result all find a camera by id.
                        copy.id = race::new_custom_camera_id(changed);
                        copy.name = copy_name(changed[index].name);
                        // Read before the copy is moved into the list, for opening its page
                        // afterwards.
                        const int copy_id = copy.id;
                        // One past the original: duplicating index 1 of A, B, C gives A, B, B
                        // copy, C.
                        changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                                       std::move(copy));
                        store(app, changed);
                        open_page(tools, copy_id);
                    });
    duplicate.enabled = room_for_more(cameras.size());
    Row& one = rows.action(
        "Export this camera...",
        "Save this camera in a file, to keep or to share; Import cameras adds it anywhere.", "",
        [this, &app, camera] {
            // A list of one camera, so single and full exports share the same path from here on.
            open_camera_file(app, false, {camera}, race::camera_file_name(camera.name));
        });
    one.enabled = !file_dialog_;
    rows.action("Delete", "Removes the camera.", "", [this, &app, &tools, cameras, index] {
        // Nothing changes until the player confirms. That answer comes after this callback has
        // ended, so the inner one takes its own copies of the list and index.
        tools.question.confirm(
            "Delete the camera \"" + cameras[index].name + "\"?", "Delete",
            [this, &app, cameras, index] {
                std::vector<race::CustomCamera> changed = cameras;
                changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(index));
                store(app, changed);
                camera_page_ = 0;
                if (!changed.empty()) {
                    // Selects the camera that moved into the gap, or the new last one. Deleting
                    // index 2 of three leaves two, and min(2, 1) selects index 1. The check for an
                    // empty list keeps size() - 1 from wrapping.
                    camera_return_ = changed[std::min(index, changed.size() - 1)].id;
                }
            });
    });
}

void CamerasPage::open_camera_file(App& app, bool import, std::vector<race::CustomCamera> cameras,
                                   const std::string& suggested_name) {
    // One window at a time, since there is a single set of pending fields. before_build clears the
    // flag when the answer arrives.
    if (file_dialog_) {
        return;
    }
    install_save_dialogs(app);
    Dialogs& dialogs = menu::flow::file_dialogs();
    // Both functions are needed: one opens the window and the other brings its answer. Without
    // them the page's state stays untouched.
    if (!dialogs.show || !dialogs.take) {
        return;
    }
    // Drops an answer left over from an earlier window, which before_build would otherwise take
    // for this one's.
    static_cast<void>(dialogs.take());
    file_dialog_ = true;
    file_import_ = import;
    // Kept in the page because the file is written in a later frame; it holds the cameras as they
    // were when the row was built.
    export_cameras_ = std::move(cameras);
    dialogs.show(import ? Dialogs::Kind::open_camera : Dialogs::Kind::save_camera, suggested_name);
}

void CamerasPage::create_camera(App& app, const std::vector<race::CustomCamera>& cameras) {
    const race::CustomCamera camera = new_camera_of(cameras);
    // Nothing is stored yet. Only the id is remembered, for build to recognise the camera if the
    // editor saves it.
    new_camera_ = camera.id;
    app.push(race_screen::make_camera_editor_screen(app, camera, true));
}

void CamerasPage::take_editor_request(App& app, Tools& tools) {
    // Emptied as it is read, so the request runs once, even when it names a camera that doesn't
    // exist.
    const std::string request = std::exchange(editor_request_, {});
    const std::vector<race::CustomCamera> cameras = race::load_custom_cameras(app.config);
    if (request == "new") {
        create_camera(app, cameras);
        return;
    }
    // Text that isn't a number becomes 0, the value this page uses for no camera.
    const race::CustomCamera* camera = find_custom_camera(cameras, parse_int(request).value_or(0));
    if (camera) {
        // The camera's page is set up underneath, so it is what shows once the editor closes.
        open_page(tools, camera->id);
        app.push(race_screen::make_camera_editor_screen(app, *camera, false));
    }
}

void CamerasPage::before_build(App& app, Tools& tools) {
    // The request waits through as many frames as it takes for a disc to be open.
    if (!editor_request_.empty() && app.vfs) {
        take_editor_request(app, tools);
    }
    if (!file_dialog_) {
        return;
    }
    Dialogs& dialogs = menu::flow::file_dialogs();
    if (!dialogs.take) {
        // Without a way to fetch an answer, waiting on would keep the import and export rows
        // disabled.
        file_dialog_ = false;
        return;
    }
    const std::optional<std::string> answer = dialogs.take();
    // No value means that the window hasn't answered yet, so the page asks again next frame. An
    // empty answer ends the wait without reading or writing a file.
    if (!answer) {
        return;
    }
    file_dialog_ = false;
    if (!answer->empty()) {
        take_file_answer(app, tools, *answer);
    }
}

void CamerasPage::take_file_answer(App& app, Tools& tools, const std::string& path) {
    const Dialogs& dialogs = menu::flow::file_dialogs();
    std::string name = dialogs.display_name ? dialogs.display_name(path) : "";
    // The name serves the messages only; reading and writing use the path. The dialog's own
    // display name is preferred, with one derived from the path as the fallback.
    if (name.empty()) {
        name = platform::picked_file_name(path);
    }
    // Tells which kind of window was opened, as the answer itself is only a path.
    if (file_import_) {
        import_cameras(app, tools, path, name);
    } else {
        export_cameras(tools, path, name);
    }
}

void CamerasPage::import_cameras(App& app, Tools& tools, const std::string& path,
                                 const std::string& name) {
    // A cameras file is an ini file of camera sections.
    const HostRead read = read_bounded_host_file(path, IniDocument::kLargestFile);
    if (!read.bytes) {
        tools.notice.show("Could not read " + name + ": " + read.reason, kLongNotice);
        return;
    }
    const std::string_view text = as_text(*read.bytes);
    const std::vector<race::CustomCamera> imported = race::import_custom_cameras(text);
    if (imported.empty()) {
        tools.notice.show("No cameras in " + name, kLongNotice);
        return;
    }
    // Loaded again here, because the list may have changed while the window was open.
    std::vector<race::CustomCamera> cameras = race::load_custom_cameras(app.config);
    // The old count is also the index of the first camera added: with 3 before, the new ones start
    // at cameras[3].
    const std::size_t before = cameras.size();
    const int added = race::add_custom_cameras(cameras, imported);
    store(app, cameras);
    std::string message =
        "Imported " + camera_count(static_cast<std::size_t>(added)) + " from " + name;
    // Fewer added than the file held is explained by the limit: 2 added out of 5 reads "Imported 2
    // cameras" with the maximum after the file's name.
    if (static_cast<std::size_t>(added) < imported.size()) {
        message += " (" + std::to_string(race::kMaxCustomCameras) + " cameras at most)";
    }
    tools.notice.show(message, kLongNotice);
    // With nothing added, cameras[before] would lie past the end, so the selection and page are
    // left alone.
    if (added > 0) {
        camera_page_ = 0;
        camera_return_ = cameras[before].id;
    }
}

void CamerasPage::export_cameras(Tools& tools, const std::string& path, const std::string& name) {
    // Writes the cameras set aside by open_camera_file, not the current configuration, so the
    // count in the message matches the file.
    if (write_host_text(path, race::export_custom_cameras(export_cameras_))) {
        tools.notice.show("Exported " + camera_count(export_cameras_.size()) + " to " + name,
                          kLongNotice);
    } else {
        tools.notice.show("Could not save " + name, kLongNotice);
    }
}

}  // namespace trov::settings
