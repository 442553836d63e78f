/*
 * Draws menu pictures by name with the SDL renderer. A drawing call first makes sure the art is
 * loaded, then turns a name into a Ref, and draw_ref fetches that picture's texture and copies the
 * referenced part into the caller's rectangle. Course stills take another path: they come from a
 * course's own PNG file or from the preview images and have a cache of their own. Both caches also
 * keep null results, so a picture that could not be made is not tried again. The cache keys do not
 * include the renderer, so one object has to stay with one renderer.
 */
#include "screens/pickers/picker_art.h"

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <exception>

#include "app/app.h"
#include "core/files/bounded_read.h"
#include "core/log/log.h"
#include "menu/flow/menu_set.h"
#include "screens/pickers/maker_key.h"
#include "video/png.h"

namespace trov {
namespace {

constexpr float kStillAspect = 4.0f / 3.0f;
constexpr std::uint32_t kLargestCoursePicture = 8192;

/// The largest box of that aspect inside the rectangle, centred.
SDL_FRect fitted(const SDL_FRect& rect, float aspect) {
    // Keeps the divisions below away from zero; such a rectangle comes back unchanged.
    if (aspect <= 0 || rect.h <= 0) {
        return rect;
    }
    SDL_FRect box = rect;
    // A 200 by 100 rectangle with aspect 1 is too wide, so the box becomes 100 by 100, moved 50 to
    // the right; with aspect 4 it becomes 200 by 50, moved 25 down.
    if (aspect < rect.w / rect.h) {
        box.w = aspect * rect.h;
    } else {
        box.h = rect.w / aspect;
    }
    box.x = rect.x + (rect.w - box.w) / 2;
    box.y = rect.y + (rect.h - box.h) / 2;
    return box;
}

/// The centred part of a 4:3 picture that has the rectangle's shape.
SDL_FRect cropped(float width, float height, const SDL_FRect& rect) {
    const float shape = rect.w / std::max(rect.h, 1.0f);
    // For a 640 by 480 picture, a square target keeps 480 columns from x 80, and a 160 by 90
    // target keeps 360 rows from y 60. The kept part is a share of the width or height, so a
    // picture stored in other proportions is still treated as one shown at 4:3.
    if (shape <= kStillAspect) {
        const float kept = width * shape / kStillAspect;
        return {(width - kept) / 2, 0, kept, height};
    }
    const float kept = height * kStillAspect / shape;
    return {0, (height - kept) / 2, width, kept};
}

SDL_FPoint size_of(SDL_Texture* texture) {
    SDL_FPoint size{};
    SDL_GetTextureSize(texture, &size.x, &size.y);
    return size;
}

}  // namespace

// Defined here, where MenuSet is a complete type: the header only declares it, and destroying the
// unique_ptr list in Art needs the full definition.
PickerArt::Art::Art() = default;
PickerArt::Art::~Art() = default;

// Starts with an empty Art, so art() has something to return before the first load.
PickerArt::PickerArt() : art_(std::make_unique<Art>()) {}
PickerArt::~PickerArt() = default;

std::optional<PickerArt::Ref> picker_ref(const menu::Element& element, int scene,
                                         std::size_t pictures) {
    // An index past the scene's pictures counts as no picture, so a Ref made here is within its
    // scene's range.
    if (!element.image || element.image->index >= pictures) {
        return std::nullopt;
    }
    const auto& uv = element.image->uv;
    // The corners may come in any order, so the source is their bounding box; a mirrored or turned
    // element loses its orientation here.
    float left = uv[0].x;
    float right = uv[0].x;
    float top = uv[0].y;
    float bottom = uv[0].y;
    for (const auto& corner : uv) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    // The aspect is that of the element on its page, not of the source part, so a picture that the
    // menu stretches is drawn stretched in the same way.
    return PickerArt::Ref{.scene = scene,
                          .picture = static_cast<int>(element.image->index),
                          .x = left,
                          .y = top,
                          .w = right - left,
                          .h = bottom - top,
                          .aspect = element.h > 0 ? element.w / element.h : 1};
}

// Tries the exact name first, so "_abc" and "abc" can both have entries and each finds its own.
// Only then does "_abc" fall back to "abc", or "abc" to "_abc".
const PickerArt::Ref* lookup_picture(const PickerArt::RefMap& pictures, std::string_view name) {
    if (const auto found = pictures.find(name); found != pictures.end()) {
        return &found->second;
    }
    if (name.starts_with('_')) {
        if (const auto found = pictures.find(name.substr(1)); found != pictures.end()) {
            return &found->second;
        }
    }
    const auto found = pictures.find("_" + std::string(name));
    return found == pictures.end() ? nullptr : &found->second;
}

void PickerArt::load(App& app) {
    load(app.vfs.get(), app.language());
}

// The scene index refers to the loaded art, so load has to come first: asked earlier, this finds
// no scenes and stores null under the key for good. The map owns the texture; callers only borrow
// it.
SDL_Texture* PickerArt::texture(SDL_Renderer* renderer, int scene, int picture) {
    const auto key = std::make_pair(scene, picture);
    if (const auto found = textures_.find(key); found != textures_.end()) {
        return found->second.get();
    }
    sdl::Texture made;
    if (scene >= 0 && scene < static_cast<int>(art_->scenes.size()) && picture >= 0) {
        const auto& images = art_->scenes[scene]->images;
        if (picture < static_cast<int>(images.size())) {
            const menu::MenuImage& image = images[picture];
            made = sdl::upload_texture(renderer, image.width, image.height, image.pixels);
        }
    }
    return textures_.emplace(key, std::move(made)).first->second.get();
}

bool PickerArt::draw_ref(App& app, const Ref* ref, const SDL_FRect& rect, float alpha,
                         float brightness) {
    load(app);
    // Callers pass lookup results straight in, so null means an unknown name, and scene -1 marks a
    // slot without a picture, such as a region without a flag.
    if (!ref || ref->scene < 0) {
        return false;
    }
    SDL_Texture* picture = texture(app.renderer, ref->scene, ref->picture);
    if (!picture) {
        return false;
    }
    const SDL_FPoint size = size_of(picture);
    // Fractions become pixels: x 0.25 and w 0.5 on a texture 512 wide give a source from 128, 256
    // wide.
    const SDL_FRect source{ref->x * size.x, ref->y * size.y, ref->w * size.x, ref->h * size.y};
    const SDL_FRect target = fitted(rect, ref->aspect);
    SDL_SetTextureAlphaModFloat(picture, std::clamp(alpha, 0.0f, 1.0f));
    SDL_SetTextureColorModFloat(picture, brightness, brightness, brightness);
    SDL_RenderTexture(app.renderer, picture, &source, &target);
    // The cached texture is shared by later draws, so the tint goes back to white. Alpha needs no
    // reset here because the draws in this class set it each time.
    SDL_SetTextureColorModFloat(picture, 1, 1, 1);
    return true;
}

bool PickerArt::car_icon(App& app, std::string_view icon, const SDL_FRect& rect, float alpha,
                         float brightness) {
    // Has to run before the lookup: draw_ref also loads, but only after its arguments are
    // evaluated, and the first load replaces the Art that the looked-up pointer would point into.
    load(app);
    return draw_ref(app, lookup_picture(art_->car_icons, icon), rect, alpha, brightness);
}

bool PickerArt::has_car_icon(App& app, std::string_view icon) {
    load(app);
    return lookup_picture(art_->car_icons, icon) != nullptr;
}

bool PickerArt::course_icon(App& app, std::string_view course, const SDL_FRect& rect, float alpha) {
    load(app);
    return draw_ref(app, lookup_picture(art_->course_icons, course), rect, alpha);
}

bool PickerArt::course_map(App& app, std::string_view course, const SDL_FRect& rect, float alpha) {
    load(app);
    return draw_ref(app, lookup_picture(art_->course_maps, course), rect, alpha);
}

bool PickerArt::course_logo(App& app, std::string_view course, const SDL_FRect& rect, float alpha) {
    load(app);
    return draw_ref(app, lookup_picture(art_->course_logos, course), rect, alpha);
}

// Dealer logos come first, by whole name and then by first word; the tuning shop logos are the
// fallback and match by the whole name only.
bool PickerArt::maker_logo(App& app, std::string_view maker, const SDL_FRect& rect, float alpha) {
    load(app);
    const Ref* logo = find_maker(art_->maker_logos, maker);
    if (!logo) {
        const auto shop = art_->shop_logos.find(maker_key(maker));
        logo = shop == art_->shop_logos.end() ? nullptr : &shop->second;
    }
    return draw_ref(app, logo, rect, alpha);
}

// The result is an index into the flags, ready to be passed to region_flag.
int PickerArt::maker_region(App& app, std::string_view maker) {
    load(app);
    const int* region = find_maker(art_->maker_regions, maker);
    return region ? *region : -1;
}

bool PickerArt::region_flag(App& app, int region, const SDL_FRect& rect, float alpha) {
    load(app);
    // The -1 of maker_region ends here, so a caller may pass that result on unchecked.
    if (region < 0 || region >= static_cast<int>(art_->flags.size())) {
        return false;
    }
    return draw_ref(app, &art_->flags[region], rect, alpha);
}

bool PickerArt::class_logo(App& app, int car_class, const SDL_FRect& rect, float alpha) {
    load(app);
    const std::string_view key = class_key(car_class);
    if (key.empty()) {
        return false;
    }
    const auto found = art_->class_logos.find(key);
    return found != art_->class_logos.end() && draw_ref(app, &found->second, rect, alpha);
}

// Looks for the course's own file first, then for a preview. Needs loaded art, which course_still
// sees to, since the outcome is kept per course even when it is null.
SDL_Texture* PickerArt::still(const std::string& course, SDL_Renderer* renderer) {
    if (const auto found = stills_.find(course); found != stills_.end()) {
        return found->second.get();
    }
    video::PngImage picture;
    const auto own = art_->course_pictures.find(course);
    if (own != art_->course_pictures.end() && !own->second.empty()) {
        try {
            const HostRead read =
                read_bounded_host_file(own->second, video::largest_png_file(kLargestCoursePicture));
            // A file that does not exist is passed over without a warning; another read failure is
            // thrown to share the log line with decoding errors. In both cases the picture stays
            // empty and the preview gets its turn.
            if (!read.bytes && !read.missing) {
                throw FormatError(read.reason);
            }
            if (read.bytes) {
                picture = video::decode_png(*read.bytes, kLargestCoursePicture);
            }
        } catch (const std::exception& failure) {
            log_message(LogLevel::warning, "course picture %s: %s", own->second.c_str(),
                        failure.what());
        }
    }
    sdl::Texture made;
    if (picture.width > 0) {
        made = sdl::upload_texture(renderer, picture.width, picture.height, picture.pixels);
    } else if (art_->previews_loaded) {
        if (const video::RgbaImage* preview = art_->previews.image(course, true)) {
            made =
                sdl::upload_texture(renderer, static_cast<std::uint32_t>(preview->width),
                                    static_cast<std::uint32_t>(preview->height), preview->pixels);
        }
    }
    return stills_.emplace(course, std::move(made)).first->second.get();
}

bool PickerArt::course_still(App& app, const std::string& course, const SDL_FRect& rect, bool fill,
                             float alpha) {
    load(app);
    // Without a picture entry or loaded previews there is no source to try, so no cache entry is
    // made either.
    if (!art_->course_pictures.contains(course) && !art_->previews_loaded) {
        return false;
    }
    SDL_Texture* picture = still(course, app.renderer);
    if (!picture) {
        return false;
    }
    const SDL_FPoint size = size_of(picture);
    SDL_SetTextureAlphaModFloat(picture, std::clamp(alpha, 0.0f, 1.0f));
    // Filling covers the whole rectangle and cuts the picture; fitting shows all of it and leaves
    // bars. In a 320 by 180 rectangle the fitted picture is 240 by 180, 40 from the left.
    if (fill) {
        const SDL_FRect source = cropped(size.x, size.y, rect);
        SDL_RenderTexture(app.renderer, picture, &source, &rect);
    } else {
        const SDL_FRect target = fitted(rect, kStillAspect);
        SDL_RenderTexture(app.renderer, picture, nullptr, &target);
    }
    return true;
}

PickerArt::PictureView PickerArt::reflection_map(App& app) {
    load(app);
    const Ref& ref = art_->reflection;
    if (ref.scene < 0 || ref.scene >= static_cast<int>(art_->scenes.size())) {
        return {};
    }
    // The pixels are handed out directly and not through texture(), so the range checks are
    // repeated here. The view borrows from a scene that the Art's menu sets own.
    const auto& images = art_->scenes[ref.scene]->images;
    if (ref.picture < 0 || ref.picture >= static_cast<int>(images.size()) ||
        images[ref.picture].pixels.empty()) {
        return {};
    }
    const menu::MenuImage& image = images[ref.picture];
    return {image.width, image.height, image.pixels};
}

}  // namespace trov
