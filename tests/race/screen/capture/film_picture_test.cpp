/*
 * Checks how a film frame is built from many samples: how many fit into its time, which moments
 * they show and which camera they use. A frame starts with begin_frame, then next hands out a
 * sample and more takes its cost and tells whether to go on. The picture keeps the tick, camera
 * and timing of the frame before, so the tests call begin_frame at least twice where they need an
 * interval. The clock is a plain number that the tests advance themselves, which makes the timing
 * repeatable.
 */
#include "race/screen/capture/film/film_picture.h"

#include <gmock/gmock.h>

namespace trov::race_screen {
namespace {

constexpr std::uint64_t kMs = 1'000'000;

FilmPicture::Camera camera_at(float z) {
    FilmPicture::Camera camera;
    camera.eye = {0, 2, z};
    camera.fov = 0.8f;
    return camera;
}

/// Draws one frame as the race view does, each sample costing `cost` ms; the samples drawn.
int draw_frame(FilmPicture& film, std::uint64_t& now, double ticks, double cost) {
    // The order matters: begin_frame sets the most samples for this frame, next has to grant one
    // before it is drawn, and more hears its cost afterwards. The clock moves on by that cost, so
    // the picture sees time pass as if the sample had really been drawn.
    film.sync(now);
    const int most = film.begin_frame(now, 30, ticks, 0.5f, camera_at(0));
    int drawn = 0;
    while (drawn < most) {
        if (film.next(now).status != FilmPicture::Request::Status::draw_sample) {
            break;
        }
        ++drawn;
        now += static_cast<std::uint64_t>(cost * kMs);
        if (!film.more(cost)) {
            break;
        }
    }
    return drawn;
}

TEST(FilmPicture, SettingsModesAndTexts) {
    EXPECT_EQ(FilmPicture::mode_of("720P"), 1);
    EXPECT_EQ(FilmPicture::mode_of("448p"), 0);
    // A name that matches no mode gives no mode, and no mode is what the setting text "off" stands
    // for.
    EXPECT_FALSE(FilmPicture::mode_of("off"));
    EXPECT_FALSE(FilmPicture::mode_of("1080p"));
    EXPECT_STREQ(FilmPicture::setting_of(std::nullopt), "off");
    EXPECT_EQ(FilmPicture::item_text(1), "Replay picture: Film 720p");
    EXPECT_EQ(FilmPicture::item_text(std::nullopt), "Replay picture: Standard");
    EXPECT_EQ(FilmPicture(1).size().height, 720);
}

TEST(FilmPicture, SamplesFollowTheTimeLeftButNeverFewerThanFourNorMoreThanSixtyFour) {
    FilmPicture film(0);
    // At 30 frames a second a frame has about 33 ms. 64 samples of 0.1 ms take 6.4 ms and reach
    // the upper limit; four of 12 ms take 48 ms, more than the frame has, yet are still drawn; at
    // 1 ms the time left decides.
    std::uint64_t now = 1000 * kMs;
    // Cheap samples fill the frame; the 65th request gets nothing.
    EXPECT_EQ(draw_frame(film, now, 100, 0.1), 64);
    EXPECT_EQ(film.next(now).status, FilmPicture::Request::Status::done);
    // Costly samples stop early, but after four at the least.
    now += 40 * kMs;
    const int slow = draw_frame(film, now, 102, 12);
    EXPECT_GE(slow, 4);
    EXPECT_LE(slow, 5);
    now += 40 * kMs;
    const int middling = draw_frame(film, now, 104, 1);
    EXPECT_GT(middling, 10);
    EXPECT_LT(middling, 64);
}

TEST(FilmPicture, SamplesSpreadOverTheFrameIntervalInOrder) {
    FilmPicture film(0);
    std::uint64_t now = 1000 * kMs;
    // The first frame only gives the second one something to start from: ticks 50 and 52 make the
    // span of 2.
    film.begin_frame(now, 30, 50, 0.5f, camera_at(0));
    film.next(now);
    film.more(0.1);
    film.begin_frame(now + 33 * kMs, 30, 52, 0.5f, camera_at(1));
    EXPECT_EQ(film.span(), 2);
    float earliest = 1e9f;
    float latest = -1e9f;
    for (int i = 0; i < 64; ++i) {
        const FilmPicture::Request request = film.next(now + 33 * kMs);
        ASSERT_EQ(request.status, FilmPicture::Request::Status::draw_sample);
        earliest = std::min(earliest, request.sample.time);
        latest = std::max(latest, request.sample.time);
        film.more(0.01);
    }
    // The interval runs from two ticks before this frame's moment (-0.5) to it.
    EXPECT_GT(earliest, -2.5f);
    EXPECT_LT(latest, -0.5f);
    EXPECT_LT(latest - earliest, 2.0f);
    // 64 samples spread evenly over two ticks lie 2 / 64 = 0.03 apart, so the first and last
    // should be nearly the whole two ticks from each other.
    EXPECT_GT(latest - earliest, 1.9f);
}

TEST(FilmPicture, ALongGapIsEightTicksAndACutKeepsTheCurrentCamera) {
    FilmPicture film(1);
    film.begin_frame(kMs, 30, 10, 0.5f, camera_at(0));
    film.begin_frame(2 * kMs, 30, 20, 0.5f, camera_at(1));
    // Ticks 10 to 20 are ten apart, which is cut to eight. The interval then runs from -8.5 to
    // -0.5: its start has the earlier camera at z 0, and its middle, -4.5, lies halfway to z 1.
    EXPECT_EQ(film.span(), 8);
    race::PhotoSample early;
    early.time = -0.5f - 8;
    EXPECT_NEAR(film.camera_at(early).eye.z, 0, 1e-4);
    early.time = -0.5f - 4;
    EXPECT_NEAR(film.camera_at(early).eye.z, 0.5f, 1e-3);

    film.begin_frame(3 * kMs, 30, 21, 0.5f, camera_at(40));  // 39 m away: a cut
    // Across a cut no camera is blended, so even a time before this frame gets the new place
    // instead of a point between z 1 and z 40.
    EXPECT_EQ(film.camera_at(early).eye.z, 40);
    EXPECT_EQ(film.current_camera().eye.z, 40);
}

TEST(FilmPicture, TheReserveGrowsWhileFramesRunLateAndShrinksAgain) {
    FilmPicture film(0);
    std::uint64_t now = 1000 * kMs;
    film.begin_frame(now, 30, 0, 0, camera_at(0));
    for (int i = 0; i < 40; ++i) {
        now += 44 * kMs;  // 11 ms late each frame
        film.begin_frame(now, 30, i, 0, camera_at(0));
    }
    // The late frames push the reserve up to 20 ms and no further; the 33 ms frames below count as
    // on time and bring it down to 2 ms, where it stays.
    EXPECT_EQ(film.reserve_ms(), 20);
    for (int i = 0; i < 100; ++i) {
        now += 33 * kMs;
        film.begin_frame(now, 30, i, 0, camera_at(0));
    }
    EXPECT_EQ(film.reserve_ms(), 2);
    // A frame of more than twice the time changes nothing.
    now += 100 * kMs;
    film.begin_frame(now, 30, 0, 0, camera_at(0));
    EXPECT_EQ(film.reserve_ms(), 2);
}

TEST(FilmPicture, TheEnvironmentCubeFollowsEveryFourthSample) {
    FilmPicture film(0);
    film.begin_frame(kMs, 30, 0, 0, camera_at(0));
    film.next(kMs);
    // The first sample needs a cube. Once that is drawn the second does not, and the fifth is due
    // again. Reporting false keeps the cube due for the next sample.
    EXPECT_TRUE(film.env_cube_due());
    film.env_cube_drawn(true);
    film.next(kMs);
    EXPECT_FALSE(film.env_cube_due());
    film.next(kMs);
    film.next(kMs);
    film.next(kMs);
    EXPECT_TRUE(film.env_cube_due());
    film.env_cube_drawn(false);
    film.next(kMs);
    EXPECT_TRUE(film.env_cube_due()) << "until one has been drawn";
    // Sample times count back from the latest tick, so a quarter tick before it is 1 - 0.25 = 0.75
    // of the way through the last tick.
    EXPECT_EQ(FilmPicture::draw_fraction({.time = -0.25f}), 0.75f);
}

}  // namespace
}  // namespace trov::race_screen
