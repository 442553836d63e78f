/*
 * Plays menu sounds from one cache shared by the pickers. Each call first compares the cache with
 * the open disc, reloads it if they differ, and only then looks at the audio engine and the
 * player's option.
 */
#include "screens/pickers/picker_sound.h"

#include <memory>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/log/log.h"
#include "disc/vfs.h"
#include "menu/flow/game_options.h"
#include "menu/flow/menu_sounds.h"
#include "screens/pickers/same_disc.h"

namespace trov {
namespace {

/// The menu sounds of the disc they were read from.
struct PickerSounds {
    // Weak, so the cache does not keep a closed disc alive.
    std::weak_ptr<const Vfs> source;
    std::unique_ptr<menu::flow::MenuSounds> sounds;
    bool usable = false;

    bool read_from(const std::shared_ptr<Vfs>& vfs) const {
        return sounds && same_disc(source, vfs);
    }
};

PickerSounds& picker_sounds() {
    static PickerSounds shared;
    return shared;
}

void load_sounds(PickerSounds& shared, const std::shared_ptr<Vfs>& vfs) {
    shared.source = vfs;
    shared.sounds = std::make_unique<menu::flow::MenuSounds>();
    // A failed load still leaves the object and its source set, so read_from stays true and
    // neither the load nor the warning repeats for this disc.
    shared.usable = shared.sounds->load(*vfs);
    if (!shared.usable) {
        log_message(LogLevel::warning, "online pickers: no menu sound effects");
    }
}

}  // namespace

void picker_sound(App& app, const char* name) {
    if (!app.vfs) {
        return;
    }
    PickerSounds& shared = picker_sounds();
    if (!shared.read_from(app.vfs)) {
        load_sounds(shared, app.vfs);
    }
    if (!shared.usable || !app.audio) {
        return;
    }
    shared.sounds->set_enabled(menu::flow::option_value(&app.config, "menu_se") != "off");
    shared.sounds->play(app.audio->mixer, name);
}

}  // namespace trov
