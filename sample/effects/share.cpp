#include "course/course_file.h"
#include "sample/course/course_draft.h"
#include "sample/disc/content.h"
#include "sample/effects/effects.h"

namespace trov::sample {
namespace {

const CoursePart kEnvironment("environment", [](CourseDraft& draft) {
    draft.slots[course::slot::environment] = environment_block(draft.layout.spec());
    draft.slots[course::slot::smoke_textures] = smoke_pictures();
    if (draft.layout.spec().wet_night) {
        draft.slots[course::slot::lamp_glows] = course_lamps(draft.layout);
        draft.lamps = point_lamps(draft.layout);
        light_road_by_lamps(draft.road, draft.layout);
    } else if (draft.layout.spec().name == "crestpark") {
        draft.slots[course::slot::billboards] = course_billboards(draft.layout);
        draft.slots[course::slot::pylons] = pylon_kinds();
        draft.slots[course::slot::visibility_view0] = scenery_visibility(draft.layout);
        draft.pylons = pylon_places(draft.layout);
    }
});

void add_effect_pictures(DiscContent& disc) {
    disc.add_file("race/particle.img", particle_pictures());
    disc.add_file("race/glare.img", glare_picture());
    disc.add_file("race/reflection.img", reflection_picture());
    disc.add_file("race/flare.bin", flare_file());
    disc.add_file("race/gold.prm", gold_prize());
    disc.add_file("race/silver.prm", silver_prize());
    disc.add_file("race/bronze.prm", bronze_prize());
    // The arcade's car page: the car stands far enough off that its ratings, its colours and its
    // name fit around it and its reflection in the floor as it turns. The eye stands a little
    // above the floor, below the cars' roofs, so that the reflection stays above their names.
    disc.add_file("menu/showroom_single.fbi", showroom_camera({.pitch = -1, .distance = 10.5f}));
    // Two cars side by side, each seen from far enough off to fit the middle of its half of the
    // page, turned to show its front and moved out to the half: the camera looks straight along
    // the car's length before the turn and stays, so the move is sideways in the picture. The
    // second player's camera is this one mirrored. The set car of a time trial is seen from
    // lower down its flank.
    disc.add_file("menu/showroom_split.fbi", showroom_camera({.yaw_start = 0,
                                                              .pitch = -10,
                                                              .distance = 16.0f,
                                                              .offset_x = -3.1f,
                                                              .offset_y = 1.0f,
                                                              .turn = 145,
                                                              .orbit = 0}));
    disc.add_file("menu/showroom_compulsory.fbi",
                  showroom_camera({.yaw_start = 70, .pitch = -2, .distance = 9.5f}));
}

const Registration kRegistration("race effects", add_effect_pictures);

}  // namespace
}  // namespace trov::sample
