// The Vexlin edition's game data, over the sample's career data dressed as a Vexlin disc.

#include "game/ps2save/files/vexlin_save.h"

#include <gtest/gtest.h>

#include "core/bytes/format_error.h"
#include "game/ps2save/files/ps2_career_save.h"
#include "game/ps2save/payload.h"
#include "game/vexlin/vexlin_cars.h"
#include "tests/game/sample_career_data.h"

namespace trov::game {
namespace {

// Payload bytes before the first car record. A payload with n cars takes 42636 + 516 * n bytes, so
// the two stock cars below make 43668.
constexpr std::size_t kFixedSize = 42636;
constexpr std::size_t kCarSize = 516;

// Builds a new object on each call, so a test may change it without touching the others. The rules
// are derived last because vexlin_rules reads the finished data, including the car lists set just
// above.
std::shared_ptr<const ZvData> vexlin_data() {
    const std::shared_ptr<ZvData> data = test::sample_career_data();
    data->game_kind = 1;
    data->arcade_cars["CLASS_B"] = {{"arden_coupe_99_ai", "ANST0001", 0, 0, true},
                                    {"arden_lark_00_ai", "", 0, 0, true}};
    data->arcade_cars["CLASS_LICENSE"] = {{"arden_coupe_99_ai", "L0B0001", 0, 0, true}};
    data->vexlin_rules = vexlin_rules(*data);
    return data;
}

TEST(VexlinSave, AFreshCareerGoesOutWholeAndComesBackEmpty) {
    const std::shared_ptr<const ZvData> data = vexlin_data();
    const GameState fresh;
    const Bytes file = export_ps2_save(fresh, *data);
    const Bytes payload = ps2save::open_payload(file, 100, "GAMEDATA");
    // The whole stock lineup: one car for each of the two entries.
    EXPECT_EQ(payload.size(), kFixedSize + 2 * kCarSize);
    // The two stock cars fill records in the file but are not the player's, so the import must
    // leave the garage empty.
    const GameState back = import_ps2_save(file, *data);
    EXPECT_TRUE(back.garage.empty());
    EXPECT_TRUE(back.vexlin.licenses.empty());
    EXPECT_TRUE(back.vexlin.places.empty());
    EXPECT_TRUE(back.rankings.empty());
    EXPECT_TRUE(back.vexlin.presents.empty());
    EXPECT_EQ(back.ps2_options.size(), 2184u);
    EXPECT_EQ(back.day, 1u);
}

TEST(VexlinSave, ProgressAndAPaintedCarTravel) {
    const std::shared_ptr<const ZvData> data = vexlin_data();
    ZvMode mode(data);
    // The pointer refers to the car held in mode.state, so a color set through it is what the
    // export writes.
    GarageCar* car = vexlin_garage_car(mode, "arden_lark_00_ai", true);
    ASSERT_NE(car, nullptr);
    car->color = 2;
    mode.state.player = "A very long player name";
    mode.state.vexlin.record_license(0, 1, 71.5);
    mode.state.vexlin.record_place(2, 1, 0);
    mode.state.vexlin.presents = {"MOVIE0", "G_e_sun_0002"};
    const GameState back = import_ps2_save(export_ps2_save(mode.state, *data), *data);
    ASSERT_EQ(back.garage.size(), 1u);
    EXPECT_EQ(back.garage[0].origin, "arden_lark_00_ai");
    EXPECT_EQ(back.garage[0].color, 2);
    // Fifteen characters of the name survive the trip.
    EXPECT_EQ(back.player, "A very long pla");
    EXPECT_EQ(back.vexlin.medal(0), 1);
    EXPECT_EQ(back.vexlin.licenses.at(0).time, 71.5);
    // The license time comes back twice: in license 0, and in the ranking list keyed by "lic:" and
    // the event code from CLASS_LICENSE.
    EXPECT_EQ(back.rankings.at("lic:L0B0001").at(0).time, 71.5);
    EXPECT_EQ(back.vexlin.place(2, 1), 0);
    EXPECT_EQ(back.vexlin.presents, (std::set<std::string>{"MOVIE0", "G_e_sun_0002"}));
    EXPECT_EQ(present_flag(*data, "MOVIE1"), 71u);
    EXPECT_EQ(present_flag(*data, "nothing"), std::nullopt);
}

// error_of wraps the damaged payload in a fresh header with a matching CRC, so the refusal comes
// from the payload's own checks. It returns an empty string if the import succeeds.
TEST(VexlinSave, DamagedPayloadsAreRefused) {
    const std::shared_ptr<const ZvData> data = vexlin_data();
    const auto error_of = [&](Bytes payload) {
        try {
            import_ps2_save(ps2save::close_payload(std::move(payload), 100, 0), *data);
        } catch (const FormatError& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_EQ(error_of(Bytes(303, 0)), "GAMEDATA: payload too small");
    // The buffer is long enough for 201 cars, which leaves the count at byte 48 as the one thing
    // to refuse.
    Bytes many(kFixedSize + 201 * kCarSize, 0);
    many[48] = 201;
    EXPECT_EQ(error_of(many), "GAMEDATA: bad counts");
    // One byte less than a single car needs: 42636 + 516 - 1 = 43151.
    Bytes short_one(kFixedSize + kCarSize - 1, 0);
    short_one[48] = 1;
    EXPECT_EQ(error_of(short_one), "GAMEDATA: payload too small");
}

TEST(VexlinSave, TheThumbnailAndTheTitle) {
    std::shared_ptr<ZvData> data = std::const_pointer_cast<ZvData>(vexlin_data());
    data->vexlin_save_title = "A\xB0\xA1";  // 'A' and the first kanji of row 16
    const Bytes sjis = vexlin_save_title_sjis(*data);
    // In EUC-JP 0xB0 0xA1 is row 16, cell 1, each byte less 0xA0. Shift-JIS writes that character
    // as 0x88 0x9F, while 'A' stays one byte.
    EXPECT_EQ(sjis, (Bytes{'A', 0x88, 0x9F}));
    const Bytes thumbnail = vexlin_ps2_thumbnail(GameState(), *data);
    ASSERT_EQ(thumbnail.size(), 96u);
    EXPECT_EQ(read_u32(thumbnail, 16), vexlin_open_car_count(*data, {}));
}

}  // namespace
}  // namespace trov::game
