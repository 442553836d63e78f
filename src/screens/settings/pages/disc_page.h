#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/platform/recent_discs.h"
#include "game/folders/save_folder.h"
#include "screens/settings/page.h"

namespace trov {
class Disc;
struct DiscInfo;
}  // namespace trov

namespace trov::settings {

/// What the Disc & saves page keeps between builds because it is slow to find out: whether each
/// library disc is still there, what is remembered of it, and the verdict on the disc's physics.
struct DiscView {
    bool stale = true;
    const Disc* disc = nullptr;  ///< the disc it was made for; compared, never used
    std::vector<std::string> discs;
    std::vector<bool> exists;
    std::vector<std::optional<platform::DiscRecord>> records;
    std::string physics;
    std::string physics_help;
};

/// The rows that tell what the open disc is, from its identification.
void disc_identity_rows(RowList& rows, const DiscInfo& info);
/// The message after a save folder change: what was copied in, or why nothing changed.
std::string save_folder_message(const game::SaveFolderCopy& copy, bool to_default);

/// The Disc & saves tab: the open disc and what the program made of it, the disc library, the save
/// folder, and the folders with the saves and the log.
class DiscPage final : public Page {
public:
    void build(App& app, Tools& tools) override;
    void tab_switched() override { disc_view_.stale = true; }
    void foreground() override;
    void folder_answer(App& app, Tools& tools, const FolderAnswer& answer) override;

    void build_saves(App& app, Tools& tools);
    /// Moves the saves to the folder (empty: the game's own) and says how that went.
    static void use_save_folder(App& app, Tools& tools, const std::string& path);
    const DiscView& disc_view() const { return disc_view_; }

private:
    void refresh_view(App& app);
    void refresh_saves_text(const App& app);
    void build_current_disc(App& app, RowList& rows);
    void build_library(App& app, RowList& rows);

    DiscView disc_view_;
    std::string saves_path_;
    bool saves_cached_ = false;
    std::string saves_text_;
    bool saves_reachable_ = true;
};

}  // namespace trov::settings
