#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "menu/flow/controller/level_painter.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

/// The waits between a page controller's pages, while input is ignored: the flash of a confirmed
/// item before it takes effect, the fade to black before leaving a page that fades out, the short
/// blank before the next page opens, and the settling after a page has opened. Also the fade in
/// of a page that asks for one, which does not hold up input. What falls due when a wait ends is
/// handed back for the controller to carry out. Owned by the controller; main thread only.
class PageWaits {
public:
    /// What a confirmed item does once its flash has run.
    enum class Op { open, popup, finish, back };

    /// What the controller does when a wait ends.
    struct Due {
        enum class Kind {
            none,
            perform,  ///< `op`, with `page` its target.
            clear,    ///< The pages go; the blank before `page` follows.
            reopen,   ///< `page` opens, focused on the item that links to `focus`.
        };
        Kind kind = Kind::none;
        Op op = Op::open;
        std::string page;
        std::string focus;
    };

    bool busy() const { return pending_ != Pending::idle; }
    /// A confirmed item flashes.
    bool flashing() const { return pending_ == Pending::feedback; }

    /// A page has opened at tick `now`: it settles, and fades in when it asks to.
    void opened(int now, bool fade_in);
    /// Item `item` was confirmed: it flashes as the page's `feedback` flags ask, then `op` falls
    /// due with `target`.
    void flash(Op op, std::string target, std::uint16_t feedback, int item);
    /// The pages are left for `page`, to open focused on the item linking to `focus`: through a
    /// fade to black when `fade_out`, else after a blank. False when the pages must go at once.
    bool leave_for(std::string page, std::string focus, bool fade_out);
    /// No fade to black covers the pages any more.
    void uncover() { closing_ = -1; }

    /// Counts one tick of the wait that runs, unless the flash waits for the top page's list to
    /// stop `scrolling`; what falls due when the wait ends.
    Due step(bool scrolling);
    /// The fade in ends once it has run, at tick `now`.
    void end_fade_in(int now);

    /// The flash of the confirmed item, for the top page's painter; none while it does not run.
    ConfirmFlash confirm_flash() const;
    /// The black covers over every page at tick `now`: the fade to black, then the fade in.
    void add_covers(std::vector<ElementDraw>& list, int now) const;

private:
    enum class Pending { idle, feedback, closing, reopen, settle };

    void wait(Pending step, int ticks);

    Pending pending_ = Pending::idle;
    int countdown_ = 0;
    Op pending_op_ = Op::open;
    std::string pending_page_;
    std::string pending_focus_;
    std::uint16_t feedback_ = 0;
    int feedback_item_ = -1;
    std::optional<int> fade_in_start_;
    int closing_ = -1;  ///< Ticks into the fade to black, or -1.
};

}  // namespace trov::menu::flow
