#pragma once

#include <optional>
#include <string>

#include "net/screens/lobby/parts/hooks/lobby_modal.h"

namespace trov {

class Downloads;
struct OnlineScript;

namespace data {
class CarDatabase;
}
namespace net {
class Session;
}

/// The questions whether to download another player's livery, mod car or mod wheel, over the
/// online lobby's pages but never over the car and course pickers, and the overlay of the
/// downloads under way. The script's `accept` answers yes by itself. The questions and downloads
/// are the screen's `Downloads`. Main thread only.
class DownloadPrompts final : public lobby::LobbyModal {
public:
    /// All of it is the screen's and outlives the prompts.
    DownloadPrompts(Downloads& downloads, net::Session& session, const data::CarDatabase& db,
                    const OnlineScript& script)
        : downloads_(downloads), session_(session), db_(db), script_(script) {}

    bool asking(int page) override;
    std::optional<std::string> answer(MenuInput& input, PointerInput& pointer,
                                      const HitList& hits) override;
    void draw_question(Ui& ui, HitList& hits, const PointerInput& pointer) override;
    bool busy() override;
    void draw_overlay(Ui& ui) override;

private:
    Downloads& downloads_;
    net::Session& session_;
    const data::CarDatabase& db_;
    const OnlineScript& script_;
};

}  // namespace trov
