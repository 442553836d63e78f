/*
 * Draws menu models on a GPU and judges them by reading the screen back and counting pixels. The
 * fixture answers the career's hooks from the sample car database, and single tests set further
 * hooks to choose what a widget shows. A draw takes a hand-made element and a context string such
 * as "ar/select_car:arden_coupe_99#0@60" through the renderer onto a screen cleared to black, so
 * whatever is not black comes from the model. The renderer's car, camera and view queries then
 * tell what it keeps between draws and when it lets go. The hooks live in state shared beyond one
 * test, so they are reset after each.
 */
#include <SDL3/SDL_render.h>

#include "data/database/car_database.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "menu/files/element.h"
#include "menu/models/menu_career.h"
#include "menu/models/menu_model_renderer.h"
#include "model/prize/prm.h"
#include "render/math/matrix.h"
#include "sample/disc/content.h"
#include "sample/kit/model.h"
#include "sample/kit/prize_scene.h"
#include "tests/data/sample_car_database.h"
#include "tests/render/gpu/gpu_rig.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::menu::models {
namespace {

using render::Image;

// Base of the renderer tests: it pairs one renderer with one database, and the hooks set in SetUp
// read that database through `this`, so they must not outlive the fixture.
class MenuModels : public render::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        database = test::sample_car_database();
        MenuCareer& career = menu_career();
        career.car_database = [this] { return &database; };
        career.model_file = [this](const std::string& label) {
            const data::Car* car = database.car(label);
            return car ? database.model_of(*car) : std::string();
        };
        // The entry's spec is used as the car's label unchanged, so a test names its car directly
        // in the context string.
        career.arcade_entry_car = [](const std::string& spec) { return spec; };
    }

    // The order matters: the renderer gives up its GPU resources while the context still exists,
    // then the hooks that point at this fixture are dropped, and only then does the base class
    // tear the GPU down.
    void TearDown() override {
        renderer.release(&context());
        menu_career() = {};
        GpuTest::TearDown();
    }

    /// Draws one widget over a black screen and reads the screen back.
    Image draw(const Element& element, const std::string& context, int frame,
               std::shared_ptr<const Vfs> files = sample()) {
        // The parameter `context` hides the fixture's method of the same name, hence the qualified
        // calls here and below.
        SDL_Renderer* screen = render::GpuTest::context().renderer();
        SDL_SetRenderTarget(screen, nullptr);
        SDL_SetRenderDrawColor(screen, 0, 0, 0, 255);
        SDL_RenderClear(screen);
        renderer.draw({&render::GpuTest::context(), std::move(files), frame}, screen, element,
                      {0, 0, 64, 64}, 1, context, nullptr, nullptr);
        return read_screen();
    }

    // The deleter does nothing because sample_vfs() keeps ownership. Being static, the same
    // pointer goes into each draw, so successive draws count as the same disc and the renderer's
    // caches survive between them.
    static std::shared_ptr<const Vfs> sample() {
        static const std::shared_ptr<const Vfs> files(&test::sample_vfs(), [](const Vfs*) {});
        return files;
    }

    // Counts the pixels that are not exactly black, so even a faintly faded model counts in full.
    static int lit(const Image& image) {
        return static_cast<int>(image.pixels.size()) - image.count(render::kBlack);
    }

    data::CarDatabase database;
    MenuModelRenderer renderer;
};

TEST_F(MenuModels, AccumulatingAveragesTheSamples) {
    SDL_Renderer* screen = context().renderer();
    // release() takes both textures from their owning wrappers, so the test must destroy them
    // itself at the end.
    SDL_Texture* red = sdl::create_target(screen, 8, 8).release();
    SDL_Texture* blue = sdl::create_target(screen, 8, 8).release();
    SDL_SetRenderTarget(screen, blue);
    SDL_SetRenderDrawColor(screen, 0, 0, 255, 255);
    SDL_RenderClear(screen);
    SDL_SetRenderTarget(screen, red);
    SDL_SetRenderDrawColor(screen, 255, 0, 0, 255);
    SDL_RenderClear(screen);
    // The current target is red, and blue is laid over it with weight 0.5: red falls from 255 to
    // about 128 and blue rises from 0 to about 128, the purple expected below.
    accumulate(screen, blue, 0.5f);
    SDL_SetRenderTarget(screen, nullptr);
    SDL_SetRenderDrawColor(screen, 0, 0, 0, 255);
    SDL_RenderClear(screen);
    // Without blending the target's pixels replace the black screen as they are, so its alpha
    // cannot darken the colour being measured.
    SDL_SetTextureBlendMode(red, SDL_BLENDMODE_NONE);
    SDL_RenderTexture(screen, red, nullptr, nullptr);
    const Image image = read_screen();
    EXPECT_THAT(image.centre(), render::IsAbout(pack_rgba(128, 0, 128)));
    SDL_DestroyTexture(red);
    SDL_DestroyTexture(blue);
}

TEST_F(MenuModels, AnArcadeCarFadesInThroughItsShowroomCamera) {
    Element car;
    car.name = "car";
    car.w = 640;
    car.h = 448;
    // Two counters are in play: the number after @ is the showroom's own frame, which sets the
    // fade and the camera, while the last argument is the frame number handed to the renderer. At
    // showroom frame 20 the picture is still fully black.
    const Image held = draw(car, "ar/select_car:arden_coupe_99#0@20", 1);
    EXPECT_EQ(lit(held), 0);
    const Image early = draw(car, "ar/select_car:arden_coupe_99#0@60", 2);
    const Image shown = draw(car, "ar/select_car:arden_coupe_99#0@200", 3);
    EXPECT_GT(lit(shown), 200);
    EXPECT_NE(early.pixels, shown.pixels);
    // Three draws of one label at different showroom frames share a single entry.
    EXPECT_EQ(renderer.cars().size(), 1u);

    // A car the career cannot name draws nothing, and is not tried again.
    EXPECT_EQ(lit(draw(car, "ar/select_car:no_such_car@200", 4)), 0);
    // The failure is remembered as an entry too: one for arden_coupe_99 and one for no_such_car.
    EXPECT_EQ(renderer.cars().size(), 2u);
}

// The number after % picks the side of the split page. All four draws use the same car at showroom
// frame 200, when the picture has long faded in, so differing pixels come from the page or the
// side and not from the moment.
TEST_F(MenuModels, TheTwoSidesOfTheSplitPageAreMirroredAndTheTimeTrialHasItsOwnCamera) {
    Element car;
    car.name = "car";
    car.w = 320;
    car.h = 448;
    const Image left = draw(car, "ar/select_car_2p:arden_coupe_99@200%0", 1);
    const Image right = draw(car, "ar/select_car_2p:arden_coupe_99@200%1", 2);
    // Each side's car keeps to the middle of its half of the page, so it takes a small part of it.
    EXPECT_GT(lit(left), 100);
    EXPECT_GT(lit(right), 100);
    EXPECT_NE(left.pixels, right.pixels);
    const Image single = draw(car, "ar/select_car:arden_coupe_99@200", 3);
    const Image compulsory = draw(car, "ar/select_compulsory:arden_coupe_99@200", 4);
    EXPECT_GT(lit(compulsory), 200);
    EXPECT_NE(single.pixels, compulsory.pixels);
    // Four draws over three pages leave three cameras, so the second side of the split page adds
    // none of its own.
    EXPECT_EQ(renderer.camera_count(), 3u);
}

TEST_F(MenuModels, ACareerCarWithoutItsCameraTurnsOnATurntable) {
    menu_career().car_for_widget = [](const std::string&, const std::string&, WidgetCar& car) {
        car.label = "arden_coupe_99";
        return true;
    };
    Element widget;
    widget.name = "car";
    widget.class_name = "car_render_oil_change";  // no "oilchange" camera on the disc
    widget.w = 200;
    widget.h = 140;
    EXPECT_GT(lit(draw(widget, "garage/top", 1)), 200);
    EXPECT_TRUE(renderer.holds_view());

    // The view was last drawn in frame 1. At 31 it has been idle for 30 frames and is kept; at 32
    // it is 31 frames old and is dropped.
    renderer.trim(31);
    EXPECT_TRUE(renderer.holds_view());
    renderer.trim(32);
    EXPECT_FALSE(renderer.holds_view());
}

TEST_F(MenuModels, TheCarGetSceneDrawsItsCarsAndFadesTheOthersOut) {
    Element widget;
    widget.name = "model";
    widget.class_name = "render_model";
    widget.w = 640;
    widget.h = 448;
    // The hook below holds this by reference, so changing it between draws changes the opacity of
    // the cars that are not highlighted.
    float others = 1;
    menu_career().car_get_scene = [&others](CarGetScene& scene) {
        scene = {};
        scene.cars.push_back({.label = "arden_coupe_99", .highlighted = true});
        scene.cars.push_back({.label = "arden_lark_00", .position = {-5, 0, 4}, .yaw = 30});
        scene.eye = {0, 3, -14};
        scene.target = {-1, 0.5f, 1};
        scene.others_opacity = others;
        return true;
    };
    const Image both = draw(widget, "car_get", 1);
    others = 0;
    const Image front = draw(widget, "car_get", 2);
    EXPECT_GT(lit(front), 100);
    // The camera and the highlighted car stay the same in both draws, so the surplus of lit pixels
    // can only be the second car. The margin of 50 keeps a few stray edge pixels from passing the
    // test.
    EXPECT_GT(lit(both), lit(front) + 50) << "the car behind shows";
    // The second car keeps its entry although it was faded out completely in the last draw.
    EXPECT_EQ(renderer.cars().size(), 2u);

    menu_career().car_get_scene = [](CarGetScene&) { return false; };
    EXPECT_EQ(lit(draw(widget, "car_get", 3)), 0);
}

/// A white square three units ahead, shown through a lens focused at `focus` of `radius`.
Bytes square_prize(float focus, float radius) {
    const sample::Shape square =
        sample::quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
    sample::Model model;
    model.add_plain_node({{square.coloured(pack_rgba(255, 255, 255))}});
    const Bytes model_bytes = model.write();
    prm::PrmFile scene;
    scene.fps = 60;
    // A single key holds the view still and moves the square from z = 0 to z = -3, which is the
    // distance the focus values of the lens test are measured against.
    scene.view_keys = {render::translate({0, 0, -3}).m};
    scene.lights = {{.direction = {0, -1, 1, 0}, .ambient = {1, 1, 1, 1}}};
    scene.display = {focus, radius};
    scene.model = model_bytes;
    return sample::write_prize_scene(scene);
}

/// The pixels of the middle row that the square only partly covers.
int soft_pixels(const Image& image) {
    int soft = 0;
    for (int x = 0; x < image.width; ++x) {
        const std::uint32_t pixel = image.at(x, image.height / 2);
        const std::uint32_t green = (pixel >> 8) & 0xFF;
        // Green stands for brightness, as the picture is white on black: 0 and 255 are solid, and
        // values from 17 to 239 count as partly covered.
        soft += green > 16 && green < 240 ? 1 : 0;
    }
    return soft;
}

// The square lies 3 units away in all three scenes. With radius 0 there is no lens blur, a lens
// focused at 3 leaves the square sharp, and one focused at 1.5 smears its edges. The last two are
// compared with the first, so the softness that plain edge smoothing gives does not decide the
// result.
TEST_F(MenuModels, APrizeIsDrawnThroughItsScenesLens) {
    sample::DiscContent content;
    content.add_file("menu/sharp.prm", square_prize(0, 0));
    content.add_file("menu/focused.prm", square_prize(3, 0.2f));
    content.add_file("menu/blurred.prm", square_prize(1.5f, 0.2f));
    const std::unique_ptr<Disc> disc = content.open();
    const auto files = std::make_shared<const Vfs>(&disc->volume());
    std::string shown;
    // The hook reads `shown` at the time of the draw, so the path must be set before draw() is
    // called, as `soft` does.
    menu_career().presentation_model = [&shown](const std::string&, int& show, float& fade) {
        show = 1;
        fade = 1;
        return shown;
    };
    Element widget;
    widget.name = "model";
    widget.class_name = "render_model";
    const auto soft = [&](const std::string& path, int frame) {
        shown = path;
        return soft_pixels(draw(widget, "prize", frame, files));
    };
    const int sharp = soft("menu/sharp.prm", 1);
    EXPECT_LE(sharp, 4) << "six samples smooth the square's edges by a pixel";
    EXPECT_LE(soft("menu/focused.prm", 2), sharp + 2) << "the square lies in focus";
    EXPECT_GE(soft("menu/blurred.prm", 3), sharp + 6) << "the lens blurs what lies beyond focus";
}

TEST_F(MenuModels, ReleaseAndAnotherDiscFreeTheCars) {
    Element car;
    car.name = "car";
    car.w = 640;
    car.h = 448;
    draw(car, "ar/select_car:arden_coupe_99@200", 1);
    ASSERT_EQ(renderer.cars().size(), 1u);
    renderer.release(&context());
    EXPECT_EQ(renderer.cars().size(), 0u);

    // Drawing after a release loads the car again, so release() leaves the renderer usable.
    draw(car, "ar/select_car:arden_coupe_99@200", 2);
    ASSERT_EQ(renderer.cars().size(), 1u);
    // A Vfs without a volume stands for another disc. Merely beginning a frame with it empties
    // both caches, before anything is drawn, and the later draw stays black although the database
    // still knows the car.
    const auto other = std::make_shared<const Vfs>(nullptr);
    renderer.begin_frame({&context(), other, 3});
    EXPECT_EQ(renderer.cars().size(), 0u);
    EXPECT_EQ(renderer.camera_count(), 0u);
    EXPECT_EQ(lit(draw(car, "ar/select_car:arden_coupe_99@200", 4, other)), 0);
}

}  // namespace
}  // namespace trov::menu::models
