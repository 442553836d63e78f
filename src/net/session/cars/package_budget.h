#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace trov::net {

/// What the host spends on other players' packages: the bytes it keeps of them, for each seat
/// whose records name them and for the whole session, and the bytes it sends each seat. A package
/// is counted at the size its owner's record gives while it is on its way, and at its own size
/// once it is here, so the host never fetches past a total. What is sent counts each time, so a
/// player who asks for one large package over and over soon stops getting it.
///
/// Owned by the host's transfers. Threads: the owner's only.
class PackageBudget {
public:
    /// Bytes the host keeps of one seat's packages.
    static constexpr std::uint64_t kSeatKeep = 40u << 20;
    /// Bytes the host keeps of all players' packages.
    static constexpr std::uint64_t kSessionKeep = 96u << 20;
    /// Bytes of packages the host sends one seat while it is in the session.
    static constexpr std::uint64_t kSeatSend = 192u << 20;

    /// Why the host may not fetch a package of `size` bytes from `owner`, or an empty text.
    std::string keep_refusal(int owner, std::uint64_t size) const;
    /// Counts `name`, of `size` bytes, against `owner`, in place of what it counted before.
    void keep(const std::string& name, int owner, std::uint64_t size);
    /// Counts `name` at its own size once it is here.
    void arrived(const std::string& name, std::uint64_t size);
    /// `name` is kept no more (its fetch failed, or no record names it now).
    void release(const std::string& name);

    /// Why the host may not send `seat` a package of `size` bytes, or an empty text.
    std::string send_refusal(int seat, std::uint64_t size) const;
    void sent(int seat, std::uint64_t size);
    /// A player left: the next one in the seat starts afresh.
    void seat_gone(int seat) { sent_.erase(seat); }

    std::uint64_t kept() const;
    void clear();

private:
    struct Kept {
        int owner = -1;
        std::uint64_t size = 0;
    };

    std::uint64_t kept_of(int owner) const;

    std::map<std::string, Kept> kept_;
    std::map<int, std::uint64_t> sent_;
};

}  // namespace trov::net
