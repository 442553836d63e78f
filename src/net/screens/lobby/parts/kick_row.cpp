/*
 * Lets the host remove a player with two presses on one row. The index counts removable players,
 * not roster places, and act and row each clamp it to the current list, since that can shrink
 * between calls. act only returns a Command; carrying out the removal is up to its caller.
 */
#include "net/screens/lobby/parts/kick_row.h"

#include <algorithm>

#include "net/session/session.h"
#include "net/version/compat_texts.h"
#include "net/wire/car_snapshot.h"

namespace trov::lobby {

std::vector<const net::Player*> KickRow::removable(const net::Session& session) {
    std::vector<const net::Player*> players;
    for (const net::Player& player : session.roster()) {
        if (player.id != net::kHostId) {
            players.push_back(&player);
        }
    }
    return players;
}

KickRow::Command KickRow::act(const net::Session& session, int step, bool press) {
    const std::vector<const net::Player*> players = removable(session);
    if (players.empty()) {
        return {};
    }
    const int count = static_cast<int>(players.size());
    if (step != 0) {
        // The remainder of a negative number is negative in C++, hence the added count: with 3
        // players, stepping back from 0 gives (-1 + 3) % 3 = 2.
        index_ = ((step < 1 ? index_ - 1 : index_ + 1) % count + count) % count;
        armed_ = false;
    }
    index_ = std::clamp(index_, 0, count - 1);
    if (!press) {
        return {};
    }
    const net::Player& player = *players[static_cast<std::size_t>(index_)];
    // The roster may have moved under the row since the first press: a confirmation counts
    // only for the player that press named. Ids are given again, so the name must agree too.
    if (armed_ && !names_armed(player)) {
        armed_ = false;
    }
    Command command;
    command.player = player.id;
    command.name = player.name;
    command.kind = armed_ ? Command::Kind::remove : Command::Kind::armed;
    // The first press arms and the second removes and disarms, so the next removal again needs two
    // presses.
    armed_ = !armed_;
    armed_id_ = player.id;
    armed_name_ = player.name;
    return command;
}

bool KickRow::names_armed(const net::Player& player) const {
    return player.id == armed_id_ && player.name == armed_name_;
}

LobbyRow KickRow::row(const net::Session& session) const {
    const std::vector<const net::Player*> players = removable(session);
    if (players.empty()) {
        return lobby_row_of(0, "Remove a player", "No other players", false, false);
    }
    const int index = std::clamp(index_, 0, static_cast<int>(players.size()) - 1);
    const net::Player& named = *players[static_cast<std::size_t>(index)];
    // Drawing cannot clear a stale confirmation, so the label falls back to "Remove a player" when
    // the index now names someone else; act disarms at the next press.
    const bool confirming = armed_ && names_armed(named);
    return lobby_row_of(0, confirming ? "Confirm removal" : "Remove a player", named.name, true,
                        true, removal_hint(session));
}

std::string KickRow::removal_hint(const net::Session& session) const {
    const std::vector<const net::Player*> players = removable(session);
    if (players.empty()) {
        return {};
    }
    const int index = std::clamp(index_, 0, static_cast<int>(players.size()) - 1);
    const std::uint8_t id = players[static_cast<std::size_t>(index)]->id;
    int count = 0;
    std::string text;
    for (const net::Session::FlagRecord& record : session.race().flags()) {
        if (record.player != id) {
            continue;
        }
        ++count;
        // Tested before adding, so the record that crosses 80 is kept whole. Later ones are still
        // counted, and the number in front can exceed the warnings listed.
        if (text.size() < 80) {
            // The reporter may no longer be found in the session; "?" then stands for the name.
            const net::Player* reporter = session.player(record.reporter);
            text += (count == 1 ? "" : "; ");
            text += net::flag_text(static_cast<net::FlagKind>(record.flag));
            text += " (seen by " + (reporter != nullptr ? reporter->name : std::string("?")) + ")";
        }
    }
    if (count == 0) {
        return {};
    }
    return std::to_string(count) + (count == 1 ? " warning: " : " warnings: ") + text;
}

}  // namespace trov::lobby
