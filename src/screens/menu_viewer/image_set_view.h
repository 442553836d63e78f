#pragma once

#include <string>
#include <vector>

#include "core/sdl/texture.h"
#include "menu/files/imgs.h"

struct SDL_Renderer;

namespace trov {

class Ui;
class Vfs;
class MenuInput;

/// The first picture shown by a grid of 8 columns and 4 rows, so that the selected one stays
/// near its middle.
int image_grid_first(int count, int selected);

/// The picture after a move across and down a grid of 8 columns, going round the set; an empty
/// set stays where it is.
int step_image(int image, int count, int across, int down);

/// The pictures of one image set, as a grid or one at a time. Main thread only; its textures
/// belong to it and must go before the renderer.
class ImageSetView {
public:
    /// Throws FormatError, "cannot read " and the path for a missing file.
    void open(const Vfs& vfs, const std::string& path, SDL_Renderer* renderer);
    void close();

    void update(const MenuInput& input);
    /// Keeps `image` on one of the pictures.
    void limit();
    void draw(Ui& ui, const std::string& path) const;

    int count() const { return static_cast<int>(entries_.size()); }

    int image = 0;
    bool grid = true;

private:
    void draw_grid(Ui& ui) const;
    void draw_single(Ui& ui) const;

    std::vector<menu::Imgs::Entry> entries_;
    std::vector<sdl::Texture> textures_;  ///< null where an entry gave no picture
};

}  // namespace trov
