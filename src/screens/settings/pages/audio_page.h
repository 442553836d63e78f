#pragma once

#include <string>

#include "menu/flow/menu_sounds.h"
#include "screens/settings/page.h"

namespace trov::race {
class MusicLibrary;
}

namespace trov::settings {

inline constexpr int kAudioTab = 2;

/// The value of the "Songs" row: what the library found in the music folder.
std::string songs_text(const race::MusicLibrary& library, bool folder_chosen, bool access);

/// The Audio tab: the output device, the volumes with a preview of each, the surround cue, what
/// the next race plays, and the player's own music folder.
class AudioPage final : public Page {
public:
    ~AudioPage() override;

    void build(App& app, Tools& tools) override;
    void after_build(App& app, Tools& tools, double dt) override;
    void foreground() override { music_access_denied_ = false; }
    void leave(App& app) override { stop_preview(app); }
    void folder_answer(App& app, Tools& tools, const FolderAnswer& answer) override;

    void build_music(App& app, Tools& tools);
    bool previewing() const { return previewing_; }
    void stop_preview(App& app);

private:
    void build_device(App& app, RowList& rows);
    void build_volumes(App& app, RowList& rows);
    void preview_music(App& app);
    void preview_effects(App& app);

    bool previewing_ = false;
    App* preview_app_ = nullptr;  ///< whose music the preview plays
    menu::flow::MenuSounds menu_sounds_;
    bool sounds_loaded_ = false;
    /// The open output device last seen: 0 not seen yet, -1 none.
    std::int64_t audio_device_ = 0;
    bool music_access_denied_ = false;
};

}  // namespace trov::settings
