/*
 * Draws the 3D models that stand in menu widgets. draw() picks the kind of picture from the
 * widget's class and context; the car paths then ask the career which car is wanted, take it from
 * the cache, find a showroom camera and hand both to showroom() or turntable(). begin_frame()
 * stores the GPU, disc and frame number that the other methods read, and draw() lets go of the GPU
 * and disc when it has finished. Cars, pictures and cameras are kept between frames until the disc
 * or its mods change, while the 3D view and prize go after a spell without use.
 */
#include "menu/models/menu_model_renderer.h"

#include "core/log/log.h"
#include "disc/vfs.h"
#include "menu/files/career_page_names.h"
#include "menu/files/element.h"
#include "menu/files/page_names.h"
#include "menu/models/arcade_spec.h"
#include "menu/models/menu_career.h"
#include "menu/models/page_rect.h"
#include "menu/pages/menu_canvas.h"
#include "menu/pages/menu_scene.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/uploads/uploader.h"
#include "render/prize_view.h"
#include "render/view3d.h"

namespace trov::menu::models {
namespace {

constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;
constexpr std::size_t kPixelStride = 997;
constexpr std::uint32_t kSmallestImage = 16;
constexpr int kSparedFrames = 30;

/// The showroom camera of each career car widget.
const std::map<std::string, std::string, std::less<>>& camera_for_class() {
    static const std::map<std::string, std::string, std::less<>> table = {
        {"car_render_buy", "buycar"},       {"car_render_garage", "garage"},
        {"car_render_wheel", "wheel"},      {"car_render_wheel_shop", "wheelshop"},
        {"car_render_car_wash", "carwash"}, {"car_render_oil_change", "oilchange"},
        {"car_render_from", "dealer"},
    };
    return table;
}

/// What the active mods are, as far as the models built from them care.
std::string mods_fingerprint(const Vfs& vfs) {
    // One text compared as a whole, so the order of the mods counts as well as their state. Files
    // enter only by their number.
    std::string print;
    for (const ModInfo& mod : vfs.mods()) {
        print += mod.id + '\n' + mod.version + '\n' + mod.dir + '\n';
        print += mod.enabled && mod.for_this_disc ? "on\n" : "off\n";
        print += std::to_string(mod.files.size()) + '\n';
    }
    return print;
}

}  // namespace

// Mixes the size with every 997th element of the pixels, so that it is cheap enough to run at each
// draw: 262144 elements take 263 steps. Only the sampled elements and the size affect the result.
std::uint64_t image_fingerprint(const MenuImage& image) {
    std::uint64_t print = (static_cast<std::uint64_t>(image.height) << 32) ^
                          (static_cast<std::uint64_t>(image.width) << 48);
    for (std::size_t i = 0; i < image.pixels.size(); i += kPixelStride) {
        print = (print * kFnvPrime) ^ image.pixels[i];
    }
    return print;
}

MenuModelRenderer& menu_model_renderer() {
    // Never deleted, so no destructor tries to free GPU objects while the process is shutting
    // down.
    static MenuModelRenderer* renderer = new MenuModelRenderer;
    return *renderer;
}

MenuModelRenderer::MenuModelRenderer() = default;
MenuModelRenderer::~MenuModelRenderer() = default;

// Empties the caches when the disc or its mods have changed. Needs a frame with a disc. The mods
// are compared once per frame number, however many widgets are drawn in it.
void MenuModelRenderer::follow_files(const ModelFrame& frame) {
    // Only a weak reference is kept, so the caches do not hold an old disc open; once that disc
    // has gone, lock() gives null and counts as a change.
    const bool same_disc = built_from_.lock() == frame.vfs;
    if (same_disc && files_checked_frame_ == frame.frame) {
        return;
    }
    files_checked_frame_ = frame.frame;
    std::string mods = mods_fingerprint(*frame.vfs);
    if (same_disc && mods == built_mods_) {
        return;
    }
    // Models, pictures and cameras of another disc or of other mods are of no use here.
    release(frame.gpu);
    // release() leaves the cameras alone, since they are plain data and outlive the loss of a
    // device, but they do come from the disc's files.
    cameras_.clear();
    built_from_ = frame.vfs;
    built_mods_ = std::move(mods);
}

void MenuModelRenderer::begin_frame(const ModelFrame& frame) {
    // Comes before the fields are set. A frame without a disc leaves the caches as they are.
    if (frame.vfs) {
        follow_files(frame);
    }
    gpu_ = frame.gpu;
    vfs_ = frame.vfs;
    frame_ = frame.frame;
}

void MenuModelRenderer::draw(const ModelFrame& frame, SDL_Renderer* renderer,
                             const Element& element, const SDL_FRect& rect, float /*opacity*/,
                             const std::string& context, const MenuImage* image,
                             MenuCanvas* canvas) {
    begin_frame(frame);
    if (!frame.gpu || !frame.vfs) {
        return;
    }
    // A canvas without width counts as none, and placed() then returns its rect unchanged.
    canvas_ = canvas && canvas->width() >= 1 ? canvas : nullptr;
    // Uses gpu_, so it can only follow begin_frame and the check above.
    SDL_GPUTexture* environment = image_texture(image);
    const MenuCareer& career = menu_career();
    const std::string_view type = element.widget_class();
    if (type == "render_model") {
        int show = 0;
        float fade = 0;
        const std::string path =
            career.presentation_model ? career.presentation_model(context, show, fade) : "";
        const bool small = context == page::kArcadePrize || context == page::kCareerPrize ||
                           context == page::kConsolationPrize;
        // A presentation's model goes before the page checks, so a car page shows the prize while
        // the career names one.
        if (!path.empty()) {
            draw_prize(renderer, element, rect, path, show, fade,
                       context == page::kTrophyGet && !small, small);
        } else if (context == page::kCarGet) {
            draw_car_get(renderer, element, rect, image);
        } else if (context == page::kVexlinCarGet) {
            draw_vexlin_car_get(renderer, element, rect, context, environment);
        } else if (context.starts_with(page::kArcade) && context.find(':') != std::string::npos) {
            draw_arcade_car(renderer, rect, context, environment);
        } else {
            draw_career_car(renderer, element, rect, context, environment);
        }
    } else if (context.starts_with(page::kArcade) && context.find(':') != std::string::npos) {
        draw_arcade_car(renderer, rect, context, environment);
    } else if (element.class_name) {
        draw_career_car(renderer, element, rect, context, environment);
    }
    // These belong to the caller's frame; resetting vfs_ also gives up this object's share in the
    // disc.
    gpu_ = nullptr;
    vfs_.reset();
    canvas_ = nullptr;
}

// Finds the texture by the image's content and not its address, so equal pictures share one
// upload. Null when the image is missing, empty or under 16 pixels either way, or when its upload
// failed.
SDL_GPUTexture* MenuModelRenderer::image_texture(const MenuImage* image) {
    if (!image || image->pixels.empty() || image->width < kSmallestImage ||
        image->height < kSmallestImage) {
        return nullptr;
    }
    const std::uint64_t print = image_fingerprint(*image);
    if (const auto found = images_.find(print); found != images_.end()) {
        return found->second.get();
    }
    render::Uploader uploader(gpu_->device());
    render::Owned<SDL_GPUTexture> texture =
        uploader.texture_rgba(image->width, image->height, image->pixels.data(), true);
    if (!uploader.submit()) {
        texture.reset();
    }
    // A failed upload is remembered, so it is not tried again every frame.
    return images_.emplace(print, std::move(texture)).first->second.get();
}

SDL_FRect MenuModelRenderer::placed(const SDL_FRect& rect) const {
    return canvas_ ? canvas_->to_picture(rect) : rect;
}

// Builds the 3D view on first use and notes the frame, which is what keeps trim() from dropping
// it. Needs gpu_, so it is for use within a draw.
render::View3D& MenuModelRenderer::view() {
    if (!view_) {
        view_ = std::make_unique<render::View3D>(*gpu_);
    }
    view_used_frame_ = frame_;
    return *view_;
}

// The reference points into the map and holds until cameras_ is cleared; adding other cameras does
// not disturb it.
const std::optional<render::ShowroomCamera>& MenuModelRenderer::showroom_camera(
    const std::string& name) {
    if (const auto found = cameras_.find(name); found != cameras_.end()) {
        return found->second;
    }
    // The entry is made empty before the read, so a missing file is looked for once only.
    std::optional<render::ShowroomCamera>& camera = cameras_[name];
    if (vfs_) {
        if (const std::optional<Bytes> bytes = vfs_->read("menu/showroom_" + name + ".fbi")) {
            camera = render::parse_showroom_camera(*bytes);
        }
    }
    return camera;
}

const MenuCar* MenuModelRenderer::car(const std::string& name, int colour, const std::string& wheel,
                                      std::size_t limit) {
    return cars_.car(*gpu_, *vfs_, name, colour, wheel, limit);
}

// Shows the car in a showroom when the element has a size, the class is not "render_model" and the
// camera can be read. In all other cases it falls back to a turntable.
void MenuModelRenderer::draw_career_car(SDL_Renderer* renderer, const Element& element,
                                        const SDL_FRect& rect, const std::string& context,
                                        SDL_GPUTexture* environment) {
    const MenuCareer& career = menu_career();
    WidgetCar wanted;
    const std::string type(element.widget_class());
    if (!career.car_for_widget || !career.car_for_widget(context, type, wanted)) {
        return;
    }
    const MenuCar* built = car(wanted.label, wanted.colour, wanted.wheel, 0);
    if (!built) {
        return;
    }
    const bool sized = element.w > 0 && element.h > 0;
    if (sized && type != "render_model") {
        const auto& table = camera_for_class();
        const auto entry = table.find(type);
        // The widget's class decides first, then the dealers' pages, and everything else is a
        // garage. "car_render_wheel_shop" gives "wheelshop", read from
        // "menu/showroom_wheelshop.fbi".
        const std::string name = entry != table.end()                  ? entry->second
                                 : context.starts_with(page::kDealers) ? "dealer"
                                                                       : "garage";
        const std::optional<render::ShowroomCamera>& camera = showroom_camera(name);
        if (camera) {
            const CarWashSpin spin =
                name == "carwash" && career.car_wash_spin ? career.car_wash_spin() : CarWashSpin{};
            Showing showing;
            showing.key = name + ":" + wanted.label + "#" + std::to_string(wanted.colour);
            showing.quick = true;
            // Turns the dirt round: a fade_out of 0.25 leaves 0.75, and a clean car keeps 1.
            showing.fade = 1 - wanted.fade_out;
            showing.environment = environment;
            showing.samples = 4;
            // Points at the local above, so it is good only for the showroom() call that follows.
            showing.spin = name == "carwash" && career.car_wash_spin ? &spin : nullptr;
            showroom(renderer, placed(whole_page(element, rect)), *built, *camera, showing);
            return;
        }
    }
    if (sized && type == "car_render_from") {
        turntable(renderer, page_rect(element, rect, 0, 40, 640, 250), *built, 0.9f);
    } else {
        turntable(renderer, rect, *built, 1.2f);
    }
}

// Uses the "buycar" camera whatever the widget, and asks for the car with its own wheels. There is
// no turntable here: without the camera nothing is drawn.
void MenuModelRenderer::draw_vexlin_car_get(SDL_Renderer* renderer, const Element& element,
                                            const SDL_FRect& rect, const std::string& context,
                                            SDL_GPUTexture* environment) {
    const MenuCareer& career = menu_career();
    WidgetCar wanted;
    if (!career.car_for_widget ||
        !career.car_for_widget(context, std::string(element.widget_class()), wanted)) {
        return;
    }
    // Still valid after the car() call below, which may empty the cars but does not touch the
    // cameras.
    const std::optional<render::ShowroomCamera>& camera = showroom_camera("buycar");
    const MenuCar* built = car(wanted.label, wanted.colour, "", 0);
    if (!camera || !built) {
        return;
    }
    Showing showing;
    showing.key = "vexlinget:" + wanted.label + "#" + std::to_string(wanted.colour);
    showing.quick = true;
    showing.environment = environment;
    showing.samples = 4;
    showroom(renderer, placed(whole_page(element, rect)), *built, *camera, showing);
}

void MenuModelRenderer::draw_arcade_car(SDL_Renderer* renderer, const SDL_FRect& rect,
                                        const std::string& context, SDL_GPUTexture* environment) {
    const std::optional<ArcadeSpec> spec = parse_arcade_spec(context);
    const MenuCareer& career = menu_career();
    if (!spec || !career.arcade_entry_car) {
        return;
    }
    const std::string label = career.arcade_entry_car(spec->spec);
    if (label.empty()) {
        return;
    }
    // The context's paint is only a default; a garage car behind the entry brings its own paint
    // and wheel.
    int colour = spec->colour;
    std::string wheel;
    if (career.arcade_garage_car) {
        if (const std::optional<GarageCar> garage = career.arcade_garage_car(spec->spec)) {
            colour = garage->colour;
            wheel = garage->wheel;
        }
    }
    const MenuCar* built = car(label, colour, wheel, 0);
    if (!built) {
        return;
    }
    Showing showing;
    showing.key = spec->spec;
    showing.frame = spec->frame;
    showing.environment = environment;
    // Sides 0 and 1 share the "split" camera and take slots 1 and 2. Any other number, such as the
    // -1 of a context without a side, goes on to the single view.
    if (spec->side == 0 || spec->side == 1) {
        const std::optional<render::ShowroomCamera>& camera = showroom_camera("split");
        if (!camera) {
            return;
        }
        showing.slot = spec->side + 1;
        showing.samples = 2;
        // A copy, so that mirroring for side 1 leaves the cached camera as it was for side 0.
        const render::ShowroomCamera side = spec->side == 1 ? render::mirrored(*camera) : *camera;
        showroom(renderer, placed(rect), *built, side, showing);
        return;
    }
    const bool compulsory = context.starts_with(page::kSelectCompulsory);
    const std::optional<render::ShowroomCamera>& camera =
        showroom_camera(compulsory ? "compulsory" : "single");
    if (!camera) {
        return;
    }
    showing.samples = compulsory ? 2 : 4;
    showroom(renderer, placed(rect), *built, *camera, showing);
}

// Drops everything built on the GPU; a null `gpu` means the device no longer exists.
void MenuModelRenderer::release(render::GpuContext* gpu) {
    cars_.clear();
    prize_.reset();
    prize_path_.clear();
    view_.reset();
    targets_.clear();
    scratch_targets_.clear();
    if (!gpu) {
        // The device has gone, and its textures with it.
        for (auto& entry : images_) {
            // Gives up the pointer without freeing it, so that the clear() below makes no call on
            // the lost device.
            static_cast<void>(entry.second.release());
        }
    }
    images_.clear();
    backdrop_.reset();
    // The stored size can stay, because a null backdrop_ is enough to force a new upload.
    backdrop_image_ = nullptr;
}

// Frees what has not been used lately: a view last used in frame 100 survives frame 130 and goes
// in frame 131. Cars and pictures are not trimmed here.
void MenuModelRenderer::trim(int frame) {
    if (prize_ && frame - prize_used_frame_ > kSparedFrames) {
        prize_.reset();
        // Cleared together with the prize, so the path does not name a model that has gone.
        prize_path_.clear();
    }
    if (view_ && frame - view_used_frame_ > kSparedFrames) {
        view_.reset();
    }
    targets_.prune(frame);
    scratch_targets_.prune(frame);
}

}  // namespace trov::menu::models
