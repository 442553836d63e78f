/*
 * Builds the series list in two passes over the same `add_once`: first in the order of the career
 * menus, then through the whole catalogue for what is left. With a catalogue of A, B, C and menus
 * that list C, then A, the result is C, A, B.
 */
#include <algorithm>
#include <optional>

#include "disc/vfs.h"
#include "game/data/catalog.h"
#include "game/titles/event_titles.h"
#include "game/titles/menu_key.h"
#include "menu/files/mbl_file.h"

namespace trov::game {
namespace {

using SeriesList = std::vector<const RaceSeries*>;

void add_once(SeriesList& list, const RaceSeries& series) {
    // Compares addresses, not contents, so two equal series are both kept. The catalogue's series
    // must stay in place while the list is in use.
    if (std::ranges::find(list, &series) == list.end()) {
        list.push_back(&series);
    }
}

void add_in_menu_order(const Vfs& vfs, const Catalog& catalog, SeriesList& list) {
    const std::optional<Bytes> flow = vfs.read(kCareerFlow);
    if (!flow) {
        return;
    }
    const menu::MblFile file = menu::MblFile::parse(*flow);
    for (const menu::MblPage& page : file.pages) {
        for (const menu::MblItem& item : page.items) {
            // The search does not stop at the first match, so series that share a page all follow
            // each other in catalogue order.
            for (const RaceSeries& series : catalog.series) {
                if (series.page == item.link) {
                    add_once(list, series);
                }
            }
        }
    }
}

}  // namespace

SeriesList ordered_series(const Vfs& vfs, const Catalog& catalog) {
    SeriesList list;
    try {
        add_in_menu_order(vfs, catalog, list);
    } catch (const std::exception&) {
        // A damaged flow file leaves the catalogue's own order.
        list.clear();
    }
    for (const RaceSeries& series : catalog.series) {
        add_once(list, series);
    }
    return list;
}

}  // namespace trov::game
