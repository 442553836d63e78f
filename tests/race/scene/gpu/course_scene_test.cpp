/*
 * Builds the sample courses on a GPU device and checks what a race would show of them: a course
 * prepared ahead of time, the sets that hide scenery, the lamps that light the cars, and whole
 * pictures from the grid. `draw_course` is the long path. It reads one course file, hands sections
 * of it to the scene, sun, billboards, pylons and lamps, fills the fixture's camera and options,
 * then draws the collected items with screen batches before and after them. The other tests draw
 * no picture and question the loaded data directly.
 */
#include "race/scene/course/course_scene.h"

#include <gmock/gmock.h>

#include <set>

#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "course/track/track.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "model/course/course_model.h"
#include "race/scene/air/heat_haze.h"
#include "race/scene/air/vignette.h"
#include "race/scene/course/billboards.h"
#include "race/scene/course/course_ahead.h"
#include "race/scene/course/road_shade.h"
#include "race/scene/light/lamp_glows.h"
#include "race/scene/light/point_lights.h"
#include "race/scene/light/sun_disc.h"
#include "race/scene/light/sun_glare.h"
#include "race/scene/light/sun_params.h"
#include "race/scene/pylons/pylons.h"
#include "tests/render/gpu/gpu_rig.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/project_paths.h"
#include "video/png.h"

// The sample courses as a race would show them from the start grid. With TROV_SCENE_PICTURES set
// to a folder, the pictures are written there to be looked at.

namespace trov::race {
namespace {

using render::Image;
using test::sample_vfs;

struct Camera {
    Vec3 eye;
    render::Mat4 view;
};

/// Behind and above the third grid slot, looking up the grid.
Camera grid_camera(const course::Road& road) {
    // `at` throws when a road has fewer than three slots, so a short grid stops the test instead
    // of giving a camera from stray memory.
    const Vec3 front = road.grid_slots.at(0).position;
    const Vec3 back = road.grid_slots.at(2).position;
    const Vec3 ahead = normalize(front - back);
    // With the front slot at z = 20 and the back one at z = 10, `ahead` is +z, so the eye stands
    // at z = 4, 2.5 above the slot, and looks at z = 50.
    const Vec3 eye = back - ahead * 6 + Vec3{0, 2.5f, 0};
    return {eye, render::look_at(eye, front + ahead * 30, {0, 1, 0})};
}

// Counts distinct pixel values through a set, so a picture of nothing but the clear colour gives 1
// whatever its size.
std::size_t colours_in(const Image& image) {
    return std::set(image.pixels.begin(), image.pixels.end()).size();
}

class CourseSceneTest : public render::GpuTest {
protected:
    Image draw_course(const std::string& name) {
        // The result of the read is dereferenced at once, so `name` has to be a course that the
        // sample disc holds.
        const Bytes file = *sample_vfs().read("courses/US/" + name);
        const course::CourseFile slots = course::CourseFile::parse(file);
        const ByteSpan env0 = slots.section(file, course::slot::environment);
        CourseScene scene(context(), file, name, true);
        const SunParams sun = SunParams::from_env0(env0);
        // `course_lights` is handed the object inside the optional, so one has to exist first.
        scene.lights.emplace();
        sun.course_lights(*scene.lights);
        SunDisc disc;
        disc.load(context(), sun);
        Billboards billboards;
        billboards.load(context(), slots.section(file, course::slot::billboards), name);
        Pylons pylons;
        pylons.load(&context(), file);
        pylons.set_shadow(sun.shadow_color, sun.shadow_strength);
        pylons.reset(*track::Track::from_course_file(file, name));

        const Camera shot = grid_camera(course::load_course(file).road);
        camera = shot.view;
        eye = shot.eye;
        size = {320, 180};
        projection = render::perspective(0.9f, 16.0f / 9, 0.3f, 3000);
        options.clear_color = {scene.horizon_color.x, scene.horizon_color.y, scene.horizon_color.z,
                               1};
        options.env_sky = scene.sky_color;
        options.env_horizon = scene.ground_color;
        options.env_ground = scene.ground_color;
        options.sun_dir = sun.direction();
        // A clarity of 1 means no fog. At 0.7 the fog is on with an amount of 0.3.
        options.fog = sun.fog_clarity < 1;
        options.fog_color = sun.fog_color;
        options.fog_start = sun.fog_start;
        options.fog_amount = 1 - sun.fog_clarity;
        options.vertex_fog = true;

        // The first two rows of a view matrix are the camera's right and up axes in world space,
        // which is what flat sprites need to be turned towards it.
        const Vec3 right = render::xyz(camera.row(0));
        const Vec3 up = render::xyz(camera.row(1));
        std::vector<render::DrawItem> items;
        scene.upload_animations();
        scene.add_items(items, eye, 0, nullptr);
        disc.add_items(items, eye, right, up);
        billboards.add_items(items, right, nullptr, 1);
        pylons.add_items(items, eye, sun.direction());
        // The screen effects: haze lenses before the post pass, glare and lamps over the scene,
        // the vignette over the finished picture.
        const SDL_FRect rect{0, 0, 320, 180};
        // Half of the 0.9 field of view given to `perspective`, as a height at distance 1: about
        // 0.483 up and, at 16 to 9, about 0.859 to the side. The two have to change together, or
        // glows drift away from their lamps in the scene.
        const float top = std::tan(0.45f);
        const render::Frustum frustum{-top * 16 / 9, top * 16 / 9, -top, top};
        // The occluder takes a unit direction and a length, so the offset is divided by its own
        // length. Two equal points give a length of 0, and the check in front stops the division
        // and counts them as not blocked.
        const BlockedTest blocked = [&](Vec3 from, Vec3 to) {
            const float reach = length(to - from);
            return reach > 0 && scene.occluder.blocked(from, (to - from) / reach, reach);
        };
        // `options` holds plain pointers to these batches, so they have to live until `draw` has
        // returned.
        render::ScreenBatch before, after_scene, after;
        before.rect = after_scene.rect = after.rect = rect;
        HeatHaze haze;
        haze.setup(sun);
        std::vector<HazeLens> lenses;
        haze.lenses(camera, projection, lenses, 0);
        if (!lenses.empty()) {
            add_haze_lenses(before, lenses);
        }
        SunGlare glare;
        glare.load(sample_vfs(), context().renderer(), &context(), env0);
        glare.add(after_scene, rect, camera, frustum, 1);
        // Without a flare file this is an empty block, and the lamp glows are still loaded.
        const Bytes flare = sample_vfs().read("race/flare.bin").value_or(Bytes{});
        LampGlows glows;
        glows.load(context().renderer(), &context(), slots.section(file, course::slot::lamp_glows),
                   env0, slots.section(file, course::slot::visibility_view0), flare);
        glows.add(after_scene, rect, camera, eye, frustum, blocked, &projection);
        if (sun.vignette) {
            add_vignette(after, sun);
        }
        // An empty batch here is passed as null. All three pointers are set on each call, so none
        // from the course drawn before is used again.
        options.screen_before = before.empty() ? nullptr : &before;
        options.screen_after_scene = &after_scene;
        options.screen_after = after.empty() ? nullptr : &after;

        Image picture = draw(items);
        if (const std::optional<std::string> folder = env("TROV_SCENE_PICTURES")) {
            write_host_file(*folder + "/" + name + ".png",
                            video::encode_png(320, 180, picture.pixels));
        }
        return picture;
    }
};

// Building, taking and uploading are separate steps. `take_course_ahead` hands over the result for
// the same files, path and name that were built, and the GPU work waits in `uploads` until `run`,
// so the scenery can't be drawn before that.
TEST_F(CourseSceneTest, ACourseBuiltAheadDrawsOnceItsUploadsRun) {
    // The Vfs is given a pointer to the disc's volume. A static disc stays open until the program
    // ends, so it outlasts this test's share of the Vfs.
    static const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    const auto files = std::make_shared<const Vfs>(&disc->volume());
    build_course_ahead(files, context(), "courses/US/crestpark", "crestpark", true);
    std::unique_ptr<CourseAhead> ahead =
        take_course_ahead(files.get(), "courses/US/crestpark", "crestpark", true);
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(ahead->scene, nullptr);
    ASSERT_NE(ahead->file, nullptr);
    EXPECT_FALSE(ahead->uploads.jobs.empty()) << "nothing reached the GPU from the task";
    EXPECT_FALSE(ahead->scene->scenery->drawable());
    ahead->uploads.run();
    EXPECT_TRUE(ahead->scene->scenery->drawable());

    // A course that the disc lacks still gives a result to take, with both file and scene null, so
    // a caller has to test those and not only `ahead`.
    build_course_ahead(files, context(), "courses/US/nowhere", "nowhere", true);
    ahead = take_course_ahead(files.get(), "courses/US/nowhere", "nowhere", true);
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(ahead->file, nullptr);
    EXPECT_EQ(ahead->scene, nullptr);
}

TEST_F(CourseSceneTest, CrestparksGantryIsSeenOnlyNearTheStart) {
    const Bytes file = *sample_vfs().read("courses/US/crestpark");
    CourseScene scene(context(), file, "crestpark", true);
    const course::Road road = course::load_course(file).road;
    const Vec3 grid = road.grid_slots.at(0).position;
    const std::vector<std::uint16_t>* at_start =
        scene.visibility[0].visible(grid.x, grid.y, grid.z);
    ASSERT_NE(at_start, nullptr);
    // Scenery is named by number in these sets, and the gantry is number 3.
    EXPECT_THAT(*at_start, testing::Contains(3));
    const auto hides_gantry = [](const std::vector<std::uint16_t>& set) {
        return std::ranges::find(set, 3) == set.end();
    };
    // Seeing the gantry at the start proves little if every set holds it, so at least one set has
    // to leave it out.
    EXPECT_TRUE(std::ranges::any_of(scene.visibility[0].sets, hides_gantry));
    EXPECT_TRUE(scene.visibility[1].cells.empty()) << "the other views see everything";
}

TEST_F(CourseSceneTest, TheNightCourseLightsTheCarsByItsLamps) {
    const Bytes file = *sample_vfs().read("courses/US/harbour");
    const course::CourseFile slots = course::CourseFile::parse(file);
    CoursePointLights lamps;
    lamps.load(slots.section(file, course::slot::road));
    ASSERT_TRUE(lamps.on);
    EXPECT_EQ(lamps.lamps.size(), 84u);

    // On the grid the road names the nearest lamp, which lights the car from above.
    const course::Road road = course::load_course(file).road;
    const Vec3 grid = road.grid_slots.at(0).position;
    const RoadShade shade = road_shade(road, grid.x, grid.z, grid.y + 1, true);
    ASSERT_TRUE(shade.found);
    // Lamp numbers run from 0 to 83 here, and the number found is passed to `select` below as the
    // lamp to pick around.
    ASSERT_GE(shade.lamp, 0);
    ASSERT_LT(shade.lamp, 84);
    const SunParams sun = SunParams::from_env0(slots.section(file, course::slot::environment));
    const LampCandidates chosen = lamps.select(sun, grid, shade.lamp);
    ASSERT_FALSE(chosen.empty());
    EXPECT_GT(chosen[0].weight, 0);
    EXPECT_GT(chosen[0].dir.y, 0) << "the lamp stands above the road";

    // Wherever a car is on the road, the lamps picked around the one the road names light it.
    int spots = 0;
    int dark = 0;
    for (const course::RoadSegment& segment : road.segments) {
        for (const course::RoadTriangle& triangle : segment.triangles) {
            // The middle of a triangle is the mean of its corners: (0, 0, 0), (3, 0, 0) and (0, 0,
            // 3) give (1, 0, 1), which is away from the edges shared with its neighbours.
            const Vec3 at = (segment.vertices[triangle.a] + segment.vertices[triangle.b] +
                             segment.vertices[triangle.c]) /
                            3.0f;
            const RoadShade under = road_shade(road, at.x, at.z, at.y + 1, true);
            if (!under.found) {
                continue;
            }
            ++spots;
            const LampCandidates lit = lamps.select(sun, at, under.lamp);
            // The empty check comes first, so `lit[0]` is read only when there is one.
            dark += lit.empty() || lit[0].weight <= 0 ? 1 : 0;
        }
    }
    // Places where no road was found are skipped, so this guards against a loop that skipped
    // nearly everything and left `dark` at 0 for that reason.
    ASSERT_GT(spots, 100);
    EXPECT_EQ(dark, 0) << "of " << spots << " spots on the road";
}

// The colour count shows that something varied was drawn, and the log shows which parts were
// loaded. Crestpark is known by its pylons and billboards, harbour by its lamp glows.
TEST_F(CourseSceneTest, TheSampleCoursesShowTheirSceneryAndSky) {
    for (const std::string name : {"crestpark", "harbour"}) {
        const Image picture = draw_course(name);
        EXPECT_GT(colours_in(picture), 200u) << name;
        EXPECT_THAT(log->text(), testing::HasSubstr("Race: scenery bounds")) << name;
        if (name == "crestpark") {
            EXPECT_THAT(log->text(), testing::HasSubstr("Pylons: 12 bodies, 1 types"));
        }
        EXPECT_THAT(
            log->text(),
            testing::HasSubstr(name == "crestpark" ? "Billboards crestpark: 84 sprites, 2 textures"
                                                   : "Lamp glows: 84 lamps in 2 lists"));
    }
}

}  // namespace
}  // namespace trov::race
