#pragma once

#include <string>

namespace trov::menu::flow {

class ArcadeFlow;
class CareerFlow;
class FlowCore;
class MenuController;
class MenuSets;
class VexlinFlow;

/// The rules the flow puts into each page controller it opens: where the focus starts, and the
/// career's say over which items show, may be confirmed, or open a popup instead. The modes whose
/// choices decide them are handed in by name. Owned by the game flow, after the modes; the hooks it
/// installs call back into it, so it outlives every controller it serves. Main thread only.
class PageRules {
public:
    PageRules(const FlowCore& core, const MenuSets& sets, const ArcadeFlow& arcade,
              const VexlinFlow& vexlin, CareerFlow& career)
        : core_(core), sets_(sets), arcade_(arcade), vexlin_(vexlin), career_(career) {}

    /// Into a controller of `control` that opens `page` with the focus asked for (-1 none);
    /// `career_pages` while the career's pages, or its presentations, show.
    void install(MenuController& controller, const std::string& control, const std::string& page,
                 int focus, bool career_pages);

private:
    int focus_for(const std::string& control, const std::string& page, const std::string& asked,
                  int asked_focus);

    const FlowCore& core_;
    const MenuSets& sets_;
    const ArcadeFlow& arcade_;
    const VexlinFlow& vexlin_;
    CareerFlow& career_;
};

}  // namespace trov::menu::flow
