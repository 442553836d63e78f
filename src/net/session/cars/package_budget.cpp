/*
 * Adds up what the host keeps and sends, and says whether more would fit. The refusal calls only
 * test, so the caller asks first and then counts with keep or sent. Kept totals are summed afresh
 * from the entries, so replacing or releasing one leaves no second figure to correct.
 */
#include "net/session/cars/package_budget.h"

namespace trov::net {

std::uint64_t PackageBudget::kept() const {
    std::uint64_t total = 0;
    for (const auto& [name, entry] : kept_) {
        total += entry.size;
    }
    return total;
}

std::uint64_t PackageBudget::kept_of(int owner) const {
    std::uint64_t total = 0;
    for (const auto& [name, entry] : kept_) {
        total += entry.owner == owner ? entry.size : 0;
    }
    return total;
}

// A total may reach its limit exactly: with 30 MiB kept for a seat, 10 MiB more makes 40 and
// passes the seat's test, while one byte beyond that is refused.
std::string PackageBudget::keep_refusal(int owner, std::uint64_t size) const {
    if (kept_of(owner) + size > kSeatKeep) {
        return "the host keeps no more of that player's packages";
    }
    if (kept() + size > kSessionKeep) {
        return "the host keeps no more packages in this session";
    }
    return {};
}

void PackageBudget::keep(const std::string& name, int owner, std::uint64_t size) {
    kept_[name] = {owner, size};
}

void PackageBudget::arrived(const std::string& name, std::uint64_t size) {
    const auto found = kept_.find(name);
    if (found != kept_.end()) {
        found->second.size = size;
    }
}

void PackageBudget::release(const std::string& name) {
    kept_.erase(name);
}

std::string PackageBudget::send_refusal(int seat, std::uint64_t size) const {
    const auto found = sent_.find(seat);
    const std::uint64_t sent = found == sent_.end() ? 0 : found->second;
    if (sent + size > kSeatSend) {
        return "the host sends you no more packages in this session";
    }
    return {};
}

void PackageBudget::sent(int seat, std::uint64_t size) {
    sent_[seat] += size;
}

void PackageBudget::clear() {
    kept_.clear();
    sent_.clear();
}

}  // namespace trov::net
