// The Vexlin edition's side of the career session: only a Vexlin career answers, a licence run
// is saved at once on a copy of the career, and a result grants and presents what it earns.

#include "menu/career/vexlin/vexlin_session.h"

#include <gtest/gtest.h>

#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "game/data/zv_data.h"
#include "game/folders/save_files.h"
#include "game/folders/save_library.h"
#include "menu/career/actions/career_input.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/career_names.h"
#include "menu/career/pages/career_shows.h"
#include "menu/career/races/career_records.h"
#include "menu/career/saves/save_page_backend.h"
#include "menu/career/saves/session_editor.h"
#include "menu/career/saves/session_runs.h"
#include "menu/career/texts/widget_texts.h"
#include "menu/career/vexlin/vexlin_menu.h"
#include "menu/career/vexlin/vexlin_requests.h"
#include "menu/career/vexlin/vexlin_results.h"
#include "menu/career/vexlin/vexlin_widgets.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/mbl_file.h"
#include "tests/game/sample_career_data.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov::game {
namespace {

/// The sample's career data, marked as the Vexlin edition's when asked.
std::shared_ptr<const ZvData> career(bool vexlin) {
    // Still writable here; the caller receives it as const, so the marking has to be finished
    // before it is returned.
    const std::shared_ptr<ZvData> data = test::sample_career_data();
    if (vexlin) {
        data->game_kind = 1;
        data->arcade_cars["CLASS_LICENSE"] = {{"arden_coupe_99_ai", "LC00", 0, 0, true}};
        // The rules are worked out from the data, so this must follow the line that adds the
        // licence class. That class's one car makes "LC00" the only licence.
        data->vexlin_rules = vexlin_rules(*data);
    }
    return data;
}

// Places a session directly in the global menu state, without a disc or start_session. Until
// open() is called there is no session at all, which is a case of its own in these tests.
class VexlinSession : public testing::Test {
protected:
    VexlinSession() {
        unset_env("TROV_ZVMODE_NOSAVE");
        career_menu_state() = CareerMenuState{};
    }
    ~VexlinSession() override {
        career_menu_state() = CareerMenuState{};
        // Set by a test of the derived fixture and cleared here for it.
        unset_env("TROV_DATA_DIR");
    }

    void open(bool vexlin) {
        // The path only names the save file: making the session reads nothing, and a test that
        // wants the file's contents calls load().
        career_menu_state().session =
            std::make_unique<ZvModeSession>(career(vexlin), dir.path("saves/career.txt"));
    }

    test::TempDir dir;
};

TEST_F(VexlinSession, OnlyAVexlinCareerAnswers) {
    // Three states are tried in turn: no session, an ordinary career and a Vexlin one. The first
    // two must give the same neutral answers.
    EXPECT_FALSE(vexlin_active());
    EXPECT_EQ(vexlin_rules_now(), nullptr);
    // False tells the caller that the edition did not take the run.
    EXPECT_FALSE(vexlin_save_license_run("LC00", 0, 60.0));
    open(false);
    EXPECT_FALSE(vexlin_active());
    EXPECT_EQ(vexlin_trophy_model("G_e_spr_0503"), "");
    open(true);
    EXPECT_TRUE(vexlin_active());
    ASSERT_NE(vexlin_rules_now(), nullptr);
    EXPECT_EQ(vexlin_rules_now()->licenses, std::vector<std::string>{"LC00"});
    // Grade 6 is no arcade difficulty; grade 0 none at all.
    EXPECT_EQ(vexlin_trophy_model("G_e_spr_0503"), "");
    EXPECT_EQ(vexlin_trophy_model("ANST0001"), "");
}

TEST_F(VexlinSession, ALicenceRunIsSavedAtOnceOnACopy) {
    open(true);
    EXPECT_TRUE(vexlin_save_license_run("LC00", 5, 61.5));
    ZvModeSession& session = *career_menu_state().session;
    // The career in memory stays as it was; the run reaches it only when the result is booked.
    EXPECT_TRUE(session.mode.state.vexlin.licenses.empty());
    // A second session over the same file, so what is checked comes from the disk and not from the
    // career in play.
    ZvModeSession saved(career(true), session.save_path);
    ASSERT_TRUE(saved.load());
    // The run went in with 5 and is read back as medal 2.
    EXPECT_EQ(saved.mode.state.vexlin.medal(0), 2);
    // Licences are kept by their index in the rules, so 0 stands for "LC00".
    EXPECT_EQ(saved.mode.state.vexlin.licenses.at(0).time, 61.5);
    // No medal: nothing is saved, and the Vexlin edition still answers.
    EXPECT_TRUE(vexlin_save_license_run("LC01", -1, 50.0));
    // The career's own licence save hands the run to the edition.
    save_license_run("LC00", 0, 58.0);
    // Loading again into the same object replaces what it read before. Medal 0 has now taken the
    // place of 2.
    ASSERT_TRUE(saved.load());
    EXPECT_EQ(saved.mode.state.vexlin.medal(0), 0);
}

/// A session on the built Vexlin sample disc.
class VexlinDisc : public VexlinSession {
protected:
    VexlinDisc()
        : disc(Disc::open(test::sample_disc_path("sample-vexlin.iso"))), files(&disc->volume()) {
        auto data = std::make_shared<ZvData>();
        EXPECT_TRUE(data->load(files.reader())) << data->error;
        // Menu code that reads files goes through this reader and so sees the same disc as the
        // session.
        career_menu_state().read_file = files.reader();
        career_menu_state().session =
            std::make_unique<ZvModeSession>(std::move(data), dir.path("saves/vexlin.txt"));
    }

    // Looked up through the global state at each call.
    ZvMode& mode() { return career_menu_state().session->mode; }

    /// A finished single race at a difficulty on a course of the rules, or a licence test.
    static menu::flow::GameResult race(int difficulty, std::int32_t course, int position) {
        menu::flow::GameResult result;
        result.action = "single_race";
        // The difficulty ends the code: 2 gives "A_arden_coupe_99_ai_0002". One digit is appended
        // to three zeros, so it has to be below 10.
        result.code = "A_arden_coupe_99_ai_000" + std::to_string(difficulty);
        result.course = vexlin_rules_now()->courses.at(static_cast<std::size_t>(course));
        // A position counts from 1, and 0 stands for a race left before the finish. The places
        // recorded from it count from 0, so a win is position 1 and place 0.
        result.finished = position > 0;
        result.position = position;
        return result;
    }
    static menu::flow::GameResult license(int medal) {
        menu::flow::GameResult result;
        result.action = "license";
        result.code = "LC00";
        result.medal = medal;
        // The same time for each medal, so that two results of this helper differ by their medal
        // alone.
        result.time = 75.0;
        return result;
    }

    // The controls of the waiting pages in the order in which they were queued.
    std::vector<std::string> shown_controls() const {
        std::vector<std::string> controls;
        for (const zv_menu::Show& show : career_menu_state().shows) {
            controls.push_back(show.control);
        }
        return controls;
    }

    // Reads the save file through a session of its own. Comparing it with mode() tells a result
    // that is merely saved ahead from one that is booked.
    GameState saved() const {
        ZvModeSession reread(mode_data(), career_menu_state().session->save_path);
        EXPECT_TRUE(reread.load());
        return reread.mode.state;
    }
    std::shared_ptr<const ZvData> mode_data() const {
        return career_menu_state().session->mode.data;
    }

    // Declared before the file view, which is built on the disc's volume: members are made in this
    // order and destroyed in reverse.
    std::unique_ptr<Disc> disc;
    Vfs files;
};

TEST_F(VexlinSession, TheMenusGetNeutralAnswersWithoutAVexlinCareer) {
    const menu::flow::VexlinHooks hooks = vexlin_menu_hooks();
    // 8 stands for no place and -1 for no medal. The hooks can be fetched and called with no
    // session open.
    EXPECT_EQ(hooks.place(1, "crestpark"), 8);
    EXPECT_EQ(hooks.medal(0), -1);
    EXPECT_EQ(hooks.open_car_count(1, "crestpark"), 0);
    EXPECT_TRUE(hooks.demo_steps().empty());
    EXPECT_EQ(hooks.completion_text(), "");
    EXPECT_TRUE(hooks.tests().empty());
}

TEST_F(VexlinDisc, TheSettingPagesTuneForTheLastRacesCourse) {
    // A car in the garage and the ride index pointing at it are needed, since a setup is made for
    // the car being ridden.
    mode().state.garage.emplace_back();
    mode().state.ride = 0;
    // Dirt comes first, so the second round also shows that the flag is taken back.
    const std::pair<const char*, bool> kCourses[] = {{"islanddirt", true}, {"crestpark", false}};
    for (const auto& [course, dirt] : kCourses) {
        menu::flow::GameRequest request;
        request.course = course;
        // begin_setting is given no course; it finds it in the last request.
        career_menu_state().last_request = request;
        ASSERT_TRUE(begin_setting(""));
        EXPECT_EQ(career_menu_state().session->setting_dirt, dirt) << course;
    }
}

TEST_F(VexlinDisc, AnotherRegionsSaveTakesTheTransferOnce) {
    using SavePage = menu::flow::SavePage;
    // Must come before the library below, whose folder depends on it.
    set_env("TROV_DATA_DIR", dir.path());
    SaveLibrary japanese(SaveLibrary::user_dir(Region::ntsc_j), false);
    GameState career;
    career.credits = 100;
    ASSERT_TRUE(japanese.create(career, "Kai"));

    const std::vector<SavePage::File> rows = zv_menu::save_page_files(SavePage::Mode::transfer);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].label, "Kai (NTSC-J)");
    // Both calls use the row listed before the first transfer, so the second is refused because of
    // the file's contents and not because the row is gone.
    const auto transfer = [&rows] {
        return zv_menu::save_run(SavePage::Mode::transfer, SavePage::Op::transfer, rows[0], "");
    };
    EXPECT_EQ(transfer(), 0);
    // The gift goes into the other region's file, not into the career in play, so that file is
    // read again.
    const std::optional<GameState> given = read_save(rows[0].path);
    ASSERT_TRUE(given);
    // The 100 credits the save had are kept and a thousand million are added.
    EXPECT_EQ(given->credits, 100 + 1000000000);
    EXPECT_TRUE(given->vexlin_transfer);
    EXPECT_EQ(given->licenses[0].medal, 2);
    // Once is all: the second answers that it was done already, and the file stays.
    EXPECT_EQ(transfer(), 4);
    EXPECT_EQ(read_save(rows[0].path)->credits, 100 + 1000000000);
}

TEST_F(VexlinDisc, TheMenusReadTheCareer) {
    const menu::flow::VexlinHooks hooks = vexlin_menu_hooks();
    EXPECT_EQ(hooks.demo_steps().size(), 4u);
    EXPECT_EQ(hooks.class_key(1), "CLASS_B");
    // The third car of class B waits for its key.
    EXPECT_EQ(hooks.open_car_count(1, "crestpark"), 2);
    EXPECT_EQ(hooks.class_cars("CLASS_DIRT", "islanddirt"), std::vector<std::string>{"lark"});
    EXPECT_TRUE(hooks.course_dirt("islanddirt"));
    const std::vector<menu::flow::VexlinHooks::Test> tests = hooks.tests();
    ASSERT_EQ(tests.size(), 10u);
    EXPECT_EQ(tests[1].course, "harbour");
    EXPECT_EQ(tests[0].car, "Arden Coupe");
    // 76 seconds, written as minutes, seconds and thousandths.
    EXPECT_EQ(tests[0].times[0], "1'16.000");
    EXPECT_EQ(hooks.key_car_image("C00N1"), "halvik_jarl_98_ai");
    EXPECT_EQ(hooks.pod().car_class, "CLASS_PODRACE");

    // The hooks were fetched before these records, so the answers below show that they read the
    // career anew. The arguments are tier, course index and place; "harbour" is course 1.
    mode().state.vexlin.record_place(2, 1, 0);
    mode().state.vexlin.record_license(1, 0, 70.0);
    EXPECT_EQ(hooks.place(2, "harbour"), 0);
    // An unknown course counts as one without a place.
    EXPECT_EQ(hooks.place(2, "nowhere"), 8);
    EXPECT_TRUE(hooks.won(1, true));
    EXPECT_EQ(hooks.medal(1), 0);
    EXPECT_EQ(hooks.completion_text(), "10%");  // four points of forty
    // The movie's file is named only once its present has been given.
    EXPECT_EQ(hooks.status_movie("MOVIE1"), "");
    mode().state.vexlin.presents.insert("MOVIE1");
    EXPECT_EQ(hooks.status_movie("MOVIE1"), "stream/ending_long_full.pss");
    hooks.select_key_car("C00N1");
    // The key's car carries an "_ai" ending, which is dropped for the preview.
    EXPECT_EQ(career_menu_state().session->preview_car, "halvik_jarl_98");
    // A paint other than 0 is set first, so that the reset by an unknown key can be seen.
    career_menu_state().session->preview_paint = 2;
    hooks.select_key_car("C99N1");
    EXPECT_EQ(career_menu_state().session->preview_car, "");
    EXPECT_EQ(career_menu_state().session->preview_paint, 0);
    vexlin_last_present() = "C00N1";
    // Asking hands over the last present and clears it, which is why the same question then gives
    // an empty text.
    EXPECT_EQ(hooks.status_item(), "C00N1");
    EXPECT_EQ(hooks.status_item(), "");
}

TEST_F(VexlinDisc, TheStatusMapsKeyCarsAreKeysOfItsRules) {
    const std::optional<Bytes> flow = files.reader()("menu/vexlin.mbl");
    ASSERT_TRUE(flow);
    const menu::MblFile menus = menu::MblFile::parse(*flow);
    const int status = menus.find_page("ar/status");
    // Must stop the test: a negative answer would become a huge index in the cast below.
    ASSERT_GE(status, 0);
    const menu::flow::VexlinHooks hooks = vexlin_menu_hooks();
    int key_cars = 0;
    for (const menu::MblItem& item : menus.pages[static_cast<std::size_t>(status)].items) {
        if (item.action == "set_vexlin_car") {
            ++key_cars;
            EXPECT_NE(hooks.key_car_image(item.name), "") << item.name;
        }
    }
    // Without this, a page with no such items would pass, as the loop would check nothing.
    EXPECT_GE(key_cars, 1);
}

TEST_F(VexlinDisc, ARequestRacesTheEntrysGarageCar) {
    menu::flow::GameRequest request;
    request.action = "single_race";
    request.car = "arden_coupe_99_ai";
    request.car_class = "CLASS_B";
    request.course = "crestpark";
    request.level = 1;
    request.second.car = "arden_lark_00_ai";
    request.second.car_class = "CLASS_C";
    vexlin_prepare(request);
    // The level counts from 0 and the code from 1, so level 1 ends in 0002.
    EXPECT_EQ(request.code, "A_arden_coupe_99_ai_0002");
    ASSERT_TRUE(request.parts && request.setup);
    ASSERT_TRUE(request.second.parts);
    // One garage car for each of the two entries; the ride is the first entry's.
    EXPECT_EQ(mode().state.garage.size(), 2u);
    EXPECT_EQ(mode().state.garage.at(static_cast<std::size_t>(mode().state.ride)).origin,
              "arden_coupe_99_ai");
    ASSERT_TRUE(career_menu_state().last_request);
    EXPECT_EQ(career_menu_state().last_request->code, request.code);
    // Nothing has changed since the request was prepared, so there is nothing to refresh. The
    // changed height below is a difference and makes the answer true.
    EXPECT_FALSE(vexlin_refresh_cars(request));
    mode().state.garage.at(static_cast<std::size_t>(mode().state.ride)).settings.height_f += 5;
    EXPECT_TRUE(vexlin_refresh_cars(request));

    menu::flow::GameRequest pod;
    pod.action = "single_race";
    pod.car = "arden_wren_01_ai";
    pod.car_class = "CLASS_PODRACE";
    pod.course = "crestpark";
    vexlin_prepare(pod);
    // The pod race class gets no parts from the garage.
    EXPECT_FALSE(pod.parts);
}

TEST_F(VexlinDisc, AWinIsNoticedOnceThenPresentsItsKeysCars) {
    // A second place earns no present. The win after it does, and asking again is false because
    // the present has already been noticed.
    EXPECT_FALSE(queue_vexlin_notice(race(2, 0, 2)));
    EXPECT_TRUE(queue_vexlin_notice(race(2, 0, 1)));
    EXPECT_FALSE(queue_vexlin_notice(race(2, 0, 1)));
    EXPECT_EQ(shown_controls(), std::vector<std::string>{"notice_present"});
    EXPECT_EQ(career_menu_state().shows.at(0).page, "root");
    // A notice only announces: the place stays at 8 until vexlin_on_result books it. Difficulty 2
    // is tier 1 here.
    EXPECT_EQ(mode().state.vexlin.place(1, 0), 8);
    // Clears the notice, so that the count below covers the presents alone.
    career_menu_state().shows.clear();

    vexlin_on_result(race(2, 0, 1));
    EXPECT_EQ(mode().state.vexlin.place(1, 0), 0);
    // The second present of the win is not shown beside the first.
    const std::vector<zv_menu::Show>& shows = career_menu_state().shows;
    // A win at difficulty 2 gives the present of the tier below as well as its own, the lower one
    // first.
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].control, "vexlin_car_get");
    EXPECT_EQ(shows[0].item, "C00N1");
    EXPECT_EQ(shows[0].car_label, "halvik_jarl_98");
    EXPECT_EQ(shows[0].layers, (std::vector<std::string>{"normal_clear", "car0"}));
    EXPECT_EQ(shows[1].item, "C00H1");
    EXPECT_EQ(shows[1].layers, (std::vector<std::string>{"pro_clear", "car1"}));
    // Three presents were given and two shown; the last one given is the one that has no page.
    EXPECT_EQ(vexlin_last_present(), "C00N1_S");
    // Booking the result ends the notice; a name left here would still count as announced.
    EXPECT_TRUE(vexlin_noticed_presents().empty());
    EXPECT_EQ(saved().vexlin.presents, (std::set<std::string>{"C00H1", "C00N1", "C00N1_S"}));
    // Applied once, the presents are neither noticed nor shown again.
    EXPECT_FALSE(queue_vexlin_notice(race(3, 0, 1)));
    vexlin_on_result(race(3, 0, 1));
    // "shows" refers to the live list, so a page added by the second win would be counted.
    EXPECT_EQ(shows.size(), 2u);
}

TEST_F(VexlinDisc, ARetryThatIsLeftTakesBackNoPlaceOrMedalShown) {
    // A win, saved as the race screen shows it, then a retry left before its finish.
    const menu::flow::GameResult won = race(2, 0, 1);
    // Holds the run and writes the save at once, before any result reaches the career.
    save_race_run(won, won.course);
    EXPECT_EQ(saved().vexlin.place(1, 0), 0) << "saved ahead of the booking";
    save_race_run(race(2, 0, 3), won.course);
    EXPECT_EQ(saved().vexlin.place(1, 0), 0) << "a worse retry keeps it";
    // The last result is an unfinished race, yet booking it also books the win held before it.
    vexlin_on_result(race(2, 0, 0));
    EXPECT_EQ(mode().state.vexlin.place(1, 0), 0) << "booked";
    EXPECT_EQ(saved().vexlin.place(1, 0), 0) << "saved by the booking";
    EXPECT_FALSE(career_menu_state().shows.empty()) << "the win's presents";

    // A gold medal, then a retry that fails the test.
    save_license_run("LC00", 0, 72.5);
    EXPECT_EQ(saved().vexlin.medal(0), 0);
    // The failed test brings no medal of its own, so the medal 0 can only come from the held run.
    vexlin_on_result(license(-1));
    EXPECT_EQ(mode().state.vexlin.medal(0), 0) << "booked";
    EXPECT_EQ(saved().vexlin.medal(0), 0) << "saved by the booking";
    // Booking takes the held runs out, so none can be booked a second time.
    EXPECT_TRUE(career_menu_state().session->pending_runs().empty()) << "nothing left to book";
}

TEST_F(VexlinDisc, APresentedCarShowsInItsModelAndName) {
    vexlin_on_result(race(1, 0, 1));
    // Makes the first waiting page the one on show, which is where the car is looked up.
    career_menu_state().show = career_menu_state().shows.at(0);
    std::string label;
    // Starts at 5 so that the 0 expected below proves that the paint was written.
    std::int32_t paint = 5;
    // Control and widget must both fit: here the widget is wrong, on the next line the control.
    EXPECT_FALSE(vexlin_car_for_widget("vexlin_car_get", "car_render_buy", label, paint));
    EXPECT_FALSE(vexlin_car_for_widget("car_get", "render_model", label, paint));
    ASSERT_TRUE(vexlin_car_for_widget("vexlin_car_get", "render_model", label, paint));
    EXPECT_EQ(label, "halvik_jarl_98");
    EXPECT_EQ(paint, 0);

    menu::Element element;
    element.name = "car_name_1";
    // An element without a text gets none, even though its name fits. With one, the disc's word is
    // kept in front of the car's name.
    EXPECT_EQ(vexlin_widget_text("vexlin_car_get", element), std::nullopt);
    element.text = menu::ElementText{};
    element.text->text = "NEW";
    EXPECT_EQ(vexlin_widget_text("vexlin_car_get", element),
              "NEW " + zv_menu::car_name(mode(), "halvik_jarl_98"));
    EXPECT_EQ(vexlin_widget_text("vexlin_moviea", element), std::nullopt);
    element.name = "car_name";
    EXPECT_EQ(vexlin_widget_text("vexlin_car_get", element), std::nullopt);
    // With no page on show there is no car to name.
    career_menu_state().show.reset();
    element.name = "car_name_1";
    EXPECT_EQ(vexlin_widget_text("vexlin_car_get", element), std::nullopt);
}

TEST_F(VexlinDisc, ALicenceRecordsNameShowsAsItIsTyped) {
    // Answers the rank, counted from 0: the first time in an empty list is the best.
    ASSERT_EQ(add_license_record("LC00", 72.4), 0);
    // Moves on to the queued name entry, without which there is no name to type into.
    ASSERT_TRUE(zv_menu::next_presentation());
    menu::Element box;
    box.class_name = "text_box";
    EXPECT_EQ(zv_menu::widget_text("name_entry", box), "");
    ASSERT_TRUE(zv_menu::name_type("Tes"));
    EXPECT_EQ(zv_menu::widget_text("name_entry", box), "Tes");
    // Typing writes directly into the ranking, listed under "lic:" and the licence's code.
    EXPECT_EQ(mode().state.rankings.at("lic:LC00").at(0).name, "Tes");
    EXPECT_EQ(zv_menu::widget_text("vexlin_moviea", box), std::nullopt)
        << "the edition's other pages keep the career's texts out";
}

TEST_F(VexlinDisc, ALicenceMedalPresentsItsKeysByMedal) {
    // The lesser medal comes first: going from 1 to 0 then adds just the key not yet given, and
    // the list grows from one page to two.
    vexlin_on_result(license(1));
    EXPECT_EQ(mode().state.vexlin.medal(0), 1);
    ASSERT_EQ(career_menu_state().shows.size(), 1u);
    EXPECT_EQ(career_menu_state().shows[0].item, "C00L0");
    EXPECT_EQ(career_menu_state().shows[0].layers,
              (std::vector<std::string>{"bronze_record", "car0"}));
    vexlin_on_result(license(0));
    ASSERT_EQ(career_menu_state().shows.size(), 2u);
    EXPECT_EQ(career_menu_state().shows[1].item, "C00L1");
    EXPECT_EQ(career_menu_state().shows[1].layers,
              (std::vector<std::string>{"gold_record", "car0"}));
}

TEST_F(VexlinDisc, WinningTheLastCourseAtAProTierGivesTheStatuses) {
    const std::int32_t courses = static_cast<std::int32_t>(vexlin_rules_now()->courses.size());
    // Starts at 1: course 0 is left open, and the win below completes the tier.
    for (std::int32_t course = 1; course < courses; ++course) {
        mode().state.vexlin.record_place(1, course, 0);
    }
    vexlin_on_result(race(2, 0, 1));
    // The order matters to the player: the two cars first, then the movie page, then the two
    // statuses.
    EXPECT_EQ(shown_controls(),
              (std::vector<std::string>{"vexlin_car_get", "vexlin_car_get", "vexlin_moviea",
                                        "vexlin_ace", "vexlin_billion"}));
    EXPECT_EQ(career_menu_state().movies, std::vector<std::string>{"stream/ending_long_full.pss"});
    EXPECT_EQ(vexlin_last_present(), "MOVIE1");
    career_menu_state().shows.clear();
    // A lower difficulty on a course already won above it earns nothing new.
    vexlin_on_result(race(1, 0, 1));
    EXPECT_TRUE(career_menu_state().shows.empty());
}

TEST_F(VexlinDisc, AnotherModeRecordsNothingButSavesAStoredRecord) {
    menu::flow::GameResult result = race(1, 0, 1);
    // The same win under another action, so the mode alone makes the difference.
    result.action = "time_attack";
    EXPECT_FALSE(queue_vexlin_notice(result));
    // Put in by hand to show that the notices are cleared even when the result records nothing.
    vexlin_noticed_presents().insert("C00N1");
    vexlin_on_result(result);
    EXPECT_TRUE(vexlin_noticed_presents().empty());
    EXPECT_FALSE(host_path_exists(career_menu_state().session->save_path));
    // A stored record is reason enough to save, although place and presents stay untouched.
    result.record_set = true;
    vexlin_on_result(result);
    EXPECT_EQ(mode().state.vexlin.place(0, 0), 8);
    EXPECT_TRUE(career_menu_state().shows.empty());
    EXPECT_TRUE(host_path_exists(career_menu_state().session->save_path));
}

}  // namespace
}  // namespace trov::game
