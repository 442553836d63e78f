#pragma once

#include <map>
#include <memory>

#include "audio/files/banks/inst_bank.h"
#include "audio/files/se_index.h"

namespace trov {
class Vfs;
class VoiceMixer;
}  // namespace trov

namespace trov::menu::flow {

/// Plays the disc's menu sounds by name: "cursor", "ok", "cancel" and so on. Main thread only.
class MenuSounds {
public:
    /// Starts afresh, and returns whether any effect can be played.
    bool load(const Vfs& vfs);

    /// An unknown name plays nothing.
    void play(VoiceMixer& mixer, std::string_view name) const;

    /// The player's switch for the menu sounds; while off, nothing plays.
    void set_enabled(bool on) { enabled_ = on; }

private:
    /// Reads each bank only once; null when the disc lacks it.
    const sound::InstBank* bank(const Vfs& vfs, std::uint8_t number);

    std::map<std::string, sound::SoundEffect, std::less<>> effects_;
    std::map<int, std::shared_ptr<const sound::InstBank>> banks_;
    bool enabled_ = true;
};

}  // namespace trov::menu::flow
