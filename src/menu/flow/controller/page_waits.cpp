/*
 * Runs one wait at a time as a pending step and a countdown, and reports what falls due when the
 * count reaches zero. Starting a wait replaces the one before it. A leave with a fade passes
 * through closing and then reopen, while one without goes straight to reopen. The fade in is timed
 * apart from this, by the tick it began.
 */
#include "menu/flow/controller/page_waits.h"

#include <algorithm>
#include <utility>

#include "menu/files/mbl_file.h"

namespace trov::menu::flow {
namespace {

constexpr int kSettleTicks = 10;
constexpr int kClosingTicks = 16;
constexpr int kReopenTicks = 2;
constexpr int kFadeInTicks = 30;
constexpr float kPageFadeDepth = 10000;

int feedback_ticks(std::uint16_t feedback) {
    return feedback == MblPage::kConfirmSheen ? 26 : 30;
}

ElementDraw black_cover(float alpha) {
    return {.alpha = std::clamp(alpha, 0.0f, 1.0f),
            .effect = MenuEffect::fill,
            .has_box = true,
            .box = kWholeCanvas,
            .depth = kPageFadeDepth};
}

}  // namespace

void PageWaits::opened(int now, bool fade_in) {
    if (fade_in) {
        fade_in_start_ = now;
    }
    wait(Pending::settle, kSettleTicks);
}

void PageWaits::flash(Op op, std::string target, std::uint16_t feedback, int item) {
    feedback_ = feedback;
    feedback_item_ = item;
    pending_op_ = op;
    pending_page_ = std::move(target);
    wait(Pending::feedback, feedback_ticks(feedback_));
}

bool PageWaits::leave_for(std::string page, std::string focus, bool fade_out) {
    pending_page_ = std::move(page);
    pending_focus_ = std::move(focus);
    if (fade_out) {
        // The cover stays up after the closing wait ends, so the blank before the reopen is black
        // too; the reopen step takes it down.
        closing_ = 0;
        wait(Pending::closing, kClosingTicks);
        return true;
    }
    wait(Pending::reopen, kReopenTicks);
    return false;
}

PageWaits::Due PageWaits::step(bool scrolling) {
    if (pending_ == Pending::feedback && scrolling) {
        return {};
    }
    if (pending_ == Pending::closing) {
        ++closing_;
    }
    if (--countdown_ > 0) {
        return {};
    }
    // The wait is marked idle before its case runs, so the one that the closing case starts is
    // kept.
    switch (std::exchange(pending_, Pending::idle)) {
    case Pending::feedback:
        feedback_item_ = -1;
        // The target is copied out, so carrying it out may start a new wait that overwrites the
        // pending page.
        return {.kind = Due::Kind::perform, .op = pending_op_, .page = pending_page_};
    case Pending::closing:
        wait(Pending::reopen, kReopenTicks);
        return {.kind = Due::Kind::clear};
    case Pending::reopen:
        closing_ = -1;
        return {.kind = Due::Kind::reopen, .page = pending_page_, .focus = pending_focus_};
    default:
        return {};
    }
}

void PageWaits::end_fade_in(int now) {
    if (fade_in_start_ && now - *fade_in_start_ >= kFadeInTicks) {
        fade_in_start_.reset();
    }
}

ConfirmFlash PageWaits::confirm_flash() const {
    if (pending_ != Pending::feedback) {
        return {};
    }
    // Counts from 1 on the tick of the confirm up to the full length, and stands still while
    // scrolling holds the countdown.
    return {feedback_item_, feedback_, feedback_ticks(feedback_) - countdown_ + 1};
}

void PageWaits::add_covers(std::vector<ElementDraw>& list, int now) const {
    if (closing_ >= 0) {
        // Reaches full black at tick 15 of 16, one tick before the pages are cleared.
        list.push_back(black_cover(closing_ / (kClosingTicks - 1.0f)));
    }
    if (fade_in_start_) {
        list.push_back(black_cover(1 - static_cast<float>(now - *fade_in_start_) / kFadeInTicks));
    }
}

void PageWaits::wait(Pending step, int ticks) {
    pending_ = step;
    countdown_ = ticks;
}

}  // namespace trov::menu::flow
