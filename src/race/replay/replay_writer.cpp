/*
 * Serializes a replay into one run of bytes: magic, version and tick count, then setup, race,
 * summary, battle, paints, race record and ticks. The fields carry no tags, so the order and width
 * of the writes are the format, and a reader must follow the same sequence. Strings, blobs and
 * lists have their length in front. A second car's name decides whether the battle section and the
 * second player's ticks are there at all.
 */
#include <algorithm>
#include <limits>

#include "core/bytes/byte_writer.h"
#include "race/replay/replay.h"
#include "race/replay/replay_format.h"
#include "race/replay/tick_record.h"
#include "sim/record/race_record.h"

namespace trov::race {
namespace {

using namespace replay_format;

// Out-of-range values stop at the nearest end instead of wrapping: 300 as a std::uint8_t is
// written as 255, where a plain cast would give 44. The field's maximum must fit an int.
template <typename Field>
void write_clamped(ByteWriter& out, int value, int lowest = 0) {
    out.write<Field>(std::clamp<int>(value, lowest, std::numeric_limits<Field>::max()));
}

void write_string(ByteWriter& out, std::string_view text) {
    // The length in front has 16 bits, so longer text is cut to 65535 bytes to keep the two in
    // step.
    text = text.substr(0, std::numeric_limits<std::uint16_t>::max());
    out.u16(text.size());
    out.text(text);
}

void write_blob(ByteWriter& out, ByteSpan bytes) {
    out.u32(bytes.size());
    out.bytes(bytes);
}

/// Writes how many of the items fit, and gives those.
template <typename Count, typename Item>
std::span<const Item> write_count(ByteWriter& out, const std::vector<Item>& items,
                                  std::size_t most) {
    // The caller loops over the returned span and not over the list, so the items written match
    // the count. `most` must fit the Count type.
    const std::size_t count = std::min(items.size(), most);
    out.write<Count>(count);
    return {items.data(), count};
}

void write_setup(ByteWriter& out, const Replay& replay) {
    out.f64(replay.tick_rate);
    write_string(out, replay.course);
    write_string(out, replay.car);
    out.u8(replay.automatic);
    write_clamped<std::uint8_t>(out, replay.paint);
    out.write<TrackPose>(replay.start);
    out.u32(0);  // No placement events.
}

void write_race(ByteWriter& out, const Replay& replay) {
    out.f64(replay.best_lap);
    out.u32(replay.best_lap_start);
    out.u32(replay.best_lap_end);
    out.write<Vec3>(replay.final_position);
    write_string(out, replay.event);
    for (const std::string& label :
         write_count<std::uint16_t>(out, replay.opponents, Replay::kMaxOpponents)) {
        write_string(out, label);
    }
    write_string(out, replay.second_car);
    out.f32(replay.start_speed);
    out.u32(replay.random_state);
}

void write_summary(ByteWriter& out, const Replay& replay) {
    write_string(out, replay.title);
    out.write<ReplayKind>(replay.kind);
    write_clamped<std::uint16_t>(out, replay.laps);
    out.f64(replay.total_time);
    out.f32(replay.power_ps);
    write_string(out, replay.model);
    write_string(out, replay.wheel);
    out.u64(replay.recorded_at);
    // A zero length keeps this blob's place, so the fields after it stay where a reader expects
    // them.
    write_blob(out, {});
    out.write<sim::EngineCondition>(replay.engine);
    // Three states need their own codes, since an unset flag differs from false. The unset case is
    // tested first because the optional is read after it.
    out.u8(!replay.setup_flag ? kFlagAbsent : *replay.setup_flag ? kFlagTrue : kFlagFalse);
}

void write_battle(ByteWriter& out, const std::optional<ReplayBattle>& battle) {
    // This byte tells the reader whether the rest of the section follows.
    out.u8(battle.has_value());
    if (!battle) {
        return;
    }
    write_clamped<std::uint16_t>(out, battle->laps);
    // The setting is stored as a float amount, not as its number; anything but 1 or 2 is written
    // as 0.
    out.f32(battle->boost == 1 ? kLowBoost : battle->boost == 2 ? kHighBoost : 0);
    out.zeros(kBattleReservedBytes);
    out.f32(battle->handicap);
    out.u8(battle->tire_damage);
    write_string(out, battle->model);
    write_string(out, battle->wheel);
    write_clamped<std::uint8_t>(out, battle->paint);
    write_blob(out, {});
}

void write_paints(ByteWriter& out, const Replay& replay) {
    for (const int paint :
         write_count<std::uint8_t>(out, replay.opponent_paints, Replay::kMaxOpponents)) {
        // The signed field keeps -1 as a value of its own: -5 becomes -1, and 200 becomes 127.
        write_clamped<std::int8_t>(out, paint, -1);
    }
    for (const Replay::CustomColor& color :
         write_count<std::uint8_t>(out, replay.colors, Replay::kMaxColors)) {
        out.u8(color.slot);
        write_string(out, color.car);
        out.u8(color.recreate);
        // The colour takes three bytes, the low 16 bits first: 0x123456 is written as 0x3456 and
        // then 0x12. Bits above the 24th are dropped.
        out.u16(static_cast<std::uint16_t>(color.rgb));
        out.u8(static_cast<std::uint8_t>(color.rgb >> 16));
        out.u8(color.paint_index);
        write_string(out, color.livery);
    }
}

// Writes the first player's ticks in full and then the second's, not in turns. The first player's
// inputs set the length for both, so shorter lists are filled with zero values and longer ones are
// cut.
void write_ticks(ByteWriter& out, const Replay& replay) {
    const std::size_t ticks = replay.inputs.size();
    for (std::size_t tick = 0; tick < ticks; ++tick) {
        out.write<TickRecord>(TickRecord::of(replay.inputs[tick],
                                             at_tick(replay.driver_kinds, tick),
                                             at_tick(replay.reverse, tick)));
    }
    for (std::size_t tick = 0; !replay.second_car.empty() && tick < ticks; ++tick) {
        out.write<TickRecord>(TickRecord::of(at_tick(replay.second_inputs, tick), 0,
                                             at_tick(replay.second_reverse, tick)));
    }
}

}  // namespace

Bytes Replay::serialize() const {
    ByteWriter out;
    out.text(kMagic);
    out.u32(kWithColors);
    // The reader needs this count to know how many tick records end the file.
    out.u32(inputs.size());
    write_setup(out, *this);
    write_race(out, *this);
    write_summary(out, *this);
    // The same test as in write_ticks. The two must agree, or the reader would lose its place.
    if (!second_car.empty()) {
        write_battle(out, battle);
    }
    write_paints(out, *this);
    write_blob(out, record ? record->serialize() : Bytes());
    write_ticks(out, *this);
    return out.take();
}

}  // namespace trov::race
