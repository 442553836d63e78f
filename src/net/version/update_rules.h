#pragma once

#include <string>
#include <string_view>

#include "net/wire/game_version.h"

// What the update dialog decides from the versions the relay server announces, and where its two
// buttons lead.

namespace trov::net {

enum class UpdatePrompt { none = 0, offered = 1, required = 2 };

struct UpdateLinks {
    std::string download;  ///< this build's release archive
    std::string notes;     ///< the release page
};

/// The release archive of a platform, processor and edition; empty when there is none.
std::string release_asset(RvPlatform platform, CpuArch cpu, bool vr);
std::string this_release_asset();

/// A link's "{asset}" becomes the archive; the notes page is what comes before its "/download/".
UpdateLinks update_links(std::string_view link, std::string_view asset);

/// `launcher`: an outside launcher updates the program, so only a required update is raised.
UpdatePrompt update_prompt(const GameVersion& current, const GameVersion& latest,
                           const GameVersion& minimum, bool launcher);
/// The version the dialog names: the latest, else the minimum, without a suffix.
GameVersion prompt_version(const GameVersion& latest, const GameVersion& minimum);
/// Whether the start screen shows the dialog, given the version the player last dismissed.
bool show_startup_prompt(const GameVersion& current, const GameVersion& latest,
                         const GameVersion& minimum, const GameVersion& dismissed, bool launcher);

}  // namespace trov::net
