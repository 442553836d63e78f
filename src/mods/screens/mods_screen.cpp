/*
 * Each update copies the mod list from the Vfs, collects what finished pickers and jobs left
 * behind, and reads the pad last. Pad buttons and pointer targets end in the same handlers, so
 * both share their checks. Work that takes longer than a frame stays in members such as pick_,
 * pending_install_, install_job_, texture_job_ and question_, and a later update picks it up;
 * busy() tells whether a job or dialog is in the way. After a removal or a return to the window,
 * rescan rebuilds the list and keeps the selection on the same mod.
 */
#include "mods/screens/mods_screen.h"

#include <SDL3/SDL.h>

#include <algorithm>

#include "app/app.h"
#include "app/platform/folders.h"
#include "app/ui/input/xr_list.h"
#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "core/text/strings.h"
#include "disc/archive/mod_install.h"
#include "disc/vfs.h"
#include "mods/screens/new_livery_screen.h"

namespace trov {
namespace {

std::string with_version(const std::string& name, const std::string& version) {
    return version.empty() ? name : name + " v" + version;
}

// A box with no width counts as absent, so a button that has not been laid out, still zero, cannot
// be hit.
bool inside(const UiRect& box, float x, float y) {
    return box.w > 0 && box.contains(x, y);
}

// SDL's dialog callback, which may run on another thread. A null list means an error, while a list
// whose first entry is null means the player cancelled; that leaves path and error both empty,
// with only done set.
void on_pick(void* user, const char* const* files, int /*filter*/) {
    const auto* slot = static_cast<std::shared_ptr<ModsScreen::PickSlot>*>(user);
    {
        const std::lock_guard lock((*slot)->mutex);
        if (files) {
            if (files[0]) {
                (*slot)->path = files[0];
            }
        } else {
            (*slot)->error = SDL_GetError();
        }
        (*slot)->done = true;
    }
    // Frees the heap copy of the shared_ptr made in pick. The lock's scope has to end first: if
    // the screen is gone, this is the last owner and the mutex dies with it.
    delete slot;
}

}  // namespace

std::unique_ptr<Screen> make_mods_screen() {
    return std::make_unique<ModsScreen>();
}

ModsScreen::~ModsScreen() = default;

// A leading '!' excludes a disc, so {"!A", "B"} reads "not A, B".
std::string ModsScreen::discs_text(const std::vector<std::string>& discs) {
    std::vector<std::string> texts;
    for (const std::string& disc : discs) {
        texts.push_back(disc.starts_with('!') ? "not " + disc.substr(1) : disc);
    }
    return join(texts, ", ");
}

// The ending is matched in any letter case, and the length test refuses a bare ".zip" with no name
// before it.
bool ModsScreen::takes_dropped_file(const std::string& path) const {
    return path.size() > 4 && to_lower(path.substr(path.size() - 4)) == ".zip";
}

void ModsScreen::update(App& app, double /*dt*/) {
    mods_ = app.vfs ? app.vfs->mods() : std::vector<ModInfo>();
    if (!switches_read_) {
        read_switches(app);
    }
    take_pick();
    // The path is kept while busy() holds and emptied as it is handed over, so one pick starts one
    // installation.
    if (!pending_install_.empty() && !busy()) {
        begin_install(app, std::exchange(pending_install_, {}));
    }
    if (install_job_ && !question_.is_open()) {
        follow_install(app);
    }
    take_texture_job(app);
    take_folder_pick(app);
    // While textures are being saved, Triangle stops the job instead of leaving the page. The job
    // stays in place until it reports done and take_texture_job collects it.
    if (!texture_job_) {
        read_input(app);
    } else if (app.menu_input.was_pressed(PadButton::Triangle)) {
        texture_job_->ask_stop();
    }
}

// Environment switches act once, on the first update, and at most one is served: the archive goes
// before the pack, and the pack before saving textures. The flag is set first, so a switch that
// fails is not tried again every frame.
void ModsScreen::read_switches(App& app) {
    switches_read_ = true;
    const std::string zip = env("TROV_MOD_ZIP").value_or("");
    const std::string pack = env("TROV_PCSX2_PACK").value_or("");
    if (!zip.empty()) {
        begin_install(app, zip);
    } else if (!pack.empty() && app.vfs) {
        register_pack(app, pack);
    } else if (env("TROV_SAVE_TEXTURES").value_or("").starts_with('1') && app.vfs) {
        // Keeps take_texture_job from opening the folder in a file manager when a switch started
        // the job.
        dump_by_switch_ = true;
        start_texture_job(app, dump_dir(app));
    }
}

/// A picked archive waits until no job and no dialog is in its way, like a dropped one.
void ModsScreen::take_pick() {
    if (!pick_) {
        return;
    }
    std::string path;
    std::string error;
    {
        // The answer is copied out under the lock because the callback may still be writing it on
        // another thread. Until done is set, pick_ stays and blocks a second picker.
        const std::lock_guard lock(pick_->mutex);
        if (!pick_->done) {
            return;
        }
        path = pick_->path;
        error = pick_->error;
    }
    pick_.reset();
    if (!error.empty()) {
        status_ = "Could not show the file picker: " + error;
        status_error_ = true;
    } else if (!path.empty()) {
        pending_install_ = path;
    }
}

void ModsScreen::read_input(App& app) {
    const MenuInput& input = app.menu_input;
    // A rescan waits for a running installation to end, but not for an open dialog, so the mod
    // list can change beneath a question.
    if (rescan_pending_ && !install_job_) {
        rescan_pending_ = false;
        rescan(app);
    }
    if (question_.is_open()) {
        question_.update(input);
        return;
    }
    if (install_job_) {
        return;
    }
    const int count = static_cast<int>(mods_.size());
    // The selection stops at both ends: with three mods, a step down from index 2 stays at 2.
    if (const int step = input.vertical(); step != 0 && count > 0) {
        selected_ = std::clamp(selected_ + step, 0, count - 1);
        follow_selection_ = true;
    }
    if (input.was_pressed(PadButton::Cross) && count > 0) {
        toggle(app, selected_);
    }
    if (input.was_pressed(PadButton::Square) && count > 0) {
        ask_remove(app, selected_);
    }
    if (input.was_pressed(PadButton::Start)) {
        pick(app);
    }
    if (input.was_pressed(PadButton::Select)) {
        open_folder(app);
    }
    if (input.was_pressed(PadButton::Circle)) {
        ask_save_textures(app);
    }
    if (input.was_pressed(PadButton::R1)) {
        ask_add_pack(app);
    }
    if (input.was_pressed(PadButton::L1)) {
        app.push(make_new_livery_screen());
    }
    if (input.was_pressed(PadButton::Triangle)) {
        app.pop();
    }
}

// Pointer counterpart of the buttons in read_input. The remove button carries no row, so it acts
// on the selected mod, while a toggle box first selects its own row.
void ModsScreen::act(App& app, Target target) {
    switch (target.kind) {
    case kBack:
        app.pop();
        break;
    case kInstall:
        pick(app);
        break;
    case kOpenFolder:
        open_folder(app);
        break;
    case kSaveTextures:
        ask_save_textures(app);
        break;
    case kPcsx2Pack:
        ask_add_pack(app);
        break;
    case kNewLivery:
        app.push(make_new_livery_screen());
        break;
    case kRemove:
        ask_remove(app, selected_);
        break;
    case kRow:
        selected_ = target.index;
        break;
    case kToggle:
        selected_ = target.index;
        toggle(app, target.index);
        break;
    case kStop:
        if (texture_job_) {
            texture_job_->ask_stop();
        }
        break;
    default:
        break;
    }
}

void ModsScreen::toggle(App& app, int index) {
    if (index < 0 || index >= static_cast<int>(mods_.size())) {
        return;
    }
    const ModInfo& mod = mods_[static_cast<std::size_t>(index)];
    // A mod for other discs is refused with a message, and its setting is left untouched.
    if (!mod.for_this_disc) {
        status_ = mod.name + " is made for other discs (" + discs_text(mod.discs) +
                  "): it stays off on this one.";
        status_error_ = true;
        return;
    }
    app.set_mod_enabled(mod.id, !mod.enabled);
    // Makes the details pane load its car database again, since switching a mod can change the
    // cars.
    details_loaded_ = false;
}

void ModsScreen::ask_remove(App& app, int index) {
    if (index < 0 || index >= static_cast<int>(mods_.size())) {
        return;
    }
    const ModInfo& mod = mods_[static_cast<std::size_t>(index)];
    question_.confirm("Remove " + with_version(mod.name, mod.version) + "?", "Remove",
                      [this, &app, id = mod.id] { remove(app, id); });
    question_.explain({"Its folder mods/" + mod.id + " is deleted, with everything in it."});
}

void ModsScreen::remove(App& app, const std::string& id) {
    std::string name = id;
    for (const ModInfo& mod : mods_) {
        if (mod.id == id) {
            name = mod.name;
        }
    }
    std::string error;
    // A failed deletion returns before the settings are touched, so the mod keeps its switches.
    if (!remove_mod_folder(app.mods_dir(), id, &error)) {
        status_ = "Could not remove " + name + ": " + error;
        status_error_ = true;
        return;
    }
    // Clears the id from "mods" and from each "mods." section, so a mod added later under the same
    // id does not inherit an old setting.
    for (IniDocument::Section& section : app.config.sections) {
        if (section.name == "mods" || section.name.starts_with("mods.")) {
            std::erase_if(section.entries, [&](const auto& entry) { return entry.first == id; });
        }
    }
    app.save_config();
    rescan(app);
    status_ = "Removed " + name + ".";
    status_error_ = false;
}

void ModsScreen::rescan(App& app) {
    const std::size_t at = static_cast<std::size_t>(selected_);
    // The id is noted before the list is replaced, because indexes shift: if a new mod sorts in
    // ahead of the one at index 1, that one moves to 2 and the selection follows. An empty list
    // gives an empty id.
    const std::string id = at < mods_.size() ? mods_[at].id : std::string();
    app.rescan_mods();
    details_loaded_ = false;
    mods_ = app.vfs ? app.vfs->mods() : std::vector<ModInfo>();
    select_id(id);
}

void ModsScreen::select_id(const std::string& id) {
    for (std::size_t i = 0; i < mods_.size(); ++i) {
        if (!id.empty() && mods_[i].id == id) {
            selected_ = static_cast<int>(i);
            follow_selection_ = true;
        }
    }
    // An id that is not found leaves the old index, pulled into range: 4 with three mods left
    // becomes 2. Lists of none or one are handled apart, as an empty one would give std::clamp an
    // upper bound below its lower one.
    selected_ = mods_.size() < 2 ? 0 : std::clamp(selected_, 0, static_cast<int>(mods_.size()) - 1);
}

void ModsScreen::pick(App& app) {
    // pick_ stays set until take_pick has read the answer, so only one picker is open at a time.
    if (pick_ || install_job_ || app.windowless) {
        return;
    }
    pick_ = std::make_shared<PickSlot>();
    // Static because SDL reads the filters until its callback has run, long after this method has
    // returned.
    static const SDL_DialogFileFilter kFilters[] = {{"Mod archives (.zip)", "zip"},
                                                    {"All files", "*"}};
    // The callback owns a share of the slot, so an answer that arrives after the screen has closed
    // still has somewhere to go.
    const std::shared_ptr<PickSlot> slot = pick_;
    const bool native =
        platform::show_document_picker(app.window, kFilters, 2, [slot](const std::string& path) {
            const std::lock_guard lock(slot->mutex);
            slot->path = path;
            slot->done = true;
        });
    if (!native) {
        SDL_ShowOpenFileDialog(on_pick, new std::shared_ptr<PickSlot>(pick_), app.window, kFilters,
                               2, nullptr, false);
    }
}

void ModsScreen::open_folder(App& app) {
    // Creates the folder first, so that there is something to open before any mod has been
    // installed.
    host_make_dir(app.mods_dir());
    if (!platform::open_user_folder(app.mods_dir(), app.data_dir)) {
        status_ = "Could not open " + app.mods_dir();
        status_error_ = true;
    }
}

void ModsScreen::on_event(App& app, const SDL_Event& event) {
    if (event.type == SDL_EVENT_DROP_FILE) {
        const std::string path = event.drop.data ? event.drop.data : "";
        // A file dropped while a job or dialog is in the way is ignored, not queued as a picked
        // one is.
        if (takes_dropped_file(path) && !busy()) {
            begin_install(app, path);
        }
        return;
    }
    // The player may have copied mods in while away, so the folder is read again once read_input
    // gets its turn.
    if (event.type == SDL_EVENT_WINDOW_FOCUS_GAINED ||
        event.type == SDL_EVENT_DID_ENTER_FOREGROUND) {
        rescan_pending_ = true;
    }
    if (event.type == SDL_EVENT_MOUSE_WHEEL) {
        if (!question_.is_open() && !install_job_) {
            scroll_wheel(event);
        }
        return;
    }
    if (question_.is_open()) {
        question_.on_event(event);
        return;
    }
    // Hovering selects a row without setting follow_selection_, as the list should not scroll
    // because the pointer moved.
    if (float x = 0, y = 0; xr_hover(event, x, y)) {
        const Target target = target_at(x, y);
        if (target.kind == kRow || target.kind == kToggle) {
            selected_ = target.index;
        }
    }
    gesture_event(app, event);
}

void ModsScreen::scroll_wheel(const SDL_Event& event) {
    const float y =
        event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
    // One notch moves one row: with rows 30 high, y = 1 lowers scroll_ by 30, towards the top.
    // Dropping follow_selection_ lets the selected row leave the view.
    scroll_ -= y * row_height_;
    follow_selection_ = false;
}

void ModsScreen::gesture_event(App& app, const SDL_Event& event) {
    const Gesture::Result result = gesture_.feed(event);
    switch (result) {
    case Gesture::Result::press:
        pressed_ = target_at(gesture_.x, gesture_.y);
        scroll_at_press_ = scroll_;
        return;
    case Gesture::Result::tap:
        // A tap counts only if it ends on the target it began on, so sliding off a button cancels
        // it.
        if (const Target target = target_at(gesture_.x, gesture_.y);
            target.kind != kNothing && target == pressed_) {
            act(app, target);
        }
        break;
    case Gesture::Result::drag_start:
    case Gesture::Result::drag_move:
        if (!install_job_ && inside(list_box_, gesture_.start_x, gesture_.start_y)) {
            // Measured from the press, not from the last move: scroll 40 at the press and a finger
            // going from 200 to 170 gives 70.
            scroll_ = scroll_at_press_ - (gesture_.y - gesture_.start_y);
            follow_selection_ = false;
        }
        break;
    case Gesture::Result::none:
        return;
    default:
        break;
    }
    // Taps and drags end the press here, so a held button loses its highlight once a drag starts.
    // The press and none cases return earlier to keep it.
    pressed_ = {};
}

// Checked from the top layer down: a dialog takes the pointer for itself, a texture job leaves
// only its stop button, and an installation leaves nothing.
ModsScreen::Target ModsScreen::target_at(float x, float y) const {
    if (question_.is_open()) {
        return {};
    }
    if (texture_job_) {
        return inside(stop_box_, x, y) ? Target{kStop} : Target{};
    }
    if (install_job_) {
        return {};
    }
    const std::pair<const UiRect*, int> buttons[] = {
        {&back_box_, kBack},         {&install_box_, kInstall},
        {&folder_box_, kOpenFolder}, {&textures_box_, kSaveTextures},
        {&livery_box_, kNewLivery},  {&pack_box_, kPcsx2Pack},
    };
    for (const auto& [box, kind] : buttons) {
        if (inside(*box, x, y)) {
            return {kind};
        }
    }
    if (!mods_.empty() && inside(remove_box_, x, y)) {
        return {kRemove};
    }
    // Rows count only inside the list box, so the part of a row scrolled out of view cannot be
    // pressed.
    if (!inside(list_box_, x, y)) {
        return {};
    }
    for (std::size_t i = 0; i < row_boxes_.size(); ++i) {
        // Tested before its row, so that the toggle wins where the two boxes overlap. Both vectors
        // need an entry for each row.
        if (inside(toggle_boxes_[i], x, y)) {
            return {kToggle, static_cast<int>(i)};
        }
        if (inside(row_boxes_[i], x, y)) {
            return {kRow, static_cast<int>(i)};
        }
    }
    return {};
}

bool ModsScreen::held(int kind, int index) const {
    return gesture_.active && pressed_ == Target{kind, index};
}

}  // namespace trov
