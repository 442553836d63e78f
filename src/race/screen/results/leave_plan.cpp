/*
 * Works out from flags alone what leaving the race sets off; each early return closes a case, so
 * the order of the tests settles which flag wins.
 */
#include "race/screen/results/leave_plan.h"

namespace trov::race_screen {

LeavePlan plan_leave(const LeaveFacts& facts) {
    LeavePlan plan;
    if (facts.free_session) {
        plan.end_free_run = true;
        plan.silence = false;
        return plan;
    }
    if (facts.online) {
        plan.retire = !facts.finished;
        plan.pop = true;
        return plan;
    }
    plan.log_perf = true;
    if (!facts.from_menu) {
        plan.to_select = true;
        return plan;
    }
    plan.pop = true;
    if (facts.from_theater) {
        return plan;
    }
    if (facts.replay_playing) {
        // Nothing is latched from a replay, so it posts only for a result latched earlier or a
        // licence.
        plan.post = facts.result_latched || facts.licence;
        plan.no_result_note = !plan.post;
        return plan;
    }
    plan.latch = true;
    plan.post = true;
    return plan;
}

}  // namespace trov::race_screen
