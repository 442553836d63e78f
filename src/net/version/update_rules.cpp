/*
 * Turns the announced versions and link into the dialog's choices, with functions that keep no
 * state. A link is cut at its placeholder, once for the download and once for the notes page, and
 * the archive name that fills it depends on platform, processor and edition. `update_prompt` and
 * `show_startup_prompt` test the same two conditions, the minimum and a newer release, so a change
 * to one has to be matched in the other.
 */
#include "net/version/update_rules.h"

namespace trov::net {
namespace {

constexpr std::string_view kPlaceholder = "{asset}";
constexpr std::string_view kDownloadPath = "/download/";

// For "r/download/v2/{asset}" the result is "r". Without a download part the cut is at the last
// slash before the placeholder, and without a slash everything before the placeholder is kept.
std::string notes_link(std::string_view link, std::size_t placeholder) {
    // The last "/download/" that starts at or before the placeholder.
    const std::size_t download = link.rfind(kDownloadPath, placeholder);
    if (download != std::string_view::npos) {
        return std::string(link.substr(0, download));
    }
    const std::size_t slash = link.rfind('/', placeholder);
    if (slash != std::string_view::npos) {
        return std::string(link.substr(0, slash));
    }
    return std::string(link.substr(0, placeholder));
}

}  // namespace

std::string release_asset(RvPlatform platform, CpuArch cpu, bool vr) {
    switch (platform) {
    case RvPlatform::windows:
        if (cpu == CpuArch::x86_64) {
            return vr ? "trov-windows-x64-vr.zip" : "trov-windows-x64.zip";
        }
        return {};
    case RvPlatform::macos:
        return cpu == CpuArch::arm64 ? "trov-macos-arm64.zip" : "";
    case RvPlatform::linux:
        return cpu == CpuArch::x86_64 ? "trov-linux-x86_64.tar.gz" : "";
    case RvPlatform::android:
        if (vr) {
            return cpu == CpuArch::arm64 ? "trov-quest.apk" : "";
        }
        return cpu == CpuArch::other ? "" : "trov-android.apk";
    default:
        return {};
    }
}

std::string this_release_asset() {
    return release_asset(this_platform(), this_cpu(), false);
}

UpdateLinks update_links(std::string_view link, std::string_view asset) {
    const std::size_t placeholder = link.find(kPlaceholder);
    if (placeholder == std::string_view::npos) {
        return {std::string(link), std::string(link)};
    }
    UpdateLinks links;
    links.notes = notes_link(link, placeholder);
    // A build without an archive still gets a working button: it leads to the notes page, not to a
    // link with a gap where the name belongs.
    if (asset.empty()) {
        links.download = links.notes;
    } else {
        links.download = std::string(link.substr(0, placeholder)) + std::string(asset) +
                         std::string(link.substr(placeholder + kPlaceholder.size()));
    }
    return links;
}

UpdatePrompt update_prompt(const GameVersion& current, const GameVersion& latest,
                           const GameVersion& minimum, bool launcher) {
    // Tested before `launcher`, so a required update is raised even where a launcher does the
    // updating.
    if (!meets_minimum(current, minimum)) {
        return UpdatePrompt::required;
    }
    if (launcher || !update_available(current, latest)) {
        return UpdatePrompt::none;
    }
    return UpdatePrompt::offered;
}

GameVersion prompt_version(const GameVersion& latest, const GameVersion& minimum) {
    GameVersion named = latest.is_zero() ? minimum : latest;
    named.suffix.clear();
    return named;
}

bool show_startup_prompt(const GameVersion& current, const GameVersion& latest,
                         const GameVersion& minimum, const GameVersion& dismissed, bool launcher) {
    if (meets_minimum(current, minimum) && (launcher || !update_available(current, latest))) {
        return false;
    }
    if (dismissed.is_zero()) {
        return true;
    }
    // Asks again only for a higher version: once 1.2.0 is dismissed, 1.2.0 stays quiet and 1.3.0
    // shows the dialog.
    return compare_core(prompt_version(latest, minimum), dismissed) > 0;
}

}  // namespace trov::net
