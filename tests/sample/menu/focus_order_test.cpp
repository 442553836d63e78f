// The sample discs' menu pages, read back from the discs: the pad takes the focus from item to
// item the way the items stand on the page, and each of the arcade's modes says what it offers, as
// every item does on a page that says it for one.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "disc/disc.h"
#include "menu/files/mbl_file.h"
#include "menu/flow/menu_set.h"
#include "sample/menu/translations.h"
#include "tests/sample/menu/page_reading.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/project_paths.h"

namespace trov::menu {
namespace {

/// A flow page of the disc with the layout that draws it.
struct FlowPage {
    std::string set;
    const MblPage* flow = nullptr;
    const Page* layout = nullptr;
};

/// Every page of every menu set whose layout the disc holds.
std::vector<FlowPage> flow_pages(const std::vector<std::pair<std::string, PmbFile>>& files,
                                 const std::vector<std::pair<std::string, MblFile>>& sets) {
    std::vector<FlowPage> pages;
    for (const auto& [set, mbl] : sets) {
        for (const MblPage& page : mbl.pages) {
            const std::string path =
                flow::MenuSet::pmb_path("US", set, flow::MenuSet::page_pmb(mbl, page.name));
            for (const auto& [file_path, file] : files) {
                const int index = file_path == path ? file.find_page(page.name) : -1;
                if (index >= 0) {
                    pages.push_back({set, &page, &file.pages[static_cast<std::size_t>(index)]});
                }
            }
        }
    }
    return pages;
}

std::vector<std::pair<std::string, MblFile>> menu_sets(const Vfs& vfs) {
    std::vector<std::pair<std::string, MblFile>> sets;
    for (const std::string& name : vfs.list_dir("menu")) {
        if (name.ends_with(".mbl")) {
            sets.emplace_back(name.substr(0, name.size() - 4),
                              MblFile::parse(vfs.read("menu/" + name).value()));
        }
    }
    return sets;
}

/// The menus of one disc, read back.
struct DiscMenus {
    std::string disc;
    std::vector<std::pair<std::string, PmbFile>> files;
    std::vector<std::pair<std::string, MblFile>> sets;
};

std::vector<DiscMenus> both_discs() {
    const std::unique_ptr<Disc> vexlin = Disc::open(test::sample_disc_path("sample-vexlin.iso"));
    const Vfs vexlin_vfs(&vexlin->volume());
    std::vector<DiscMenus> discs;
    discs.push_back({"sample", layouts(), menu_sets(test::sample_vfs())});
    discs.push_back({"vexlin", layouts(vexlin_vfs), menu_sets(vexlin_vfs)});
    return discs;
}

/// A map whose directions the flow takes for a cursor of its own, that goes to the item nearest
/// in the direction pressed: the career's map and the edition's status map.
bool a_map_cursor_moves_the_focus(const FlowPage& page) {
    return (page.set == "zv_mode" && page.flow->name == "map") ||
           (page.set == "vexlin" && page.flow->name == "ar/status");
}

/// The boxes of a page's items that stand on the canvas, in the order the focus takes them.
std::vector<std::pair<std::string, Box>> item_boxes(const FlowPage& page) {
    std::vector<std::pair<std::string, Box>> boxes;
    for (const MblItem& item : page.flow->items) {
        for (const Element& element : page.layout->items) {
            const Box box = element.box();
            if (element.name == item.name && overlap(box, {0, 0, 640, 448})) {
                boxes.emplace_back(item.name, box);
                break;
            }
        }
    }
    return boxes;
}

/// Checks each move of the focus along a page; gives the number of moves.
int expect_moves_as_shown(const std::string& disc, const FlowPage& page) {
    const bool row = (page.flow->flags & MblPage::kRow) != 0;
    const std::vector<std::pair<std::string, Box>> boxes = item_boxes(page);
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        const Box& last = boxes[i - 1].second;
        const Box& next = boxes[i].second;
        const bool follows = row ? next.x >= last.x + last.w : next.y + next.h <= last.y;
        EXPECT_TRUE(follows) << disc << " " << page.set << " " << page.flow->name << ": "
                             << boxes[i].first << " follows " << boxes[i - 1].first
                             << (row ? " in a row" : " in a column");
    }
    return boxes.empty() ? 0 : static_cast<int>(boxes.size()) - 1;
}

TEST(SampleFocusOrder, TheFocusMovesTheWayAPagesItemsStand) {
    // Up and down move the focus through a column page's items, left and right through a row
    // page's, one item after another as the flow file lists them; so each next item must stand
    // below the last on a column page, and to its right on a row page.
    int moves = 0;
    for (const DiscMenus& disc : both_discs()) {
        for (const FlowPage& page : flow_pages(disc.files, disc.sets)) {
            if (!a_map_cursor_moves_the_focus(page)) {
                moves += expect_moves_as_shown(disc.disc, page);
            }
        }
    }
    EXPECT_GT(moves, 200);
}

/// The first element of the item's focus layer that `picks`, or null.
template <typename Picks>
const Element* focus_element(const Page& layout, const MblItem& item, Picks&& picks) {
    for (const Layer& layer : layout.layers) {
        if (item.focus_layer.empty() || layer.name != item.focus_layer) {
            continue;
        }
        for (const Element& element : layer.elements) {
            if (picks(element)) {
                return &element;
            }
        }
    }
    return nullptr;
}

/// The line of the item's focus layer that explains it, or null.
const Element* hint_of(const Page& layout, const MblItem& item) {
    return focus_element(layout, item, [](const Element& element) {
        return element.name == "hint" && element.text && !element.text->text.empty();
    });
}

/// Whether the item's focus layer shows a line of text, which says what the item offers. A race's
/// item on a series page has its course's notes, which the career draws on the page's bar.
bool explains(const Page& layout, const MblItem& item) {
    if (item.action == "set_race_code") {
        return true;
    }
    return focus_element(layout, item, [](const Element& element) {
               return element.text && !element.text->text.empty();
           }) != nullptr;
}

/// The pages a disc with two languages shows in the one chosen: the title page and the arcade's
/// first.
bool is_translated(const FlowPage& page) {
    return (page.set == "zv_mode" && page.flow->name == "root") ||
           (page.set == "arcade" && page.flow->name == "ar/top");
}

TEST(SampleFocusOrder, EachModeOfTheArcadeSaysWhatItOffers) {
    // A line under the arcade's modes says what the focused one offers; a mode without one
    // leaves the line blank, as if nothing were chosen.
    int modes = 0;
    for (const DiscMenus& disc : both_discs()) {
        for (const FlowPage& page : flow_pages(disc.files, disc.sets)) {
            if (page.set != "arcade" || page.flow->name != "ar/top") {
                continue;
            }
            for (const MblItem& item : page.flow->items) {
                EXPECT_TRUE(hint_of(*page.layout, item)) << disc.disc << ": " << item.name;
                ++modes;
            }
        }
    }
    EXPECT_GE(modes, 14) << "seven modes on each disc";
}

TEST(SampleFocusOrder, ThePagesShownInTheLanguageChosenSayWhatEachItemOffersInIt) {
    // A line left in English on a French title or arcade page would show the language chosen only
    // in part.
    const auto files = layouts();
    const auto sets = menu_sets(test::sample_vfs());
    int hints = 0;
    for (const FlowPage& page : flow_pages(files, sets)) {
        if (!is_translated(page)) {
            continue;
        }
        for (const MblItem& item : page.flow->items) {
            const Element* hint = hint_of(*page.layout, item);
            if (hint) {
                const std::string& english = hint->text->text;
                EXPECT_NE(sample::translated_caption(text::Language::FR, english), english)
                    << page.flow->name << ": " << item.name;
                ++hints;
            }
        }
    }
    EXPECT_GE(hints, 14) << "the title page's eight and the arcade's seven";
}

TEST(SampleFocusOrder, APageThatExplainsAnItemExplainsEachOfThem) {
    // Where a page has a line that says what the focused item offers, an item without one leaves
    // the line blank, as if nothing were chosen: the title page's "Load" after its "Career", a
    // series page's "Admitted cars" above its races.
    int pages = 0;
    for (const DiscMenus& disc : both_discs()) {
        for (const FlowPage& page : flow_pages(disc.files, disc.sets)) {
            const auto& items = page.flow->items;
            if (std::ranges::none_of(
                    items, [&](const MblItem& item) { return explains(*page.layout, item); })) {
                continue;
            }
            ++pages;
            for (const MblItem& item : items) {
                EXPECT_TRUE(explains(*page.layout, item))
                    << disc.disc << " " << page.set << " " << page.flow->name << ": " << item.name;
            }
        }
    }
    EXPECT_GE(pages, 10);
}

}  // namespace
}  // namespace trov::menu
