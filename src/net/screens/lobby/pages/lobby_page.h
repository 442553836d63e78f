#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/screens/lobby/pages/lobby_widgets.h"
#include "net/screens/lobby/pages/roster_view.h"
#include "net/screens/lobby/parts/lobby_kinds.h"
#include "net/screens/lobby/parts/lobby_row.h"

namespace trov {

namespace net {
class Session;
}

namespace lobby {

/// Where the lobby page's panels lie this frame.
struct PanelPlaces {
    UiRect rules;
    UiRect car;
    UiRect session;
};

PanelPlaces panel_places(const Layout& layout, bool hosting);

/// The title with what this machine is doing and, for sessions through the relay server, the
/// code box that copies the code when clicked.
void draw_lobby_header(const Canvas& canvas, const net::Session& session,
                       const std::string& shown_code);

/// The roster, rules, car and session panels with their captions.
void draw_lobby_panels(Ui& ui, const PanelPlaces& places, bool hosting, bool car_warning);

/// Lays the page's rows out, panel by panel, in the order they come.
class RowPlacer {
public:
    explicit RowPlacer(const PanelPlaces& places) : places_(places) {}

    /// The drawn form of row `index` of kind `slot`.
    DrawnRow place(Slot slot, int index, const LobbyRow& row, bool selected);

private:
    PanelPlaces places_;
    int roster_line_ = 0;
    int rules_line_ = 0;
    int car_line_ = 0;
    int session_line_ = 0;
};

/// What the footer's hint line may say, most pressing last.
struct FooterFacts {
    bool row_selected = false;  ///< a row other than the roster is selected
    bool car_row = false;       ///< it is one of the car panel's rows
    bool roster_row = false;    ///< the roster row is selected
    std::string row_hint;
    Color row_hint_color{};
    std::string car_warning;
    std::string remote_problem;
    int roster_lines = 0;
    bool covered = false;  ///< an overlay of the screen covers the hint
};

/// The hint line, the buttons and the bottom rule.
void draw_lobby_footer(const Canvas& canvas, const FooterFacts& facts);

/// A card of the roster panel: a caption, a name, and a picture the screen draws.
struct CardView {
    bool shown = false;
    std::string name;
    int row = 0;  ///< the row a click on it acts as
    bool clickable = false;
};

/// Everything the lobby page shows this frame, gathered from the lobby and its screen.
struct PageView {
    Layout layout;
    bool hosting = false;
    std::string code;  ///< the session code as the code box shows it, unformatted
    std::vector<Row> rows;
    std::vector<LobbyRow> shown;  ///< one per row; the roster's is not drawn
    int selected = 0;
    CardView course;
    CardView car;
    bool car_warning = false;
    RosterView::Content roster;
    FooterFacts footer;
};

/// Where the page left room for the screen's own drawing.
struct PageDrawn {
    struct Extra {
        std::int32_t value = 0;
        float y = 0;
        float x = 0;
        bool adjustable = false;
    };
    UiRect course_picture;
    UiRect car_picture;
    std::vector<Extra> extras;  ///< after the screen's rows and rows with extra width
};

/// The whole lobby page but the screen's pictures and row extras.
PageDrawn draw_lobby_page(const Canvas& canvas, const net::Session& session, const PageView& view,
                          RosterView& roster);

}  // namespace lobby
}  // namespace trov
