#pragma once

#include "net/screens/online/pages/rule_pages.h"
#include "net/screens/online/pages/tune_page.h"

namespace trov {

/// The online screen's side pages, by the lobby's page number; 0 and 1 are the lobby's own.
struct OnlinePages {
    enum Page : int {
        car_page = 2,
        course_page = 3,
        rules_page = RulePages::kRulesPage,
        tires_page = RulePages::kTiresPage,
        tune_page = TunePage::kPage,
        cpu_page = 7,
    };

    /// The car and course pickers, which no download question covers.
    static bool picker(int page) { return page == car_page || page == course_page; }
};

}  // namespace trov
