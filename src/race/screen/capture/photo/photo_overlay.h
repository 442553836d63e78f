#pragma once

#include <string>
#include <vector>

#include "core/maths/ui_rect.h"

namespace trov {
class Ui;
}

namespace trov::race_screen {

class PhotoMode;

/// How the overlay is laid out this frame.
struct PhotoOverlayFacts {
    float width = 640;  ///< The UI canvas.
    float height = 360;
    UiRect frame;               ///< The race view; empty for the whole canvas.
    bool touch_legend = false;  ///< The touch controls are up and touch is the active input.
    float touch_fade = 1;
    int samples = 0;  ///< Accumulated in the 3D view.
};

/// Photo mode's overlay: the composition grid, the frame brackets and the crosshair, the camera
/// menu, the progress of the samples and the legend, drawn from what photo mode shows. None of it
/// goes into the saved picture. It keeps room for the texts it builds from frame to frame. Main
/// thread only.
class PhotoOverlay {
public:
    /// Draws over the race view while photo mode is open; nothing when it is not.
    void draw(Ui& ui, const PhotoOverlayFacts& facts, const PhotoMode& photo);

private:
    void draw_guides(Ui& ui, const PhotoOverlayFacts& facts, const PhotoMode& photo,
                     const UiRect& frame) const;
    void draw_menu(Ui& ui, const PhotoOverlayFacts& facts, const PhotoMode& photo);
    void draw_legend(Ui& ui, const PhotoOverlayFacts& facts, const PhotoMode& photo,
                     bool accumulating);

    std::string text_;
    std::vector<std::string> values_;
};

}  // namespace trov::race_screen
