/*
 * Draws the bar across the top of a screen and a warning line, each returning the first free y so
 * that the caller can stack what follows. The badge carries state between frames: title_bar()
 * writes its rect while drawing, and press() and tap() test against that rect, so input goes by
 * the place last drawn. press() has to come before tap(), which acts only while the press flag is
 * set.
 */
#include "app/hub/title_bar.h"

#include <cmath>
#include <utility>

#include "app/ui/ui.h"
#include "app/updates/updates.h"
#include "core/process/app_identity.h"
#include "core/text/strings.h"

namespace trov {
namespace {

void draw_badge(Ui& ui, const UpdateBadge& badge, std::string_view text, bool required,
                float text_y) {
    const Color ink = required ? colors::kBad : colors::kAccent;
    const Color idle = badge.focused ? colors::kHover : ink.with_alpha(40);
    ui.box(badge.rect, badge.rect.h / 2, badge.pressed ? colors::kPressed : idle,
           badge.focused ? colors::kText : ink);
    ui.text_center_in(badge.rect.x, badge.rect.w, text_y, text, ink);
}

}  // namespace

void UpdateBadge::tap(float x, float y, Updates& updates) {
    // The flag is cleared before the place is checked, so a release outside the badge ends the
    // press too.
    if (std::exchange(pressed, false) && rect.contains(x, y)) {
        updates.open_dialog();
    }
}

float title_bar(Ui& ui, std::string_view title, const Updates& updates, UpdateBadge* badge) {
    const UiRect& safe = ui.safe;
    const float height = ui.touch ? 30 : 22;
    // With safe.y at 0, a touch bar of 30 puts the text at 11 and the usual 22 puts it at 7.
    const float text_y = std::floor((height - 8) / 2 + safe.y);
    const float right = safe.x + safe.w - 12;
    const std::string name = to_upper(app_identity().name);
    const std::string version = "v" + app_identity().version;

    ui.fill(0, 0, ui.width, safe.y + height, colors::kPanel);
    ui.fill(0, safe.y + height, ui.width, 1, colors::kOutline);
    ui.text(safe.x + 12, text_y, name, colors::kAccent);
    ui.text(safe.x + 12 + Ui::text_width(name) + 12, text_y, title, colors::kDim);
    ui.text_right(right, text_y, version, colors::kDim);

    // Cleared on every draw, so that a notice that has gone leaves no old rect behind.
    if (badge) {
        badge->rect = {};
    }
    const std::string notice = updates.badge_text();
    if (badge && !notice.empty()) {
        const float w = Ui::text_width(notice) + 16;
        // Placed from the right edge, 10 units left of the version; the height leaves 3 units free
        // above and below.
        badge->rect = {std::floor(right - Ui::text_width(version) - 10 - w), std::floor(safe.y + 3),
                       w, height - 6};
        draw_badge(ui, *badge, notice, updates.required(), text_y);
    }
    return safe.y + height + 1;
}

float settings_warning_line(Ui& ui, const std::string& warning, float y) {
    if (warning.empty()) {
        return y;
    }
    const float height = ui.touch ? 22 : 18;
    ui.fill(0, y, ui.width, height, colors::kStatusBar);
    ui.fill(0, y + height, ui.width, 1, colors::kOutline);
    ui.text(ui.safe.x + 12, std::floor((height - 8) / 2 + y),
            Ui::elide(warning + " (Settings > General)", ui.safe.w - 24), colors::kBad);
    return y + height + 1;
}

}  // namespace trov
