/*
 * Writes a race record in the byte form that the reader parses. `serialize` fixes the order of the
 * sections, and each helper puts out its fields in the order and width in which its counterpart
 * reads them. Fields that depend on the version when read are written here without a test, since
 * both versions that go out are new enough to have them. A new field therefore needs a new version
 * and a check in the reader.
 */
#include "sim/race/start/start_race.h"
#include "sim/record/pad_runs.h"
#include "sim/record/race_record.h"
#include "sim/record/solo_bytes.h"

namespace trov::sim::exact {
namespace {

// Each argument goes out as four bytes, whatever its type. The reader goes by the width of the
// field, so a field of another width passed here would shift everything after it.
template <typename... Word>
void write_words(ByteWriter& out, Word... words) {
    (out.u32(words), ...);
}

void write_header(ByteWriter& out, const RaceRecord& record) {
    out.text(kRecordMagic);
    // The newest version only where it is needed, so that older builds read all the rest.
    out.u32(record.made_grid == kMadeGrid ? kRecordWithLineGrid : kRecordWithMadeGrid);
    out.u64(record.program_fingerprint);
    out.u64(record.data_fingerprint);
    out.write<Program>(record.behaviour.program);
    out.u8(static_cast<std::uint8_t>(record.behaviour.steps));
    write_sized(out, as_bytes(record.course_name));
}

void write_entry_records(ByteWriter& out, const EntryRecords& entry) {
    write_words(out, entry.closed, entry.laps, entry.dropped, entry.total);
    write_varint(out, entry.lap_times.size());
    for (const std::uint32_t time : entry.lap_times) {
        out.u32(time);
    }
    out.write<SectorTimes>(entry.best_sectors);
    out.u32(entry.best_lap_time);
    out.write<SectorTimes>(entry.sectors);
    write_words(out, entry.last_lap, entry.best_record, entry.top_speed);
    // The pairs follow a count, so an entry without any costs only the count. The reader looks for
    // this list from `kRecordWithLaps` on.
    write_varint(out, entry.overflow.size());
    for (const auto& [key, value] : entry.overflow) {
        write_words(out, key, value);
    }
}

void write_terms(ByteWriter& out, const RaceRecord& record) {
    out.u8(record.course_category);
    out.write<Conductor>(record.mode);
    out.u8(record.player_driver);
    write_words(out, record.laps, record.start_type, record.countdown, record.multiplayer_laps,
                record.battle_wear, record.battle_handicap, record.battle_catch_up);
    // Shifts bind tighter than `|`, so each flag lands on its own bit. Each has to be 0 or 1: a 2
    // in `demo_run` would read back as `no_grading`.
    out.u8(record.demo_run | record.no_grading << 1 | record.tyre_effects << 2 |
           record.open_race << 3);
    write_words(out, record.logger_run, record.keep_marks);
    out.write<decltype(record.reference_times)>(record.reference_times);
    write_varint(out, record.records.size());
    for (const EntryRecords& entry : record.records) {
        write_entry_records(out, entry);
    }
    out.write<decltype(record.license_times)>(record.license_times);
    out.u8(record.speed_units);
    out.s32(record.draw_word);
    out.bytes(record.race_config);
    // `slot_variant` has to stay last, because the reader takes it separately, depending on the
    // version.
    write_words(out, record.image_head, record.image_base, record.image_word_8,
                record.slot_variant);
}

void write_entry(ByteWriter& out, const StartEntry& entry) {
    out.u64(entry.equipment.car);
    out.write<decltype(Equipment::part)>(entry.equipment.part);
    out.write<Equipment::Words>(entry.equipment.words());
    out.s32(entry.pad_driven);
    out.u8(entry.human);
    write_words(out, entry.slot, entry.driver_setting, entry.spec_choice, entry.wheel_steering);
    // Packed like the flags above: with only the second aid on, the byte is 2.
    out.u8(entry.pad_bytes[0] | entry.pad_bytes[1] << 1);
    out.write<ConditionWords>(entry.condition_words);
    write_words(out, entry.practice_time, entry.entry_word);
    out.u8(entry.overrides_valid);
    if (entry.overrides_valid & 1) {
        out.bytes(entry.overrides);
    }
}

void write_pads(ByteWriter& out, const RaceRecord& record) {
    out.u32(record.frames);
    // Goes by the entries and not by the rows, because the reader expects one block for each entry
    // and finds no count of rows. A car without a row gets an empty one.
    for (std::size_t car = 0; car < record.entries.size(); ++car) {
        const auto row = car < record.pads.size() ? record.pads[car] : std::span<const PadFrame>();
        // A row may be shorter than the race, so the encoder is given the frame count as well.
        write_sized(out, encode_pad_runs(row, record.frames));
    }
}

/// The count, then each item after the frames since the one before.
template <typename Item, typename WriteItem>
void write_timeline(ByteWriter& out, const std::vector<Item>& items, WriteItem write_item) {
    write_varint(out, items.size());
    std::uint32_t previous = 0;
    for (const Item& item : items) {
        // Frames 10, 10 and 15 go out as 10, 0 and 5. The items have to be in order of frames; the
        // test keeps an earlier one from wrapping round to a huge distance.
        write_varint(out, item.frame > previous ? item.frame - previous : 0);
        previous = item.frame;
        write_item(out, item);
    }
}

void write_change(ByteWriter& out, const RaceChange& change) {
    out.write<RaceChange::Kind>(change.kind);
    out.u8(change.car);
    write_words(out, change.a, change.b, change.c);
}

void write_extra_step(ByteWriter& out, const RaceRecord::Nested& step) {
    // The count has one byte, and the reader accepts at most `kMaxExtraStepPads`.
    out.u8(static_cast<std::uint8_t>(step.pads.size()));
    for (const PadFrame& pad : step.pads) {
        write_pad(out, pad);
    }
}

void write_spark_points(ByteWriter& out, const RaceRecord& record) {
    // One list after another, each with its own count; a race without spark points writes just a
    // count of 0.
    write_varint(out, record.spark_points.size());
    for (const std::vector<SparkPoint>& points : record.spark_points) {
        write_varint(out, points.size());
        for (const SparkPoint& point : points) {
            out.write<SparkPoint>(point);
        }
    }
}

}  // namespace

Bytes RaceRecord::serialize() const {
    ByteWriter out;
    write_header(out, *this);
    write_terms(out, *this);
    // The reader accepts from 1 to `kMaxCars` entries, and this count also tells it how many rows
    // of pads follow.
    out.u8(static_cast<std::uint8_t>(entries.size()));
    for (const StartEntry& entry : entries) {
        write_entry(out, entry);
    }
    write_pads(out, *this);
    write_timeline(out, changes, write_change);
    write_timeline(out, nested, write_extra_step);
    write_solo_block(out, *this);
    write_spark_points(out, *this);
    out.u8(made_grid);
    // Still 0 when the record is written before its race has ended.
    out.u64(final_hash);
    return out.take();
}

}  // namespace trov::sim::exact
