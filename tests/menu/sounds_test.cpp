/*
 * Checks that menu sounds are found by name and start the right number of mixer voices. An index
 * on the disc maps each name to a bank and a range of its regions; load() reads the index and the
 * banks, and play() starts voices on a mixer. The fixture writes a small disc for each test, so
 * single entries or whole banks can be wrong on purpose.
 */
#include <gtest/gtest.h>

#include "audio/files/banks/inst_bank.h"
#include "audio/files/se_index.h"
#include "audio/mixer/voice_mixer.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "menu/flow/menu_sounds.h"
#include "sample/disc/content.h"
#include "sample/sound/writers.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/log_capture.h"

namespace trov::menu::flow {
namespace {

/// A bank of two regions over one silent frame.
sound::InstBank two_regions() {
    sound::InstBank bank;
    bank.regions = {{.volume = 20000, .center = 60 * 256}, {.volume = 8000, .center = 60 * 256}};
    bank.data = std::make_shared<const Bytes>(16, std::uint8_t{0});
    return bank;
}

class MenuSoundsTest : public testing::Test {
protected:
    /// Loads sounds from a disc with "sound/se.inf" holding `effects`, and bank 0 as given.
    bool load(const std::vector<sound::SoundEffect>& effects, Bytes bank0) {
        sample::DiscContent content;
        content.add_file("sound/se.inf", sample::write_se_index(effects));
        content.add_file(sound::se_bank_path(0), std::move(bank0));
        disc_ = content.open();
        // The Vfs lives just for this call, so sounds played later cannot go through it.
        const Vfs vfs(&disc_->volume());
        return sounds_.load(vfs);
    }

    /// How many voices one play of `name` starts.
    int voices_of(std::string_view name) {
        // A fresh mixer for each play means that the count holds no voices left from an earlier
        // sound.
        VoiceMixer mixer;
        sounds_.play(mixer, name);
        return mixer.active_voices();
    }

    // Members go in reverse order, so the sounds are destroyed before the disc they were loaded
    // from.
    test::LogCapture log_;
    std::unique_ptr<Disc> disc_;
    MenuSounds sounds_;
};

TEST_F(MenuSoundsTest, PlaysByNameOnOneOrTwoVoices) {
    // An entry is a name, a bank, and the first and last region. Bank 0 has regions 0 and 1, so
    // "far" points past its end. The earlier "cursor" spans two regions and would start one voice,
    // which is how the count of 2 shows that the later entry was used.
    const std::vector<sound::SoundEffect> effects = {
        {"ok", 0, 1, 1},  {"cursor", 0, 0, 1}, {"cursor", 0, 0, 0},
        {"far", 0, 2, 2}, {"pod", 3, 0, 0},    {"beyond", 7, 0, 0},
    };
    ASSERT_TRUE(load(effects, sample::write_inst_bank(two_regions())));

    EXPECT_EQ(voices_of("ok"), 2) << "one region sounds centred on a voice each side";
    EXPECT_EQ(voices_of("cursor"), 2) << "the later entry of a name wins";
    EXPECT_EQ(voices_of("far"), 0) << "a first region outside the bank";
    EXPECT_EQ(voices_of("pod"), 0) << "bank 3 is missing from the disc";
    EXPECT_EQ(voices_of("beyond"), 0) << "banks above 3 have no file";
    EXPECT_EQ(voices_of("Ok"), 0);

    sounds_.set_enabled(false);
    EXPECT_EQ(voices_of("ok"), 0);
    // The missing bank 3 neither failed the load nor caused a warning.
    EXPECT_EQ(log_.warnings(), "");
}

TEST_F(MenuSoundsTest, RangeStartsOneVoiceOfItsFirstRegion) {
    // Regions 0 to 1 form a range, which starts a single voice, where an entry of one region
    // starts two.
    ASSERT_TRUE(load({{"select", 0, 0, 1}}, sample::write_inst_bank(two_regions())));
    EXPECT_EQ(voices_of("select"), 1);
}

TEST_F(MenuSoundsTest, DamagedBankLeavesNothingToPlay) {
    EXPECT_FALSE(load({{"ok", 0, 0, 0}}, to_bytes("junk")));
    EXPECT_NE(log_.warnings().find("menu sounds: "), std::string::npos);
    EXPECT_EQ(voices_of("ok"), 0);
}

TEST_F(MenuSoundsTest, IndexOfUnknownBanksIsSilentlyEmpty) {
    // No file exists for bank 4, so nothing is loaded; load() returns false, but this does not
    // count as damage.
    EXPECT_FALSE(load({{"ok", 4, 0, 0}}, sample::write_inst_bank(two_regions())));
    EXPECT_EQ(log_.warnings(), "");
}

TEST(SampleMenuSounds, TheDiscHasEverySoundThatTheMenusAndTheCareerPlay) {
    MenuSounds sounds;
    ASSERT_TRUE(sounds.load(test::sample_vfs()));
    for (const char* name :
         {"cursor", "ok", "select", "cancel", "disable", "buy", "wheel", "car_wash", "oil"}) {
        VoiceMixer mixer;
        sounds.play(mixer, name);
        // Any count above zero will do, as a sound may be one region or a range.
        EXPECT_GT(mixer.active_voices(), 0) << name;
    }
}

}  // namespace
}  // namespace trov::menu::flow
