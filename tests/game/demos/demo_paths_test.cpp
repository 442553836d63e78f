/*
 * Checks how a demo's replay path follows from its code, the language and a callback telling
 * whether a file exists: for BR, L0S0001 gains "_uk" unless the callback denies that file.
 */
#include <gtest/gtest.h>

#include "game/demos/demo_paths.h"

namespace trov::game {
namespace {

TEST(DemoReplayPath, TheRegionalFileWhenItIsThere) {
    const auto none = [](const std::string&) { return false; };
    const auto all = [](const std::string&) { return true; };
    EXPECT_EQ(demo_replay_path("L0S0001", text::Language::BR, none), "demo/L0S0001");
    EXPECT_EQ(demo_replay_path("L0S0001", text::Language::BR, all), "demo/L0S0001_uk");
    // With no callback to ask, the regional name is taken unchecked.
    EXPECT_EQ(demo_replay_path("L0S0001", text::Language::BR, {}), "demo/L0S0001_uk");
    EXPECT_EQ(demo_replay_path("L0S0001", text::Language::US, all), "demo/L0S0001");
    EXPECT_EQ(demo_replay_path("L0S0002", text::Language::BR, all), "demo/L0S0002");
}

}  // namespace
}  // namespace trov::game
