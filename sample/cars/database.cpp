/*
 * Assembles the sample's whole car database and puts its files on a disc. Tyre compounds and cars
 * go into a DatabaseWriter first, then the variants derived from them, then courses, a regulation
 * and the events. The region changes the medal times, and a Vexlin disc gets further courses on
 * top. The writer holds everything in memory until its files are asked for.
 */
#include "sample/cars/database.h"

#include "sample/cars/car_parts.h"
#include "sample/cars/events.h"
#include "sample/cars/tyres.h"
#include "sample/course/vexlin_courses.h"
#include "sim/spec/equipment.h"

namespace trov::sample {
namespace {

using data::TableId;

// Added to each medal time above 0 on PAL discs.
constexpr double kPalMedalAllowanceSeconds = 0.5;
constexpr int kTarmac = 0;
constexpr int kDirt = 2;
constexpr const char* kRallyEntry = "_zvcmd_lark";

struct CourseName {
    const char* label;
    const char* title;
    int surface;
};

/// The sample's own courses, as the database names them.
constexpr CourseName kCourseNames[] = {
    {"crestpark", "Crest Park", kTarmac},  {"harbour", "Harbour Lights", kTarmac},
    {"islanddirt", "Island Trail", kDirt}, {"testcourse", "Test Course", kTarmac},
    {"paddock", "Paddock Loop", kTarmac},  {"L_paddock1", "Paddock Licence Loop", kTarmac},
    {"kartbay", "Kart Bay", kTarmac},
};

void add_course(DatabaseWriter& db, const std::string& label, const char* name, int surface) {
    using namespace data::course_field;
    db.add(TableId::course, label)
        .u8(kSurface, surface)
        .u16(kLabel, db.string(label))
        .u16(kName, db.unistring(name));
}

void add_regulation(DatabaseWriter& db, const std::string& label) {
    using namespace data::regulation_field;
    RecordDraft& record = db.add(TableId::regulation, label);
    const std::vector<CarDescription>& cars = sample_cars();
    // The record ends in a list of eight-byte car ids. Slots past the last car get the id of the
    // "no car" label instead of staying 0, and cars beyond the last slot would be left out.
    for (std::size_t slot = 0; kCars + 8 * slot < kSize; ++slot) {
        record.u64(kCars + 8 * slot,
                   db.label(slot < cars.size() ? cars[slot].label : data::kNoCarLabel));
    }
}

/// A variant spells out its settings, so it is derived from the cars as the engine reads them.
void add_variants(DatabaseWriter& db) {
    // A snapshot of what the writer holds now, so the cars must already be in it. The records
    // added below go to the writer and leave this copy alone.
    const data::CarDatabase loaded = db.load();
    for (const data::Car& car : loaded.cars) {
        const std::pair<TableId, std::string> variants[] = {
            {TableId::car_variant, opponent_label(car.label)},
            {TableId::arcade_car, arcade_label(car.label)},
        };
        for (const auto& [table, label] : variants) {
            // add_record, unlike add, does not file the label, so without this the id could not be
            // turned back into text.
            db.label(label);
            db.add_record(table, sim::exact::variant_record(loaded, label, car.label, car.parts));
        }
    }
    // The Vexlin edition's rally entry, named as its dirt entries are.
    const data::Car& rally = *loaded.car("arden_lark_00");
    db.label(kRallyEntry);
    db.add_record(TableId::car_variant,
                  sim::exact::variant_record(loaded, kRallyEntry, rally.label, rally.parts));
}

/// The Vexlin disc's further courses, beside the sample's own.
void add_vexlin_courses(DatabaseWriter& db) {
    for (const VexlinCourse& course : vexlin_courses()) {
        const int surface = course.spec.road == RoadMaterial::dirt ? kDirt : kTarmac;
        add_course(db, course.spec.name, course.title.c_str(), surface);
    }
}

}  // namespace

std::string course_title(std::string_view label) {
    for (const CourseName& course : kCourseNames) {
        if (label == course.label) {
            return course.title;
        }
    }
    // Searched whatever the disc, so a Vexlin course gets its title even where the database does
    // not list it.
    for (const VexlinCourse& course : vexlin_courses()) {
        if (label == course.spec.name) {
            return course.title;
        }
    }
    return std::string(label);
}

DatabaseWriter sample_database(Region region) {
    DatabaseWriter db;
    add_tyre_compounds(db);
    for (const CarDescription& car : sample_cars()) {
        add_car(db, car);
    }
    // Has to follow the loop over the cars, which it reads back from the writer.
    add_variants(db);
    for (const CourseName& course : kCourseNames) {
        add_course(db, course.label, course.title, course.surface);
    }
    add_regulation(db, "sports_cars");
    // A copy, so that the allowance does not alter the shared list of events and add up over
    // several calls.
    for (EventDescription event : sample_events()) {
        for (double& seconds : event.medal_seconds) {
            // A time of 0 stays 0 instead of turning into half a second; 60 becomes 60.5.
            if (region == Region::pal && seconds > 0) {
                seconds += kPalMedalAllowanceSeconds;
            }
        }
        add_event(db, event);
    }
    return db;
}

void add_database(DiscContent& disc) {
    const RegionData& region = disc.variant.region;
    DatabaseWriter db = sample_database(region.region);
    if (disc.variant.is_vexlin()) {
        add_vexlin_courses(db);
    }
    for (auto& [path, bytes] : db.files(region.db_suffix())) {
        disc.add_file(path, std::move(bytes));
    }
    // PAL discs also carry the US archive. It is built afresh with the default region, so its
    // medal times lack the allowance and it has no Vexlin courses. The other four US files are not
    // added.
    if (disc.variant.is_pal()) {
        const std::string us_archive = "database/paramdb_us.db";
        disc.add_file(us_archive, sample_database().files("_us").at(us_archive));
    }
}

}  // namespace trov::sample
