#pragma once

#include "menu/files/pmb_file.h"

namespace trov::menu::flow {

/// The measures of the music list, taken from the templates that a page keeps for it. Offsets
/// ("dx") run from the row template's left edge, "dy" from a top edge down to an element's top.
struct MusicListLayout {
    float list_height = 0;
    float row_w = 580;
    float row_h = 24;
    float tabs_h = 32;  ///< Also the mode row's height.
    float check_dx = 0;
    float check_dy = 0;
    float check_w = 24;
    float check_h = 24;
    float label_dx = 28;
    float label_dy = 0;
    float label_w = 552;
    float label_h = 24;
    float straight_dx = 169;  ///< From the mode box's left edge.
    float shuffle_dx = 317;
    float button_dy = 4;
    float button_w = 102;
    float button_h = 22;
    float pop_row_dx = -4;
    float pop_row_w = 588;
    float pop_row_h = 32;
    float pop_check_dx = -4;
    float pop_check_w = 32;
    float pop_check_h = 32;
    float pop_label_dx = 32;
    float pop_label_w = 552;
    float pop_label_h = 32;

    /// The defaults stand in for whatever the layer lacks; `templates` may be null.
    static MusicListLayout from(const Layer* templates, float list_height);
};

}  // namespace trov::menu::flow
