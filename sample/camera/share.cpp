/*
 * Registers two camera scripts, both turned into bytes by write_zvrc: one follows a course draft's
 * layout and goes into that draft's slot, the other is a single start file on the disc.
 */
#include "course/course_file.h"
#include "sample/camera/camera_writers.h"
#include "sample/camera/replay_cameras.h"
#include "sample/course/course_draft.h"
#include "sample/disc/content.h"

namespace trov::sample {
namespace {

const CoursePart kReplayCameras("replay_cameras", [](CourseDraft& draft) {
    draft.slots[course::slot::replay_cameras] = write_zvrc(course_replay_cameras(draft.layout));
});

const Registration kStartCamera("start camera", [](DiscContent& disc) {
    disc.add_file("cameras/start.cam", write_zvrc(start_camera()));
});

}  // namespace
}  // namespace trov::sample
