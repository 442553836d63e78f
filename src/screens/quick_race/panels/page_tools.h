#pragma once

namespace trov {

class CarTurntable;
class PickerArt;
struct HitList;
struct PointerInput;

/// What the quick race pages draw with, owned by the screen and shared by its pages: the picture
/// caches, the 3D car, the hits that the next frame's pointer resolves, and the pointer itself.
struct PageTools {
    PickerArt& art;
    CarTurntable& turntable;
    HitList& hits;
    const PointerInput& pointer;
};

}  // namespace trov
