/*
 * Gives the id that decides who may race together, and the words shown for a player's disc.
 * Unaltered known discs of the main game share one id, so their releases can meet.
 */
#include "game/online/online_disc.h"

#include "disc/disc.h"
#include "disc/release/releases.h"

namespace trov::game {
namespace {

const char* const kGameId = "zv3";
const char* const kDescription = "a Duvaro 3 release";

std::string disc_words(const DiscInfo& info, GameKind game) {
    if (info.files_differ) {
        return "a modified copy of " + info.title;
    }
    if (game == GameKind::vexlin) {
        return game_name(GameKind::vexlin);
    }
    return "an unrecognized disc";
}

}  // namespace

std::pair<std::string, std::string> online_disc(const DiscInfo* info, GameKind game) {
    if (info == nullptr) {
        if (game == GameKind::zv3) {
            return {kGameId, kDescription};
        }
        return {std::string("game:") + game_name(game), game_name(game)};
    }
    const bool known = info->verified || info->reported_working;
    if (known && !info->files_differ && game == GameKind::zv3) {
        return {kGameId, kDescription};
    }
    // Here the id comes from the disc's files, so two such players match only with equal file ids.
    return {"files:" + info->files,
            disc_words(*info, game) + " (" + short_serial(info->serial) + ")"};
}

}  // namespace trov::game
