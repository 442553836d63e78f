#pragma once

#include <chrono>
#include <memory>

#include "core/bytes/bytes.h"
#include "video/movie/movie.h"

namespace trov::test {

/// Pictures of our own coder that differ from one to the next, at 25 frames a second. Stacked
/// pictures hold two fields of a still, one above the other.
Bytes picture_stream(int pictures, int width = 64, int height = 48, bool stacked = false);

/// A movie of those pictures with no sound.
Bytes silent_movie(int pictures, int width = 64, int height = 48, bool stacked = false);

/// A movie of 64 by 48 pictures with a stereo tone at 48 kHz as long as they are.
Bytes sound_movie(int pictures);

/// Opens a movie held in memory. Each read waits `read_delay` first, which makes a decoder as
/// slow as a busy machine would.
std::unique_ptr<video::Movie> movie_of(const Bytes& bytes,
                                       std::chrono::microseconds read_delay = {});

}  // namespace trov::test
