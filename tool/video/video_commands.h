#pragma once

#include <memory>

#include "tool/command.h"
#include "video/movie/movie.h"

// The video commands, registered together by cmd_video.cpp.

namespace trov::tool {

/// A movie of the volume read in place; throws for a missing or compressed entry.
std::unique_ptr<video::Movie> open_volume_movie(const Volume& volume, const std::string& path);

/// Leading decimal digits, 0 for none.
unsigned number_argument(const std::string& text);

int video_ipu(Disc& disc, const Args& args);
int video_info(Disc& disc, const Args& args);
int video_frames(Disc& disc, const Args& args);
int video_fields(Disc& disc, const Args& args);
int video_yuv(Disc& disc, const Args& args);
int video_psnr(Disc& disc, const Args& args);
int video_wav(Disc& disc, const Args& args);
int video_ads(Disc& disc, const Args& args);
int video_survey(Disc& disc, const Args& args);

}  // namespace trov::tool
