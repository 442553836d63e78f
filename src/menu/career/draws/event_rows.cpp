/*
 * Finds which item of the page a row widget stands for, then draws either the licence mark its
 * event needs or frames for its rounds with their place marks. The link runs from the widget's
 * name to a focus layer and from there to an item, whose name supplies the event code. The rounds
 * are those the career data knows from that code on. A row without a matching item draws nothing.
 */
#include "menu/career/draws/event_rows.h"

#include <string>
#include <vector>

#include "core/text/strings.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/state/license_names.h"
#include "menu/career/draws/widget_places.h"
#include "menu/career/zv_mode_session.h"
#include "menu/flow/controller/menu_controller.h"

namespace trov::game::zv_menu {
namespace {

constexpr std::size_t kWidgetPrefix = 12;
constexpr std::size_t kShortestItem = 3;
constexpr int kLastRound = 99;
constexpr float kSingleGap = 4;
constexpr float kSingleStep = 8;

/// The last item of the page whose focus layer is this row's key.
const menu::MblItem* row_item(const WidgetPlace& place) {
    const std::string& own = place.widget.name;
    const menu::MblPage* page = place.controller.page().mbl;
    if (own.size() < kWidgetPrefix || !page) {
        return nullptr;
    }
    // Both "event_status" and "need_license" are 12 characters long, so "need_license_a" looks for
    // the focus layer "s__a".
    const std::string key = "s_" + own.substr(kWidgetPrefix);
    const menu::MblItem* found = nullptr;
    for (const menu::MblItem& item : page->items) {
        if (item.focus_layer == key) {
            found = &item;
        }
    }
    // round_frames reads the last four characters of the name, so shorter names are refused here.
    return found && found->name.size() > kShortestItem ? found : nullptr;
}

void license_needed(const ZvModeSession& session, const WidgetPlace& place,
                    const menu::MblItem& item) {
    std::string event = item.name;
    // A name ending in 0 takes its rules from the one ending in 1: "ab00" asks for "ab01".
    if (event.back() == '0') {
        event.back() = '1';
    }
    const std::optional<EventRules> rules = session.mode.entry.rules(event);
    if (!rules || rules->license <= 0) {
        return;
    }
    // The rule's number is one above the enum's value, as 0 means that no licence is needed.
    std::string id = license_menu_id(static_cast<License>(rules->license - 1));
    for (char& c : id) {
        if (c == 'd') {
            c = 'r';
        }
    }
    place.centred("lc_mark_" + id, place.centre_x(), 0);
}

/// The codes of the rounds from the item's own on, while the career data knows them.
std::vector<std::string> round_codes(const ZvData& data, const std::string& base, int first) {
    std::vector<std::string> codes;
    for (int k = first; k <= kLastRound; ++k) {
        std::string code = base + strprintf("%02d", k);
        // Stops at the first gap: if 01, 02 and 04 are known, only 01 and 02 are returned.
        if (!data.result_code(code)) {
            break;
        }
        codes.push_back(std::move(code));
    }
    return codes;
}

float width_of(const WidgetPlace& place, const char* name) {
    const menu::Element* element = place.hidden(name);
    return element ? element->w : 0;
}

/// A series: the first frame, then an arrow for each later round and a frame for the last.
void series_frames(const WidgetPlace& place, const std::vector<std::string>& codes) {
    const float frame = width_of(place, "frame");
    const float arrow = width_of(place, "frame_arrow");
    const auto m = static_cast<float>(codes.size());
    // With frame and arrow both 20 wide and three rounds, x0 is 40 before the centre, and the
    // pieces are centred at -30, 10 and 30 from it.
    const float x0 = place.centre_x() - (2 * frame + arrow * (m - 1)) / 2;
    place.centred("frame", x0 + frame / 2, 0);
    place.place_mark(codes.front(), x0 + frame / 2);
    float at = x0 + 2 * frame;
    for (std::size_t j = 1; j < codes.size(); ++j) {
        if (j + 1 == codes.size()) {
            place.centred("frame", at + frame / 2, 0);
        } else {
            place.centred("frame_arrow", at + arrow / 2, 0);
        }
        place.place_mark(codes[j], at + frame / 2);
        at += arrow;
    }
}

void single_frames(const WidgetPlace& place, const std::vector<std::string>& codes) {
    const float frame = width_of(place, "frame");
    const auto m = static_cast<float>(codes.size());
    const float x0 = place.centre_x() - m * (frame + kSingleGap) / 2 + frame / 2;
    for (std::size_t j = 0; j < codes.size(); ++j) {
        // Neighbours stand a frame and 8 apart, so frames 20 wide are 28 from centre to centre.
        const float x = x0 + static_cast<float>(j) * (frame + kSingleStep);
        place.centred("frame", x, 0);
        place.place_mark(codes[j], x);
    }
}

void round_frames(const ZvModeSession& session, const WidgetPlace& place,
                  const menu::MblItem& item) {
    const std::string& name = item.name;
    const std::string base = name.substr(0, name.size() - 2);
    const std::string digits = name.substr(name.size() - 2);
    // std::stoi below would throw on two letters. The casts are needed because std::isdigit is
    // undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(digits[0])) ||
        !std::isdigit(static_cast<unsigned char>(digits[1]))) {
        return;
    }
    const std::vector<std::string> codes = round_codes(*session.mode.data, base, std::stoi(digits));
    if (codes.empty()) {
        return;
    }
    // The two characters before the round number tell the kinds apart: "ab0001" gives single
    // frames, "ab0103" a series starting at round 3.
    const bool series = name.substr(name.size() - 4, 2) != "00";
    if (series) {
        series_frames(place, codes);
    } else {
        single_frames(place, codes);
    }
}

}  // namespace

void event_row_draws(const ZvModeSession& session, const WidgetPlace& place, bool need_license) {
    const menu::MblItem* item = row_item(place);
    if (!item) {
        return;
    }
    if (need_license) {
        license_needed(session, place, *item);
    } else {
        round_frames(session, place, *item);
    }
}

}  // namespace trov::game::zv_menu
