/*
 * Stores a race's solo recorders, ghost car and run recording, and rebuilds them from older record
 * versions too. Current records hold the recorders as a flag byte, their snapshots and the used
 * stretches of the pool. Versions 1 and 2 take a separate path: version 2's pad runs are encoded
 * again into the pool, version 1 gets new recorders for a free run, and the ghost is worked out
 * from the entries. When recorders are read, their snapshots and pool are filled before `start` is
 * called.
 */
#include "sim/record/solo_bytes.h"

#include <algorithm>

#include "sim/race/solo/solo_recorders.h"
#include "sim/record/pad_runs.h"
#include "sim/record/snapshot_bytes.h"

namespace trov::sim::exact {
namespace {

using Recorders = std::shared_ptr<SoloRecorders>;

// Bits of the recorders' flag byte.
constexpr std::uint8_t kFreeRun = 0x01;
constexpr std::uint8_t kGhostAllowed = 0x02;
constexpr std::uint8_t kNoGhost = 0x04;

/// So many zero bytes in a row end a run of the pool's memory.
constexpr std::size_t kRunGap = 64;

/// The order in which version 2 lists the stores.
constexpr SoloRecorders::Store kOldStoreOrder[] = {SoloRecorders::kLap, SoloRecorders::kBest,
                                                   SoloRecorders::kGhost};

struct MemoryRun {
    std::size_t start;
    std::size_t end;
};

// Each run ends one past its last non-zero byte, so trailing zeros are left out and an all-zero
// pool gives no runs.
std::vector<MemoryRun> used_memory(ByteSpan pool) {
    std::vector<MemoryRun> runs;
    for (std::size_t at = 0; at < pool.size(); ++at) {
        if (pool[at] == 0) {
            continue;
        }
        // After a run that ends at 10, a non-zero byte at 73 still joins it, as only 63 zeros lie
        // between. One at 74 starts a new run.
        if (runs.empty() || at - runs.back().end >= kRunGap) {
            runs.push_back({at, at});
        }
        runs.back().end = at + 1;
    }
    return runs;
}

void write_pool(ByteWriter& out, ByteSpan pool) {
    const std::vector<MemoryRun> runs = used_memory(pool);
    write_varint(out, runs.size());
    for (const auto& [start, end] : runs) {
        // Starts count from the beginning of the pool, not from the previous run.
        write_varint(out, start);
        write_sized(out, slice(pool, start, end - start));
    }
}

void read_pool(ByteReader& in, Bytes& pool) {
    const auto read_within = [&](std::size_t limit) {
        return within(read_varint(in), limit, "bad record memory");
    };
    // The zeros between runs were not stored, so the old contents have to go first.
    std::ranges::fill(pool, 0);
    for (std::uint32_t runs = read_within(pool.size()); runs != 0; --runs) {
        const std::uint32_t start = read_within(pool.size());
        // The length limit shrinks as the start grows: in a pool of 1000 bytes, a run at 990 may
        // hold at most 10.
        std::ranges::copy(in.bytes(read_within(pool.size() - start)), pool.begin() + start);
    }
}

void write_recorders(ByteWriter& out, const SoloRecorders& recorders) {
    out.u8((recorders.free_run ? kFreeRun : 0) | (recorders.ghost_allowed ? kGhostAllowed : 0) |
           (recorders.no_ghost ? kNoGhost : 0));
    for (const Snapshot& snapshot : recorders.snapshots) {
        write_snapshot(out, snapshot);
    }
    write_pool(out, recorders.pool);
}

Recorders read_recorders(ByteReader& in, std::uint32_t version, const Behaviour& behaviour) {
    const std::uint8_t flags = in.u8();
    const auto recorders =
        std::make_shared<SoloRecorders>(flags & kFreeRun, later_store(behaviour));
    recorders->ghost_allowed = flags & kGhostAllowed;
    recorders->no_ghost = flags & kNoGhost;
    for (Snapshot& snapshot : recorders->snapshots) {
        snapshot = read_snapshot(in, version, behaviour);
    }
    read_pool(in, recorders->pool);
    recorders->start();
    return recorders;
}

void read_old_recording(ByteReader& in, SoloRecorders& recorders, SoloRecorders::Store store) {
    const std::uint32_t frames = within(read_varint(in), RaceRecord::kMaxFrames, "bad frame count");
    // `later` must be set before `bind_store`, which uses it to place the header after the
    // snapshot.
    ControlManager stream = {.later = recorders.later_layout};
    stream.bind_store(store);
    // Binding leaves the position alone, so without this the first bits would go to byte 0 of the
    // pool.
    stream.recorder.rewind();
    for (const PadRun& run : decode_pad_runs(read_sized(in), frames)) {
        const RawPad pad = raw_pad(run.pad);
        for (std::uint32_t i = 0; i < run.frames; ++i) {
            stream.recorder.write(recorders.pool, pad);
        }
    }
    // Stores the frame count that reading depends on. With no frames, the header stays as it was.
    stream.recorder.close(recorders.pool);
}

Recorders read_old_recorders(ByteReader& in, const Behaviour& behaviour) {
    const auto recorders = std::make_shared<SoloRecorders>(true, later_store(behaviour));
    // All the snapshots come before the flag and the recordings, which then follow in the same
    // store order.
    for (const SoloRecorders::Store store : kOldStoreOrder) {
        recorders->snapshots[store] = read_snapshot(in, kRecordWithLaps, behaviour);
    }
    // A zero byte means no ghost, the reverse of the field's sense.
    recorders->no_ghost = in.u8() == 0;
    in.skip(8);
    for (const SoloRecorders::Store store : kOldStoreOrder) {
        read_old_recording(in, *recorders, store);
    }
    recorders->start();
    return recorders;
}

/// Before the stores were saved, the ghost was the last human car, and its pads were recorded.
void infer_ghost(RaceRecord& record) {
    record.no_ghost = 1;
    // Entry 0 is never chosen, and a later match replaces an earlier one: if 1 and 3 both qualify,
    // 3 wins. Without a match the index stays as it was.
    for (int car = 1; car < std::ssize(record.entries); ++car) {
        if (record.entries[car].pad_driven && record.entries[car].human) {
            record.shadow_index = car;
        }
    }
}

void read_old_block(ByteReader& in, std::uint32_t version, RaceRecord& record) {
    // The byte is taken only from a version 2 record, as version 1 has nothing here to read.
    if (version == kRecordWithLaps && in.u8()) {
        record.solo_recorders = read_old_recorders(in, record.behaviour);
    } else if (version == kRecordFirst && record.mode == Conductor::free_run) {
        record.solo_recorders = std::make_shared<SoloRecorders>(true, false);
    }
    if (record.solo_recorders) {
        infer_ghost(record);
    }
}

}  // namespace

void write_solo_block(ByteWriter& out, const RaceRecord& record) {
    out.u8(record.solo_recorders != nullptr);
    if (record.solo_recorders) {
        write_recorders(out, *record.solo_recorders);
    }
    // The index is stored in one signed byte, so it must lie between -128 and 127.
    out.s8(static_cast<std::int8_t>(record.shadow_index));
    out.u8(record.no_ghost);
    write_sized(out, record.run_recording);
}

void read_solo_block(ByteReader& in, std::uint32_t version, RaceRecord& record) {
    if (version < kRecordWithStores) {
        read_old_block(in, version, record);
        return;
    }
    if (in.u8()) {
        record.solo_recorders = read_recorders(in, version, record.behaviour);
    }
    record.shadow_index = in.s8();
    record.no_ghost = in.u8() != 0;
    record.run_recording =
        to_bytes(in.bytes(within(read_varint(in), kRunStoreSize, "bad recording")));
}

}  // namespace trov::sim::exact
