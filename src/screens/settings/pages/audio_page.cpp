/*
 * Builds the audio tab's rows afresh from the live engine and configuration, so a row's callback
 * just changes those and saves, and the next build shows the result. Moving a volume slider also
 * plays a sample; a music sample is remembered in previewing_ and preview_app_, so that leaving
 * the tab or destroying the page can stop it. After each build the open device's id is compared
 * with the last one seen, and a change is marked with a menu sound while this tab shows. A folder
 * pick started from a row is answered later through folder_answer, which sets a flag that the next
 * build reads.
 */
#include "screens/settings/pages/audio_page.h"

#include <SDL3/SDL_audio.h>

#include <algorithm>

#include "app/app.h"
#include "app/platform/native.h"
#include "audio/audio_engine.h"
#include "audio/library/music_library.h"
#include "audio/library/music_settings.h"
#include "core/config/audio_keys.h"
#include "core/process/host.h"
#include "disc/vfs.h"
#include "input/input_manager.h"

namespace trov::settings {
namespace {

constexpr float kPreviewLevel = 0.8f;

constexpr const char* kFolderHelp =
    "{Cross}: choose another folder; its songs play where they are. MP3, FLAC, WAV and Ogg files "
    "in it (and its folders) play as race songs in place of the game's. Change that on the Options "
    "page's Favorite Music List: Original, Custom or Both.";
constexpr const char* kNextRaceHelp =
    "The next song: a new song from the list every time, as ZV3 does. The same song: a race, a "
    "restart or a replay starts with the song the last one ended on, from its start.";

std::string default_device_text() {
    const char* name = SDL_GetAudioDeviceName(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK);
    // SDL returns null when it has no name to give, so null and empty both fall back to the plain
    // text.
    return name && *name ? std::string("System default: ") + name : "System default";
}

std::string folder_text(const App& app) {
    if (!app.folders.music_folder_chosen()) {
        return platform::is_mobile() ? "Trovale > music" : "Game's music folder";
    }
    std::string folder = app.folders.music_folder();
    // Trailing separators go first, because the mobile branch keeps what follows the last one:
    // "/a/music/" becomes "/a/music" and then "music". Left in place, the final slash would give
    // an empty text.
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    if (platform::is_mobile()) {
        const std::size_t slash = folder.find_last_of("/\\");
        return slash == std::string::npos ? folder : folder.substr(slash + 1);
    }
    return folder;
}

std::string count_text(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
}

}  // namespace

std::string songs_text(const race::MusicLibrary& library, bool folder_chosen, bool access) {
    // While a scan runs, the counts below are not shown at all.
    if (library.scanning()) {
        return "Looking for songs...";
    }
    const std::size_t songs = library.songs.size();
    std::string text = songs == 0 ? "None yet" : count_text(songs, " song", " songs");
    // At most one of these branches applies. Missing access or a missing folder replaces the
    // count, while a library cut to its first songs keeps the count and adds a note.
    if (folder_chosen && !access) {
        text = "Music access is off";
    } else if (!library.info.found && !library.folder.empty()) {
        text = "Folder not found";
    } else if (library.info.most_kept) {
        text += " (the first ones kept)";
    }
    // Added to whichever text was chosen above. With 12 songs, 2 unplayable files and 1 broken one
    // the row reads "12 songs (3 files skipped: damaged, or not MP3, FLAC, WAV or Ogg)".
    const std::size_t skipped = library.info.unplayable + library.info.broken;
    if (skipped > 0) {
        text += " (" + count_text(skipped, " file", " files") + " skipped: ";
        text += library.info.broken > 0 ? "damaged, or not MP3, FLAC, WAV or Ogg)"
                                        : "not MP3, FLAC, WAV or Ogg)";
    }
    return text;
}

AudioPage::~AudioPage() {
    // The pointer is set only while a preview of this page counts as running, and stop_preview
    // clears it, so after leave() there is nothing to do here. While it is set, the app must
    // outlive the page.
    if (preview_app_) {
        stop_preview(*preview_app_);
    }
}

void AudioPage::stop_preview(App& app) {
    // Music is stopped only if this page started a preview, so leaving the tab doesn't silence
    // music that was already playing.
    if (previewing_ && app.audio) {
        app.audio->stop_music();
    }
    previewing_ = false;
    preview_app_ = nullptr;
}

void AudioPage::build(App& app, Tools& tools) {
    RowList& rows = tools.rows;
    build_device(app, rows);
    build_volumes(app, rows);
    build_music(app, tools);
}

void AudioPage::build_device(App& app, RowList& rows) {
    if (platform::is_mobile()) {
        rows.info("Output device", "Chosen by the system");
        return;
    }
    // With no open device there is no list to choose from; build_volumes adds a "Not available"
    // row under the same condition.
    if (!app.audio || app.audio->device() == 0) {
        return;
    }
    // Entry 0 stands for the system default. `names` holds what the engine is given and `texts`
    // what the player reads; both must keep the same order, as one index serves both.
    std::vector<std::string> names{""};
    for (std::string& name : AudioEngine::playback_devices()) {
        // The choice is made by name, so devices that share a name get a single entry. The search
        // skips entry 0, which is no device's name.
        if (std::find(names.begin() + 1, names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    const std::string& wanted = app.audio->device_name();
    std::vector<std::string> texts = names;
    texts[0] = default_device_text();
    const auto found = std::find(names.begin(), names.end(), wanted);
    const bool missing = found == names.end();
    // A chosen device that is unplugged is added at the end, so the row can still show the choice.
    // With the default and two devices listed, it becomes index 3.
    if (missing) {
        names.push_back(wanted);
        texts.push_back(wanted + " (not connected)");
    }
    const int index =
        missing ? static_cast<int>(names.size()) - 1 : static_cast<int>(found - names.begin());
    rows.choice("Output device",
                missing ? "Not connected: playing on the system default until it is."
                        : "Speakers or headphones for all sound. System default follows the "
                          "system's choice.",
                std::move(texts), index, [&app, names](int chosen) {
                    // `names` is captured by copy, since the local vector is gone by the time the
                    // player picks. The index therefore refers to the list as it was shown.
                    app.audio->set_output_device(names[static_cast<std::size_t>(chosen)]);
                    app.save_config();
                });
}

void AudioPage::build_volumes(App& app, RowList& rows) {
    const float music = app.audio ? app.audio->music_volume() : AudioEngine::kDefaultVolume;
    const float effects = app.audio ? app.audio->sfx_volume() : AudioEngine::kDefaultVolume;
    rows.slider("Music volume",
                app.vfs ? "Soundtrack and menu music. Changing it plays a preview track."
                        : "Soundtrack and menu music.",
                music, 0, 1, 0.05f, percent(music), [this, &app](float value) {
                    if (app.audio) {
                        app.audio->set_music_volume(value);
                        // Must stay inside the engine check: preview_music uses app.audio without
                        // testing it.
                        preview_music(app);
                    }
                    app.save_config();
                });
    rows.slider("Sound effects", "Engines, tyres, crashes and menu sounds.", effects, 0, 1, 0.05f,
                percent(effects), [this, &app](float value) {
                    if (app.audio) {
                        app.audio->set_sfx_volume(value);
                        preview_effects(app);
                    }
                    app.save_config();
                });
    // The flag is an atomic in the mixer; this acquire load pairs with the release store in the
    // toggle below.
    const bool cue = app.audio && app.audio->mixer.surround_cue.load(std::memory_order_acquire);
    rows.toggle("Surround cue",
                "ZV3's rear-speaker phase trick for Pro Logic decoders. Off for stereo.", cue,
                [&app](bool on) {
                    if (app.audio) {
                        app.audio->mixer.surround_cue.store(on, std::memory_order_release);
                    }
                    // Written whether or not there is an engine, so the choice is kept without
                    // sound too.
                    app.config.set_on(config::audio::surround_cue, on);
                    app.save_config();
                });
    if (!app.audio || app.audio->device() == 0) {
        rows.info("Audio device", "Not available", "No audio output device was found.");
    }
    rows.choice("Next race starts with", kNextRaceHelp, {"The next song", "The same song"},
                race::next_race_same_song(app.config) ? 1 : 0, [&app](int index) {
                    app.config.set(config::music::next_race, index == 1 ? "same" : "next");
                    app.save_config();
                });
}

void AudioPage::preview_music(App& app) {
    // Music that already plays serves as the preview, so dragging the slider through many values
    // doesn't restart the track. The caller must have checked app.audio.
    if (!app.vfs || app.audio->music_playing()) {
        return;
    }
    // Sequence 0 is tried only when the named one doesn't start. If neither does, previewing_
    // stays false and there is nothing to stop later.
    if (app.audio->play_sequence(*app.vfs, std::string("zvmenu01"), kPreviewLevel) ||
        app.audio->play_sequence(*app.vfs, 0, kPreviewLevel)) {
        previewing_ = true;
        preview_app_ = &app;
    }
}

void AudioPage::preview_effects(App& app) {
    if (!app.vfs) {
        return;
    }
    // The sounds are loaded at the first preview and kept for the page's life, so later slider
    // steps only play them.
    if (!sounds_loaded_) {
        menu_sounds_.load(*app.vfs);
        sounds_loaded_ = true;
    }
    menu_sounds_.play(app.audio->mixer, "cursor");
}

void AudioPage::build_music(App& app, Tools& tools) {
    RowList& rows = tools.rows;
    const bool phone = platform::is_mobile();
    const bool chosen = app.folders.music_folder_chosen();
    rows.heading("Your music");
    rows.action("Music folder", kFolderHelp, folder_text(app), [&app, &tools] {
        // A second press while a pick is under way does nothing.
        if (tools.folders.folder_pick) {
            return;
        }
        const std::string start =
            app.folders.music_folder_chosen() ? app.folders.music_folder() : "";
        tools.folders.start(app, false, start, tools.notice);
    });
    if (chosen) {
        rows.action("Use the game's music folder",
                    "Back to the music folder in the game's user data folder.", "",
                    [&app] { app.folders.set_music_folder(""); });
    }
    // Left out only on a phone with a chosen folder, because the phone text describes the app's
    // own folder. On a desktop it shows either way.
    if (!(phone && chosen)) {
        rows.action("Open music folder",
                    phone ? "Opens it in the Files app (Trovale > music), to copy songs in."
                          : "Shows it in the file manager, to copy songs in.",
                    "", [&app, &tools] {
                        const std::string folder = app.folders.music_folder();
                        if (!platform::open_user_folder(folder, app.data_dir)) {
                            tools.notice.show("Could not open " + folder, kShortNotice);
                        }
                    });
    }
    // Access can be refused during a pick, before any folder is chosen, or be missing for a folder
    // already chosen. Coming back to the foreground clears the first case, so the row then stays
    // only if the second holds.
    if (music_access_denied_ || (chosen && !app.folders.music_access())) {
        rows.action("Allow music access",
                    "Opens Android's settings for the game: Permissions > Music and audio > Allow.",
                    "", [&tools] {
                        if (!platform::open_app_settings()) {
                            tools.notice.show("Could not open Android's settings", kShortNotice);
                        }
                    });
    }
    rows.info("Songs", songs_text(*app.music_library, chosen, app.folders.music_access()));
    rows.action("Look for new songs", "Reads the music folder again.", "",
                [&app] { app.music_library->rescan(); });
    rows.toggle("Song on the pause screen",
                "The race song's title and artist on the pause screen, with {L1}/{R1} to skip, and "
                "for a moment after a skip while driving.",
                app.folders.show_song(), [&app](bool on) {
                    app.config.set_on(config::music::show_song, on);
                    app.save_config();
                });
}

void AudioPage::after_build(App& app, Tools& tools, double) {
    const std::uint32_t open = app.audio ? app.audio->device() : 0;
    // The wider signed type holds any 32-bit device id as well as -1 for none, leaving 0 to mean
    // not seen yet.
    const std::int64_t id = open == 0 ? -1 : static_cast<std::int64_t>(open);
    if (id == audio_device_) {
        return;
    }
    // The first device seen is recorded silently: going from 0 to 5 plays nothing, while 5 to 7
    // plays the cursor sound if this tab shows.
    if (audio_device_ != 0 && tools.tab == kAudioTab && app.vfs && app.audio) {
        preview_effects(app);
    }
    // Recorded on other tabs too, so a change made there doesn't sound late when this tab opens.
    audio_device_ = id;
}

void AudioPage::folder_answer(App&, Tools&, const FolderAnswer& answer) {
    // Answers about the saves folder are not for this page. For a music folder, any status other
    // than a refusal clears the flag, so a later successful pick removes the earlier refusal.
    if (!answer.for_saves) {
        music_access_denied_ =
            answer.pick.status == platform::FolderPick::Status::music_access_refused;
    }
}

}  // namespace trov::settings
