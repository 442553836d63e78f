#pragma once

#include <functional>

#include "app/ui/input/pointer_input.h"

namespace trov {

struct HitList;

/// What a pointer action on a side page asks for.
struct SideAct {
    enum class Kind { row, close, copy_code };
    Kind kind = Kind::row;
    int row = 0;
    int dx = 0;
    bool cross = false;
};

/// The pointer actions of a side page's frame, in order: a right click or a footer button closes
/// it, moves select rows, taps act as on the lobby page. `scroll` takes the drags and the wheel
/// (it may ignore them); `act` carries out one request and answers whether the page is still
/// shown, so that the rest are dropped when it is not. Answers whether the page is to close
/// after the list. `disarmed` is set when the selection moved.
bool read_side_pointer(PointerInput& pointer, const HitList& hits, int rows, int& cursor,
                       bool& disarmed,
                       const std::function<void(const PointerInput::Action&)>& scroll,
                       const std::function<bool(const SideAct&)>& act);

}  // namespace trov
