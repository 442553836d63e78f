#pragma once

namespace trov::race {

/// Where the split-screen HUD puts its elements in one half, in layout units.
struct SplitLayout {
    float frame_w, frame_h;  ///< One half's layout frame.
    float ref_w, ref_h;      ///< Caps the horizontal unit.
    float rank_x, rank_y;
    float lap_x, lap_y;  ///< The lap counter's right edge.
    float times_x;       ///< The time lines' right edge.
    float fastest_y, last_y, lap_time_y;
    float map_x, map_y;  ///< The course map's top left.
    float speed_x, speed_y;
    float meter_x, meter_y, meter_w, meter_h;  ///< The mini meter's bottom right and size.
    float gear_x, gear_y;
    float title_x, title_y;  ///< The countdown's centre; the prompt takes its x.
    float prompt_y;
};

/// The base positions of halves one above the other (`horizontal`) or side by side, each moved as
/// far as the disc's rows move the built-in battle rows. `message_width` gets the width that event
/// messages are squeezed to.
SplitLayout split_layout(bool horizontal, float& message_width);

}  // namespace trov::race
