#include "sample/career/vexlin_config.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/text/strings.h"
#include "sample/career/gcf_writer.h"
#include "sample/cars/events.h"
#include "sample/course/vexlin_courses.h"

namespace trov::sample {
namespace {

constexpr std::uint32_t kOpen = 1;  // the entry's flag: it is on offer
constexpr std::uint32_t kOne = 0x3F800000;
constexpr std::uint32_t kAnyColour = 0xFFFFFFFF;

GcfRecord course(const std::string& code, std::uint32_t length_m) {
    return {{0, 0, length_m, 0}, {{0, code}}};
}

/// An entry of a class: the car variant it races and the event of its first difficulty.
GcfRecord entry(const std::string& label, const std::string& event) {
    return {{0, 0, kOpen, kOne}, {{0, label}, {1, event}}};
}

GcfRecord car_entry(const std::string& car) {
    const std::string label = opponent_label(car);
    return entry(label, "A_" + label + "_0001");
}

/// The length that the course pickers show for each of the sample's own courses.
std::uint32_t listed_length(const std::string& course) {
    if (course == "harbour") {
        return 3400;
    }
    if (course == "islanddirt") {
        return 2600;
    }
    return course == "testcourse" ? 7100 : 2900;
}

/// Ten courses, one of them dirt: a licence test opens each, and winning all of them at every
/// level with every licence gold completes the game.
std::vector<GcfRecord> single_races() {
    std::vector<GcfRecord> races;
    for (const char* code : {"crestpark", "harbour", "islanddirt", "testcourse"}) {
        races.push_back(course(code, listed_length(code)));
    }
    for (const VexlinCourse& extra : vexlin_courses()) {
        races.push_back(course(extra.spec.name, listed_length(extra.base)));
    }
    return races;
}

std::vector<Bytes> courses() {
    return {
        gcf_table_entry("SINGLE_RACE", single_races()),
        gcf_table_entry("TIME_ATTACK", {course("crestpark", 2900), course("harbour", 3400)}),
        gcf_table_entry("TWO_PLAYER", {course("crestpark", 2900)}),
        gcf_table_entry("POD_RACE", {course("crestpark", 2900)}),
    };
}

std::vector<Bytes> classes() {
    const std::vector<GcfRecord> class_b = {
        car_entry("arden_coupe_99"), car_entry("halvik_fjell_00"), car_entry("halvik_jarl_98")};
    std::vector<GcfRecord> licences;
    for (int test = 0; test < 10; ++test) {
        licences.push_back(entry(opponent_label("arden_coupe_99"), strprintf("LC%02d", test)));
    }
    return {
        gcf_table_entry("CLASS_C", {car_entry("arden_lark_00"), car_entry("arden_wren_01")}),
        gcf_table_entry("CLASS_B", class_b),
        gcf_table_entry("CLASS_B_UK", class_b),
        gcf_table_entry("CLASS_A", {car_entry("halvik_stilett_01")}),
        gcf_table_entry("CLASS_S", {car_entry("halvik_stilett_01")}),
        gcf_table_entry("CLASS_DIRT", {entry("zvcmd_lark", "AD_lark_0001")}),
        gcf_table_entry("CLASS_LICENSE", licences),
        gcf_table_entry("CLASS_PODRACE", {car_entry("arden_wren_01")}),
    };
}

GcfRecord key_car(const std::string& reference) {
    return {{0, 0, kAnyColour, 1}, {{1, reference}}};
}

/// Keys for the first course and licence: its win, its win at a pro tier, its licence medal and
/// gold, and a second present for the win.
std::vector<Bytes> keys() {
    return {
        gcf_table_entry("C00N1", {key_car("CLASS_B#2")}),
        gcf_table_entry("C00H1", {key_car("CLASS_A#0")}),
        gcf_table_entry("C00L0", {key_car("CLASS_C#1")}),
        gcf_table_entry("C00L1", {key_car("CLASS_S#0")}),
        gcf_table_entry("C00N1_S", {key_car("CLASS_B#2")}),
    };
}

std::vector<Bytes> prices() {
    return {gcf_value_entry("initial", 0), gcf_value_entry("car_wash", 50),
            gcf_value_entry("oil_change", 250), gcf_value_entry("wheel", 1500)};
}

}  // namespace

Bytes vexlin_config() {
    return write_gcf({
        {0, gcf_raw_words({30, 60}), {}},
        {8, {}, courses()},
        {10, {}, prices()},
        {14, {}, classes()},
        {15, {}, keys()},
    });
}

}  // namespace trov::sample
