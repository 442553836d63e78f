/*
 * Finds the Tex1 sets inside one file of the disc and saves each of their textures as a PNG. A set
 * is uploaded as a whole into a GS memory, and its textures are then decoded from there one at a
 * time. The first picture that cannot be saved ends the command with 1.
 */
#include <cstdio>

#include "core/text/strings.h"
#include "model/texture/tex1.h"
#include "tool/command.h"
#include "video/png.h"

namespace trov::tool {
namespace {

bool save_set(ByteSpan file, std::size_t number, std::size_t offset, const std::string& folder) {
    const ByteSpan bytes = file.subspan(offset);
    const Tex1 set = Tex1::parse(bytes);
    // New for each set, so that its textures never decode from what an earlier set left behind.
    GsMemory memory;
    set.upload(bytes, memory);
    for (std::size_t i = 0; i < set.textures.size(); ++i) {
        const Tex1::Image image = set.decode(memory, i);
        const Tex0& tex0 = set.textures[i].tex0;
        // Only printed: the filter has no effect on the saved picture.
        const bool bilinear = (set.textures[i].tex1_reg & kTex1Bilinear) != 0;
        std::printf("  set %zu @0x%zx tex %zu: %ux%u %s tbp=%u tbw=%u cbp=%u %s -> %ux%u\n", number,
                    offset, i, tex0.width(), tex0.height(), psm_name(tex0.psm), tex0.tbp0, tex0.tbw,
                    tex0.cbp, bilinear ? "bilinear" : "nearest", image.width, image.height);
        // Both numbers count from 0, so the fourth texture of the first set is set00_tex03.png.
        if (!save(folder + strprintf("/set%02zu_tex%02zu.png", number, i),
                  video::encode_png(image.width, image.height, image.rgba))) {
            return false;
        }
    }
    return true;
}

int decode_textures(Disc& disc, const Args& args) {
    const Bytes file = read_needed(disc.volume(), args[0]);
    const std::vector<std::size_t> offsets = find_tex1_sets(file);
    std::printf("%zu texture set(s)\n", offsets.size());
    for (std::size_t number = 0; number < offsets.size(); ++number) {
        if (!save_set(file, number, offsets[number], args[1])) {
            return 1;
        }
    }
    return 0;
}

const Registration kCommands({
    {"tex", "<vol-path> <outdir>", "decode every Tex1 set in a file to PNGs", 2, decode_textures,
     FileWords::writes({1})},
});

}  // namespace
}  // namespace trov::tool
