/*
 * Draws the page of won cars as two layers, each made of floors and then cars, with the
 * highlighted layer over the other. The scene comes from the career, and its cars are borrowed
 * from the renderer's cache, so all of them are fetched before anything is drawn. Floors are
 * projected here and drawn as flat SDL geometry, while cars go through the 3D view into a pooled
 * target that is then composited onto the page. Both use the one SceneCamera, which is what keeps
 * a floor under its car.
 */
#include <SDL3/SDL_render.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "menu/files/element.h"
#include "menu/models/in_picture.h"
#include "menu/models/menu_career.h"
#include "menu/models/menu_model_renderer.h"
#include "menu/models/page_rect.h"
#include "menu/models/samples.h"
#include "menu/pages/menu_scene.h"
#include "render/view3d.h"

namespace trov::menu::models {
namespace {

// Two triangles over corners numbered row by row: 0-1-2 and 1-3-2 share the diagonal from 1 to 2.
constexpr std::array<int, 6> kIdx = {0, 1, 2, 1, 3, 2};
constexpr float kHalfFov = 20;  ///< Degrees, across.
// A floor corner with a smaller clip w lies behind the eye or almost level with it, where dividing
// by w would flip the point or throw it far away.
constexpr float kNearestW = 0.01f;
constexpr float kShadowLift = 0.02f;

/// The scene's camera as one matrix, and its parts.
struct SceneCamera {
    render::Mat4 view;
    render::Mat4 projection;
    render::Mat4 clip;  ///< Projection times view.
    Vec3 eye;
};

SceneCamera scene_camera(const CarGetScene& scene, const Element& element,
                         const MenuCanvas* canvas) {
    SceneCamera camera;
    camera.eye = scene.eye;
    camera.view = render::look_at(scene.eye, scene.target, scene.up);
    const float aspect = picture_aspect(element.w, element.h, canvas);
    // The fixed angle is the horizontal one, so the vertical one follows from the picture's shape:
    // tan(20°) is 0.364, and at an aspect of 4/3 that gives 0.273, a half angle of 15.3° and a
    // fovy of about 30.5°.
    const float fovy = 2 * std::atan(std::tan(radians(kHalfFov)) / aspect);
    camera.projection = render::perspective(fovy, aspect, 0.1f, 1000);
    // Element 5 is the vertical scale of the projection. It has to be corrected before `clip` is
    // multiplied out, or the floors would be stretched differently from the cars.
    camera.projection.m[5] /= kMenuPixelAspect;
    camera.clip = camera.projection * camera.view;
    return camera;
}

/// What every layer of the scene is drawn with: the menu's renderer, the 3D view, the camera and
/// the picture's place on the page.
struct CarGetPass {
    SDL_Renderer* renderer;
    render::View3D& view;
    const SceneCamera& camera;
    SDL_FRect area;
};

/// The backdrop laid as a floor under one car, faded by `alpha` and the car's own opacity; nothing
/// where a corner lies behind the camera.
void draw_floor(const CarGetPass& pass, SDL_Texture* backdrop, const CarGetScene& scene,
                const CarGetScene::Car& car, float alpha) {
    // The layer's fade and the car's own multiply: 0.5 and 0.4 give a floor at 0.2.
    const float a = std::clamp(alpha * car.opacity, 0.0f, 1.0f);
    if (!backdrop || a <= 0) {
        return;
    }
    const float c = scene.floor_half;
    const float y = car.position.y + scene.floor_drop;
    const std::array<Vec3, 4> corners = {{{car.position.x - c, y, car.position.z - c},
                                          {car.position.x + c, y, car.position.z - c},
                                          {car.position.x - c, y, car.position.z + c},
                                          {car.position.x + c, y, car.position.z + c}}};
    const std::array<SDL_FPoint, 4> uv = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
    const render::Mat4& clip = pass.camera.clip;
    const SDL_FRect& area = pass.area;
    std::array<SDL_Vertex, 4> vertices{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const render::Float4 p = {
            render::dot_point(clip.row(0), corners[i]), render::dot_point(clip.row(1), corners[i]),
            render::dot_point(clip.row(2), corners[i]), render::dot_point(clip.row(3), corners[i])};
        // One corner too near drops the whole floor; it is not clipped.
        if (p[3] < kNearestW) {
            return;
        }
        // The divide by w gives -1 to 1 on both axes, and y is turned over because the page's y
        // runs downwards. A corner at x = 1, y = 1, w = 2 lands at 0.75 of the width and 0.25 of
        // the height.
        vertices[i].position = {area.x + (p[0] / p[3] + 1) * 0.5f * area.w,
                                area.y + (1 - p[1] / p[3]) * 0.5f * area.h};
        vertices[i].color = {1, 1, 1, a};
        vertices[i].tex_coord = uv[i];
    }
    SDL_RenderGeometry(pass.renderer, backdrop, vertices.data(), 4, kIdx.data(), 6);
}

/// The cars of the scene that are highlighted, or those that are not, with their shadows.
std::vector<render::DrawItem> scene_items(const CarGetScene& scene,
                                          const std::vector<const MenuCar*>& built,
                                          bool highlighted) {
    std::vector<render::DrawItem> items;
    for (std::size_t i = 0; i < scene.cars.size(); ++i) {
        const CarGetScene::Car& car = scene.cars[i];
        // `built` runs parallel to scene.cars and holds null for a car that could not be built,
        // which is left out here.
        if (car.highlighted != highlighted || !built[i]) {
            continue;
        }
        const render::Mat4 place =
            render::translate(car.position) * render::rotate_y(radians(car.yaw));
        if (built[i]->extra) {
            render::DrawItem shadow;
            shadow.model = built[i]->extra.get();
            shadow.sky = true;
            shadow.matrix = place;
            items.push_back(shadow);
            // push_back has copied the first item, so the same one can be moved a little along y
            // and added again.
            shadow.matrix = place * render::translate({0, kShadowLift, 0});
            items.push_back(shadow);
        }
        render::DrawItem body;
        body.model = built[i]->model.get();
        body.matrix = place;
        // A flash of 0 leaves the highlighted car at normal brightness; the others do not flash.
        body.brightness = 1 + (highlighted ? scene.flash : 0);
        items.push_back(body);
    }
    return items;
}

/// One layer of cars drawn into a pooled target and laid over the page at `alpha`.
void draw_cars(const CarGetPass& pass, TargetPool& targets, int frame,
               const std::vector<render::DrawItem>& items, float alpha) {
    SDL_Renderer* renderer = pass.renderer;
    // Rounds to whole pixels and keeps at least 8 each way: 639.6 becomes 640 and 3 becomes 8. The
    // result is still laid over the unrounded area.
    const int width = std::max(static_cast<int>(pass.area.w + 0.5f), 8);
    const int height = std::max(static_cast<int>(pass.area.h + 0.5f), 8);
    if (alpha <= 0 || items.empty()) {
        return;
    }
    SDL_Texture* main = targets.take(renderer, width, height, frame);
    if (!main) {
        return;
    }
    {
        // The braces end this object's life before the composite below, which draws onto the page
        // and not into `main`.
        const SavedTarget saved(renderer);
        begin_target(renderer, main);
        render::DrawOptions options;
        options.clear_color = {0, 0, 0, 1};
        options.coverage_alpha = true;
        const SceneCamera& camera = pass.camera;
        pass.view.draw(renderer, {0, 0, static_cast<float>(width), static_cast<float>(height)},
                       camera.view, camera.projection, camera.eye, items, options);
        SDL_FlushRenderer(renderer);
    }
    composite(renderer, main, pass.area, std::min(alpha, 1.0f));
}

}  // namespace

// Keeps a single backdrop texture and uploads again only when the image's address or size differs
// from the last one. An unusable image leaves the old texture in place, so the caller must decide
// for itself whether to draw it.
void MenuModelRenderer::update_backdrop(SDL_Renderer* renderer, const MenuImage* image) {
    if (!image || image->pixels.empty() || image->width == 0 || image->height == 0) {
        return;
    }
    const std::pair size{image->width, image->height};
    if (backdrop_ && backdrop_image_ == image && backdrop_size_ == size) {
        return;
    }
    backdrop_ = sdl::upload_texture(renderer, image->width, image->height, image->pixels);
    // After a failed upload backdrop_ is null, so the next call tries again.
    backdrop_image_ = backdrop_ ? image : nullptr;
    backdrop_size_ = size;
    if (backdrop_) {
        SDL_SetTextureBlendMode(backdrop_.get(), SDL_BLENDMODE_BLEND);
    }
}

// Returns one pointer per scene car, in order. Room is made before the first lookup, because a
// cache that filled up halfway would empty itself and leave the pointers already collected
// dangling. With 12 cars cached, 3 missing and a limit of 13, the cache is emptied first. A car
// listed twice counts twice, which at worst empties it early.
std::vector<const MenuCar*> MenuModelRenderer::car_get_cars(const CarGetScene& scene) {
    std::size_t missing = 0;
    for (const CarGetScene::Car& car : scene.cars) {
        missing += cars_.holds(MenuCars::key(car.label, car.colour, "")) ? 0 : 1;
    }
    // A scene larger than the cache raises the limit for this page: 20 cars give 21.
    const std::size_t limit = std::max(MenuCars::capacity(), scene.cars.size() + 1);
    if (cars_.size() + missing > limit) {
        cars_.clear();
    }
    std::vector<const MenuCar*> built;
    for (const CarGetScene::Car& car : scene.cars) {
        built.push_back(this->car(car.label, car.colour, "", limit));
    }
    return built;
}

void MenuModelRenderer::draw_car_get(SDL_Renderer* renderer, const Element& element,
                                     const SDL_FRect& rect, const MenuImage* image) {
    SDL_FRect area = placed(rect);
    if (element.w > 0 && element.h > 0) {
        area = whole_page(element, area);
    }
    const MenuCareer& career = menu_career();
    CarGetScene scene;
    if (!career.car_get_scene || !career.car_get_scene(scene) || scene.cars.empty()) {
        return;
    }
    const std::vector<const MenuCar*> built = car_get_cars(scene);
    const bool has_image = image && !image->pixels.empty() && image->width && image->height;
    update_backdrop(renderer, image);
    // The stored texture may still be that of an earlier image, hence the test on this one.
    SDL_Texture* backdrop = has_image ? backdrop_.get() : nullptr;
    const SceneCamera camera = scene_camera(scene, element, canvas_);
    const CarGetPass pass{.renderer = renderer, .view = view(), .camera = camera, .area = area};
    // Stays open until the function returns, so it spans the floors and cars of both layers.
    const InPicture in_picture(canvas_, renderer);
    // The cars behind, on their floors, first; the highlighted car over them.
    for (const CarGetScene::Car& car : scene.cars) {
        if (!car.highlighted) {
            draw_floor(pass, backdrop, scene, car, scene.others_opacity);
        }
    }
    draw_cars(pass, targets_, frame_, scene_items(scene, built, false), scene.others_opacity);
    for (const CarGetScene::Car& car : scene.cars) {
        if (car.highlighted) {
            draw_floor(pass, backdrop, scene, car, 1);
        }
    }
    draw_cars(pass, targets_, frame_, scene_items(scene, built, true), 1);
}

}  // namespace trov::menu::models
