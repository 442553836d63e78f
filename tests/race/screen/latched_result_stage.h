#pragma once

#include "race/screen/runs/latched_result.h"

namespace trov::test {

/// Reads and sets what a run's end leaves in its latched result, which only the career's records
/// and the result presentations reach.
struct LatchedResultStage {
    /// The run's career record was tried and stored, as a career race's end does.
    static void store_record(race_screen::LatchedResult& result) {
        result.record_set_ = true;
        result.records_stored_ = true;
    }
    static bool record_tried(const race_screen::LatchedResult& result) {
        return result.record_set_;
    }
    static bool record_stored(const race_screen::LatchedResult& result) {
        return result.records_stored_;
    }
    static bool top3_waiting(const race_screen::LatchedResult& result) {
        return result.top3_pending_;
    }
    static bool exit_was_finish(const race_screen::LatchedResult& result) {
        return result.exit_was_finish_;
    }
};

}  // namespace trov::test
