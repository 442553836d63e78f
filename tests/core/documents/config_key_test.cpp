/*
 * Checks how an ini document is read and written through typed key constants, each carrying its
 * own section, name, type and fallback. A read takes the stored text first and turns to a fallback
 * when there is none, or when a switch's text is not understood. Each test fills its own document
 * in memory, so they can run in any order.
 */
#include "core/documents/config_key.h"

#include <gtest/gtest.h>

#include "core/documents/ini.h"

namespace trov {
namespace {

// The two switches have opposite fallbacks, so text that is not understood shows itself: it reads
// true through this one and false through the next.
constexpr ConfigKey kShake{"race", "camera_shake", ConfigType::on_off, "on", "."};
constexpr ConfigKey kHaze{"video", "heat_haze", ConfigType::on_off, "off", "."};
constexpr ConfigKey kLaps{"online", "laps", ConfigType::whole, "2", "."};

TEST(ConfigKey, ASwitchReadsEveryFormOlderFilesHold) {
    struct Case {
        const char* stored;
        bool shake;
        bool haze;
    };
    // The whole text has to match: "10" is not taken for "1", so it leaves each switch at its
    // fallback, as an empty value does.
    const Case cases[] = {
        {"on", true, true},    {"ON", true, true},    {"1", true, true},
        {"off", false, false}, {"Off", false, false}, {"0", false, false},
        {"", true, false},     {"yes", true, false},  {"10", true, false},
    };
    for (const Case& c : cases) {
        IniDocument config;
        config.set("race", "camera_shake", c.stored);
        config.set("video", "heat_haze", c.stored);
        EXPECT_EQ(config.is_on(kShake), c.shake) << '"' << c.stored << '"';
        EXPECT_EQ(config.is_on(kHaze), c.haze) << '"' << c.stored << '"';
    }
    const IniDocument empty;
    EXPECT_TRUE(empty.is_on(kShake));
    EXPECT_FALSE(empty.is_on(kHaze));
    EXPECT_TRUE(empty.is_on(kHaze, true)) << "a default that depends on the platform";
}

TEST(ConfigKey, ASwitchIsWrittenOnOrOff) {
    IniDocument config;
    config.set("video", "heat_haze", "1");
    config.set_on(kHaze, false);
    config.set_on(kShake, true);
    // The section set first is written first, and the old "1" is replaced where it stood.
    EXPECT_EQ(config.serialize(), "[video]\nheat_haze = off\n\n[race]\ncamera_shake = on\n\n");
}

TEST(ConfigKey, AMissingKeyReadsAsItsDefault) {
    IniDocument config;
    EXPECT_EQ(config.get_or(kLaps), "2");
    // A fallback given in the call wins over the key's own "2", but neither is stored, so get
    // still finds nothing.
    EXPECT_EQ(config.get_or(kLaps, "3"), "3");
    EXPECT_FALSE(config.get(kLaps));
    config.set(kLaps, "5");
    EXPECT_EQ(config.get_or(kLaps), "5");
    config.remove(kLaps);
    EXPECT_EQ(config.get_or(kLaps), "2");
}

}  // namespace
}  // namespace trov
