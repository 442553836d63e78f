// Which career list a finished run's record goes into, and when it goes into none.

#include <gtest/gtest.h>

#include "race/screen/results/career_record.h"

namespace trov::race_screen {
namespace {

using List = CareerRecord::List;

// Builds a finished career run out of a launch request, its result and the career's facts, and
// checks which list, code and value career_record makes of them. The helper's defaults already
// make a storable go_free_run, so a test states just the facts that its kind of run adds or
// breaks. One test walks through the kinds that are stored; the other applies one edit per case
// and expects List::none.
struct FinishedRun {
    menu::flow::GameRequest request;
    ResultFacts result;
    CareerRecordFacts facts{.career_run = true, .course = "oval", .car = "coupe"};

    explicit FinishedRun(std::string mode) {
        request.action = std::move(mode);
        request.code = "EV01";
        // The result points at this object's own request, so a later change of request.action
        // reaches career_record. A copied FinishedRun would still point at the request of the one
        // it was copied from, so the cases take it by reference.
        result.request = &request;
        result.finished = true;
        result.best_lap = 61.5;
    }

    CareerRecord record() const { return career_record(result, facts); }
};

TEST(CareerRecord, EachKindOfRunHasItsList) {
    FinishedRun licence("go_license");
    licence.result.licence = true;
    licence.result.licence_passed = true;
    licence.result.licence_time = 42.25;
    licence.facts.presented_medal = 1;
    const CareerRecord lic = licence.record();
    EXPECT_EQ(lic.list, List::licence);
    EXPECT_EQ(lic.code, "EV01");
    EXPECT_EQ(lic.value, 42.25);

    FinishedRun measured("go_machine_test");
    measured.result.machine_kind = 3;
    measured.result.top_speed = 240.5;
    measured.result.exit_was_finish = true;
    EXPECT_EQ(measured.record().list, List::machine_test);
    EXPECT_EQ(measured.record().value, 240.5) << "kind 3 is measured at top speed";
    FinishedRun timed("go_machine_test");
    timed.result.machine_kind = 1;
    timed.result.machine_value = 12.5;
    EXPECT_EQ(timed.record().value, 12.5);

    FinishedRun trial("time_trial");
    trial.result.laps = 2;
    // The key's "at:" prefix is cut off to give the code, AT010001, which is used in place of the
    // request's EV01.
    trial.facts.key = "at:AT010001";
    const CareerRecord at = trial.record();
    EXPECT_EQ(at.list, List::time_trial);
    EXPECT_EQ(at.code, "AT010001");
    EXPECT_EQ(at.value, 61.5);

    FinishedRun free("go_free_run");
    const CareerRecord course = free.record();
    EXPECT_EQ(course.list, List::course_time_trial);
    EXPECT_EQ(course.code, "oval");
    EXPECT_EQ(course.car, "coupe");
}

TEST(CareerRecord, RunsThatStoreNothing) {
    struct Case {
        const char* why;
        void (*change)(FinishedRun&);
    };
    // The first five cases each spoil one fact of a storable free run. The later ones that switch
    // the mode also fill in facts which that mode reads, so that the one left out or set wrong
    // decides.
    const Case cases[] = {
        {"outside the career", [](FinishedRun& r) { r.facts.career_run = false; }},
        {"stored already", [](FinishedRun& r) { r.facts.stored_already = true; }},
        {"a replay", [](FinishedRun& r) { r.facts.playback = true; }},
        {"no best lap", [](FinishedRun& r) { r.result.best_lap = 0; }},
        {"a race with a field", [](FinishedRun& r) { r.result.has_field = true; }},
        {"a plain race", [](FinishedRun& r) { r.request.action = "go_race"; }},
        {"a failed time trial",
         [](FinishedRun& r) {
             r.request.action = "time_trial";
             r.result.laps = 1;
             r.facts.key = "at:AT010001";
             r.result.solo_failed = true;
         }},
        {"a time trial without its list",
         [](FinishedRun& r) {
             r.request.action = "time_trial";
             r.result.laps = 1;
         }},
        {"a licence test without a medal",
         [](FinishedRun& r) {
             r.request.action = "go_license";
             r.result.licence = true;
             r.result.licence_passed = true;
         }},
        {"a machine test never measured",
         [](FinishedRun& r) {
             // A top speed is there, but exit_was_finish stays unset, unlike in the stored kind 3
             // run above.
             r.request.action = "go_machine_test";
             r.result.machine_kind = 3;
             r.result.top_speed = 200;
         }},
    };
    for (const Case& c : cases) {
        // A new run for each case keeps one edit from leaking into the next.
        FinishedRun run("go_free_run");
        c.change(run);
        EXPECT_EQ(run.record().list, List::none) << c.why;
    }
}

}  // namespace
}  // namespace trov::race_screen
