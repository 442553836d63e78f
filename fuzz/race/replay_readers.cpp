/*
 * Runs arbitrary bytes through the readers for replay camera scripts, replays and custom camera
 * lists. What parses is then searched, written out again or merged, to reach the code behind the
 * parser as well. The seeds come from the sample course, or from values filled in here and passed
 * through the game's own writers.
 */
#include "core/documents/ini.h"
#include "fuzz/reader.h"
#include "race/camera/custom_camera.h"
#include "race/camera/direction/zvrc_script.h"
#include "race/replay/replay.h"
#include "sample/camera/camera_writers.h"
#include "sample/camera/replay_cameras.h"
#include "sample/course/course_layout.h"
#include "sample/course/courses.h"
#include "sim/record/race_record.h"

namespace trov::fuzz {
namespace {

/// The searches the replay direction makes, at distances inside, around and far beyond the shots.
void read_zvrc(ByteSpan bytes) {
    const race::ZvrcScript script = race::ZvrcScript::parse(bytes);
    const int variants = script.variants();
    // Scaled by the lap length in the file, so the distances fit the script: a length of 400 gives
    // -400, 0, 200, 500, 1,200 and 400,000. A length of 0 puts all of them at 0.
    for (const float laps : {-1.0f, 0.0f, 0.5f, 1.25f, 3.0f, 1e3f}) {
        const float d = laps * script.lap_length;
        for (const int shot : script.records_at(d)) {
            // The numbers `records_at` returns are indices into `shots`.
            script.shots[shot].position(0.5f);
        }
        script.record_at(d, 1);
        script.other_variant(variants, d);
    }
}

std::vector<Bytes> zvrc_seeds(const Disc&) {
    const sample::CourseLayout layout(sample::sample_courses().front());
    return {sample::write_zvrc(sample::course_replay_cameras(layout)),
            sample::write_zvrc(sample::start_camera())};
}

void read_replay(ByteSpan bytes) {
    const race::Replay replay = race::Replay::parse(bytes);
    replay.serialize();
}

/// A two-player replay with every optional part, so that changes reach each of them.
std::vector<Bytes> replay_seeds(const Disc&) {
    auto record = std::make_shared<sim::exact::RaceRecord>();
    record->course_name = "fuzz";
    record->entries.resize(1);
    race::Replay replay{.course = "fuzz",
                        .car = "zv_a",
                        .opponents = {"a", "b"},
                        .opponent_paints = {1, 2},
                        .colors = {{.slot = 1, .car = "zv_b", .rgb = 0x3366cc}},
                        .second_car = "zv_b",
                        .setup_flag = true,
                        .battle = race::ReplayBattle{.laps = 2, .boost = 1},
                        .record = record};
    // The two players get input lists of different lengths, 6 and 4, so the seed does not rest on
    // their being equal.
    replay.inputs.resize(6);
    replay.second_inputs.resize(4);
    return {replay.serialize()};
}

void read_cameras(ByteSpan bytes) {
    // A view over the input with its length given, since the bytes need not end in a zero.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<race::CustomCamera> list = race::import_custom_cameras(text);
    // Imports the same text a second time, so the merge meets a list that already holds those very
    // cameras.
    race::add_custom_cameras(list, race::import_custom_cameras(text));
    race::export_custom_cameras(list);
    for (const race::CustomCamera& camera : list) {
        race::camera_file_name(camera.name);
    }
}

std::vector<Bytes> camera_seeds(const Disc&) {
    // The two cameras differ in mount, and each sets a field the other leaves at its default.
    const std::vector<race::CustomCamera> cameras = {
        {.id = 1, .name = "Wing", .mount = race::CustomCamera::Mount::body, .x = 1.2f},
        {.id = 2, .name = "Hood", .mount = race::CustomCamera::Mount::hood, .mirror = true}};
    return {to_bytes(race::export_custom_cameras(cameras))};
}

const Registration kReaders({
    {"zvrc", read_zvrc, zvrc_seeds},
    {"replay", read_replay, replay_seeds},
    {"custom-cameras", read_cameras, camera_seeds},
});

}  // namespace
}  // namespace trov::fuzz
