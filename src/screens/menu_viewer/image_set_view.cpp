/*
 * Decodes an image set into one texture per entry and draws them as a scrolling grid or singly.
 * entries_ and textures_ run in parallel, and one index, image, selects from both in either mode.
 * update() moves that index round the set, while code that sets image directly has to call limit()
 * before drawing, because the drawing code indexes without a check.
 */
#include "screens/menu_viewer/image_set_view.h"

#include <SDL3/SDL_render.h>

#include <algorithm>

#include "app/ui/checkerboard.h"
#include "app/ui/colors.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"
#include "core/bytes/format_error.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "disc/vfs.h"

namespace trov {
namespace {

constexpr int kColumns = 8;
constexpr int kCells = 32;
constexpr std::size_t kNameLength = 8;

constexpr Color kRow = colors::kHover;

/// The picture's size in canvas units.
SDL_FPoint size_of(SDL_Texture* texture) {
    SDL_FPoint size{};
    SDL_GetTextureSize(texture, &size.x, &size.y);
    return size;
}

void draw_picture(Ui& ui, SDL_Texture* texture, const SDL_FRect& rect) {
    SDL_RenderTexture(ui.renderer, texture, nullptr, &rect);
}

}  // namespace

int image_grid_first(int count, int selected) {
    // The count is rounded up to whole rows, less one screen of 32 cells. With 50 pictures that is
    // 56 - 32 = 24, the last useful start. Picture 30 gives 24 - 16 = 8, so its row is the third
    // shown. Sets that fit on one screen give zero or less here, which the final max() turns into
    // 0.
    const int last_screen = (count + kColumns - 1) / kColumns * kColumns - kCells;
    const int around = selected / kColumns * kColumns - kCells / 2;
    return std::max(std::min(last_screen, around), 0);
}

int step_image(int image, int count, int across, int down) {
    if (count <= 0) {
        return image;
    }
    return wrap_index(image + across + kColumns * down, count);
}

void ImageSetView::open(const Vfs& vfs, const std::string& path, SDL_Renderer* renderer) {
    // Closing first means that a failed read leaves an empty view, not the previous set.
    close();
    const std::optional<Bytes> bytes = vfs.read(path);
    if (!bytes) {
        throw FormatError("cannot read " + path);
    }
    menu::Imgs imgs = menu::Imgs::parse(*bytes);
    for (std::size_t i = 0; i < imgs.entries.size(); ++i) {
        const Tex1::Image picture = imgs.decode(*bytes, i);
        // An entry without a size still gets a null texture, which keeps textures_ in step with
        // entries_.
        const bool sized = picture.width > 0 && picture.height > 0;
        textures_.push_back(
            sized ? sdl::upload_texture(renderer, picture.width, picture.height, picture.rgba)
                  : nullptr);
    }
    // Filled last, so a throw while decoding leaves count() at 0 even if some textures were
    // already made.
    entries_ = std::move(imgs.entries);
}

void ImageSetView::close() {
    textures_.clear();
    entries_.clear();
}

void ImageSetView::update(const MenuInput& input) {
    image = step_image(image, count(), input.horizontal(), input.vertical());
    if (input.was_pressed(PadButton::Square)) {
        grid = !grid;
    }
}

void ImageSetView::limit() {
    // For an empty set the upper bound is raised from -1 to 0, as clamp() needs bounds in order.
    image = std::clamp(image, 0, std::max(count() - 1, 0));
}

void ImageSetView::draw(Ui& ui, const std::string& path) const {
    ui.header("MENU VIEWER", path);
    if (grid) {
        draw_grid(ui);
    } else if (!entries_.empty()) {
        // Reached only with entries present, since draw_single() reads entries_[image] straight
        // away.
        draw_single(ui);
    }
    ui.footer("{Arrows}: select  {Square}: grid/single  {Triangle}: back");
}

void ImageSetView::draw_grid(Ui& ui) const {
    const int first = image_grid_first(count(), image);
    for (int k = 0; k < kCells && first + k < count(); ++k) {
        const int index = first + k;
        const float x = 4 + 79 * static_cast<float>(k % kColumns);
        const float y = 24 + 75 * static_cast<float>(k / kColumns);
        if (index == image) {
            ui.fill(x, y, 77, 73, kRow);
        }
        if (SDL_Texture* texture = textures_[index].get()) {
            const SDL_FPoint size = size_of(texture);
            // Fits the picture into 71x57 without enlarging it: 142x57 gives a scale of 0.5 and is
            // drawn at 71x28.5, centred in the cell.
            const float scale = std::min({57 / size.y, 71 / size.x, 1.0f});
            draw_picture(ui, texture,
                         {x + 3 + (71 - size.x * scale) / 2, y + 3 + (57 - size.y * scale) / 2,
                          size.x * scale, size.y * scale});
        }
        ui.text(x + 3, y + 62, entries_[index].name.substr(0, kNameLength),
                index == image ? colors::kAccent : colors::kDim);
    }
}

void ImageSetView::draw_single(Ui& ui) const {
    const std::string& name = entries_[image].name;
    SDL_Texture* texture = textures_[image].get();
    if (!texture) {
        ui.text(8, 26, strprintf("%d/%d  %s  (decode failed)", image + 1, count(), name.c_str()),
                colors::kAccent);
        return;
    }
    const SDL_FPoint size = size_of(texture);
    // Fits into 624x270 at no more than double size. A 128x128 picture is held to 2.0 and drawn at
    // 256x256, with its corner at 192, 47.
    const float scale = std::min({270 / size.y, 624 / size.x, 2.0f});
    const UiRect rect{(624 - size.x * scale) / 2 + 8, (270 - size.y * scale) / 2 + 40,
                      size.x * scale, size.y * scale};
    draw_checkerboard(ui, rect);
    draw_picture(ui, texture, {rect.x, rect.y, rect.w, rect.h});
    ui.text(8, 26,
            strprintf("%d/%d  %s  %gx%g", image + 1, count(), name.c_str(),
                      static_cast<double>(size.x), static_cast<double>(size.y)),
            colors::kAccent);
}

}  // namespace trov
