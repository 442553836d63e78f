/*
 * Keeps the pad recordings of a solo race in two byte stores and moves laps between them. The run
 * stream works on run_store, while the ghost, lap and best streams share pool. Pads pass frame by
 * frame through player_frame(), ghost_frame() and lap_frame(); inputs() shows the state to the
 * race flow, whose decisions come back through apply(). A store's bytes and its Snapshot belong
 * together, so copy_store() moves both, but a stream's own position is separate and needs a
 * restart.
 */
#include "sim/race/solo/solo_recorders.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace trov::sim::exact {
namespace {

/// Ten minutes.
constexpr std::uint32_t kMaxLapFrames = 36000;

/// Where the console keeps the best lap's time within the pool.
constexpr std::size_t kBestTimeAt = SoloRecorders::kBest * kPoolStoreSize + 16;

constexpr std::size_t kStreamLengthAt = 4;

// Clears the store first, so nothing of a longer earlier recording stays behind a shorter one.
// Content beyond the store's size is cut off.
void fill_store(Bytes& store, ByteSpan content) {
    std::ranges::fill(store, 0);
    std::copy_n(content.begin(), std::min(content.size(), store.size()), store.begin());
}

bool is_zero(ByteSpan bytes) {
    return std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte == 0; });
}

void bind_as_run(ControlManager& stream) {
    stream.kind = ControlManager::kRun;
    stream.bind_pool(0);
}

void bind_to_store(ControlManager& stream, SoloRecorders::Store store) {
    stream.kind = ControlManager::kPoolSameStore;
    stream.bind_store(store);
}

}  // namespace

SoloRecorders::SoloRecorders(bool is_free_run, bool later)
    : later_layout(later), free_run(is_free_run) {
    snapshots[kBest].time = kNoTime;
    store_le<std::uint32_t>(pool, kBestTimeAt, kNoTime);
    for (ControlManager* stream : streams()) {
        stream->later = later;
    }
    bind_as_run(run_stream);
    bind_as_run(ghost_stream);
    bind_to_store(lap_stream, kLap);
    bind_to_store(best_stream, kBest);
    start();
}

std::array<ControlManager*, 4> SoloRecorders::streams() {
    return {&run_stream, &ghost_stream, &lap_stream, &best_stream};
}

void SoloRecorders::start() {
    // Gives the ghost a store of its own, so that a best lap can become the ghost while the lap
    // and best streams go on using theirs. The binding must precede the restarts.
    if (free_run && no_ghost) {
        bind_to_store(ghost_stream, kGhost);
    }
    for (ControlManager* stream : streams()) {
        stream->restart();
    }
}

void SoloRecorders::end() {
    for (ControlManager* stream : streams()) {
        stream->recorder.close(stream == &run_stream ? run_store : pool);
    }
}

bool SoloRecorders::stores_empty() const {
    // An empty pool still holds kNoTime as its best time, so the two slices pass over those four
    // bytes and want zeros elsewhere.
    return no_ghost && !lap_stream.recorder.written && !best_stream.recorder.written &&
           snapshots[kBest].time == kNoTime && is_zero(slice(pool, 0, kBestTimeAt)) &&
           is_zero(slice(pool, kBestTimeAt + sizeof kNoTime));
}

void SoloRecorders::set_layout(bool later) {
    if (later == later_layout) {
        return;
    }
    // Checked before anything changes, so a throw leaves the object as it was.
    if (free_run && !stores_empty()) {
        throw std::runtime_error(
            "the free run's recordings are another program's (the store layout differs)");
    }
    later_layout = later;
    for (ControlManager* stream : streams()) {
        stream->later = later;
        if (stream->kind != ControlManager::kRun) {
            // The division finds the store again from the old base: any base inside the third
            // store gives 2, which is kBest.
            stream->bind_store(stream->base / kPoolStoreSize);
            stream->recorder.rewind();
        }
    }
}

PadFrame SoloRecorders::player_frame(const PadFrame& pad) {
    if (analysing) {
        return pad_of(run_stream.recorder.read(run_store));
    }
    run_stream.recorder.write(run_store, raw_pad(pad));
    return pad;
}

PadFrame SoloRecorders::ghost_frame() {
    return no_ghost ? PadFrame{} : pad_of(ghost_stream.recorder.read(pool));
}

void SoloRecorders::lap_frame(const PadFrame& pad) {
    lap_stream.recorder.write(pool, raw_pad(pad));
}

SoloView SoloRecorders::inputs(const Behaviour& behaviour) const {
    // NTSC-J looks at whether the run's recording is closed, the others at the lap's. The length
    // limit is the lap's in either case: at 35999 frames it may go on, at 36000 not.
    const bool watches_run = behaviour.follows(Rule::free_run_lap_check) == Program::ntsc_j;
    const ControlRecorder& watched = (watches_run ? run_stream : lap_stream).recorder;
    const Snapshot* ghost = ghost_stream.kind == ControlManager::kRun
                                ? nullptr
                                : &snapshots[ghost_stream.base / kPoolStoreSize];
    return {.may_record = !watched.closed && lap_stream.recorder.count < kMaxLapFrames,
            .best_time = snapshots[kBest].time,
            .ghost_loaded = !no_ghost,
            .ghost_time = ghost ? ghost->time : kNoTime,
            .ghost_snapshot = ghost,
            .lap_snapshot = &snapshots[kLap],
            .ghost_allowed = ghost_allowed};
}

void SoloRecorders::apply(const RecorderEvent& event) {
    switch (event.kind) {
    case RecorderEvent::Kind::close_lap:
        lap_stream.recorder.close(pool);
        break;
    case RecorderEvent::Kind::set_lap_time:
        snapshots[kLap].time = event.value;
        break;
    case RecorderEvent::Kind::keep_best:
        copy_store(*this, kLap, kBest);
        break;
    case RecorderEvent::Kind::best_as_ghost:
        best_to_ghost(true);
        break;
    case RecorderEvent::Kind::restart_ghost:
        ghost_stream.restart();
        break;
    case RecorderEvent::Kind::begin_lap:
        begin_lap(event.snapshot);
        break;
    }
}

void SoloRecorders::begin_lap(const Snapshot& start) {
    Snapshot& lap = snapshots[kLap];
    const auto saved = std::tuple(lap.frame, lap.frames, lap.time);
    lap = start;
    std::tie(lap.frame, lap.frames, lap.time) = saved;
    lap_stream.restart();
}

void SoloRecorders::copy_store(const SoloRecorders& source, Store from, Store to) {
    std::copy_n(source.pool.begin() + from * kPoolStoreSize, kPoolStoreSize,
                pool.begin() + to * kPoolStoreSize);
    snapshots[to] = source.snapshots[from];
}

void SoloRecorders::best_to_ghost(bool restart) {
    // Only a call that restarts the ghost obeys ghost_allowed. Without a restart the copy is made
    // regardless, and the stream keeps its place.
    if (restart && !ghost_allowed) {
        return;
    }
    copy_store(*this, kBest, kGhost);
    no_ghost = false;
    if (restart) {
        ghost_stream.restart();
    }
}

bool SoloRecorders::ghost_from_best(const SoloRecorders& other) {
    // The refusals come before the first change. They also keep set_layout() below from throwing,
    // as differing layouts get past here only with empty stores.
    if (other.snapshots[kBest].time == kNoTime ||
        other.best_stream.recorder.header_frames(other.pool) == 0 ||
        (other.later_layout != later_layout && !stores_empty())) {
        return false;
    }
    set_layout(other.later_layout);
    copy_store(other, kBest, kGhost);
    no_ghost = false;
    return true;
}

void SoloRecorders::run_to_ghost(ByteSpan run) {
    fill_store(pool, run);
    no_ghost = false;
}

void SoloRecorders::analysis(ByteSpan run, ByteSpan ghost) {
    fill_store(run_store, run);
    analysing = true;
    // The ghost's run takes the whole pool, the lap and best stores included. With an empty ghost
    // in a free run, start() binds the stream back to kGhost.
    bind_as_run(ghost_stream);
    fill_store(pool, ghost);
    no_ghost = ghost.empty();
    start();
}

Bytes SoloRecorders::run_recording() const {
    const std::uint32_t length = read_u32(run_store, kStreamLengthAt);
    // A length of UINT32_MAX would wrap to 0 when one is added below. A length of 99 gives 100
    // bytes, with the store's size as the ceiling.
    if (!run_stream.recorder.closed || !run_stream.recorder.written || length == UINT32_MAX) {
        return {};
    }
    // The length leaves out the last, partly filled byte.
    return to_bytes(slice(run_store, 0, std::min(length + 1, kRunStoreSize)));
}

}  // namespace trov::sim::exact
