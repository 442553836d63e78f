#pragma once

#include "screens/settings/page.h"

namespace trov::settings {

/// The Touch tab: when the on-screen controls show, how they steer and press the pedals, their
/// sizes and ranges, and their layout editor.
class TouchPage final : public Page {
public:
    void build(App& app, Tools& tools) override;
};

}  // namespace trov::settings
