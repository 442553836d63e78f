/*
 * Lists and decodes the still pictures in one disc file, and saves them as PNGs when a folder is
 * given. A lone picture and an archive are first brought to the same list of entries, so one loop
 * serves both. A picture that throws is reported and counted while the rest continue, whereas a
 * failed save ends the command at once.
 */
#include <cstdio>

#include "tool/command.h"
#include "tool/video/video_commands.h"
#include "video/movie/field_layout.h"
#include "video/movie/ipu_archive.h"
#include "video/mpeg/ipu/ipu.h"
#include "video/png.h"

namespace trov::tool {
namespace {

bool save_picture(const std::string& folder, const std::string& name, const video::Frame& frame) {
    const Bytes png =
        video::encode_png(static_cast<std::uint32_t>(frame.width),
                          static_cast<std::uint32_t>(frame.height), video::frame_to_rgba(frame));
    return save_under(folder, name, png);
}

std::vector<video::IpuArchiveEntry> stills_of(const Bytes& bytes) {
    // A lone picture becomes a single entry starting at offset 0 and spanning the whole file, so
    // its PNG is called picture.png.
    if (has_magic(bytes, "ipum")) {
        return {{"picture", 0, static_cast<std::uint32_t>(bytes.size())}};
    }
    return video::parse_ipua(bytes);
}

}  // namespace

int video_ipu(Disc& disc, const Args& args) {
    const Bytes bytes = read_needed(disc.volume(), args[0]);
    const std::vector<video::IpuArchiveEntry> entries = stills_of(bytes);
    std::size_t failed = 0;
    for (const video::IpuArchiveEntry& entry : entries) {
        try {
            // The span points into bytes without copying, so bytes must stay alive and unchanged
            // throughout the loop.
            const ByteSpan picture = ByteSpan(bytes).subspan(entry.offset, entry.size);
            const video::IpuHeader header = video::IpuHeader::parse(picture);
            const video::Frame frame = video::decode_ipum(picture);
            const double seam = video::seam_ratio(frame);
            const bool fields = seam > video::FieldLayoutDetector::kStackedRatio;
            // The flags value is the byte directly after the header.
            std::printf("%-16s @0x%07x %6u bytes  %dx%d frames %u flags 0x%02x  seam %.1f%s\n",
                        shown(entry.name).c_str(), entry.offset, header.data_size, header.width,
                        header.height, header.frames, picture[video::IpuHeader::kSize], seam,
                        fields ? " (2 fields)" : "");
            if (args.size() < 2) {
                continue;
            }
            if (!save_picture(args[1], entry.name + ".png", frame)) {
                return 1;
            }
            // A picture judged to hold two stacked fields is saved twice, as decoded and with its
            // fields woven: logo.png and logo_woven.png for an entry named logo.
            if (fields &&
                !save_picture(args[1], entry.name + "_woven.png", video::weave_fields(frame))) {
                return 1;
            }
        } catch (const std::exception& error) {
            std::printf("%-16s FAILED: %s\n", shown(entry.name).c_str(),
                        shown(error.what()).c_str());
            ++failed;
        }
    }
    // With 10 entries and 2 failures this prints 8/10 and the command returns 1. An empty list
    // prints 0/0 and returns 0.
    std::printf("%zu/%zu pictures decode\n", entries.size() - failed, entries.size());
    return failed == 0 ? 0 : 1;
}

}  // namespace trov::tool
