#pragma once

#include <SDL3/SDL_rect.h>

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "core/bytes/bytes.h"
#include "core/sdl/texture.h"
#include "model/texture/tex1.h"
#include "text/game_fonts.h"

struct SDL_Renderer;

namespace trov {
class Vfs;
}

namespace trov::race {

/// What the HUD draws with: the disc's display pictures, the tyre gauge's masks, the course map
/// and the game's fonts. A missing picture or font is simply absent. Owned by `Hud`; it owns the
/// textures, which must go before the renderer that made them. Main thread only.
class HudPictures {
public:
    struct Image {
        sdl::Texture texture;
        float w = 0;  ///< The picture's size in pixels, used as layout units.
        float h = 0;
    };

    /// The course map's picture and where the course lies on it.
    struct CourseMap {
        sdl::Texture texture;
        float w = 0;
        float h = 0;
        float cx = 0;
        float cz = 0;
        float scale = 1;
        float rotation = 0;  ///< Radians.
        /// The box of the picture's pixels that are not wholly transparent, in its pixels.
        SDL_FRect drawn{};
    };

    /// The four wheels of "tire_gage", then its body outline.
    using TyreMasks = std::array<Image, 5>;

    HudPictures() = default;
    HudPictures(const HudPictures&) = delete;
    HudPictures& operator=(const HudPictures&) = delete;
    ~HudPictures();

    /// The fonts and the image set "race/<region>/display.imgs", or of the first other region
    /// that has one.
    void load(const Vfs& vfs, SDL_Renderer* renderer, const std::string& region);
    /// Replaces the course map with a "ZVCM" block: its placement and a Tex1 picture.
    void set_course_map(SDL_Renderer* renderer, ByteSpan block);

    /// Null when absent or without a texture.
    const Image* image(std::string_view name) const;
    std::size_t image_count() const { return images_.size(); }
    const TyreMasks& tyre_masks() const { return tyre_masks_; }
    const CourseMap& map() const { return map_; }
    bool has_map() const { return map_.texture != nullptr; }
    text::GameFonts& fonts() { return fonts_; }
    bool fonts_loaded() const { return fonts_loaded_; }

private:
    void load_images(const Vfs& vfs, SDL_Renderer* renderer, const std::string& region);
    void add_image(SDL_Renderer* renderer, const std::string& name, ByteSpan set, std::size_t index,
                   Tex1::Image picture);
    void add_tyre_masks(SDL_Renderer* renderer, const Tex1::Image& picture);

    text::GameFonts fonts_;
    bool fonts_loaded_ = false;
    std::map<std::string, Image, std::less<>> images_;
    TyreMasks tyre_masks_;
    CourseMap map_;
};

}  // namespace trov::race
