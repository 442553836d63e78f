/*
 * Checks how many corners the lamp glows add to a screen batch and how much of a light is seen
 * past obstacles. The fixture puts lamps straight ahead of an eye at the origin and counts
 * corners, which tells a glow, a halo and both apart. `Sight` stands in for the scene's line of
 * sight and blocks the first few tests it is asked for.
 */
#include "race/scene/light/lamp_glows.h"

#include <gmock/gmock.h>

#include "tests/support/allocations/allocation_count.h"

namespace trov::race {
namespace {

constexpr SDL_FRect kScreen{0, 0, 640, 448};
constexpr render::Frustum kFrustum{-1, 1, -1, 1};

/// Clear sight everywhere, counting the tests.
struct Sight {
    int tests = 0;
    int blocked_first = 0;  ///< So many tests in a row are blocked.

    BlockedTest test() {
        // The returned test refers to this object, so the `Sight` must outlive it. With
        // `blocked_first` at 0 nothing is blocked.
        return [this](Vec3, Vec3) { return tests++ < blocked_first; };
    }
};

/// One steady white style and a glow of one triangle, with the eye at the origin looking down -z.
class LampGlowsTest : public testing::Test {
protected:
    LampGlowsTest() {
        glows.styles[5] = {.color = {1, 1, 1},
                           .intensity = 1,
                           .glow_size = 1,
                           .halo_size = 1,
                           .halo_strength = 1,
                           .attenuation = {1, 0, 0},
                           .far = 100};
        glows.flare.meshes.push_back({.vertices = {{0, 1, 0, 255, 255, 255, 128},
                                                   {-1, -1, 0, 255, 255, 255, 128},
                                                   {1, -1, 0, 255, 255, 255, 128}},
                                      .indices = {0, 1, 2}});
    }

    std::size_t drawn(std::vector<Lamp> lamps) {
        glows.lists = {std::move(lamps)};
        render::ScreenBatch batch;
        Sight sight;
        glows.add(batch, kScreen, {}, {}, kFrustum, sight.test(), nullptr);
        return batch.vertices.size();
    }

    static Lamp ahead(float distance, Vec3 direction = {}) {
        return {.style = 5, .position = {0, 0, -distance}, .direction = direction};
    }

    LampGlows glows;
    const std::size_t glow = 3;
    const std::size_t halo = Flare::disc_mesh().vertices.size();
};

TEST_F(LampGlowsTest, NearLampsGlowButShowNoHalo) {
    EXPECT_EQ(drawn({ahead(0.4f)}), 0u) << "the glow would lie behind the eye";
    EXPECT_EQ(drawn({ahead(0.9f)}), glow);
    EXPECT_EQ(drawn({ahead(5)}), glow + halo);
    EXPECT_EQ(drawn({ahead(101)}), 0u) << "past the style's reach";
}

TEST_F(LampGlowsTest, ALampFacingAwayKeepsOnlyItsHalo) {
    glows.styles[5].power = 2.4f;
    // The stored direction points against the shine: a lamp at z = -5 with (0, 0, 1) points at the
    // eye, yet counts as facing away.
    EXPECT_EQ(drawn({ahead(5, {0, 0, 1})}), halo) << "it shines away from the eye";
    EXPECT_EQ(drawn({ahead(5, {0, 0, -1})}), glow + halo);
}

TEST_F(LampGlowsTest, AViewConsidersAHundredLamps) {
    // At 0.9 ahead a lamp adds only its glow, so the 101st lamp would show as three corners too
    // many.
    EXPECT_EQ(drawn(std::vector<Lamp>(101, ahead(0.9f))), 100 * glow);
}

// The room a course takes for its lamps holds the most a view can show, here 1,000 glows and
// halos and over 1,024 corners, so that no frame's glows take more.
TEST_F(LampGlowsTest, TheMostGlowsAViewShowsFitTheRoomTakenAtTheLoad) {
    glows.lists = {std::vector<Lamp>(150, ahead(5))};
    // The lists are filled by hand here, so the count has to be set along with them before the
    // room is asked for.
    glows.lamp_count = 150;
    render::ScreenBatch batch;
    batch.reserve(glows.most_room());
    Sight sight;
    // Made before the count is read, so that building the callable cannot be mistaken for an
    // allocation by `add`.
    const BlockedTest blocked = sight.test();
    const std::size_t before = test::allocation_count();
    glows.add(batch, kScreen, {}, {}, kFrustum, blocked, nullptr);
    EXPECT_EQ(test::allocation_count(), before);
    EXPECT_EQ(batch.vertices.size(), 100 * (glow + halo));
    EXPECT_GT(batch.vertices.size(), 1024u);
}

TEST(BoxVisibility, FiveClearSamplesOfNineShowTheWholeLight) {
    const auto seen = [](int blocked) {
        Sight sight{.blocked_first = blocked};
        const float shown = box_visibility(320, 224, 10, kScreen, kFrustum, {}, {}, sight.test());
        EXPECT_EQ(sight.tests, 9) << "every sample is tested";
        return shown;
    };
    EXPECT_EQ(seen(0), 1.0f);
    EXPECT_EQ(seen(4), 1.0f);
    // The clear share is doubled and capped at one: 5 clear of 9 gives 10/9, shown as 1, while 4
    // clear of 9 gives 8/9.
    EXPECT_FLOAT_EQ(seen(5), 8.0f / 9);
    EXPECT_EQ(seen(9), 0.0f);

    Sight close;
    // A light this close, 0.2 ahead, is shown whole without a single sight test.
    EXPECT_EQ(box_visibility(320, 224, 0.2f, kScreen, kFrustum, {}, {}, close.test()), 1.0f);
    EXPECT_EQ(close.tests, 0);
}

}  // namespace
}  // namespace trov::race
