/*
 * Keeps one record for each machine, matched by same_host, and charges punches to it until that
 * machine answers.
 */
#include "net/session/relay/probe_budget.h"

namespace trov::net {

ProbeBudget::Machine* ProbeBudget::find(const Address& address) {
    for (Machine& machine : machines_) {
        if (same_host(machine.address, address)) {
            return &machine;
        }
    }
    return nullptr;
}

bool ProbeBudget::spend(const Address& to) {
    Machine* machine = find(to);
    if (!machine) {
        // A full list turns away new machines only; those already in it can still be punched.
        if (machines_.size() >= kMachines) {
            return false;
        }
        machine = &machines_.emplace_back(Machine{.address = to});
    }
    if (machine->answered) {
        return true;
    }
    // The thirtieth unanswered punch passes with the count at 29; the next finds 30 and is
    // refused.
    if (machine->unanswered >= kPerMachine) {
        return false;
    }
    ++machine->unanswered;
    return true;
}

void ProbeBudget::answered(const Address& from) {
    if (Machine* machine = find(from)) {
        machine->answered = true;
    } else if (machines_.size() < kMachines) {
        machines_.push_back(Machine{.address = from, .answered = true});
    }
}

}  // namespace trov::net
