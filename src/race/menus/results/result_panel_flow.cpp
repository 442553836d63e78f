/*
 * Steps the result panel through its pages from the times passed in. `update` moves the page, the
 * fade and the countdown, and `view` derives what to draw from them. A new showing needs `reset`
 * first, since `update` never goes back to page 0.
 */
#include "race/menus/results/result_panel_flow.h"

#include <algorithm>

namespace trov::race {
namespace {

constexpr double kFade = 0.5;
constexpr double kRowStep = 0.12;
constexpr std::size_t kCountedRows = 8;

}  // namespace

void ResultPanelFlow::reset(bool multi_page) {
    multi_page_ = multi_page;
    page_ = 0;
    page_start_ = 0;
    fade_start_ = -1;
    remaining_ = multi_page ? 10 : 15;
    last_time_ = 0;
    counting_ = false;
}

bool ResultPanelFlow::update(double now, std::size_t rows, bool count, bool skip) {
    const double previous = last_time_;
    last_time_ = now;
    counting_ = counting_ || count;
    if (fade_start_ >= 0) {
        if (now - fade_start_ < kFade) {
            return false;
        }
        const bool from_first = page_ == 0;
        page_ = from_first ? 1 : 2;
        page_start_ = now;
        fade_start_ = -1;
        remaining_ = from_first ? 10 : 15;
        // The totals page counts down even while cars are still running.
        if (!from_first) {
            counting_ = true;
        }
        return false;
    }
    // With 12 rows on page 0 the wait is 7 + 0.12 * 8 = 7.96 s; until then a skip is ignored and
    // the countdown stands.
    const double wait =
        (page_ == 0 ? 7.0 : 2.0) + kRowStep * static_cast<double>(std::min(rows, kCountedRows));
    if (now - page_start_ <= wait) {
        return false;
    }
    if (counting_) {
        remaining_ -= std::max(now - previous, 0.0);
    }
    // Without `counting_` the countdown does not move, so a page is then left by a skip.
    if (skip || remaining_ < 0) {
        if (!multi_page_ || page_ == 2) {
            return true;
        }
        fade_start_ = now;
    }
    return false;
}

ResultPanelView ResultPanelFlow::view(double now) const {
    ResultPanelView shown;
    shown.page = page_;
    shown.time_on_page = now - page_start_;
    shown.delay = page_ == 0 ? 5.0 : 0.0;
    if (fade_start_ >= 0) {
        shown.alpha = static_cast<float>(std::clamp(1 - (now - fade_start_) * 2, 0.0, 1.0));
    }
    return shown;
}

}  // namespace trov::race
