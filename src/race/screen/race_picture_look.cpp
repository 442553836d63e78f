// What the replay cameras lay over the race's picture: the shot's grade or the course lens's, the
// lens's depth of field, and the dissolve and trail that blend earlier pictures in.

#include <utility>

#include "race/screen/race_screen.h"
#include "race/screen/replays/picture_look.h"

namespace trov::race_screen {

bool RaceScreen::replay_view() const {
    return mode.replay_playing || mode.watched();
}

void RaceScreen::apply_post_pass(PictureLook& look) const {
    const ReplayLens lens = replay_lens(world.effects.sun.params);
    look.grade = picture_grade(cameras.director.look, lens, replay_view());
}

bool RaceScreen::replay_dof_on() const {
    return race_screen::replay_dof_on(replay_lens(world.effects.sun.params), replay_view(),
                                      view.settings.depth_of_field);
}

void RaceScreen::apply_depth_of_field(PictureLook& look) const {
    look.dof = replay_depth_of_field(replay_lens(world.effects.sun.params), replay_view(),
                                     view.settings.depth_of_field, cameras.camera.focus);
}

void RaceScreen::update_picture_look() {
    PictureLook& look = view.look;
    apply_post_pass(look);
    apply_depth_of_field(look);
    // The renderer keeps the picture on screen now as the one the dissolve leaves.
    look.hold_frame = std::exchange(direction.dissolve.just_started, false);
    look.dissolve_blend = dissolve_weight(direction.dissolve.value);
    const float trail = view.settings.replay_trail ? cameras.director.look.trail_weight() : 0;
    look.trail_blend = blend_weight(trail);
}

}  // namespace trov::race_screen
