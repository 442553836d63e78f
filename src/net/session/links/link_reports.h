#pragma once

#include <cstdint>

#include "net/session/links/links.h"
#include "net/wire/reader.h"

namespace trov::net {

/// What the clients tell the host about their links to each other: the pairs (reporter, other)
/// that have a link, and those whose link passes the relay server. The host passes car states on
/// only between clients that are not linked both ways, and counts the relay server's link slots
/// from these pairs. Threads: the owner's only.
class LinkReports {
public:
    const LinkPairs& linked() const { return linked_; }
    const LinkPairs& relayed() const { return relayed_; }
    /// A link is known between the two, reported by either.
    bool direct_pair(std::uint8_t a, std::uint8_t b) const;

    void handle_report(const Conn& conn, Reader& reader);
    /// Every pair the player is part of goes.
    void forget(int id);
    void clear();

private:
    LinkPairs linked_;
    LinkPairs relayed_;
};

}  // namespace trov::net
