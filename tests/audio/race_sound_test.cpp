/*
 * Holds the sound rules of a race to worked numbers, from pure formulas up to mixer voices. The
 * first tests feed speeds, distances and surfaces to stateless laws and to a turbo that keeps its
 * level between calls. Loop effects then turn such levels into voice parameters and own at most
 * one voice id, with 0 for none. Course ambience loads emitters, takes listeners on each update
 * and leaves its results in outputs, indexed like the emitter lists. The last part builds CRSS
 * bytes by hand and damages them to see which check answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/cars/sound_laws.h"
#include "audio/effects/course_ambience.h"
#include "audio/effects/loop_effect.h"
#include "audio/files/crss.h"
#include "audio/mixer/voice_mixer.h"
#include "audio/motor/placement.h"
#include "core/bytes/byte_writer.h"
#include "core/maths/numeric.h"
#include "tests/support/format_error_of.h"

namespace trov {
namespace {

using race::SoundView;
using test::format_error_of;

TEST(RaceSoundLaws, DistanceAndPlacementAroundTheListener) {
    // The gain is 32 / distance, held at 1. Offsets 6 and 8 make 10 m, so 3.2 is cut to 1; 64 m
    // gives 32 / 64 = 0.5; a distance of zero gives full gain.
    EXPECT_EQ(race::distance_gain(6, 8), 1.0f);
    EXPECT_FLOAT_EQ(race::distance_gain(0, 64), 0.5f);
    EXPECT_EQ(race::distance_gain(0, 0), 1.0f);

    const race::PlacedVoice at_ear = race::place_voice(0, 0, 1);
    EXPECT_FLOAT_EQ(at_ear.left, at_ear.right);
    EXPECT_FLOAT_EQ(at_ear.front, -1.0f);  // moved a little behind
    // A louder voice gets a smaller priority number: full gain gives (1 - 1) x 255 = 0.
    EXPECT_EQ(at_ear.priority, 0);

    const race::PlacedVoice right = race::place_voice(64, 0, 1);
    EXPECT_NEAR(right.left, 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(right.right, 0.5f);
    EXPECT_EQ(right.priority, 127);  // (1 - 0.5) x 255, truncated
}

TEST(RaceSoundLaws, HitsAndTheTurbo) {
    EXPECT_EQ(race::wall_strength(9000), 0.0f);
    EXPECT_EQ(race::wall_strength(-60000), 1.0f);
    EXPECT_FLOAT_EQ(race::car_strength(3000), 0.4f);
    // Hits are not capped by distance until the end: 32 / 4 m makes a weak hit loud.
    EXPECT_FLOAT_EQ(race::clash_volume(SoundView::chase_own, 0.25f, 4), 0.6f);
    // This view mutes clashes altogether, even at full strength from 1 m.
    EXPECT_EQ(race::clash_volume(SoundView::chase_other, 1, 1), 0.0f);

    race::car_sound::Turbo turbo;
    turbo.step(true, 1, 1.75f, 600, 3000, 2000);
    EXPECT_EQ(turbo.level, 127);
    EXPECT_EQ(turbo.pitch, 3000);
    // The last argument is a floor for the pitch: 1000 is raised to 2000, while 3000 above stayed
    // as it was.
    turbo.step(true, 1, 1.75f, 294, 1000, 2000);
    EXPECT_EQ(turbo.level, 32);
    EXPECT_EQ(turbo.pitch, 2000);
    turbo.level = 4;
    turbo.tick();
    EXPECT_EQ(turbo.level, 0);

    // Lifting off with boost arms the blow-off, which the next tick makes audible.
    turbo.step(true, 0.5f, 1.8f, 300, 3000, 0);
    EXPECT_TRUE(turbo.lifted);
    turbo.tick();
    // After one tick the blow-off stands at 2.5 / 256, about 0.01, so it does not start at full
    // volume.
    EXPECT_FLOAT_EQ(turbo.blow_off, 1.0f / 256 * 2.5f);
    // With the first argument false the level is 0, although the boost is unchanged at 1.8.
    turbo.step(false, 1, 1.8f, 300, 3000, 0);
    EXPECT_EQ(turbo.level, 0);
}

TEST(RaceSoundLaws, TyresSoundByTheirSurface) {
    using race::TyreLoop;
    // TyreLoop needs an explicit cast before it can index the array of loops.
    const auto loop = [](TyreLoop which) { return static_cast<std::size_t>(which); };
    const race::WheelSound slick{
        .surface = 0, .on = true, .level = 0.5f, .tone = 1.2f, .speed = 50, .width = 0.245f};
    const auto tarmac = race::wheel_loops(SoundView::onboard_own, slick, 2);
    EXPECT_FLOAT_EQ(tarmac[loop(TyreLoop::squeal)].volume, 0.6f * 0.5f);
    EXPECT_FLOAT_EQ(tarmac[loop(TyreLoop::squeal)].pitch, 2.4f);
    // Road noise: (50 / 100)^2 x 2.55 x 0.75 is held at 0.3, and above 150 km/h its pitch at 1.
    EXPECT_FLOAT_EQ(tarmac[loop(TyreLoop::road_noise)].volume, 0.9f * 0.3f);
    // A speed of 50 m/s is 180 km/h, so the pitch before scaling is 1. The third argument of
    // wheel_loops multiplies it by 2, just as it turns the squeal's tone of 1.2 into 2.4.
    EXPECT_FLOAT_EQ(tarmac[loop(TyreLoop::road_noise)].pitch, 2.0f);
    EXPECT_EQ(tarmac[loop(TyreLoop::rumble)].volume, 0.0f);

    // Only the contact flag differs from the slick wheel, so the silence comes from the wheel
    // being off the ground.
    race::WheelSound airborne = slick;
    airborne.on = false;
    EXPECT_EQ(
        race::wheel_loops(SoundView::onboard_own, airborne, 1)[loop(TyreLoop::road_noise)].volume,
        0.0f);
    race::WheelSound grass = slick;
    // Surface 5 swaps the loops: the off-road noise sounds and the road noise falls silent.
    grass.surface = 5;
    const auto off_road = race::wheel_loops(SoundView::chase_own, grass, 1);
    EXPECT_FLOAT_EQ(off_road[loop(TyreLoop::off_road_noise)].volume, 0.5f);
    EXPECT_EQ(off_road[loop(TyreLoop::road_noise)].volume, 0.0f);

    EXPECT_STREQ(race::tyre_loop_effect(TyreLoop::wet), "rain_noiz");
    EXPECT_STREQ(race::mood_effect(10), "pod_nemui");
    // Past the last mood the result is null, so a caller has to check before using the name.
    EXPECT_EQ(race::mood_effect(11), nullptr);
}

TEST(RaceSoundLaws, WindCabinAndGearbox) {
    const auto wind = race::car_sound::wind(-200, 0, 0.3f);
    EXPECT_EQ(wind.rpm, 7500);
    EXPECT_EQ(wind.level, 0.5f);
    EXPECT_EQ(race::car_sound::wind(64, 0.5f, 0.3f).rpm, 5004);
    const race::Tone cabin = race::car_sound::in_car(2, 0, 0.3f);
    EXPECT_FLOAT_EQ(cabin.pitch, 0.9f);
    EXPECT_FLOAT_EQ(cabin.volume, 4 * 0.3f * 0.004f);

    EXPECT_EQ(race::car_sound::whine(false, true, 300, 3, 3, 100).volume, 0.0f);
    // 1047.1976 rad/s is 10000 rpm, since 10000 x 2 pi / 60 gives that figure.
    const race::Tone first_gear = race::car_sound::whine(true, true, 490, 3.2f, 3.2f, 1047.1976f);
    EXPECT_FLOAT_EQ(first_gear.volume, 1.0f);
    EXPECT_FLOAT_EQ(first_gear.pitch, 3.5f);
    // A negative third argument does not mute the whine; it still sounds at 0.475.
    EXPECT_FLOAT_EQ(race::car_sound::whine(true, true, -245, 1.6f, 3.2f, 0).volume, 0.475f);
}

// Two equal regions give the indices 0 and 1 something to play. The volume of 16383 is the top of
// the range, so the expected channel values follow from the effect levels alone.
SharedInstBank loop_bank() {
    // Both regions play at their own rate at their lowest key.
    const sound::InstRegion region{.volume = 16383,
                                   .center = 60 * 256,
                                   .priority = 40,
                                   .flags = 1,
                                   .low_key = 60,
                                   .high_key = 60};
    return std::make_shared<const sound::InstBank>(
        sound::InstBank{.regions = {region, region}, .data = std::make_shared<const Bytes>(32, 0)});
}

TEST(LoopEffects, ChannelsPitchAndPriorityFollowTheRegion) {
    const SharedInstBank bank = loop_bank();
    // The right channel is 16383 x 0.5 = 8191.5, cut to 8191. Pitch 1 is 4096, so 2 gives 8192,
    // and the priority of 300 is held at 255.
    const VoiceParams loud = LoopEffect::params(*bank, 0, {1, 0.5f, 2, 300});
    EXPECT_EQ(loud.left, 16383);
    EXPECT_EQ(loud.right, 8191);
    EXPECT_EQ(loud.pitch, 8192);
    EXPECT_EQ(loud.priority, 255);
    EXPECT_TRUE(loud.reverb);
    // 2 is held at full volume, and 20 x 4096 = 81920 at the 16-bit limit of 65535. Priority -1
    // means none was given, so the region's own 40 applies.
    const VoiceParams odd = LoopEffect::params(*bank, 1, {-0.001f, 2, 20, -1});
    EXPECT_EQ(odd.left, -16);  // still heard, inverted for the surround cue
    EXPECT_EQ(odd.right, 16383);
    EXPECT_EQ(odd.pitch, 65535);
    EXPECT_EQ(odd.priority, 40);
    // The negative limit is -16384, one further from zero than the positive one. 0.00005 x 16383
    // is about 0.8 and is cut to 0.
    EXPECT_EQ(LoopEffect::params(*bank, 0, {-2, 0.00005f}).left, -16384);
    EXPECT_EQ(LoopEffect::params(*bank, 0, {-2, 0.00005f}).right, 0);
}

TEST(LoopEffects, ALoopStartsWhenHeardAndStopsWhenSilent) {
    VoiceMixer mixer;
    LoopEffect loop;
    loop.set(loop_bank(), 0);
    const EffectLevels heard{0.5f, 0.5f};
    loop.follow(mixer, heard);
    EXPECT_EQ(loop.voice(), 0u);  // following never starts a voice
    loop.update(mixer, heard);
    const VoiceId first = loop.voice();
    ASSERT_NE(first, 0u);
    loop.follow(mixer, {0.2f, 0.1f});
    EXPECT_EQ(loop.voice(), first);
    // A level this small counts as silence. The voice is released in the mixer rather than cut
    // off, while the loop forgets its id at once; being heard again therefore brings a new voice.
    loop.update(mixer, {0.00005f, 0});
    EXPECT_EQ(loop.voice(), 0u);
    EXPECT_TRUE(mixer.releasing(first));
    loop.update(mixer, heard);
    EXPECT_NE(loop.voice(), 0u);
    EXPECT_NE(loop.voice(), first);
    // After stop() the loop holds no voice, and follow() can't bring one back; restart() can.
    loop.stop(mixer);
    loop.follow(mixer, heard);
    EXPECT_EQ(loop.voice(), 0u);
    loop.restart(mixer, heard);
    EXPECT_NE(loop.voice(), 0u);

    // The number after the name is the bank. "far" asks for bank 3 where there is just one, so it
    // fails like an unknown name.
    const std::vector<sound::SoundEffect> index = {{"tunnel", 0, 0, 1}, {"far", 3, 0, 0}};
    const std::vector<SharedInstBank> banks = {loop_bank()};
    LoopEffect bound;
    EXPECT_TRUE(bound.bind(banks, index, "tunnel", true));
    EXPECT_FALSE(bound.bind(banks, index, "far"));
    EXPECT_FALSE(bound.bind(banks, index, "none"));
    // "tunnel" was bound first, yet nothing plays: a failed bind also clears the earlier binding.
    bound.update(mixer, heard);
    EXPECT_EQ(bound.voice(), 0u);
    // The bank has regions 0 and 1. Indices 2 and -1 give voice 0 instead of reading outside it.
    EXPECT_EQ(LoopEffect::play_once(mixer, banks[0], 2, heard), 0u);
    EXPECT_EQ(LoopEffect::play_once(mixer, banks[0], -1, heard), 0u);
    EXPECT_NE(LoopEffect::play_once(mixer, banks[0], 1, heard), 0u);
}

CourseAmbience::Listener standing_at(Vec3 position, std::uint32_t flags = 0) {
    return {.position = position, .velocity = {}, .right = {1, 0, 0}, .flags = flags};
}

// The list number is also the index of the output to check. The point has level 1, so what is
// heard depends on the place of the listener alone.
sound::CrssData one_point(int kind, Vec3 at, Vec3 a = {}, Vec3 b = {}) {
    sound::CrssData data;
    data.lists[kind].push_back({a, b, {{at, 1.0f}}});
    return data;
}

TEST(CourseAmbience, PointsAreHeardByDistanceAndDirection) {
    CourseAmbience ambience;
    ambience.load(one_point(3, {64, 0, 0}), {}, 4000, false);
    const CourseAmbience::Listener listener = standing_at({});
    ambience.update({&listener, 1}, {});
    EXPECT_NEAR(ambience.outputs[3].left, 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(ambience.outputs[3].right, 0.5f);
    EXPECT_EQ(ambience.outputs[3].pitch, 1.0f);

    ambience.load(one_point(0, {0, 0, 0}), {}, 4000, false);
    const CourseAmbience::Listener in_tunnel = standing_at({}, 1 << 3);
    ambience.update({&in_tunnel, 1}, {});
    // At the centre both sides get sin 45 degrees = 0.7071, so their squares add up to 1 and the
    // power stays even.
    EXPECT_FLOAT_EQ(ambience.outputs[0].left, std::sin(kPi / 4));
    EXPECT_FLOAT_EQ(ambience.outputs[0].right, std::sin(kPi / 4));
    EXPECT_EQ(ambience.tunnel, 1.0f);
    EXPECT_EQ(ambience.tunnel2, 0.0f);

    // Two players share the speakers: no side, no Doppler.
    ambience.load(one_point(4, {10, 0, 0}), {}, 4000, false);
    CourseAmbience::Listener moving = standing_at({0, 0, 0});
    moving.velocity = {30, 0, 0};
    const CourseAmbience::Listener both[] = {moving, standing_at({20, 0, 0})};
    ambience.update(both, {});
    EXPECT_EQ(ambience.outputs[4].left, ambience.outputs[4].right);
    EXPECT_EQ(ambience.outputs[4].pitch, 1.0f);
    // The same moving listener on their own gets the Doppler shift back.
    ambience.update({&moving, 1}, {});
    EXPECT_GT(ambience.outputs[4].pitch, 1.05f);  // closing in on the sound
}

TEST(CourseAmbience, AStretchAcrossTheLineIsHeardOnlyNearTheLine) {
    // The probe takes x as the lap distance, so the emitter's ends at x = 100 and x = 3900 turn
    // directly into distances on the 4000 m lap.
    const auto probe = [](float x, float, float, float* lap_distance) {
        *lap_distance = x;
        return true;
    };
    CourseAmbience ambience;
    ambience.load(one_point(1, {0, 0, 10}, {100, 0, 0}, {3900, 0, 0}), probe, 4000, true);
    const CourseAmbience::Listener listener = standing_at({});
    const auto level_after = [&](float lap_distance, int updates) {
        for (int i = 0; i < updates; ++i) {
            ambience.update({&listener, 1}, {&lap_distance, 1});
        }
        return ambience.outputs[1].left;
    };
    EXPECT_EQ(level_after(2000, 60), 0.0f);
    EXPECT_GT(level_after(3950, 1), 0.0f);
    // 3950 and 50 both lie in the stretch that runs from 3900 over the line to 100. The fade
    // therefore carries on across the line: 1 + 59 = 60 updates reach the full level.
    const float full = level_after(50, 59);
    EXPECT_FLOAT_EQ(level_after(50, 10), full);  // faded in over 60 updates
    EXPECT_LT(level_after(2000, 1), full);
}

TEST(CourseAmbience, TheReverbFollowsTheRoad) {
    VoiceMixer mixer;
    race::ReverbAmbience reverb;
    const std::uint32_t tunnel = 1 << 3;
    int ticks = 0;
    // The bound of 100 ends the loop even if the depth never gets to 0.5.
    while (reverb.depth < 0.5f && ticks < 100) {
        reverb.tick(mixer, tunnel);
        ++ticks;
    }
    EXPECT_EQ(ticks, 14);
    EXPECT_EQ(mixer.reverb_depth(), 16384);  // 0.5 x 32767, rounded
    // 3 << 3 sets bits 3 and 4 together, which has a target of its own.
    EXPECT_EQ(race::ReverbAmbience::target_for(3 << 3), 0.25f);
    reverb.reset(mixer);
    EXPECT_EQ(reverb.depth, 0.125f);
    // 0.125 x 32767 is 4095.875, and reset gives 4095: the fraction is dropped here, while the
    // value after the ticks above was rounded.
    EXPECT_EQ(mixer.reverb_depth(), 4095);
}

// Offsets count from the start of the section. The magic, 16 zeros and five list offsets fill 40
// bytes, so list 0 starts at 40 with its count and its emitter offsets from 44. Lists 1 to 4 share
// one empty list, and all entries of list 0 point to the same emitter.
Bytes crss_section(std::uint32_t emitter_count, std::uint32_t point_count) {
    ByteWriter out;
    out.text("CRSS");
    out.zeros(16);
    const std::uint32_t list = 40;
    const std::uint32_t empty_list = list + 4 + 4 * emitter_count;
    const std::uint32_t emitter = empty_list + 4;
    out.u32(list);
    for (int i = 0; i < 4; ++i) {
        out.u32(empty_list);
    }
    out.u32(emitter_count);
    for (std::uint32_t i = 0; i < emitter_count; ++i) {
        out.u32(emitter);
    }
    out.u32(0);
    out.u32(point_count);
    out.zeros(12);
    for (const float value : {1.0f, 2.0f, 3.0f, 0.0f, 4.0f, 5.0f, 6.0f, 0.0f}) {
        out.f32(value);
    }
    for (std::uint32_t i = 0; i < point_count; ++i) {
        for (const float value : {7.0f, 8.0f, 9.0f, 0.5f}) {
            out.f32(value);
        }
    }
    return out.take();
}

TEST(CourseAmbienceData, ListsOfEmittersAreCheckedInOrder) {
    const sound::CrssData data = sound::CrssData::parse(crss_section(2, 1));
    ASSERT_EQ(data.lists[0].size(), 2u);
    EXPECT_TRUE(data.lists[4].empty());
    const sound::CrssEmitter& emitter = data.lists[0][1];
    EXPECT_EQ(emitter.a.z, 3.0f);
    EXPECT_EQ(emitter.b.x, 4.0f);
    ASSERT_EQ(emitter.points.size(), 1u);
    EXPECT_EQ(emitter.points[0].position.y, 8.0f);
    EXPECT_EQ(emitter.points[0].level, 0.5f);
    EXPECT_TRUE(sound::CrssData::parse(crss_section(1, 0)).lists[0][0].points.empty());

    Bytes file = crss_section(1, 1);
    // 39 bytes is one short of the fixed header of 40.
    EXPECT_EQ(format_error_of([&] { sound::CrssData::parse(ByteSpan(file).first(39)); }),
              "not a CRSS section");
    // The bytes for 257 entries, and below for 1025 points, are really there, so it is the limit
    // on the count that refuses them and not the end of the data.
    EXPECT_EQ(format_error_of([&] { sound::CrssData::parse(crss_section(257, 0)); }),
              "CRSS: bad list count");
    EXPECT_EQ(format_error_of([&] { sound::CrssData::parse(crss_section(1, 1025)); }),
              "CRSS: bad point count");
    // Byte 44 is the low byte of the first emitter offset. It now leaves 8 bytes up to the end,
    // too few for an emitter's 48 before its points.
    file[44] = static_cast<std::uint8_t>(file.size() - 8);
    EXPECT_EQ(format_error_of([&] { sound::CrssData::parse(file); }), "CRSS: emitter out of range");
    // Byte 20 is the low byte of the first list offset, and 240 lies past the 116 bytes. The
    // emitter offset is still bad, so the error shows that the list is checked first.
    file[20] = 0xF0;
    EXPECT_EQ(format_error_of([&] { sound::CrssData::parse(file); }), "CRSS: list out of range");
}

}  // namespace
}  // namespace trov
