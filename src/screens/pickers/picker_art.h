#pragma once

#include <SDL3/SDL_rect.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/sdl/texture.h"
#include "video/movie/course_previews.h"

struct SDL_Renderer;

namespace trov {

class App;
class Vfs;

namespace menu {
struct Element;
struct MenuScene;
namespace flow {
class MenuSet;
}
}  // namespace menu

/// The pictures that the disc's own menus show for cars, courses, makers and classes, taken from
/// the pages of its menu sets, for screens that draw them with the 2D renderer. Each screen owns
/// one: it reads the disc on first use and keeps what it read for its life, and it makes each
/// picture's texture when it is first drawn. Nothing throws: a drawing call returns false and the
/// caller draws its own fallback. Main thread only.
class PickerArt {
public:
    /// Where a picture lies: a scene's picture and the part of it that an element shows.
    struct Ref {
        int scene = -1;  ///< into `Art::scenes`; -1 for none
        int picture = -1;
        float x = 0;  ///< the source rectangle, as fractions of the picture
        float y = 0;
        float w = 1;
        float h = 1;
        float aspect = 1;  ///< of the element that shows it
    };

    using RefMap = std::map<std::string, Ref, std::less<>>;

    /// Everything read from the disc.
    struct Art {
        Art();
        ~Art();

        std::vector<std::unique_ptr<menu::flow::MenuSet>> sets;
        std::vector<const menu::MenuScene*> scenes;  ///< owned by the sets
        RefMap car_icons;
        RefMap course_icons;
        RefMap course_maps;
        RefMap course_logos;
        RefMap maker_logos;                                     ///< by maker key
        RefMap shop_logos;                                      ///< by maker key
        RefMap class_logos;                                     ///< by class key
        std::map<std::string, int, std::less<>> maker_regions;  ///< into `flags`
        std::vector<Ref> flags;
        Ref reflection;
        video::CoursePreviews previews;
        bool previews_loaded = false;
        /// A course's own picture file, by course label.
        std::map<std::string, std::string, std::less<>> course_pictures;
    };

    /// A picture's pixels, valid while the `PickerArt` is.
    struct PictureView {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::span<const std::uint32_t> pixels;
    };

    PickerArt();
    ~PickerArt();
    PickerArt(const PickerArt&) = delete;
    PickerArt& operator=(const PickerArt&) = delete;

    /// Reads the art once; later calls do nothing.
    void load(App& app);
    /// The same for a disc's files in a menu language; `vfs` may be null.
    void load(const Vfs* vfs, const std::string& language);
    const Art& art() const { return *art_; }

    /// Null for a picture without pixels.
    SDL_Texture* texture(SDL_Renderer* renderer, int scene, int picture);
    bool draw_ref(App& app, const Ref* ref, const SDL_FRect& rect, float alpha,
                  float brightness = 1);

    bool car_icon(App& app, std::string_view icon, const SDL_FRect& rect, float alpha,
                  float brightness = 1);
    bool has_car_icon(App& app, std::string_view icon);
    bool course_icon(App& app, std::string_view course, const SDL_FRect& rect, float alpha);
    bool course_map(App& app, std::string_view course, const SDL_FRect& rect, float alpha);
    bool course_logo(App& app, std::string_view course, const SDL_FRect& rect, float alpha);
    bool maker_logo(App& app, std::string_view maker, const SDL_FRect& rect, float alpha);
    /// -1 for a maker of no region.
    int maker_region(App& app, std::string_view maker);
    bool region_flag(App& app, int region, const SDL_FRect& rect, float alpha);
    /// A 4:3 picture of the course: cropped to the rectangle with `fill`, else fitted into it.
    bool course_still(App& app, const std::string& course, const SDL_FRect& rect, bool fill,
                      float alpha);
    bool class_logo(App& app, int car_class, const SDL_FRect& rect, float alpha);
    /// The showroom's reflection picture; empty without one.
    PictureView reflection_map(App& app);

private:
    SDL_Texture* still(const std::string& course, SDL_Renderer* renderer);

    bool loaded_ = false;
    std::unique_ptr<Art> art_;
    std::map<std::pair<int, int>, sdl::Texture> textures_;
    std::map<std::string, sdl::Texture, std::less<>> stills_;
};

/// The reference of an element that shows one of its scene's pictures.
std::optional<PickerArt::Ref> picker_ref(const menu::Element& element, int scene,
                                         std::size_t pictures);

/// A name's entry, also when one of the two is written with a leading '_' and the other not.
const PickerArt::Ref* lookup_picture(const PickerArt::RefMap& pictures, std::string_view name);

}  // namespace trov
