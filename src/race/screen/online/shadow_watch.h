#pragma once

#include <vector>

namespace trov::race {
class RaceField;
}

namespace trov::race_screen {

/// Watches the remote cars for one that stays inside a car of this machine's own, as a player's
/// machine does that sends that car's states, as the host passes them on, as its own: no solid car
/// can, and a ghost that drives through another parts from it within moments. Only a car of this
/// machine's is surely where it is, so two remote cars inside each other tell nothing of which
/// copies which. A ghost that may pass through the others (a lap away, or on a slow link) is not
/// watched: it pushes nobody. A car caught so is a ghost here for the rest of the race. Owned by
/// the online race; main thread only.
class ShadowWatch {
public:
    /// A new race of `slots` slots.
    void begin(std::size_t slots);
    /// After a tick of `step` seconds: whether `slot`, a remote car, has now been inside the
    /// player's car, or a CPU car that this machine drives (`local_cpu`, by slot), long enough to
    /// be caught. A car that `passes_through` is counted as outside.
    bool watch(const race::RaceField& field, int slot, double step,
               const std::vector<bool>& local_cpu, bool passes_through);
    bool caught(int slot) const;

private:
    std::vector<double> inside_;  ///< seconds inside another car, by slot, less those outside
    std::vector<bool> caught_;
};

}  // namespace trov::race_screen
