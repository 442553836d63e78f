/*
 * Builds short texts from versions, protocol numbers, discs and relay queue places, and keeps no
 * state between calls. In the version and disc texts `mine` is the joining player's copy. The
 * protocol texts are built on the host's side instead, where `kSessionProtocol` is the host's own
 * number and `theirs` the player's.
 */
#include "net/version/compat_texts.h"

#include "core/process/app_identity.h"

namespace trov::net {
namespace {

constexpr int kMinutesShownFrom = 59;

std::string ordinal_ending(std::int32_t n) {
    // Comes before the last digit is looked at, because 11 to 13 break its pattern: 112 must give
    // 112th, while 102 gives 102nd.
    const std::int32_t hundreds = n % 100;
    if (hundreds >= 11 && hundreds <= 13) {
        return "th";
    }
    switch (n % 10) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

}  // namespace

std::string version_mismatch(const GameVersion& mine, const GameVersion& host) {
    // Settled first, so that the texts below do not print 0.0.0 as the host's version.
    if (host.is_zero()) {
        return "the host has an older version of the game: the host needs to update";
    }
    if (compare_core(mine, host) < 0) {
        return "update required: the host has version " + host.number() + " (you have " +
               mine.number() + ")";
    }
    return "the host has an older version (" + host.number() + ", you have " + mine.number() +
           "): the host needs to update";
}

std::string protocol_mismatch(std::uint16_t theirs) {
    const std::string ours = std::to_string(kSessionProtocol);
    const std::string yours = std::to_string(theirs);
    if (theirs > kSessionProtocol - 1) {
        return "the host has an older version of the game (online protocol " + ours + ", yours " +
               yours + "): the host needs to update";
    }
    return "update required: the host has a newer version of the game (online protocol " + ours +
           ", yours " + yours + "). Please update " + app_identity().name + " to play online";
}

// With protocol 5 here and 4 from the player, the second text is "update required (online protocol
// 5, yours 4)" and the third just "update required".
std::vector<std::string> protocol_mismatch_texts(std::uint16_t theirs) {
    const std::string words =
        theirs > kSessionProtocol ? "the host needs to update" : "update required";
    const std::string numbers = " (online protocol " + std::to_string(kSessionProtocol) +
                                ", yours " + std::to_string(theirs) + ")";
    return {protocol_mismatch(theirs), words + numbers, words};
}

std::string disc_mismatch(const OnlineDisc& host, const OnlineDisc& mine) {
    // Two equal descriptions would read as no difference at all, so that case says "another
    // version of" instead.
    const std::string what = host.description != mine.description
                                 ? host.description + ", you " + mine.description
                                 : "another version of " + host.description;
    return "the host plays " + what + "; discs must match";
}

std::string relay_wait_text(const RelayWait& wait) {
    if (!wait.waiting) {
        return {};
    }
    if (wait.position < 1) {
        return "Asking the relay server...";
    }
    std::string text =
        "Relay busy: " + std::to_string(wait.position) + ordinal_ending(wait.position) + " in line";
    if (wait.seconds > kMinutesShownFrom) {
        // Rounds to the nearest minute: 89 seconds give 119 / 60 = 1, and 90 give 120 / 60 = 2. An
        // unknown estimate of -1 never gets here.
        text += ", about " + std::to_string((wait.seconds + 30) / 60) + " min";
    }
    return text;
}

}  // namespace trov::net
