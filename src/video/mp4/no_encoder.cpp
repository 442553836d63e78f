/*
 * Stands in for the encoder where the build has none.
 */
#include "video/mp4/mp4_writer.h"

namespace trov::video {

std::unique_ptr<Mp4Writer::Encoder> make_platform_encoder() {
    return nullptr;
}

bool platform_encoder_available() {
    return false;
}

}  // namespace trov::video
