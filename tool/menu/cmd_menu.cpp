/*
 * Holds the table that registers the menu commands, along with the two that decode images; the
 * others are declared in menu_commands.h. Each command reads its file from the disc volume by the
 * path in args[0], except the survey, which takes no arguments.
 */
#include <cstdio>

#include "menu/files/imgs.h"
#include "menu/pages/menu_scene.h"
#include "tool/command.h"
#include "tool/menu/menu_commands.h"
#include "video/png.h"

namespace trov::tool::menus {
namespace {

int cmd_pmb_image(Disc& disc, const Args& args) {
    const auto scene = menu::MenuScene::load(read_needed(disc.volume(), args[0]), args[0]);
    // Text that is not a number makes stoul throw, which run() turns into an error line and status
    // 1. A word such as "-1" wraps to a huge value and is caught by the range test below.
    const std::size_t index = std::stoul(args[1]);
    if (index >= scene.images.size() || scene.images[index].pixels.empty()) {
        std::fprintf(stderr, "image %zu not decoded\n", index);
        return 1;
    }
    const menu::MenuImage& image = scene.images[index];
    std::printf("image %zu: %ux%u\n", index, image.width, image.height);
    return save(args[2], video::encode_png(image.width, image.height, image.pixels)) ? 0 : 1;
}

int cmd_imgs(Disc& disc, const Args& args) {
    const Bytes bytes = read_needed(disc.volume(), args[0]);
    const menu::Imgs imgs = menu::Imgs::parse(bytes);
    std::printf("%zu image(s)\n", imgs.entries.size());
    for (std::size_t i = 0; i < imgs.entries.size(); ++i) {
        const std::string& name = imgs.entries[i].name;
        // Decoding happens even without an output folder, because the listed width and height come
        // from it. An entry without pixels is still listed but gets no PNG.
        const auto [width, height, pixels] = imgs.decode(bytes, i);
        std::printf("  %3zu %-28s %ux%u\n", i, shown(name).c_str(), width, height);
        if (args.size() > 1 && !pixels.empty() &&
            !save_under(args[1], name + ".png", video::encode_png(width, height, pixels))) {
            return 1;
        }
    }
    return 0;
}

// The number after the help text is the least count of arguments, which run() checks first, so the
// commands read those words untested. Positions in FileWords count from 0 after the disc: in
// "menu-image disc.iso a.pmb 3 out.png", word 2 is out.png.
const Registration kCommands = {
    {"menu-image", "<pmb> <index> <out.png>", "decode one .pmb image to PNG", 3, cmd_pmb_image,
     FileWords::writes({2})},
    {"menu-pmb", "<vol-path>", "dump a .pmb menu layout", 1, cmd_pmb, FileWords::none()},
    {"menu-mbl", "<vol-path>", "dump a .mbl menu flow file", 1, cmd_mbl, FileWords::none()},
    {"menu-imgs", "<vol-path> [outdir]", "list (and decode to PNGs) an IMGS image set", 1, cmd_imgs,
     FileWords::writes({1})},
    {"menu-shot",
     "<pmb> <outdir> [page] [--all-layers] [--outlines] [--no-labels] [--debug-font] [--focus N]",
     "render .pmb pages to 640x448 PNGs", 2, cmd_shot, FileWords::writes({1})},
    {"menu-survey", "", "parse every .pmb/.mbl/.imgs on the disc", 0, cmd_survey,
     FileWords::none()},
};

}  // namespace
}  // namespace trov::tool::menus
