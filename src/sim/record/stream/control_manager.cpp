/*
 * Works out where a stream's header and data lie in the run store or in a pool store, and hands
 * that to its recorder.
 */
#include "sim/record/stream/control_manager.h"

namespace trov::sim::exact {

bool later_store(const Behaviour& behaviour) {
    return behaviour.vexlin(Rule::pad_recorder_store);
}

void ControlManager::bind_pool(int number) {
    pool = number;
    if (kind == kRun) {
        recorder.bind(0, kRunStoreSize - ControlRecorder::kHeaderSize);
    } else {
        bind_store(0);
    }
}

void ControlManager::bind_store(std::uint32_t store) {
    const std::uint32_t snapshot_size = later ? 6916 : 6912;
    base = store * kPoolStoreSize;
    // Store 2 in the earlier layout has its header at 65536 + 6912 = 72448 and 25848 bytes for
    // data.
    recorder.bind(base + snapshot_size,
                  kPoolStoreSize - snapshot_size - ControlRecorder::kHeaderSize);
}

void ControlManager::restart() {
    if (kind == kPoolFromFirst) {
        scratch = {};
        bind_store(0);
    }
    recorder.rewind();
}

}  // namespace trov::sim::exact
