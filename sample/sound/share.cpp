/*
 * Gathers the sound files and registers them for the disc, along with the part that writes a
 * course's ambience.
 */
#include <future>

#include "sample/course/course_draft.h"
#include "sample/disc/content.h"
#include "sample/sound/sounds.h"
#include "sample/sound/writers.h"

namespace trov::sample {
namespace {

SoundFiles all_sound_files() {
    // The music is made on a second thread while this one makes the rest, so the two must not
    // share state that changes.
    std::future<SoundFiles> music = std::async(std::launch::async, music_files);
    SoundFiles files = engine_sound_files();
    files.merge(effect_files());
    files.merge(music.get());
    return files;
}

const Registration kSounds("sounds", [](DiscContent& disc) {
    // Every variant of the disc sounds the same.
    static const SoundFiles files = all_sound_files();
    for (const auto& [path, bytes] : files) {
        disc.add_file(path, bytes);
    }
});

const CoursePart kAmbience("ambience", [](CourseDraft& draft) {
    draft.slots[course::slot::ambience] = write_crss(course_ambience(draft.layout));
});

}  // namespace
}  // namespace trov::sample
