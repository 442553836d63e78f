#pragma once

#include <cstddef>
#include <vector>

#include "net/socket/address.h"

namespace trov::net {

/// The punches a client may send to machines that have not answered: a few to each, and a bound
/// in all. A roster names the machines a client punches, and the host writes the roster: without
/// this bound a hostile host could aim every client's punches at a machine that plays no part.
/// A machine that has answered with a punch of its own is a player, and is probed freely.
///
/// Owned by the paths between clients. Threads: the owner's only.
class ProbeBudget {
public:
    /// Punches to one machine before it answers: three seconds of probing.
    static constexpr int kPerMachine = 30;
    /// Machines that may be probed without answering, over the whole session.
    static constexpr std::size_t kMachines = 64;

    /// Whether a punch may go to `to`; counts it when it may.
    bool spend(const Address& to);
    /// A punch came from `from`: its machine answers.
    void answered(const Address& from);
    void clear() { machines_.clear(); }

private:
    struct Machine {
        Address address;
        int unanswered = 0;
        bool answered = false;
    };

    Machine* find(const Address& address);

    std::vector<Machine> machines_;
};

}  // namespace trov::net
