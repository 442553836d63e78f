#pragma once

#include "sim/race/flow/race_flow.h"
#include "sim/record/stream/control_manager.h"

namespace trov::sim::exact {

/// The pad recordings of the solo modes, stored as the console stores them: the whole run in one
/// store, and a pool of stores for the ghost, the current lap and the best lap. A plain value; a
/// race works on a copy of its own.
struct SoloRecorders {
    /// The pool's stores.
    enum Store { kGhost, kLap, kBest };

    Bytes run_store = Bytes(kRunStoreSize);
    Bytes pool = Bytes(kPoolStores * kPoolStoreSize);
    std::array<Snapshot, kPoolStores> snapshots{};  ///< Where each store's lap began.
    ControlManager run_stream;
    ControlManager ghost_stream;  ///< Over the whole pool, or in a free run over its own store.
    ControlManager lap_stream;
    ControlManager best_stream;
    bool later_layout = false;
    bool no_ghost = true;
    bool analysing = false;     ///< The run is read back instead of written.
    bool ghost_allowed = true;  ///< A best lap may become the ghost.
    bool free_run = false;

    SoloRecorders(bool is_free_run, bool later);

    /// Rewinds every stream for a new run.
    void start();

    /// Closes every stream.
    void end();

    bool stores_empty() const;

    /// Throws std::runtime_error when a free run holds laps in the other layout.
    void set_layout(bool later);

    /// Records the player's pad and returns it, or when analysing returns the recorded one.
    PadFrame player_frame(const PadFrame& pad);
    PadFrame ghost_frame();
    void lap_frame(const PadFrame& pad);

    /// It points into this object.
    SoloView inputs(const Behaviour& behaviour) const;
    void apply(const RecorderEvent& event);

    // Where a ghost can come from.
    void best_to_ghost(bool restart);
    bool ghost_from_best(const SoloRecorders& other);
    void run_to_ghost(ByteSpan run);

    /// Sets two recorded runs up to be played side by side; `ghost` may be empty.
    void analysis(ByteSpan run, ByteSpan ghost);

    /// The run as written and closed; empty before that.
    Bytes run_recording() const;

private:
    std::array<ControlManager*, 4> streams();
    void copy_store(const SoloRecorders& source, Store from, Store to);
    void begin_lap(const Snapshot& start);
};

}  // namespace trov::sim::exact
