#pragma once

#include <functional>
#include <utility>

#include "menu/flow/modes/flow_core.h"

namespace trov::menu::flow {

/// The career's presentations: the pages that it asks to show one after another after a race, or
/// on its prize screen, each in a page controller of its own, with the layers it names and with
/// input locked where it asks. A presentation whose page cannot be shown is passed over. Owned by
/// the game flow; main thread only.
class Presentations {
public:
    /// Opens a presentation's page in a controller of its own, never the one that shows.
    using OpenPage = std::function<void(const FlowTarget& target)>;

    Presentations(FlowCore& core, OpenPage open_page)
        : core_(core), open_page_(std::move(open_page)) {}

    /// The prize screen: shows them one after another, then asks the host to close, at once when
    /// there is none to show. False then.
    bool start_all();
    /// Opens the next one the career has; false when it has none left.
    bool show_next();
    /// After the last one: no presentation shows any more. True when that ends the prize screen,
    /// which then asks the host to close.
    bool finish();

    /// A presentation's page shows.
    bool presenting() const { return presenting_; }

private:
    FlowCore& core_;
    OpenPage open_page_;
    bool presenting_ = false;
    bool all_pending_ = false;  ///< The prize screen shows them, and closes after the last.
};

}  // namespace trov::menu::flow
