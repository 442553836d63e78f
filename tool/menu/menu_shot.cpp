/*
 * Renders the pages of one .pmb menu to PNG files in an output folder. cmd_shot loads the scene,
 * reads the options and sets up a Vfs in the language of the menu's path, then goes through the
 * pages that ShotOptions selects. Each is rendered, encoded and saved before the next starts. The
 * first failure ends the command with status 1, on which run() keeps none of the pictures.
 */
#include <SDL3/SDL_error.h>

#include <cstdio>

#include "core/files/paths.h"
#include "core/text/strings.h"
#include "disc/vfs.h"
#include "menu/pages/page_picture.h"
#include "tool/menu/menu_commands.h"
#include "video/png.h"

namespace trov::tool::menus {
namespace {

constexpr int kWidth = menu::kCanvasWidth;
constexpr int kHeight = menu::kCanvasHeight;

struct ShotOptions {
    menu::RenderOptions render = {.widget_outlines = true};
    bool all_layers = false;
    bool disc_fonts = true;
    int focus = -1;
    std::string page;  ///< A name or an index; empty for all.

    // An index has to be written as std::to_string writes it: "3" selects page 3, "03" does not. A
    // page whose name is "3" is selected by the same word, so one word can match two pages.
    bool selects(const menu::Page& candidate, int index) const {
        return page.empty() || page == candidate.name || page == std::to_string(index);
    }
};

ShotOptions parse_options(const Args& args) {
    ShotOptions options;
    // Words 0 and 1 are the .pmb path and the output folder, so options start at 2.
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--all-layers") {
            options.all_layers = true;
        } else if (args[i] == "--outlines") {
            options.render.outlines = true;
        } else if (args[i] == "--no-labels") {
            options.render.widget_outlines = false;
        } else if (args[i] == "--debug-font") {
            options.disc_fonts = false;
        } else if (args[i] == "--focus" && i + 1 < args.size()) {
            // The increment consumes the number, which would otherwise be taken for a page on the
            // next turn.
            options.focus = std::stoi(args[++i]);
        } else {
            // Any other word is the page to render, and the last one given wins.
            options.page = args[i];
        }
    }
    return options;
}

/// Of a path "menu/<language>/...".
std::optional<text::Language> language_of_path(std::string_view path) {
    // More than two parts are needed so that parts[1] is a folder: "menu/a.pmb" has only two and
    // gives no language.
    const std::vector<std::string_view> parts = split(path, '/');
    return parts.size() > 2 && parts[0] == "menu" ? text::language_from_code(parts[1])
                                                  : std::nullopt;
}

// For "menu/x/top.pmb", index 3 and page "a/b" the name is top_03_a_b.png. The index keeps pages
// of equal name apart, and a slash left in the page name would be read as a folder.
std::string picture_name(std::string_view pmb_path, int index, std::string_view page) {
    const std::string base(split(path_file_name(pmb_path), '.').front());
    return strprintf("%s_%02d_%s.png", base.c_str(), index, replace_all(page, "/", "_").c_str());
}

}  // namespace

int cmd_shot(Disc& disc, const Args& args) {
    const std::string& path = args[0];
    const auto scene = menu::MenuScene::load(read_needed(disc.volume(), path), path);
    const ShotOptions options = parse_options(args);
    Vfs vfs(&disc.volume());
    vfs.set_language_override(language_of_path(path));

    int rendered = 0;
    for (int i = 0; i < std::ssize(scene.pmb.pages); ++i) {
        const menu::Page& page = scene.pmb.pages[i];
        if (!options.selects(page, i)) {
            continue;
        }
        // With --all-layers the list holds a 1 for each layer of this page, so three layers give
        // {1, 1, 1}; otherwise it is empty. Inside the loop this variable hides the shown() text
        // helper.
        const menu::SceneOptions shown = {
            .layers = std::vector<int>(options.all_layers ? page.layers.size() : 0, 1),
            .focus = options.focus};
        const std::vector<std::uint32_t> pixels = menu::render_page_rgba(
            scene, i, shown, options.render, kWidth, kHeight, options.disc_fonts ? &vfs : nullptr);
        if (pixels.empty()) {
            std::printf("render failed: %s\n", SDL_GetError());
            return 1;
        }
        const Bytes png = video::encode_png(kWidth, kHeight, pixels);
        if (!save_under(args[1], picture_name(path, i, page.name), png)) {
            return 1;
        }
        ++rendered;
    }
    std::printf("%d page(s) rendered\n", rendered);
    return 0;
}

}  // namespace trov::tool::menus
