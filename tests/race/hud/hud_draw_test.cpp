#include <gmock/gmock.h>

#include "course/course_file.h"
#include "disc/disc_facts.h"
#include "race/hud/draw/hud.h"
#include "race/hud/draw/split_layout.h"
#include "sample/course/courses.h"
#include "tests/race/hud/racing_data.h"
#include "tests/race/pictures/canvas.h"
#include "tests/support/allocations/allocation_count.h"

namespace trov::race {
namespace {

using test::Canvas;
using test::kHeight;
using test::kWidth;

constexpr std::uint32_t kOrange = 0xD08018;
constexpr SDL_FRect kScreen = {0, 0, kWidth, kHeight};

class HudDraw : public testing::Test {
protected:
    void SetUp() override { load(hud_); }

    /// The sample disc's pictures and fonts, and its first course's map.
    void load(Hud& hud) {
        hud.bounds = kScreen;
        hud.load(test::sample_vfs(), canvas_.renderer(), "US");
        const Vfs& vfs = test::sample_vfs();
        const std::string path = course_file_path(vfs, sample::sample_courses().front().name);
        const Bytes file = vfs.read(path).value();
        const course::CourseFile course = course::CourseFile::parse(file);
        hud.set_course_map(canvas_.renderer(), course.section(file, course::slot::map));
    }

    Canvas canvas_;
    Hud hud_;
};

TEST_F(HudDraw, LoadsTheDiscsPicturesFontsAndCourseMap) {
    EXPECT_TRUE(hud_.fonts_loaded());
    EXPECT_TRUE(hud_.has_map());
    for (const char* name :
         {"count1", "count2", "count3", "start", "finish", "rev_08", "revb_18", "speed_320km",
          "speed_120mp", "boost", "ecar_dot", "1pcar_dot", "mark_1st", "tire_gage", "meter_mini",
          "steering", "brake_gage", "accel_gage", "zv_logo_mini"}) {
        EXPECT_NE(hud_.image(name), nullptr) << name;
    }
}

struct ModeCase {
    const char* name;
    HudMode mode;
    bool in_car = false;
    /// A screen area, at 1280 by 720, where orange figures must show.
    SDL_FRect figures;
};

TEST_F(HudDraw, EveryModeDrawsItsFiguresInPlace) {
    const ModeCase cases[] = {
        {"race_chase", hud_modes::kRace, false, {1000, 100, 280, 120}},
        {"race_in_car", hud_modes::kRace, true, {560, 580, 160, 100}},
        {"endurance", hud_modes::kEndurance, false, {1000, 100, 280, 250}},
        {"license", hud_modes::kLicense, false, {1000, 100, 280, 200}},
        {"machine_time", hud_modes::kMachineTime, false, {1000, 100, 280, 100}},
        {"free_run", hud_modes::kFreeRun, false, {1000, 100, 280, 250}},
        {"machine_speed", hud_modes::kMachineSpeed, false, {1000, 100, 280, 100}},
        {"replay", hud_modes::kReplay, false, {1000, 100, 280, 100}},
        {"free_practice", hud_modes::kFreePractice, false, {1000, 100, 280, 250}},
        {"time_trial", hud_modes::kTimeTrial, false, {1000, 100, 280, 150}},
    };
    for (const ModeCase& c : cases) {
        Canvas& canvas = canvas_;
        canvas.clear();
        Hud& hud = hud_;
        HudData data = test::every_field_shown();
        data.mode = c.mode;
        data.in_car = c.in_car;
        data.targets = {50.0, 55.5, 61.25};
        data.test_value = 212.4f;
        data.title = "SAMPLE GRAND PRIX";
        data.car_name = "Sample Coupe";
        data.countdown = c.mode == hud_modes::kRace && !c.in_car ? 2.2 : -1;
        data.items = c.mode == hud_modes::kReplay ? 0x7F : hud_item::kLive;
        data.live = c.mode != hud_modes::kReplay;
        hud.draw(canvas.renderer(), data);
        canvas.keep(std::string("hud_") + c.name);
        // The figures' outlined letters keep orange in their middles only.
        EXPECT_GT(canvas.count_near(c.figures, kOrange), 100) << c.name;
    }
}

TEST_F(HudDraw, TheReplaysNameLineIsCentredOnItsRow) {
    HudData data = test::every_field_shown();
    data.mode = hud_modes::kReplay;
    data.items = 0x02;
    data.car_name = "Sample Coupe";
    hud_.draw(canvas_.renderer(), data);
    // The chase row stands at y 433 of 448, centred: 696 of 720 pixels.
    constexpr std::uint32_t kGrey = 0xD0D0D0;
    EXPECT_GT(canvas_.count_near({1000, 688, 280, 16}, kGrey, 30), 60);
    EXPECT_EQ(canvas_.count_near({1000, 640, 280, 40}, kGrey, 30), 0);
}

TEST_F(HudDraw, ChaseMetersStayAtTheRightEdgeOfAWideScreen) {
    HudData data = test::every_field_shown();
    hud_.draw(canvas_.renderer(), data);
    canvas_.keep("hud_race_chase_wide");
    // The chase tachometer's face and digits lie in the bottom right corner.
    EXPECT_GT(canvas_.count_near({1040, 480, 240, 240}, kOrange), 100);
    EXPECT_EQ(canvas_.count_near({150, 480, 700, 240}, kOrange), 0);
    EXPECT_NEAR(hud_.placement().side(), 106.667f, 0.01f);
    // A needle angle is remembered for the next frame's smear.
    EXPECT_NE(hud_.meters().needle_angles[2], HudMeters::kNoAngle);
    EXPECT_EQ(hud_.meters().needle_angles[0], HudMeters::kNoAngle);
}

/// The pixels of a screen rectangle that differ between two pictures of the canvas.
int differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
              const SDL_FRect& area) {
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * kWidth + x;
            count += a[at] != b[at] ? 1 : 0;
        }
    }
    return count;
}

TEST_F(HudDraw, ANewRacesNeedlesDrawAsTheFirstRacesDidWithoutASmearFromTheLast) {
    const SDL_FRect tachometer = {1040, 480, 240, 240};
    HudData last = test::racing_data();
    last.rpm = 2000;
    const HudData next = test::racing_data();
    // The first frame of a HUD that has drawn nothing yet.
    Hud fresh;
    fresh.bounds = kScreen;
    fresh.load(test::sample_vfs(), canvas_.renderer(), "US");
    fresh.draw(canvas_.renderer(), last);
    canvas_.clear();
    fresh.forget_needles();
    fresh.draw(canvas_.renderer(), next);
    const std::vector<std::uint32_t> afresh = canvas_.pixels();

    // The same two frames without forgetting: the needle smears from the last frame's angle.
    hud_.draw(canvas_.renderer(), last);
    canvas_.clear();
    hud_.draw(canvas_.renderer(), next);
    const std::vector<std::uint32_t> smeared = canvas_.pixels();
    EXPECT_GT(differing(afresh, smeared, tachometer), 50);

    // A HUD that has never drawn a needle draws the same second frame as a forgotten one.
    Hud never;
    never.bounds = kScreen;
    never.load(test::sample_vfs(), canvas_.renderer(), "US");
    HudData no_meters = last;
    no_meters.items = hud_item::kTimes;
    never.draw(canvas_.renderer(), no_meters);
    canvas_.clear();
    never.draw(canvas_.renderer(), next);
    EXPECT_EQ(differing(afresh, canvas_.pixels(), tachometer), 0);
}

TEST_F(HudDraw, TheTimesAreOutlinedSoTheyReadOverALightBackdrop) {
    // Grey buildings behind the times, as on the sample's city course.
    SDL_SetRenderDrawColor(canvas_.renderer(), 150, 150, 150, 255);
    SDL_RenderClear(canvas_.renderer());
    HudData data = test::every_field_shown();
    data.items = hud_item::kTimes;
    hud_.draw(canvas_.renderer(), data);
    canvas_.keep("hud_times_over_grey");
    const SDL_FRect times = {1000, 100, 280, 120};
    ASSERT_GT(canvas_.count_near(times, kOrange), 200);
    // The times draw no shadow of their own: the dark edge is their font's.
    EXPECT_GT(canvas_.count_near(times, 0x000000, 60), 200);
}

TEST_F(HudDraw, TimesMoveLeftOfTouchControlsWithinTheSafeArea) {
    HudData data = test::every_field_shown();
    data.safe_area = {0, 0, 1000, kHeight};
    const SDL_FRect control = {1100, 120, 180, 80};
    data.controls = {{control.x, control.y, control.w, control.h}};
    hud_.draw(canvas_.renderer(), data);
    canvas_.keep("hud_touch_controls");
    EXPECT_EQ(canvas_.count_near(control, kOrange), 0);
    EXPECT_GT(canvas_.count_near({850, 120, 250, 80}, kOrange), 200);

    // Without room in the safe area they stay where they are.
    canvas_.clear();
    data.safe_area = {0, 0, kWidth, kHeight};
    hud_.draw(canvas_.renderer(), data);
    EXPECT_GT(canvas_.count_near(control, kOrange), 200);
}

TEST_F(HudDraw, AGroupThatReachesUnderACoveredPlaceIsLeftOutWhole) {
    // A panel over the lower times and the top of the tachometer, as the camera editor's.
    const SDL_FRect panel = {1000, 170, 280, 340};
    const SDL_FRect times = {1000, 100, 280, 70};
    const SDL_FRect tachometer = {1040, 510, 240, 210};
    HudData data = test::every_field_shown();
    hud_.draw(canvas_.renderer(), data);
    ASSERT_GT(canvas_.count_near(times, kOrange), 100);
    ASSERT_GT(canvas_.count_near(tachometer, kOrange), 100);
    const int others = canvas_.count_near({0, 0, 1000, kHeight}, kOrange);
    ASSERT_GT(others, 100);

    canvas_.clear();
    data.covered = {{panel.x, panel.y, panel.w, panel.h}};
    hud_.draw(canvas_.renderer(), data);
    canvas_.keep("hud_covered");
    // Neither group shows any part of itself beside the panel; the rest of the HUD stays.
    EXPECT_EQ(canvas_.count_near(times, kOrange), 0);
    EXPECT_EQ(canvas_.count_near(tachometer, kOrange), 0);
    EXPECT_EQ(canvas_.count_near({0, 0, 1000, kHeight}, kOrange), others);
}

TEST_F(HudDraw, MeasuringAroundACoveredPlaceLeavesTheShiftLightsBlinkAsBefore) {
    // Over the shift point, so the light blinks with the frames.
    HudData data = test::every_field_shown();
    data.rpm = 7400;
    HudData beside = data;
    beside.covered = {{0, kHeight / 2.0f, 10, 10}};
    Hud other;
    load(other);
    for (int frame = 0; frame < 8; ++frame) {
        canvas_.clear();
        hud_.draw(canvas_.renderer(), data);
        const std::vector<std::uint32_t> plain = canvas_.pixels();
        canvas_.clear();
        other.draw(canvas_.renderer(), beside);
        EXPECT_EQ(differing(plain, canvas_.pixels(), kScreen), 0) << "frame " << frame;
    }
}

TEST_F(HudDraw, MeasuringTheMetersLeavesTheLampsBlinkAsBefore) {
    // The green lamp blinks, so a measure that counted as a frame would put it out of step.
    HudData data = test::every_field_shown();
    data.lamp_green = 2;
    Hud measured;
    load(measured);
    std::vector<std::uint32_t> previous;
    int changes = 0;
    for (int frame = 0; frame < 16; ++frame) {
        canvas_.clear();
        hud_.draw(canvas_.renderer(), data);
        const std::vector<std::uint32_t> plain = canvas_.pixels();
        canvas_.clear();
        measured.meter_rects(canvas_.renderer(), data);
        measured.draw(canvas_.renderer(), data);
        EXPECT_EQ(differing(plain, canvas_.pixels(), kScreen), 0) << "frame " << frame;
        if (frame > 1 && differing(plain, previous, kScreen) > 0) {
            ++changes;
        }
        previous = plain;
    }
    EXPECT_GT(changes, 0) << "the lamp blinked";
}

TEST_F(HudDraw, PedalBoxesSmearFromThePreviousFrame) {
    hud_.draw(canvas_.renderer(), test::racing_data());
    canvas_.clear();
    HudData data = test::every_field_shown();
    data.brake = 1.5f;
    data.prev_brake = -1;
    data.accel = 0.25f;
    data.prev_accel = 0.75f;
    hud_.inputs().draw_pedal_boxes(canvas_.renderer(), data, 100, 100, 20, 100);
    canvas_.keep("hud_pedal_boxes");
    // Layout units to pixels: 1.5 across, 720 / 448 down, 106.667 units of side offset.
    const float ux = 1.5f;
    const float uy = kHeight / 448.0f;
    const float left = (100 + 106.667f) * ux;
    auto band = [&](float x, float top, float bottom) {
        return SDL_FRect{x + 3 * ux, (top)*uy, 14 * ux, (bottom - top) * uy};
    };
    // The brake bar is full and solid; the throttle is solid to a quarter and fades above it.
    EXPECT_GT(canvas_.count_near(band(left, 104, 180), 0xF00000, 8), 1000);
    const float throttle = left + 24 * ux;
    EXPECT_GT(canvas_.count_near(band(throttle, 165, 182), 0x49CC2B, 8), 300);
    EXPECT_EQ(canvas_.count_near(band(throttle, 104, 120), 0x49CC2B, 8), 0);
}

TEST_F(HudDraw, SplitScreenHalves) {
    for (const bool horizontal : {true, false}) {
        Canvas& canvas = canvas_;
        canvas.clear();
        HudData one = test::racing_data();
        one.battle = true;
        one.mode = horizontal ? hud_modes::kBattle : hud_modes::kBattleWide;
        HudData two = one;
        two.rank = 1;
        two.gear = -1;
        two.speed_kmh = 12;
        two.countdown = 0;
        const SDL_FRect first = horizontal ? SDL_FRect{0, 0, kWidth, kHeight / 2}
                                           : SDL_FRect{0, 0, kWidth / 2, kHeight};
        const SDL_FRect second = horizontal ? SDL_FRect{0, kHeight / 2, kWidth, kHeight / 2}
                                            : SDL_FRect{kWidth / 2, 0, kWidth / 2, kHeight};
        hud_.draw_split(canvas.renderer(), one, first, horizontal);
        hud_.draw_split(canvas.renderer(), two, second, horizontal);
        canvas.keep(horizontal ? "hud_split_stacked" : "hud_split_side_by_side");
        // Each half shows its own times at its right and its rank at its left.
        const SDL_FRect right_of_first = {first.x + first.w * 0.6f, first.y, first.w * 0.4f,
                                          first.h * 0.5f};
        const SDL_FRect right_of_second = {second.x + second.w * 0.6f, second.y, second.w * 0.4f,
                                           second.h * 0.5f};
        EXPECT_GT(canvas.count_near(right_of_first, kOrange), 100) << horizontal;
        EXPECT_GT(canvas.count_near(right_of_second, kOrange), 100) << horizontal;
        if (horizontal) {
            // The gear hangs from its point into the speed panel (484..610 by 181..210 units,
            // two pixels across and 360 / 224 down each).
            EXPECT_GT(canvas.count_near({968, 292, 100, 44}, kOrange), 50);
        }
    }
}

TEST_F(HudDraw, LoggerViewAndPausePanels) {
    HudData data = test::every_field_shown();
    data.hybrid = true;
    data.capacity = 0.6f;
    hud_.draw_logger(canvas_.renderer(), data, 0);
    hud_.draw_logger(canvas_.renderer(), data, 560);
    hud_.draw_pause(canvas_.renderer(), 1, nullptr, false);
    hud_.draw_replay_mark(canvas_.renderer(), 1, nullptr, false);
    canvas_.keep("hud_logger_pause");
    // The selected "EXIT" item is the lighter one.
    EXPECT_GT(canvas_.count_near({650, 322, 150, 30}, 0xFDA870, 8), 1000);
    EXPECT_GT(canvas_.count_near({470, 322, 150, 30}, 0xFD6500, 8), 1000);

    Canvas& replay = canvas_;
    replay.clear();
    hud_.draw_replay_pause(replay.renderer(), 2, nullptr, false);
    replay.keep("hud_replay_pause");
    EXPECT_GT(replay.count_near({710, 312, 200, 30}, 0xFDA870, 8), 1000);
}

TEST(HudFallback, WithoutPicturesOrFontsTheCountdownIsText) {
    Canvas canvas;
    Hud hud;
    hud.bounds = kScreen;
    HudData data;
    data.countdown = 2.5;
    data.wrong_way = true;
    data.safe_area = {0, 0, kWidth, kHeight};
    hud.draw(canvas.renderer(), data);
    EXPECT_GT(canvas.count_near({300, 100, 40, 40}, kOrange, 2), 5);
    EXPECT_GT(canvas.count_near({200, 400, 880, 300}, 0xF00000, 2), 5);
}

TEST(HudScales, DialsFollowTheCar) {
    const auto tach = [](float limit) {
        const HudMeters::Scale s = HudMeters::tach_scale(limit);
        return std::tuple(s.max, s.dial, s.step);
    };
    EXPECT_EQ(tach(7000), std::tuple(8000.0f, 8, 500.0f));
    EXPECT_EQ(tach(12000), std::tuple(13000.0f, 18, 1000.0f));
    EXPECT_EQ(tach(3600), std::tuple(5000.0f, 6, 500.0f));
    EXPECT_EQ(HudMeters::speed_scale(250, false).max, 320);
    EXPECT_EQ(HudMeters::speed_scale(250, false).dial, 2);
    EXPECT_EQ(HudMeters::speed_scale(250, true).max, 200);
    EXPECT_EQ(HudMeters::speed_scale(60, false).max, 160);
    EXPECT_EQ(HudMeters::speed_scale(60, false).dial, 0);
}

TEST(HudColours, TyreScale) {
    const std::pair<int, SDL_Color> cases[] = {
        {-64, {0, 0, 0, 255}},    {-1, {0, 248, 4, 255}},   {-63, {0, 0, 252, 255}},
        {0, {0, 252, 0, 255}},    {31, {248, 252, 0, 255}}, {32, {252, 252, 0, 255}},
        {63, {252, 128, 0, 255}}, {64, {252, 126, 0, 255}}, {200, {252, 0, 0, 255}},
    };
    for (const auto& [value, colour] : cases) {
        const SDL_Color got = HudCallouts::tire_color(value);
        EXPECT_EQ(std::tuple(got.r, got.g, got.b), std::tuple(colour.r, colour.g, colour.b))
            << value;
    }
}

TEST(HudPlacement, SideOffsetAndSplitLayout) {
    HudPlacement place;
    place.set({0, 0, 640, 480}, {0, 0, 640, 480}, false);
    EXPECT_EQ(place.side(), 0);
    place.set({0, 0, 1280, 720}, {0, 0, 1280, 720}, false);
    EXPECT_NEAR(place.side(), 106.667f, 0.01f);
    EXPECT_NEAR(place.point(640 + 106.667f, 448).x, 1280, 0.1f);
    place.set({0, 0, 2560, 1080}, {0, 0, 2560, 1080}, false);
    EXPECT_GT(place.side(), 200);
    place.set({0, 0, 1280, 720}, {0, 0, 1280, 720}, true);
    EXPECT_EQ(place.side(), 0);

    float width = 0;
    const SplitLayout stacked = split_layout(true, width);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(stacked.speed_x, 438);
    split_layout(false, width);
    EXPECT_EQ(width, 384);
}

}  // namespace
}  // namespace trov::race

namespace trov::race {
namespace {

/// A frame later in the same run: the clocks, the needles and the car on the map have moved.
void advance(HudData& data, int frame) {
    const double t = frame / 60.0;
    data.lap_time += 1 / 60.0;
    data.total_time += 1 / 60.0;
    data.rpm = 5000 + static_cast<float>(frame % 120) * 20;
    data.speed_kmh = 120 + static_cast<float>(frame % 90);
    data.trip_m += 50 / 60.0;
    data.steering = static_cast<float>(std::sin(t));
    data.x += 0.5f;
    data.countdown = data.countdown > 0 ? std::max(data.countdown - 1 / 60.0, 0.0) : -1;
}

/// A value of a field that hides what another shows, so that the guards draw it apart.
struct Variant {
    const char* name;
    void (*apply)(HudData& data);
};

constexpr Variant kVariants[] = {
    {"every field shown", [](HudData&) {}},
    {"the wrong way", [](HudData& data) { data.wrong_way = true; }},
    {"driven by the computer", [](HudData& data) { data.auto_drive = true; }},
    {"finished and won",
     [](HudData& data) {
         data.finished = true;
         data.since_finish = 1;
         data.winner = 1;
     }},
    {"in miles", [](HudData& data) { data.imperial = true; }},
    {"laid out raw", [](HudData& data) { data.raw_layout = true; }},
    {"under another layer",
     [](HudData& data) {
         data.covered = {{0, 0, 300, 200}};
     }},
};

// Every mode's HUD, and the split screen's halves both ways, draw each later frame from the room
// their first frame made: the texts laid out, the dials' triangles, the lamps' glyph runs. They
// draw a snapshot in which every field of the HUD's data shows, so a new field is drawn here too.
TEST_F(HudDraw, LaterFramesAllocateNothing) {
    struct Shown {
        HudMode mode;
        bool in_car = false;
        bool split = false;
        bool stacked = true;  ///< the split screen's halves one above the other, else side by side
    };
    const Shown shown[] = {
        {hud_modes::kRace},
        {hud_modes::kRace, true},
        {hud_modes::kEndurance},
        {hud_modes::kLicense},
        {hud_modes::kMachineTime},
        {hud_modes::kFreeRun},
        {hud_modes::kMachineSpeed},
        {hud_modes::kFreePractice},
        {hud_modes::kTimeTrial},
        {hud_modes::kReplay},
        {hud_modes::kBattle, false, true},
        {hud_modes::kBattle, false, true, false},
    };
    for (const Variant& variant : kVariants) {
        for (const Shown& s : shown) {
            HudData data = test::every_field_shown();
            variant.apply(data);
            data.mode = s.mode;
            data.in_car = s.in_car;
            data.battle = s.split;
            data.items = s.mode == hud_modes::kReplay ? 0x7F : hud_item::kLive;
            data.live = s.mode != hud_modes::kReplay;
            const SDL_FRect half = s.stacked ? SDL_FRect{0, 0, kWidth, kHeight / 2}
                                             : SDL_FRect{0, 0, kWidth / 2, kHeight};
            const auto draw = [&] {
                if (s.split) {
                    hud_.draw_split(canvas_.renderer(), data, half, s.stacked);
                } else {
                    hud_.draw(canvas_.renderer(), data);
                }
            };
            draw();
            const std::size_t before = trov::test::allocation_count();
            for (int frame = 1; frame <= 180; ++frame) {
                advance(data, frame);
                draw();
            }
            EXPECT_EQ(trov::test::allocation_count() - before, 0u)
                << variant.name << ", mode " << static_cast<int>(s.mode)
                << (s.in_car ? " in car" : "") << (s.split && !s.stacked ? " side by side" : "");
        }
    }
}

}  // namespace
}  // namespace trov::race
