#pragma once

#include <array>
#include <string_view>

#include "core/maths/ui_rect.h"
#include "screens/settings/row.h"

namespace trov {
class Ui;
}

namespace trov::settings {

inline constexpr int kTabCount = 8;

/// The tab labels in page order; `short_tabs` shortens the sixth.
std::string_view tab_label(int tab, bool short_tabs);

/// Where the settings screen draws its parts, worked out at every drawing and read by the hit
/// tests between drawings. A plain value.
struct Layout {
    bool touch = false;  ///< the touch-sized numbers
    float header_bottom = 20;
    float separator = 40;
    float footer_top = 318;
    float row_height = 18;
    float heading_height = 18;
    float preview_height = 110;
    float label_x = 24;
    float value_x = 330;
    float value_width = 288;
    float slider_width = 200;
    float right = 632;  ///< the right edge of the rows
    UiRect back{};
    UiRect list{0, 43, 640, 274};
    std::array<UiRect, kTabCount> tabs{};
    bool short_tabs = false;

    /// The numbers for this canvas, with the back button reading `back_label`.
    static Layout compute(const Ui& ui, std::string_view back_label);

    float height_of(Row::Kind kind) const;
    /// The tab under the point, whose hit area reaches 2 units above and below it; -1 for none.
    int tab_at(float x, float y) const;
    /// Where the divider between a binding row's two columns lies.
    float divider_x() const;
};

}  // namespace trov::settings
