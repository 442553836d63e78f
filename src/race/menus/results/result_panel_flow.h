#pragma once

#include <cstddef>

namespace trov::race {

/// The pages of the result panel: the race's result, then for a championship round the points it
/// gave and the totals after it.
enum class ResultPage { result = 0, points = 1, totals = 2 };

/// What the panel draws at one moment.
struct ResultPanelView {
    int page = 0;
    double time_on_page = 0;
    double delay = 0;  ///< Before the rows come in: 5 s on the first page.
    float alpha = 1;
};

/// The result panel's paging clock, on the race screen's clock since the run ended. Each page
/// waits a while, then counts down once every car has finished, and fades into the next.
class ResultPanelFlow {
public:
    void reset(bool multi_page);

    /// True when the panel is done. `rows` cars are listed; `count` says every car has finished;
    /// `skip` that the player pressed to go on.
    bool update(double now, std::size_t rows, bool count, bool skip);

    ResultPanelView view(double now) const;

    int page() const { return page_; }
    bool counting() const { return counting_; }

private:
    bool multi_page_ = false;
    int page_ = 0;
    double page_start_ = 0;
    double fade_start_ = -1;
    double remaining_ = 15;
    double last_time_ = 0;
    bool counting_ = false;
};

}  // namespace trov::race
