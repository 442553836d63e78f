/*
 * Reads the settings from a binary environment block and from INI text, and checks the clamping,
 * the defaults and that to_ini gives text that reads back to the same values. from_text wraps bare
 * entries in the section header, so a case lists just the keys it is about.
 */
#include "model/course/road_reflection_settings.h"

#include <gmock/gmock.h>

#include "core/bytes/byte_writer.h"

namespace trov::course {
namespace {

using Settings = RoadReflectionSettings;

Settings from_text(const std::string& entries) {
    const IniDocument ini = IniDocument::parse("[road_reflection]\n" + entries);
    return Settings::from_ini(*ini.find("road_reflection"));
}

TEST(RoadReflectionSettings, ReadsTheEnvironmentBlockAndClampsItsSizes) {
    ByteWriter block;
    block.fixed_string("Env0", Settings::kEnv0Size);
    block.patch_u32(0x010, 3 << 16);
    block.patch<float>(0xC10, 0.5f);
    block.patch<float>(0xC1C, 2);
    block.patch<std::uint8_t>(0xC20, 88);
    block.patch<std::int32_t>(0xC24, 4);
    block.patch<std::int32_t>(0xC28, 5000);
    block.patch<std::int32_t>(0xC2C, 20);
    block.patch<float>(0xE7C, 3);
    const Bytes bytes = block.take();

    const Settings read = Settings::from_env0(bytes, true);
    EXPECT_EQ(read.blend, 88);
    // 4 is raised to 8, 5000 is cut to 1024, and the blur of 20 is cut to 16.
    EXPECT_EQ(read.size, (std::array<std::int32_t, 2>{8, 1024}));
    EXPECT_EQ(read.blur, 16);
    EXPECT_TRUE(read.mirrored_cars && read.lamp_streaks);
    EXPECT_EQ(read.color.x, 0.5f);
    EXPECT_EQ(read.gain, 2);
    EXPECT_EQ(read.streak_length, 3);
    EXPECT_EQ(Settings::from_env0(bytes, false).gain, 1) << "the colour only on request";
    // A block one byte short is not read in part; it gives the defaults.
    EXPECT_EQ(Settings::from_env0(ByteSpan(bytes).first(Settings::kEnv0Size - 1), true),
              Settings{});

    for (const bool use_color : {false, true}) {
        // to_ini writes the header line itself. Its 18 characters, newline included, are cut off
        // because from_text adds them again.
        const Settings back = from_text(read.to_ini(use_color).substr(18));
        Settings expected = read;
        if (!use_color) {
            expected.color = {1, 1, 1};
            expected.gain = 1;
        }
        EXPECT_EQ(back, expected) << use_color;
    }
}

TEST(RoadReflectionSettings, ReadsTheWordsOfAnIniSection) {
    const Settings read = from_text(
        " Blend = ADD\nsize = 4096\nblur = -3\ncolor = 0.5,0.25,1\nfog = 0.5 0.25\n"
        "streak_width = 2\nmirrored_cars = on\n");
    EXPECT_EQ(read.blend, 88);
    EXPECT_EQ(read.size, (std::array<std::int32_t, 2>{1024, 1024}));
    EXPECT_EQ(read.blur, 0);
    // With commas only the leading 0.5 counts, and a single number fills all three channels.
    EXPECT_EQ(read.color, (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(read.fog, Vec3{}) << "two numbers change nothing";
    // One number fills both sizes above but leaves the streak width at its default.
    EXPECT_EQ(read.streak_width, (std::array<float, 2>{}));
    EXPECT_TRUE(read.mirrored_cars);
    EXPECT_EQ(from_text("blend = 77\n").blend, 77);
}

}  // namespace
}  // namespace trov::course
