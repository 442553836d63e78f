/*
 * Works out what a finished run has earned and records it. vexlin_prize_pass only reads the state,
 * which must already hold the run's result, and returns a sorted list; vexlin_set_presents then
 * stores the names, after which the same presents are not earned again.
 */
#include "game/vexlin/vexlin_presents.h"

#include <algorithm>

namespace trov::game {
namespace {

constexpr std::size_t kMostGrants = 6;

class Grants {
public:
    explicit Grants(const VexlinState& state) : state_(state) {}

    void earn(const std::string& name, std::int32_t kind) {
        // The limit applies in the order of earning, before sorting. Keys are earned first, so six
        // new keys leave no room for a status.
        if (!state_.present(name) && grants_.size() < kMostGrants) {
            grants_.push_back({name, kind});
        }
    }

    std::vector<VexlinGrant> sorted() {
        // Stability keeps keys in rule order. MOVIE0 (3) is earned before TRANSFER (2) but comes
        // out after it.
        std::ranges::stable_sort(grants_, {}, &VexlinGrant::kind);
        return grants_;
    }

private:
    const VexlinState& state_;
    std::vector<VexlinGrant> grants_;
};

// 'H' needs a win at level 2 or 3 and 'N' a win at any level. 'L' needs a licence test: key level
// 0 accepts any medal, other levels only medal 0.
bool key_earned(const VexlinState& state, const VexlinRules::Key& key, const VexlinRun& run,
                bool won) {
    switch (key.kind) {
    case 'H':
        return won && run.level > 1;
    case 'N':
        return won;
    case 'L': {
        if (run.level != 0 || !state.licenses.contains(key.course)) {
            return false;
        }
        const std::int32_t medal = state.medal(key.course);
        return key.level == 0 ? medal != -1 : medal == 0;
    }
    default:
        return false;
    }
}

}  // namespace

std::vector<VexlinGrant> vexlin_prize_pass(const VexlinRules& rules, const VexlinState& state,
                                           const VexlinRun& run) {
    if (run.level < 0 || run.index < 0) {
        return {};
    }
    const bool race = run.level >= 1;
    // Places are stored from tier 0, so a race at level 1 reads tier 0; place 0 is the win.
    const bool won = race && state.place(run.level - 1, run.index) == 0;
    Grants grants(state);
    for (const VexlinRules::Key& key : rules.keys) {
        if (key.course == run.index && key_earned(state, key, run, won)) {
            grants.earn(key.code, VexlinGrant::key);
        }
    }
    if (race && vexlin_all_won(rules, state)) {
        grants.earn("MOVIE0", VexlinGrant::movie0);
        grants.earn("TRANSFER", VexlinGrant::transfer);
    }
    if (race && vexlin_all_won_pro(rules, state)) {
        grants.earn("MOVIE1", VexlinGrant::movie1);
    }
    if (!race && vexlin_all_licenses(rules, state)) {
        grants.earn("PODRACE", VexlinGrant::podrace);
    }
    return grants.sorted();
}

void vexlin_set_presents(VexlinState& state, const std::vector<VexlinGrant>& grants) {
    for (const VexlinGrant& grant : grants) {
        state.presents.insert(grant.name);
    }
}

}  // namespace trov::game
