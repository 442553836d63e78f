#pragma once

#include "race/camera/photo_camera.h"
#include "race/screen/capture/photo/photo_mode.h"

namespace trov::test {

/// Hands a test photo mode's lens and frame as the player left them in its menu the last time.
struct PhotoStage {
    static void choose(race_screen::PhotoMode& photo, int aperture,
                       race::PhotoOrientation orientation, race::PhotoAspect aspect) {
        photo.aperture_ = aperture;
        photo.orientation_ = orientation;
        photo.aspect_ = aspect;
    }
};

}  // namespace trov::test
