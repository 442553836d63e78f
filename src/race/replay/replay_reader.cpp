/*
 * Builds a `Replay` from a file's bytes, section by section, with one `ByteReader` that the
 * helpers advance in turn. The sections are found only by their order, so each helper has to
 * consume exactly what its section holds, even parts that are dropped, or the rest is misread. The
 * order also matters for the result: custom colours overwrite paints that the setup, battle and
 * opponent sections have set before. Counts are checked before lists are sized by them.
 */
#include "core/bytes/byte_reader.h"
#include "core/text/strings.h"
#include "game/paints/paint_registry.h"
#include "race/replay/replay.h"
#include "race/replay/replay_format.h"
#include "race/replay/tick_record.h"
#include "sim/record/race_record.h"

namespace trov::race {
namespace {

using namespace replay_format;

// A new field in either type would change how many bytes `read` takes and shift what follows.
static_assert(sizeof(TrackPose) == 28 && sizeof(sim::EngineCondition) == 12, "read as they lie");

/// Earlier builds noted where a car was put back on the road: a tick, a kind and a pose.
constexpr std::uint64_t kEventSize = 4 + 1 + sizeof(TrackPose);

std::string read_string(ByteReader& in) {
    return in.text(in.u16());
}

ByteSpan read_blob(ByteReader& in) {
    return in.bytes(in.u32());
}

std::uint32_t checked_count(std::uint32_t count, std::uint64_t most, const char* what) {
    // `most` has 64 bits so that a caller can pass a tick count plus one without wrapping to 0.
    if (count > most) {
        throw FormatError(strprintf("bad replay %s count", what));
    }
    return count;
}

std::uint32_t read_version(ByteReader& in) {
    const std::uint32_t version = in.u32();
    // Version 0 and those above 14 are refused as unknown, 1 to 11 as too old, and 12 to 14 are
    // read.
    if (version == 0 || version > kWithColors) {
        throw FormatError(strprintf("unsupported replay version %u", version));
    }
    if (version < kWithRecord) {
        throw ReplayTooOld();
    }
    return version;
}

void read_setup(ByteReader& in, std::uint32_t ticks, Replay& replay) {
    replay.tick_rate = in.f64();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(replay.tick_rate > 1 && replay.tick_rate < 10000)) {
        throw FormatError("bad replay tick rate");
    }
    replay.course = read_string(in);
    replay.car = read_string(in);
    replay.automatic = in.u8() != 0;
    replay.paint = in.u8();
    replay.start = in.read<TrackPose>();
    // The events are no longer used, but their 33 bytes each have to be passed over: ten of them
    // skip 330.
    in.skip(kEventSize * checked_count(in.u32(), std::uint64_t{ticks} + 1, "event"));
}

void read_race(ByteReader& in, Replay& replay) {
    replay.best_lap = in.f64();
    replay.best_lap_start = in.u32();
    replay.best_lap_end = in.u32();
    replay.final_position = in.read<Vec3>();
    replay.event = read_string(in);
    replay.opponents.resize(checked_count(in.u16(), Replay::kMaxOpponents, "opponent"));
    for (std::string& label : replay.opponents) {
        label = read_string(in);
    }
    replay.second_car = read_string(in);
    replay.start_speed = in.f32();
    replay.random_state = in.u32();
}

void read_summary(ByteReader& in, Replay& replay) {
    replay.title = read_string(in);
    replay.kind = in.read<ReplayKind>();
    replay.laps = in.u16();
    replay.total_time = in.f64();
    replay.power_ps = in.f32();
    replay.model = read_string(in);
    replay.wheel = read_string(in);
    replay.recorded_at = in.u64();
    // This block is dropped; reading it moves on to the engine's condition.
    read_blob(in);
    replay.engine = in.read<sim::EngineCondition>();
    // Only the low two bits count. With 0 the flag stays empty, which is distinct from a stored
    // false.
    if (const int flag = in.u8() & (kFlagFalse | kFlagTrue); flag != kFlagAbsent) {
        replay.setup_flag = flag == kFlagTrue;
    }
}

ReplayBattle read_battle(ByteReader& in) {
    ReplayBattle battle;
    battle.laps = in.u16();
    const float boost = in.f32();
    // The stored strength becomes a level again: 0 gives 0, 0.15 gives 1 and 0.2 gives 2. The
    // threshold between the two strengths spares an exact comparison of floats.
    battle.boost = boost <= 0 ? 0 : boost < kHighBoostFrom ? 1 : 2;
    in.skip(kBattleReservedBytes);
    battle.handicap = in.f32();
    battle.tire_damage = in.u8() != 0;
    battle.model = read_string(in);
    battle.wheel = read_string(in);
    battle.paint = in.u8();
    read_blob(in);
    return battle;
}

void read_opponent_paints(ByteReader& in, Replay& replay) {
    replay.opponent_paints.resize(checked_count(in.u8(), Replay::kMaxOpponents, "paint"));
    for (int& paint : replay.opponent_paints) {
        // Signed, unlike the other paints, so negative values survive.
        paint = in.s8();
    }
}

/// The paint's index here, where other mods may be installed than where it was recorded.
int local_paint(const Replay::CustomColor& color) {
    // A livery is looked up by name first. Failing that, a colour that may be remade is requested
    // by its value, and as a last resort the recorded index is used as it is.
    int index =
        color.livery.empty() ? -1 : custom_paints()->index_of_livery(color.car, color.livery);
    if (index < 0 && color.recreate) {
        index = received_paint(color.car, color.rgb, color.paint_index, "");
    }
    return index >= 0 ? index : color.paint_index;
}

void set_paint(Replay& replay, std::size_t slot, int paint) {
    if (slot == Replay::CustomColor::kPlayer) {
        replay.paint = paint;
    } else if (slot == Replay::CustomColor::kSecondCar && replay.battle) {
        replay.battle->paint = paint;
    } else if (slot <= replay.opponent_paints.size()) {
        replay.opponent_paints[slot - 1] = paint;
    }
}

void read_colors(ByteReader& in, Replay& replay) {
    replay.colors.resize(checked_count(in.u8(), Replay::kMaxColors, "colour"));
    for (Replay::CustomColor& color : replay.colors) {
        color.slot = in.u8();
        color.car = read_string(in);
        color.recreate = in.u8() & 1;
        // The low sixteen bits come first, then the high eight: 0x2211 and 0x33 make 0x332211.
        color.rgb = in.u16();
        color.rgb |= in.u8() << 16;
        color.paint_index = in.u8();
        color.livery = read_string(in);
        set_paint(replay, color.slot, local_paint(color));
    }
}

void read_record(ByteReader& in, Replay& replay) {
    const ByteSpan bytes = read_blob(in);
    // The file is intact but has no race to play, so it is reported as old rather than damaged.
    if (bytes.empty()) {
        throw ReplayTooOld();
    }
    replay.record =
        std::make_shared<const sim::exact::RaceRecord>(sim::exact::RaceRecord::parse(bytes));
}

void read_ticks(ByteReader& in, std::uint32_t ticks, Replay& replay) {
    for (std::uint32_t tick = 0; tick < ticks; ++tick) {
        const auto stored = in.read<TickRecord>();
        replay.inputs.push_back(stored.inputs());
        replay.driver_kinds.push_back(stored.driver_kind());
        replay.reverse.push_back(stored.reverse & 1);
    }
    // The second car's ticks follow as a block of their own after the player's, not interleaved,
    // and exist only if there is such a car. Its driver kinds are not kept.
    for (std::uint32_t tick = 0; !replay.second_car.empty() && tick < ticks; ++tick) {
        const auto stored = in.read<TickRecord>();
        replay.second_inputs.push_back(stored.inputs());
        replay.second_reverse.push_back(stored.reverse & 1);
    }
}

}  // namespace

Replay Replay::parse(ByteSpan bytes) {
    if (!has_magic(bytes, kMagic)) {
        throw FormatError("not a Trovale replay");
    }
    ByteReader in(slice(bytes, kMagic.size()), "replay truncated");
    const std::uint32_t version = read_version(in);
    const std::uint32_t ticks = in.u32();
    Replay replay;
    read_setup(in, ticks, replay);
    read_race(in, replay);
    read_summary(in, replay);
    // The byte that announces a battle is present only with a second car, so the name has to be
    // tested first; otherwise a byte of the next section would be consumed.
    if (!replay.second_car.empty() && in.u8()) {
        replay.battle = read_battle(in);
    }
    if (version >= kWithOpponentPaints) {
        read_opponent_paints(in, replay);
    }
    if (version >= kWithColors) {
        read_colors(in, replay);
    }
    read_record(in, replay);
    // Refuses an absurd tick count before the lists start to grow. It compares against the whole
    // file, so it is only a rough bound; the product is taken in 64 bits so that it cannot wrap.
    if (bytes.size() < std::uint64_t{sizeof(TickRecord)} * ticks) {
        throw FormatError("replay truncated");
    }
    read_ticks(in, ticks, replay);
    return replay;
}

}  // namespace trov::race
