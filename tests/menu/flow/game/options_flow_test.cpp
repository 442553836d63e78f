/*
 * Runs the option, language and music pages against a configuration held in memory. OptionFlow
 * builds the option set and lends the flow its configuration, a change counter and, where a test
 * has one, a music library. The tests open a page, work it with the pad and read the stored values
 * back, in places also the drawn text. The music list is written back when its page is left, so
 * those tests cancel before they look.
 */
#include <gmock/gmock.h>

#include "audio/library/music_library.h"
#include "core/documents/ini.h"
#include "disc/db/id_hash.h"
#include "menu/flow/game_options.h"
#include "sample/menu/music_list_page.h"
#include "sample/menu/option_extras.h"
#include "sample/sound/writers.h"
#include "tests/menu/flow/game/sample_flow.h"

namespace trov::menu::flow {
namespace {

using ::testing::ElementsAre;

/// The sample menus with an option set of its top page, the split-screen page and the music
/// list, a configuration, and three disc race tracks.
class OptionFlow : public SampleFlow {
public:
    OptionFlow() {
        sample::MenuSetWriter set("option");
        sample::PageWriter top = set.page("option", "Options");
        top.link("split", "Split screen", "split/split");
        sample::add_option_extras(top);
        sample::PageWriter split = set.page("split/split", "Split screen").cancel_to("option");
        split.choice("multi_split_boost", "Catch-up", {{"None"}, {"Low"}, {"High"}});
        sample::add_split_sliders(split);
        sample::add_music_list_page(set, top);
        set.add_to(disc);
        sound::MadsIndex index;
        index.groups.resize(3);
        // The tracks go into the third group of the index, and the music page later finds all
        // three of them as the disc's songs.
        for (const char* name : {"r1", "r2", "r3"}) {
            index.groups[2].push_back({name, std::string(name) + ".ads", name, "Band"});
        }
        disc.add_file("bgm/ads.inf", sample::write_mads_index(index));
        // The flow begins without a library of the player's own songs; a test that needs one calls
        // connect() again, which keeps the same configuration and counter.
        connect(nullptr);
    }

    /// Lends the flow the configuration, a count of the options written, and the songs given.
    void connect(race::MusicLibrary* library) {
        flow.connect({.settings = &config, .music_library = library, .options_changed = [this] {
                          ++changes;
                      }});
    }

    void open(const std::string& page) {
        flow.start("option", page);
        settle();
    }

    IniDocument config;
    int changes = 0;
};

TEST(OptionsFlow, SplitSlidersStopAtTheirEnds) {
    OptionFlow fixture;
    fixture.open("split/split");
    fixture.press(pad::kDown);
    fixture.flow.outputs.take_sounds();
    // Ticks without a release in between hold the direction down, long enough to run far past the
    // end. The value has to stop at 99 and not wrap or go on.
    for (int i = 0; i < 500; ++i) {
        fixture.flow.tick(pad::kRight);
    }
    EXPECT_EQ(fixture.config.get("options", "split_laps"), "99");
    fixture.press(pad::kDown);
    for (int i = 0; i < 500; ++i) {
        fixture.flow.tick(pad::kLeft);
    }
    // The handicap goes below zero, so its lower end is -150, not 0. The drawn text shows the same
    // value with its unit.
    EXPECT_EQ(fixture.config.get("options", "split_handicap"), "-150");
    const std::vector<ElementDraw> list = fixture.flow.draw_list();
    EXPECT_EQ(drawn_text(list, "laps_value"), "99 laps");
    EXPECT_EQ(drawn_text(list, "handicap_value"), "-150 m");
    EXPECT_GT(fixture.changes, 10);
}

TEST(OptionsFlow, HandicapBarsFillTheSideThatIsBehind) {
    OptionFlow fixture;
    // Half way to the -150 end: the first player's bar is 120 wide and opaque, and the second
    // player's has neither width nor alpha.
    fixture.config.set("options", "split_handicap", "-75");
    fixture.open("split/split");
    const std::vector<ElementDraw> list = fixture.flow.draw_list();
    const auto bar = [&](std::string_view name) {
        for (const ElementDraw& draw : list) {
            if (draw.element && draw.element->name == name) {
                return std::pair(draw.box.w, draw.alpha);
            }
        }
        // A bar that was not drawn gives -1, which neither expected pair can match. The float
        // literals keep both returns of one type, as the deduced return type needs.
        return std::pair(-1.0f, -1.0f);
    };
    EXPECT_EQ(bar("bar_1p"), std::pair(120.0f, 1.0f));
    EXPECT_EQ(bar("bar_2p"), std::pair(0.0f, 0.0f));
}

TEST(OptionsFlow, DefaultsComeBackAndLeavingFocusesTheOptionsItem) {
    OptionFlow fixture;
    const GameOption& boost = *find_game_option("split_boost");
    // Written straight into the configuration, past the flow, so it does not raise the change
    // count. The one change counted below is the return to the defaults.
    set_option(fixture.config, boost, 2);
    fixture.open("option");
    fixture.press(pad::kDown);
    fixture.press(pad::kConfirm);
    EXPECT_EQ(option_index(&fixture.config, boost), boost.default_index);
    EXPECT_EQ(fixture.changes, 1);
    fixture.press(pad::kCancel);
    EXPECT_EQ(fixture.page(), "zv_mode:root");
    EXPECT_EQ(focused_item(fixture.flow), "option");
}

TEST(OptionsFlow, LanguagePageAsksForAKnownCode) {
    SampleFlow fixture;
    sample::MenuSetWriter set("language");
    set.page("root", "Language")
        .finish("fr", "Francais", "set_lang")
        .finish("xx", "Other", "set_lang");
    set.add_to(fixture.disc);
    // The item "fr" asks for FR. "xx" is no known code, and BR is asked for in its place. Taking
    // the request empties it, so the second round cannot read the first one's answer.
    for (const auto& [presses, code] : {std::pair{0, "FR"}, {1, "BR"}}) {
        fixture.flow.start("language", "root");
        fixture.settle();
        for (int i = 0; i < presses; ++i) {
            fixture.press(pad::kDown);
        }
        fixture.press(pad::kConfirm);
        EXPECT_TRUE(fixture.flow.close_requested());
        EXPECT_EQ(fixture.flow.outputs.take_language_request(), code);
        EXPECT_FALSE(fixture.flow.outputs.take_language_request());
    }
}

TEST(MusicFlow, CommitsTheListOfItsSourceAndPreviews) {
    OptionFlow fixture;
    race::MusicLibrary library;
    // With no music source configured the page lists the library's songs, so the preview on
    // opening is that of song 7.
    library.songs = {{.id = 7, .path = "/m/a.wav", .title = "Own"}};
    library.playlist = race::RacePlaylist::with_songs(std::vector<std::uint64_t>{7}, 1, 100);
    fixture.connect(&library);
    fixture.open("music/music");
    EXPECT_EQ(fixture.flow.outputs.take_preview()->path, "/m/a.wav");
    // Confirm switches the focused song off, and cancel leaves the page, which commits the lists.
    fixture.press(pad::kConfirm);
    fixture.press(pad::kCancel);
    EXPECT_EQ(fixture.page(), "option:option");
    EXPECT_FALSE(library.playlist.songs.front().enabled);
    ASSERT_TRUE(fixture.config.get("options", "music_playlist"));
    const race::RacePlaylist disc =
        *race::RacePlaylist::from_text(*fixture.config.get("options", "music_playlist"), 64);
    // The disc's list is stored as well, though the page showed the other source: all three
    // tracks, known by the hash of their file names.
    EXPECT_EQ(disc.songs.size(), 3u);
    EXPECT_EQ(disc.songs.front().id, db::id_hash("r1.ads"));
    // Leaving the page also asks for the preview to end, which is a request with track -1.
    const std::optional<PreviewRequest> stop = fixture.flow.outputs.take_preview();
    ASSERT_TRUE(stop);
    EXPECT_EQ(std::tie(stop->track, stop->path), std::tuple(-1, ""));
}

TEST(MusicFlow, BothSourcesSplitBackIntoTheirOwnLists) {
    OptionFlow fixture;
    race::MusicLibrary library;
    library.songs = {{.id = 7, .path = "/m/a.wav", .title = "Own"},
                     {.id = 8, .path = "/m/b.wav", .title = "Other"}};
    library.playlist = race::RacePlaylist::with_songs(std::vector<std::uint64_t>{7, 8}, 1, 100);
    fixture.connect(&library);
    // The joined list has five entries, three from the disc and two from the library. On leaving
    // it is split again, and the song switched off may only show in the disc's part.
    fixture.config.set("options", "music_source", "both");
    fixture.config.set("options", "music_mix", "order");
    fixture.open("music/music");
    // The disc's three songs come first: one of them is switched off.
    fixture.press(pad::kDown);
    fixture.press(pad::kConfirm);
    fixture.press(pad::kCancel);
    ASSERT_EQ(fixture.page(), "option:option");
    const race::RacePlaylist disc =
        *race::RacePlaylist::from_text(*fixture.config.get("options", "music_playlist"), 64);
    ASSERT_EQ(disc.songs.size(), 3u);
    EXPECT_EQ(std::ranges::count_if(disc.songs, [](const auto& song) { return !song.enabled; }), 1);
    // An assertion, not an expectation, because the next line indexes both songs.
    ASSERT_EQ(library.playlist.songs.size(), 2u);
    EXPECT_TRUE(library.playlist.songs[0].enabled && library.playlist.songs[1].enabled);
    EXPECT_EQ(fixture.config.get("options", "music_mix"), "order");
}

}  // namespace
}  // namespace trov::menu::flow
