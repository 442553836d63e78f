// `db`: the car database as CSV and JSON files.

#include <cstdio>

#include "core/documents/json.h"
#include "core/text/strings.h"
#include "tool/db/open_database.h"

namespace trov::tool {
namespace {

using data::CarDatabase;
using data::TableId;
using std::to_string;
using Fields = std::vector<std::string>;

// An id's width in bytes, which is also the alignment at which ids are looked for and the step
// past one in `dump_table`.
constexpr std::size_t kIdSize = 8;

// Quotes a field only when it holds a comma, a quote or a newline, and doubles the quotes inside:
// `5"` becomes `"5"""`.
std::string csv_escape(const std::string& field) {
    if (field.find_first_of(",\"\n") == field.npos) {
        return field;
    }
    return '"' + replace_all(field, "\"", "\"\"") + '"';
}

// Joins the fields as they stand, so text that may hold a comma must have gone through
// `csv_escape` first. Escaping here would quote the output of `id_text` twice.
std::string csv_line(const Fields& fields) {
    return join(fields, ",") + '\n';
}

/// A word holds ids when at least half of its values other than 0 have labels.
bool is_id_column(const CarDatabase& db, const db::Table& table, std::size_t offset) {
    // Keeps `read_u64` below inside the record. With records of 20 bytes, offsets 0 and 8 pass and
    // 16 does not, because 16 + 8 runs past the end.
    if (offset % kIdSize != 0 || offset + kIdSize > table.record_size) {
        return false;
    }
    std::size_t values = 0;
    std::size_t labelled = 0;
    for (const ByteSpan record : table.records) {
        // Zero words count neither for nor against, so a field that few records fill in can still
        // pass as an id.
        if (read_u64(record, offset) != 0) {
            ++values;
            labelled += !db.label_at(record, offset).empty();
        }
    }
    // Offset 0 passes whatever its labels. Elsewhere five values need three labels and four need
    // two. A word that is 0 in every record fails and is dumped as single bytes.
    return offset == 0 || (values != 0 && values <= 2 * labelled);
}

// Gives text that is ready for `csv_line`: "0", the escaped label, or `#` and 16 hex digits for an
// id without a name. The cast makes the argument fit `%llx` where 64-bit integers are plain
// `long`.
std::string id_text(const CarDatabase& db, std::uint64_t id) {
    if (id == 0) {
        return "0";
    }
    const std::string label = db.names.name(id);
    return label.empty() ? strprintf("#%016llx", static_cast<unsigned long long>(id))
                         : csv_escape(label);
}

// Decides the columns once for the whole table before it writes a row, so that the header and
// every row split the record at the same offsets.
std::string dump_table(const CarDatabase& db, const db::Table& table) {
    std::vector<std::pair<std::size_t, bool>> columns;
    Fields header = {"index"};
    for (std::size_t offset = 0; offset < table.record_size;) {
        const bool is_id = is_id_column(db, table, offset);
        columns.emplace_back(offset, is_id);
        // The number in a column's name is its byte offset. An 18-byte record with ids at 0 and 8
        // gives index, label, id8, b16, b17.
        header.push_back(is_id && offset == 0 ? "label" : (is_id ? "id" : "b") + to_string(offset));
        // After a word that is no id the scan moves on by one byte. The next seven offsets fail
        // the alignment test and become byte columns too, and the word after them is tested
        // afresh.
        offset += is_id ? kIdSize : 1;
    }
    std::string text = csv_line(header);
    for (std::size_t row = 0; row < table.records.size(); ++row) {
        const ByteSpan record = table.records[row];
        Fields fields = {to_string(row)};
        for (const auto& [offset, is_id] : columns) {
            fields.push_back(is_id ? id_text(db, read_u64(record, offset))
                                   : to_string(read_u8(record, offset)));
        }
        text += csv_line(fields);
    }
    return text;
}

// The header and the list of fields below are matched by position alone, so a column must be added
// or moved in both.
std::string cars_csv(const CarDatabase& db, const text::JisTable& jis) {
    std::string text =
        "label,name,maker,year,price,model,drive,layout,aspiration,displacement,power_ps,power_rpm,"
        "torque_kgfm,torque_rpm,weight_kg,length_mm,width_mm,height_mm,wheelbase_mm,front_weight_"
        "pct,gears,final_drive,ratios,front_tire,rear_tire\n";
    for (const data::Car& car : db.cars) {
        const data::CarSummary row = readable_summary(db, car, jis);
        // The ratios share one column, parted by spaces, so their number can differ from car to
        // car without shifting the tire columns.
        Fields ratios;
        for (const float ratio : row.ratios) {
            ratios.push_back(strprintf("%.3f", ratio));
        }
        text += csv_line({csv_escape(car.label),
                          csv_escape(row.name),
                          csv_escape(row.maker),
                          to_string(row.year),
                          to_string(row.price),
                          row.model,
                          row.drive,
                          csv_escape(row.layout),
                          row.aspiration,
                          row.displacement,
                          to_string(row.power_ps),
                          row.power_rpm,
                          strprintf("%.2f", row.torque_kgfm),
                          row.torque_rpm,
                          to_string(row.weight_kg),
                          to_string(row.length_mm),
                          to_string(row.width_mm),
                          to_string(row.height_mm),
                          to_string(row.wheelbase_mm),
                          to_string(row.front_weight_pct),
                          to_string(row.gears),
                          strprintf("%.3f", row.final_drive),
                          join(ratios, " "),
                          row.front_tire,
                          row.rear_tire});
    }
    return text;
}

std::string cars_json(const CarDatabase& db, const text::JisTable& jis) {
    // The dumped string brings its own quotes and escapes, which is why the format below has a
    // bare `%s` for each text.
    const auto quoted = [](const std::string& text) { return json::Value::of_string(text).dump(); };
    Fields objects;
    for (const data::Car& car : db.cars) {
        const data::CarSummary row = readable_summary(db, car, jis);
        // The temporary strings behind `c_str()` live until the whole statement ends, so the
        // pointers hold while `strprintf` reads them.
        objects.push_back(strprintf(
            R"(  {"label":%s,"name":%s,"maker":%s,"year":%u,"price":%u,"model":%s,"drive":%s,)"
            R"("power_ps":%u,"torque_kgfm":%.2f,"weight_kg":%u})",
            quoted(car.label).c_str(), quoted(row.name).c_str(), quoted(row.maker).c_str(),
            row.year, row.price, quoted(row.model).c_str(), quoted(row.drive).c_str(), row.power_ps,
            row.torque_kgfm, row.weight_kg));
    }
    // Commas stand only between objects, as JSON allows none after the last. With no cars the
    // result is still a valid, empty array.
    return "[\n" + join(objects, ",\n") + "\n]\n";
}

// Goes through the raw records for their order and uses the id in each one's first word to fetch
// the decoded engine.
std::string engines_csv(const CarDatabase& db) {
    std::string text =
        "label,car,layout,valvetrain,aspiration,displacement,power_ps,power_rpm,torque_kgfm,torque_"
        "rpm,b42_scale,b43,b44,b45,b46,sound_id,curve_peak_ps,curve\n";
    for (const ByteSpan record : db.table(TableId::engine).records) {
        const data::Engine row = db.engine(read_u64(record, 0)).value();
        Fields curve;
        // Each point is written as rpm:torque, such as 3000:12.50, and the points share one
        // column. `curve_torque` is indexed by the length of `curve_rpm`, so it must be at least
        // as long.
        for (std::size_t i = 0; i < row.curve_rpm.size(); ++i) {
            curve.push_back(strprintf("%u:%.2f", row.curve_rpm[i], row.curve_torque[i]));
        }
        text += csv_line({row.label, row.car, row.layout, row.valvetrain, row.aspiration,
                          row.displacement, to_string(row.power_ps), row.power_rpm,
                          strprintf("%.2f", row.torque_kgfm), row.torque_rpm,
                          to_string(row.b42_scale), to_string(row.b43), to_string(row.b44),
                          to_string(row.b45), to_string(row.b46), to_string(row.sound_id),
                          strprintf("%.1f", row.curve_peak_ps()), join(curve, " ")});
    }
    return text;
}

std::string events_csv(const CarDatabase& db) {
    using namespace data::event_field;
    std::string text =
        "label,course,regulation,race_mode,laps,cars,prize1,prize2,prize3,prize4,prize5,prize6,"
        "entries\n";
    for (const data::Event& event : db.events) {
        Fields fields = {event.label,     event.course,          event.regulation,
                         event.race_mode, to_string(event.laps), to_string(event.cars)};
        // The prizes are read from the raw record as consecutive 16-bit values: the third lies at
        // kPrizes + 4. The header spells out six prize columns, so a change of `kPrizeCount` needs
        // a change there.
        for (std::size_t place = 0; place < kPrizeCount; ++place) {
            fields.push_back(to_string(read_u16(event.record, kPrizes + 2 * place)));
        }
        // The number of entries may vary, so they share the last column.
        fields.push_back(join(event.entries, " "));
        text += csv_line(fields);
    }
    return text;
}

std::string courses_csv(const CarDatabase& db) {
    std::string text = "label,name,surface\n";
    for (const data::Course& course : db.courses) {
        text += csv_line({course.label, csv_escape(course.name), to_string(course.surface)});
    }
    return text;
}

// Stops at the first file that cannot be saved and leaves the earlier ones in place. Counting from
// 0 requires the `TableId` values to be consecutive.
bool save_raw_tables(const CarDatabase& db, const std::string& folder) {
    for (int id = 0; id < static_cast<int>(data::kTableCount); ++id) {
        const db::Table& table = db.table(static_cast<TableId>(id));
        const char* name = table_name(static_cast<TableId>(id));
        // The two-digit number keeps the files in table order when a folder is sorted by name:
        // table 3 comes before table 12.
        if (!save(folder + strprintf("/%02d_%s.csv", id, name), dump_table(db, table))) {
            return false;
        }
        std::printf("%2d %-18s %4zu records x %3u bytes\n", id, name, table.records.size(),
                    table.record_size);
    }
    return true;
}

/// The HUD's layout tables lie beside the database and use its labels.
bool save_layout_tables(const CarDatabase& db, const Volume& volume, const std::string& folder) {
    // Each name is made a `std::string` so that `+` can join it to the literals around it.
    for (const std::string name : {"racemode", "racedetail"}) {
        const Volume::Entry* entry = volume.find("database/" + name + ".db");
        // A volume without one of these tables is no failure; that file is simply not written.
        if (!entry) {
            continue;
        }
        const Bytes bytes = volume.read(*entry);
        const db::Table table = db::Table::parse(bytes);
        if (!save(folder + '/' + name + ".csv", dump_table(db, table))) {
            return false;
        }
        std::printf("   %-18s %4zu records x %3u bytes\n", name.c_str(), table.records.size(),
                    table.record_size);
    }
    return true;
}

// Writes the raw tables first, then the views made from decoded data, and returns 1 at the first
// failed save. `args[0]` is read unchecked, so at least one word must be given.
int dump_database(Disc& disc, const Args& args) {
    const std::string& folder = args[0];
    const CarDatabase db = open_database(disc, args);
    if (!save_raw_tables(db, folder) || !save_layout_tables(db, disc.volume(), folder)) {
        return 1;
    }
    // Loaded once here and shared by the two car views, which both decode names with it.
    const text::JisTable jis = load_jis(disc.volume());
    // All five texts are built before the first is saved, so an exception while building one
    // leaves none of them written, though the raw tables are already there.
    const std::pair<const char*, std::string> views[] = {
        {"/cars.csv", cars_csv(db, jis)},  {"/cars.json", cars_json(db, jis)},
        {"/engines.csv", engines_csv(db)}, {"/events.csv", events_csv(db)},
        {"/courses.csv", courses_csv(db)},
    };
    for (const auto& [name, text] : views) {
        if (!save(folder + name, text)) {
            return 1;
        }
    }
    // Variants and regulations have no view of their own above and appear here only as counts.
    std::printf("%zu cars, %zu variants, %zu events, %zu courses, %zu regulations -> %s\n",
                db.cars.size(), db.variants.size(), db.events.size(), db.courses.size(),
                db.regulations.size(), folder.c_str());
    return 0;
}

// Word 0, the output folder, is declared as written. The optional suffix names no host file and so
// is not listed.
const Registration kCommands({
    {"db", "<outdir> [_us|_eu|jp]", "dump database tables to CSV/JSON (scratch only)", 1,
     dump_database, FileWords::writes({0})},
});

}  // namespace
}  // namespace trov::tool
