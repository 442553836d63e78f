/*
 * Parses a race record's byte form from front to back. The order of the calls in `read` is the
 * layout itself, so each section has to consume exactly what the writer put there. The version,
 * read in the header, decides which later fields are present; those that an older version lacks
 * keep their defaults. Counts pass a limit before they size a list.
 */
#include "core/bytes/budget.h"
#include "core/text/strings.h"
#include "sim/race/start/start_race.h"
#include "sim/record/pad_runs.h"
#include "sim/record/race_record.h"
#include "sim/record/solo_bytes.h"

namespace trov::sim::exact {
namespace {

// Limits on counts read from the bytes. The writer does not check them, so a race that may hold
// more needs them raised here, or its own record will not parse.
constexpr std::uint32_t kMaxEntryRecords = 8;
constexpr std::uint32_t kMaxListed = 100'000;
constexpr std::uint32_t kMaxExtraStepPads = 8;
constexpr std::uint32_t kMaxSparkPoints = 64;

/// Reads one record, section by section.
class RecordReader {
public:
    explicit RecordReader(ByteSpan bytes) : size_(bytes.size()), in_(bytes, kRecordTruncated) {}

    // Meant for a single call on a temporary, since it moves the record out of the reader.
    RaceRecord read() && {
        read_header();
        read_rules();
        read_records();
        read_presentation();
        read_entries();
        read_pads();
        read_changes();
        read_extra_steps();
        read_solo_block(in_, version_, record_);
        read_spark_points();
        read_trailer();
        return std::move(record_);
    }

private:
    /// Each in the width of its type.
    template <typename... T>
    void read_into(T&... values) {
        ((values = in_.read<T>()), ...);
    }

    std::uint32_t read_count(std::uint64_t limit, const char* fault) {
        return within(read_varint(in_), limit, fault);
    }

    void read_header();
    void read_rules();
    void read_records();
    void read_entry_records(EntryRecords& entry);
    void read_presentation();
    void read_entries();
    void read_entry(StartEntry& entry);
    void read_pads();
    void read_changes();
    void read_extra_steps();
    void read_spark_points();
    void read_trailer();

    std::size_t size_;
    ByteReader in_;
    std::uint32_t version_ = 0;
    RaceRecord record_;
};

void RecordReader::read_header() {
    if (in_.text(kRecordMagic.size()) != kRecordMagic) {
        throw FormatError("not a race record");
    }
    version_ = in_.u32();
    // A version newer than the last one known is refused, as its layout cannot be foreseen.
    if (version_ < kRecordFirst || version_ > kRecordWithLineGrid) {
        throw FormatError(strprintf("race record version %u is not supported", version_));
    }
    read_into(record_.program_fingerprint, record_.data_fingerprint);
    const std::uint8_t program = in_.u8();
    const std::uint8_t steps = in_.u8();
    // Both bytes are checked before they are used, so the cast below gets only a number under
    // `kProgramCount`.
    if (program >= kProgramCount || (steps != 50 && steps != 60)) {
        throw FormatError("race record: unknown behaviour");
    }
    record_.behaviour = Behaviour::of(static_cast<Program>(program), steps);
    record_.course_name = as_text(read_sized(in_));
}

void RecordReader::read_rules() {
    read_into(record_.course_category, record_.mode, record_.player_driver);
    // This takes `licence_pace_car` for the highest mode; a mode added after it has to move the
    // bound.
    if (record_.mode > Conductor::licence_pace_car) {
        throw FormatError("race record: unknown race mode");
    }
    read_into(record_.laps, record_.start_type, record_.countdown, record_.multiplayer_laps,
              record_.battle_wear, record_.battle_handicap, record_.battle_catch_up);
    // Four flags share the byte, from the lowest bit up: 5 sets `demo_run` and `tyre_effects`.
    const std::uint8_t flags = in_.u8();
    record_.demo_run = flags & 1;
    record_.no_grading = flags >> 1 & 1;
    record_.tyre_effects = flags >> 2 & 1;
    record_.open_race = flags >> 3 & 1;
    read_into(record_.logger_run, record_.keep_marks);
}

void RecordReader::read_records() {
    read_into(record_.reference_times);
    record_.records.resize(read_count(kMaxEntryRecords, "bad records count"));
    for (EntryRecords& entry : record_.records) {
        read_entry_records(entry);
    }
    read_into(record_.license_times);
}

void RecordReader::read_entry_records(EntryRecords& entry) {
    read_into(entry.closed, entry.laps, entry.dropped, entry.total);
    entry.lap_times.resize(read_count(kMaxListed, "bad lap list"));
    for (std::uint32_t& time : entry.lap_times) {
        time = in_.u32();
    }
    read_into(entry.best_sectors, entry.best_lap_time, entry.sectors, entry.last_lap,
              entry.best_record, entry.top_speed);
    // Older versions end the entry here. Reading on would take the bytes that follow for a count.
    if (version_ < kRecordWithLaps) {
        return;
    }
    for (std::uint32_t left = read_count(kMaxListed, "bad entry words"); left != 0; --left) {
        // The key needs its own statement: an assignment evaluates its right side first, so
        // reading both in one expression would swap key and value.
        const std::uint32_t key = in_.u32();
        entry.overflow[key] = in_.u32();
    }
}

void RecordReader::read_presentation() {
    read_into(record_.speed_units, record_.draw_word, record_.race_config);
    read_into(record_.image_head, record_.image_base, record_.image_word_8);
    if (version_ >= kRecordWithLaps) {
        read_into(record_.slot_variant);
    }
}

void RecordReader::read_entries() {
    const std::uint8_t cars = in_.u8();
    // Refusing zero cars also gives `ghost_entry` a first entry in every parsed record.
    if (cars == 0 || cars > kMaxCars) {
        throw FormatError("race record: bad car count");
    }
    record_.entries.resize(cars);
    for (StartEntry& entry : record_.entries) {
        read_entry(entry);
        // Called only for its check. Slots count from 0, hence the limit of one less than the
        // number of cars.
        within(entry.slot, kMaxCars - 1, "bad grid slot");
    }
}

void RecordReader::read_entry(StartEntry& entry) {
    read_into(entry.equipment.car, entry.equipment.part);
    entry.equipment.set_words(in_.read<Equipment::Words>());
    read_into(entry.pad_driven);
    entry.human = in_.u8() != 0;
    read_into(entry.slot, entry.driver_setting, entry.spec_choice, entry.wheel_steering);
    const std::uint8_t aids = in_.u8();
    entry.pad_bytes[0] = aids & 1;
    entry.pad_bytes[1] = aids >> 1 & 1;
    read_into(entry.condition_words, entry.practice_time, entry.entry_word);
    // The version is tested first, so that no flag byte is consumed from a record that has none.
    if (version_ >= kRecordWithOverrides && in_.u8()) {
        entry.overrides_valid = 1;
        read_into(entry.overrides);
    }
}

void RecordReader::read_pads() {
    record_.frames = within(in_.u32(), RaceRecord::kMaxFrames, "bad frame count");
    // A few bytes can repeat a pad for a whole day, and so for each of 32 cars.
    Budget budget(kParseLimit, "race record: bad frame count");
    record_.pads.resize(record_.entries.size());
    for (std::vector<PadFrame>& row : record_.pads) {
        std::vector<PadRun> runs = decode_pad_runs(read_sized(in_), record_.frames);
        // Idle runs at the end need no storage, because `pad` gives an idle pad past a row's end.
        // Runs of 100 idle, 20 pressed and 500 idle frames leave a row of 120, and a car that is
        // never driven by pad costs nothing.
        while (!runs.empty() && runs.back().pad == PadFrame{}) {
            runs.pop_back();
        }
        for (const PadRun& run : runs) {
            // Charged before the insert, so that the limit takes effect before the memory is used.
            // The rows of all cars share one budget.
            budget.spend(run.frames * sizeof(PadFrame));
            row.insert(row.end(), run.frames, run.pad);
        }
    }
}

void RecordReader::read_changes() {
    // Kept outside the loop because frames are stored as distances from the item before: 10, 0 and
    // 5 give the frames 10, 10 and 15.
    RaceChange change;
    // Each change takes more than one byte, so a count above the record's size cannot be right.
    for (std::uint32_t left = read_count(size_, "bad change count"); left != 0; --left) {
        change.frame += read_varint(in_);
        read_into(change.kind, change.car, change.a, change.b, change.c);
        record_.changes.push_back(change);
    }
}

void RecordReader::read_extra_steps() {
    // Reused for its running frame, as in `read_changes`. The pads left from the step before are
    // all overwritten.
    RaceRecord::Nested step;
    for (std::uint32_t left = read_count(record_.frames, "bad extra step count"); left != 0;
         --left) {
        step.frame += read_varint(in_);
        step.pads.resize(within(in_.u8(), kMaxExtraStepPads, "bad extra step"));
        for (PadFrame& pad : step.pads) {
            pad = read_pad(in_);
        }
        record_.nested.push_back(step);
    }
}

void RecordReader::read_spark_points() {
    if (version_ < kRecordWithSparks) {
        return;
    }
    record_.spark_points.resize(read_count(kMaxCars, "bad spark point lists"));
    for (std::vector<SparkPoint>& points : record_.spark_points) {
        points.resize(read_count(kMaxSparkPoints, "bad spark points"));
        for (SparkPoint& point : points) {
            read_into(point);
        }
    }
}

void RecordReader::read_trailer() {
    if (version_ >= kRecordWithMadeGrid) {
        // The highest kind allowed depends on the version, matching the writer, which picks the
        // newer version just for `kMadeGrid`. Records from before this byte keep the default.
        const GridKind newest = version_ >= kRecordWithLineGrid ? kMadeGrid : kOlderMadeGrid;
        record_.made_grid = within(in_.u8(), newest, "unknown made grid");
    }
    read_into(record_.final_hash);
    // The hash must be the last thing in the record. Leftover bytes mean that some section was
    // read in the wrong width or that something was appended.
    if (!in_.at_end()) {
        throw FormatError("race record: bytes past the end");
    }
}

}  // namespace

RaceRecord RaceRecord::parse(ByteSpan bytes) {
    return RecordReader(bytes).read();
}

}  // namespace trov::sim::exact
