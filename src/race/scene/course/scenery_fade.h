#pragma once

#include <cstdint>
#include <vector>

#include "core/maths/vec.h"

namespace trov::race {

/// Turns the visibility lists that one camera passes through into dissolves, so that scenery does
/// not pop. Draw `full_groups()` as usual, then each level that has groups with its value.
class SceneryFade {
public:
    using Groups = std::vector<std::uint16_t>;

    struct Group {
        float value = 0;
        Groups groups;
    };

    /// Once a frame. `visible` is null for everything, and must live until the next update. After
    /// a camera cut the change is made at once.
    void update(const Groups* visible, Vec3 eye, float dt);
    void reset() { *this = {}; }

    /// Null for every group.
    const Groups* full_groups() const { return all ? nullptr : &full; }

    bool all = true;
    Groups full;
    std::vector<Group> levels;  ///< In sixteenths, from one to fifteen.

private:
    void make_room(std::size_t groups);
    void start_fading_out(const Groups& visible);
    void draw_at_alpha(std::uint16_t group);

    std::vector<float> alpha_;         ///< By group.
    std::vector<std::uint8_t> marks_;  ///< By group; all clear between updates.
    Groups fading_;                    ///< Those on their way out.
    const Groups* previous_ = nullptr;
    Vec3 last_eye_;
};

}  // namespace trov::race
