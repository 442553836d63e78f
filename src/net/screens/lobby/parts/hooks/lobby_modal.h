#pragma once

#include <optional>
#include <string>

#include "app/ui/input/hit_list.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/input/pointer_input.h"

namespace trov {

class Ui;

namespace lobby {

/// A question the screen puts over its lobby and side pages (never the start page), and an
/// overlay that may cover them. While a question stands the lobby hands it the page's input.
/// The defaults ask nothing. Main thread only.
class LobbyModal {
public:
    virtual ~LobbyModal() = default;

    /// A question stands over `page`.
    virtual bool asking(int) { return false; }
    /// The question's input; hands back the status line its answer gives.
    virtual std::optional<std::string> answer(MenuInput&, PointerInput&, const HitList&) {
        return std::nullopt;
    }
    virtual void draw_question(Ui&, HitList&, const PointerInput&) {}
    /// The overlay is shown, which covers the lobby's footer hint.
    virtual bool busy() { return false; }
    virtual void draw_overlay(Ui&) {}
};

}  // namespace lobby
}  // namespace trov
