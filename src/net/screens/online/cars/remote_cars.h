#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/bytes/bytes.h"
#include "net/screens/online/cars/car_here_answer.h"

namespace trov {

namespace net {
class Session;
}

/// What the check of the other players' cars reads. `car_here` answers for an encoded car record.
struct RemoteCars {
    const net::Session& session;
    std::string_view disc_problem;  ///< why this disc cannot race online; empty when it can
    std::function<const Here&(ByteSpan record)> car_here;
};

/// Why this machine cannot race the others' cars, first found first: the disc itself, then each
/// other player in roster order (its record not here yet, or its car kept out), then, on a client,
/// the host's CPU cars. Empty when every car can race. Main thread.
std::string remote_car_problem(const RemoteCars& cars);

}  // namespace trov
