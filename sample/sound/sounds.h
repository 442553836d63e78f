#pragma once

#include <map>
#include <string>

#include "audio/files/crss.h"

// What the sample disc sounds like.

namespace trov::sample {

class CourseLayout;

/// By path on the disc.
using SoundFiles = std::map<std::string, Bytes>;

/// The engine and exhaust banks of every sample car, and the wind.
SoundFiles engine_sound_files();
/// The effect index and its four banks.
SoundFiles effect_files();
/// The sequenced tunes, the streamed tracks and their indexes.
SoundFiles music_files();
sound::CrssData course_ambience(const CourseLayout& layout);

}  // namespace trov::sample
