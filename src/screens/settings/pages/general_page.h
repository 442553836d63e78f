#pragma once

#include "screens/settings/page.h"

namespace trov {
class Updates;
}

namespace trov::settings {

/// The "Opponents" choice's entry for a field size: "Default" for 0, "6" for any size up to 6.
int opponents_index(int opponents);
/// The field size an entry stores: 0 for "Default", else the number it shows.
int opponents_of(int index);

/// The General tab: the disc's language and speed units, expert mode and its rules for the running
/// career, new cars' aids, the split screen, the version, online liveries and the start screen.
class GeneralPage final : public Page {
public:
    void build(App& app, Tools& tools) override;
    int focus_row() const override { return focus_row_; }

    void build_expert(App& app, RowList& rows);

private:
    void build_language(App& app, RowList& rows);
    void build_units(App& app, RowList& rows);
    void build_new_cars(App& app, RowList& rows);
    void build_two_players(App& app, RowList& rows);
    void build_updates(App& app, RowList& rows);
    static void download_rows(RowList& rows, Updates& check);
    void build_discord(App& app, RowList& rows);
    void build_online(App& app, RowList& rows);
    void build_startup(App& app, RowList& rows);

    /// The expert mode toggle's row, which an opening focus request lands on.
    int focus_row_ = -1;
};

}  // namespace trov::settings
