#pragma once

#include <string>
#include <vector>

// ffmpeg as an outside judge of what the audio code reads and measures.

namespace trov::test {

/// Runs ffmpeg quietly with these arguments; throws when it fails.
std::string ffmpeg(const std::vector<std::string>& arguments);

/// The file decoded by ffmpeg to interleaved 16-bit samples at its own rate and channels.
std::vector<std::int16_t> ffmpeg_decode(const std::string& path);

/// The integrated loudness that ffmpeg's ebur128 filter reports for the file, in LUFS.
double ffmpeg_loudness(const std::string& path);

}  // namespace trov::test
