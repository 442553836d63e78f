/*
 * Checks the block of console options and the file of a single car setup. The options are a fixed
 * 2184 bytes: the default block is read at known offsets, and the replay pad values are read from
 * and written into such a block. A setup goes through export and import with the same database,
 * and broken files must fail with a message that names the cause.
 */
#include "game/ps2save/console_options.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/ps2save/payload.h"
#include "game/ps2save/setting_payload.h"
#include "sample/cars/database.h"
#include "tests/support/format_error_of.h"

namespace trov::game::ps2save {
namespace {

TEST(ConsoleOptions, TheDefaultBlockIsFixed) {
    const std::vector<std::string> songs = {"song_a", "song_b", "song_c"};
    const Bytes options = default_ps2_options(songs);
    ASSERT_EQ(options.size(), 2184u);
    EXPECT_EQ(options, default_ps2_options(songs));
    EXPECT_EQ(read_u32(options, 4 * 7), 2u);
    EXPECT_EQ(read_u32(options, 96), 1u);
    EXPECT_EQ(read_u32(options, 1596), 12u);
    EXPECT_EQ(read_u32(options, 1596 + 36), 0u);
    EXPECT_EQ(read_u32(options, 2000 + 32 * 3 + 20), 256u);
    // Three songs give the 3 here. The 16-byte entries start at 568, and entry 3, the first past
    // the songs, is zero, yet the last entry, 63, still has its byte 9 set.
    EXPECT_EQ(read_u32(options, 552), 3u);
    EXPECT_EQ(options[568 + 16 * 63 + 9], 1);
    EXPECT_EQ(read_u64(options, 568 + 16 * 3), 0u);
    const Ps2ReplayPad pad = ps2_replay_pad(options);
    EXPECT_EQ(pad.first_value, 0.1f);
    EXPECT_EQ(pad.second_value, 0.0f);
}

TEST(ConsoleOptions, ReplayPadValues) {
    // Ten bytes are too short to hold the values, so reading falls back on the default 0.1.
    // Writing first grows the block to its full size.
    Bytes options(10, 0);
    EXPECT_EQ(ps2_replay_pad(options).first_value, 0.1f);
    set_ps2_replay_pad(options, {0.5f, 2.0f});
    ASSERT_EQ(options.size(), 2184u);
    EXPECT_EQ(ps2_replay_pad(options).second_value, 2.0f);
}

TEST(SettingPayload, ASetupRoundTrips) {
    const data::CarDatabase database = sample::sample_database().load();
    const data::Car& car = database.cars.front();
    SettingFile setting;
    setting.code = car.label;
    setting.parts = car.parts;
    setting.parts[data::kPartSlots - 1] = 0;  // the wheel has no place in the record
    setting.settings = sim::stock_settings(database, car.label, car.parts);
    setting.ref_final = 4100;
    const Bytes file = export_console_setting(setting, database, Region::pal);
    ASSERT_EQ(file.size(), 576u);
    // The region of the export decides the code at offset 8; the rest of the setup is the same for
    // both.
    EXPECT_EQ(read_u16(file, 8), 0x827);
    EXPECT_EQ(read_u16(export_console_setting(setting, database, Region::ntsc_j), 8), 0x826);
    const SettingFile back = import_console_setting(file, database);
    EXPECT_EQ(back.code, setting.code);
    EXPECT_EQ(back.parts, setting.parts);
    EXPECT_EQ(back.ref_final, 4100);

    // The body is one byte below the smallest accepted, in an otherwise valid envelope, so that
    // the size check is what fails.
    const Bytes short_file = close_payload(Bytes(463), 1, 0x827);
    EXPECT_EQ(test::format_error_of([&] { import_console_setting(short_file, database); }),
              "setting file: payload too small");
    // A file of zeros has the right size, but its version is 0, and that is the error reported.
    EXPECT_EQ(test::format_error_of([&] { import_console_setting(Bytes(576), database); }),
              "setting file: unsupported version 0, expected 1");
}

}  // namespace
}  // namespace trov::game::ps2save
