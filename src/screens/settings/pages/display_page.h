#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screens/settings/page.h"

namespace trov::settings {

/// The 3D resolution choices: the values written to the configuration and the texts shown.
struct ScaleChoices {
    std::vector<std::string> values;
    std::vector<std::string> texts;
    int index = 0;
};

/// The fixed factors up to the supersampling limit, with "auto" before the first that is not
/// below the automatic factor; `chosen` (nothing for auto) selects the entry.
ScaleChoices scale_choices(float automatic, float top, float limit, std::optional<float> chosen);
/// The entry of an MSAA sample count: the last level not above it.
int msaa_index(const std::vector<int>& levels, int samples);
/// The entry of an anisotropy level among Off, 2x, 4x, 8x and 16x.
int anisotropy_index(int level);

/// The Display tab: the window and picture, frame pacing, 3D quality, replay effects and the
/// choice of the 3D renderer.
class DisplayPage final : public Page {
public:
    void build(App& app, Tools& tools) override;

private:
    void build_window(App& app, RowList& rows);
    void build_pacing(App& app, RowList& rows);
    void build_quality(App& app, RowList& rows);
    void msaa_row(App& app, RowList& rows);
    void anisotropy_row(App& app, RowList& rows);
    void scale_row(App& app, RowList& rows);
    void detail_rows(App& app, RowList& rows);
    void build_replays(App& app, RowList& rows);
    void build_renderer(App& app, RowList& rows);
};

}  // namespace trov::settings
