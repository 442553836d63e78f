// The sample disc's menu pages, read back from the disc: nothing that a page shows at once stands
// on another of its texts, and a page shows the movie that plays behind it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/database/car_database.h"
#include "disc/disc.h"
#include "menu/files/imgs.h"
#include "menu/files/mbl_file.h"
#include "menu/flow/page_media/page_music.h"
#include "race/replay/replay_texts.h"
#include "tests/data/sample_car_database.h"
#include "tests/sample/menu/page_reading.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/project_paths.h"

namespace trov::menu {
namespace {

bool on_the_canvas(const Box& box) {
    return overlap(box, kWholeCanvas);
}

/// The hint lines that show while one item or another has the focus.
std::vector<const Element*> hints(const Page& page) {
    std::vector<const Element*> found;
    for (const Layer& layer : page.layers) {
        for (const Element& element : layer.elements) {
            if (element.name == "hint") {
                found.push_back(&element);
            }
        }
    }
    return found;
}

TEST(SamplePageLayout, NoItemStandsOnAHintLine) {
    const auto files = layouts();
    ASSERT_FALSE(files.empty());
    int hinted = 0;
    for (const auto& [path, file] : files) {
        for (const Page& page : file.pages) {
            const std::vector<const Element*> lines = hints(page);
            hinted += lines.empty() ? 0 : 1;
            for (const Element& item : page.items) {
                for (const Element* line : lines) {
                    EXPECT_FALSE(on_the_canvas(item.box()) && overlap(item.box(), line->box()))
                        << path << " " << page.name << ": " << item.name;
                }
            }
        }
    }
    EXPECT_GT(hinted, 5);
}

/// Whether a page has a screen that shows the menus' movie.
bool shows_the_movie(const Page& page) {
    return std::ranges::any_of(page.layers, [](const Layer& layer) {
        return std::ranges::any_of(
            layer.widgets, [](const Element& widget) { return widget.widget_class() == "mpeg"; });
    });
}

TEST(SamplePageLayout, TheMenusShowTheMovieThatPlaysBehindThem) {
    const auto files = layouts();
    std::map<std::string, int> shown;
    for (const auto& [path, file] : files) {
        for (const std::string control : {"zv_mode", "arcade"}) {
            if (path.find("/" + control) == std::string::npos) {
                continue;
            }
            for (const Page& page : file.pages) {
                if (!flow::page_movie(control, page.name).empty()) {
                    EXPECT_TRUE(shows_the_movie(page)) << path << " " << page.name;
                    ++shown[control];
                }
            }
        }
    }
    EXPECT_EQ(shown["zv_mode"], 2) << "the title page and the replay theater's";
    EXPECT_EQ(shown["arcade"], 4) << "the arcade's first page, its levels and two car pages";
}

TEST(SamplePageLayout, TheMapsPointerHangsBelowEachPlacesName) {
    const PmbFile file = PmbFile::parse(test::sample_vfs().read("menu/US/zv_mode1.pmb").value());
    const Page& map = file.pages.at(file.find_page("map"));
    const Layer* hidden = find_layer(map.layers, kHiddenLayer);
    const Element* pointer = hidden ? find_element(*hidden, "pointer") : nullptr;
    ASSERT_NE(pointer, nullptr);
    ASSERT_FALSE(map.items.empty());
    for (const Element& place : map.items) {
        // The career hangs the pointer's top left corner from the middle of the place it is on.
        const float middle_x = place.x + place.w / 2;
        const float middle_y = place.y + place.h / 2;
        const Box hung = {middle_x, middle_y - pointer->h, pointer->w, pointer->h};
        for (const Element* form : {&place, &place.alts.at(0)}) {
            ASSERT_TRUE(form->text) << place.name;
            EXPECT_FALSE(overlap(hung, text_band(*form))) << place.name;
        }
    }
}

TEST(SamplePageLayout, TheCarPagesSpecificationsRiseClearOfItsArrowsRatingsAndColours) {
    const auto files = layouts();
    const Page* car_page = page_named(files, "ar/select_car");
    ASSERT_NE(car_page, nullptr);
    const Layer* hidden = find_layer(car_page->layers, kHiddenLayer);
    ASSERT_NE(hidden, nullptr);
    const Element* spec = find_element(*hidden, "flow_spec");
    ASSERT_NE(spec, nullptr);
    // Each pair of lines is drawn at six tenths of the box, around its middle, the second line 14
    // below the first, and rises 160 over its four seconds.
    const Box line = spec->box().centred(spec->w * 0.6f, spec->h * 0.6f);
    const Box swept = {line.x, line.y - 14, line.w, line.h + 14 + 160};
    int checked = 0;
    for (const char* name :
         {"arrow_l", "arrow_r", "handling", "speed", "acceleration", "handling_gauge",
          "speed_gauge", "acceleration_gauge", "color_chip", "color_name", "color_selection"}) {
        if (const Element* other = find_element(*hidden, name)) {
            ++checked;
            EXPECT_FALSE(overlap(swept, other->box())) << name;
        }
    }
    EXPECT_EQ(checked, 11);
}

/// What a car page draws beside its car for one player (`suffix` "" or "_2p"), by name: each
/// rating's caption and ring, the column of colours, the colour's caption and name, and the
/// arrows. The ring of a gauge of size w by h has radii w + 4 and h + 4 around its middle; the
/// colours are clipped to a column 40 wide, from 27 above the chip's middle to 99 below it.
std::vector<std::pair<std::string, Box>> beside_the_car(const Layer& hidden,
                                                        const std::string& suffix) {
    std::vector<std::pair<std::string, Box>> drawn;
    for (const char* rating : {"handling", "speed", "acceleration"}) {
        const std::string name = rating + suffix;
        if (const Element* caption = find_element(hidden, name)) {
            drawn.emplace_back(name, text_area(*caption));
        }
        if (const Element* gauge = find_element(hidden, std::string(rating) + "_gauge" + suffix)) {
            const Box box = gauge->box();
            drawn.emplace_back(name + " ring", box.centred(2 * (box.w + 4), 2 * (box.h + 4)));
        }
    }
    if (const Element* chip = find_element(hidden, "color_chip" + suffix)) {
        const float x = chip->x + chip->w / 2;
        const float y = chip->y + chip->h / 2;
        drawn.emplace_back("colours", Box{x - 20, y - 99, 40, 126});
    }
    for (const char* name : {"color_name", "color_selection"}) {
        if (const Element* text = suffix.empty() ? find_element(hidden, name) : nullptr) {
            // The colour's name is given as the colour is chosen: it may take its whole box.
            drawn.emplace_back(
                name, std::string_view(name) == "color_name" ? text_band(*text) : text_area(*text));
        }
    }
    for (const char* name : {"arrow_l", "arrow_r"}) {
        if (const Element* arrow = suffix.empty() ? find_element(hidden, name) : nullptr) {
            drawn.emplace_back(name, arrow->box());
        }
    }
    return drawn;
}

TEST(SamplePageLayout, TheCarPagesRatingsColoursAndArrowsStandApart) {
    const auto files = layouts();
    const std::pair<const char*, std::vector<std::string>> pages[] = {
        {"ar/select_car", {""}}, {"ar/select_car_2p", {"", "_2p"}}};
    for (const auto& [page_name, suffixes] : pages) {
        const Page* page = page_named(files, page_name);
        ASSERT_NE(page, nullptr) << page_name;
        const Layer* hidden = find_layer(page->layers, kHiddenLayer);
        ASSERT_NE(hidden, nullptr) << page_name;
        std::vector<std::pair<std::string, Box>> drawn;
        for (const std::string& suffix : suffixes) {
            const auto side = beside_the_car(*hidden, suffix);
            drawn.insert(drawn.end(), side.begin(), side.end());
        }
        EXPECT_GE(drawn.size(), 7 * suffixes.size()) << page_name;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                EXPECT_FALSE(overlap(drawn[i].second, drawn[j].second))
                    << page_name << ": " << drawn[i].first << " and " << drawn[j].first;
            }
        }
    }
}

/// Every element that a page shows of itself, in its layers other than its hidden one, and its
/// items.
std::vector<const Element*> shown_elements(const Page& page) {
    std::vector<const Element*> shown;
    for (const Layer& layer : page.layers) {
        if (layer.name == kHiddenLayer) {
            continue;
        }
        for (const std::vector<Element>* list : {&layer.elements, &layer.widgets}) {
            for (const Element& element : *list) {
                shown.push_back(&element);
            }
        }
    }
    for (const Element& item : page.items) {
        shown.push_back(&item);
    }
    return shown;
}

/// The first of the `shown` elements called `name`, or null when the page has none.
const Element* named(const std::vector<const Element*>& shown, std::string_view name) {
    const auto found =
        std::ranges::find_if(shown, [name](const Element* e) { return e->name == name; });
    return found == shown.end() ? nullptr : *found;
}

TEST(SamplePageLayout, NoPictureStandsOnAHeadingsRule) {
    const auto files = layouts();
    int ruled = 0;
    for (const auto& [path, file] : files) {
        for (const Page& page : file.pages) {
            const std::vector<const Element*> shown = shown_elements(page);
            const Element* rule = named(shown, "title_rule");
            if (rule == nullptr) {
                continue;
            }
            ++ruled;
            const Box line = rule->box();
            for (const Element* element : shown) {
                // A backdrop reaches past the rule's ends; it lies under the rule.
                const Box box = element->box();
                const bool under = box.x <= line.x && box.x + box.w >= line.x + line.w;
                if (element != rule && element->image && !under) {
                    EXPECT_FALSE(overlap(box, line))
                        << path << " " << page.name << ": " << element->name;
                }
            }
        }
    }
    EXPECT_GT(ruled, 20);
}

/// Whether `inner` lies wholly inside `outer`.
bool within(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.x + inner.w <= outer.x + outer.w && inner.y >= outer.y &&
           inner.y + inner.h <= outer.y + outer.h;
}

/// The layouts of the sample disc and, their paths marked so, of the Vexlin edition's.
std::vector<std::pair<std::string, PmbFile>> layouts_of_both_discs() {
    std::vector<std::pair<std::string, PmbFile>> files = layouts();
    const std::unique_ptr<Disc> vexlin = Disc::open(test::sample_disc_path("sample-vexlin.iso"));
    for (auto& [path, file] : layouts(Vfs(&vexlin->volume()))) {
        files.emplace_back("vexlin:" + path, std::move(file));
    }
    return files;
}

TEST(SamplePageLayout, EveryTextOfADialogStaysOnItsCard) {
    int dialogs = 0;
    for (const auto& [path, file] : layouts_of_both_discs()) {
        for (const Page& page : file.pages) {
            const std::vector<const Element*> shown = shown_elements(page);
            const Element* card = named(shown, "card");
            if (card == nullptr) {
                continue;
            }
            ++dialogs;
            for (const Element* element : shown) {
                if (element->text && !element->text->text.empty()) {
                    EXPECT_TRUE(within(text_area(*element), card->box()))
                        << path << " " << page.name << ": \"" << element->text->text
                        << "\" runs over the card";
                }
            }
        }
    }
    EXPECT_GT(dialogs, 20);
}

TEST(SamplePageLayout, TheReplayTheatersCommentHoldsTheLongestTitleThatItShows) {
    // A replay's title is shown cut to so many letters; that many of the font's widest letter
    // must stay inside the comment's box, on both panels and both discs.
    int comments = 0;
    const auto files = layouts_of_both_discs();
    for (const auto& [path, file, page] : pages_named(files, "demo_loader")) {
        for (const char* name : {"r_pt_comment", "b_pt_comment"}) {
            const Element* comment = find_widget_in_any_layer(page, name);
            ASSERT_NE(comment, nullptr) << path << " " << name;
            std::string widest = " ";
            for (char letter = '!'; letter <= '~'; ++letter) {
                const std::string candidate(1, letter);
                widest = text_area(*comment, candidate).w > text_area(*comment, widest).w
                             ? candidate
                             : widest;
            }
            std::string title;
            for (std::size_t i = 0; i < race::kReplayTextLetters; ++i) {
                title += widest;
            }
            EXPECT_TRUE(within(text_area(*comment, title), comment->box()))
                << path << " " << name << ": " << text_area(*comment, title).w << " of "
                << comment->w;
            ++comments;
        }
    }
    EXPECT_EQ(comments, 4);
}

TEST(SamplePageLayout, NoTextOfAPageRunsOffTheCanvas) {
    int texts = 0;
    for (const auto& [path, file] : layouts_of_both_discs()) {
        for (const Page& page : file.pages) {
            for (const Element* element : shown_elements(page)) {
                // A map's places beyond the canvas come into it as the map scrolls.
                if (!element->text || element->text->text.empty() ||
                    !within(element->box(), kWholeCanvas)) {
                    continue;
                }
                ++texts;
                const Box area = text_area(*element);
                EXPECT_TRUE(area.x >= 0 && area.x + area.w <= kWholeCanvas.w)
                    << path << " " << page.name << ": \"" << element->text->text
                    << "\" runs off the page, " << area.x << " to " << area.x + area.w;
            }
        }
    }
    EXPECT_GT(texts, 100);
}

/// How many items of a flow page choose a part for the figures of its page.
std::size_t part_choices(const MblPage& page) {
    return static_cast<std::size_t>(
        std::ranges::count(page.items, std::string("set_focus_parts"),
                           [](const MblItem& item) { return item.action; }));
}

TEST(SamplePageLayout, APagesPowerWithAPartIsOfThePartThatItShows) {
    // The career gives a page's power with a part for its last part that sets the focus, so a
    // page that shows the figure must offer that part alone, or the figure belongs to another.
    const auto files = layouts();
    int figures = 0;
    for (const std::string& name : test::sample_vfs().list_dir("menu")) {
        if (!name.ends_with(".mbl")) {
            continue;
        }
        const MblFile flow = MblFile::parse(test::sample_vfs().read("menu/" + name).value());
        for (const MblPage& page : flow.pages) {
            const Page* layout = page_named(files, page.name);
            if (!layout) {
                continue;
            }
            const std::vector<const Element*> shown = shown_elements(*layout);
            if (std::ranges::none_of(
                    shown, [](const Element* e) { return e->class_name == "disp_ps_after"; })) {
                continue;
            }
            ++figures;
            EXPECT_LE(part_choices(page), 1u) << name << " " << page.name;
        }
    }
    EXPECT_GE(figures, 1);
}

TEST(SamplePageLayout, APartsPurchaseCardStatesThePriceOfThePartItBuys) {
    // The career names a part's price by the shop's item, so each part has a card of its own.
    const auto files = layouts();
    const MblFile flow = MblFile::parse(test::sample_vfs().read("menu/zv_mode.mbl").value());
    int cards = 0;
    for (const MblPage& page : flow.pages) {
        for (const MblItem& item : page.items) {
            if (item.action != "set_focus_parts" || !item.link.starts_with("ts/ts_buy_sure")) {
                continue;
            }
            const Page* card = page_named(files, item.link);
            ASSERT_NE(card, nullptr) << item.link;
            const std::vector<const Element*> shown = shown_elements(*card);
            EXPECT_TRUE(std::ranges::any_of(shown,
                                            [&](const Element* element) {
                                                return element->class_name == "price_" + item.name;
                                            }))
                << page.name << " " << item.name;
            ++cards;
        }
    }
    EXPECT_GE(cards, 6) << "the tune shop's five parts and a dirt race's tyres";
}

TEST(SamplePageLayout, ACarsPurchaseCardStatesTheCarAndItsPrice) {
    // The card hides the dealer page's price line, so it states the price itself.
    const auto files = layouts();
    const Page* card = page_named(files, "00cmn/cd_buy_sure");
    ASSERT_NE(card, nullptr);
    std::vector<std::string> widgets;
    for (const Element* element : shown_elements(*card)) {
        widgets.push_back(element->class_name.value_or(""));
    }
    EXPECT_THAT(widgets, ::testing::IsSupersetOf({"focused_carname", "car_buy_price"}));
}

TEST(SamplePageLayout, ACarsLogoOnItsBuyPageIsItsModelsName) {
    const data::CarDatabase database = test::sample_car_database();
    int logos = 0;
    const auto files = layouts();
    for (const auto& [page, hidden] : hidden_layers_with(files, "car_logo")) {
        // The career draws the hidden element named after the car on sale.
        for (const Element& element : hidden.elements) {
            const data::Car* car = database.car(element.name);
            if (!car) {
                continue;
            }
            ++logos;
            ASSERT_TRUE(element.text) << page.name << ": " << element.name;
            const std::string& word = element.text->text;
            EXPECT_FALSE(word.empty()) << page.name << ": " << element.name;
            EXPECT_TRUE(car->name.ends_with(" " + word))
                << page.name << ": " << element.name << " shows " << word;
        }
    }
    EXPECT_GE(logos, 5);
}

TEST(SamplePageLayout, ACoursesLineOnASeriesPageNamesItAsTheDiscDoes) {
    const data::CarDatabase database = test::sample_car_database();
    int lines = 0;
    const auto files = layouts();
    for (const auto& [page, hidden] : hidden_layers_with(files, "event_status_button1")) {
        // The bar's line of a race's row: the hidden element named after its course.
        for (const data::Course& course : database.courses) {
            const Element* line = find_element(hidden, course.label + "_doc");
            if (!line || !line->text) {
                continue;
            }
            ++lines;
            EXPECT_TRUE(line->text->text.starts_with(course.name + ": "))
                << page.name << ": " << line->text->text;
        }
    }
    EXPECT_GE(lines, 3);
}

TEST(SamplePageLayout, ALicencePagesMedalsAreNamedAsTheLicenceTestNamesThem) {
    const auto files = layouts();
    // The captions of the three medal times beside a licence test's start.
    std::vector<std::string> medals;
    for (const auto& [path, file] : files) {
        for (const Page& page : file.pages) {
            for (const Layer& layer : page.layers) {
                for (const char* name : {"medal0", "medal1", "medal2"}) {
                    const Element* caption = find_element(layer, name);
                    if (caption && caption->text && medals.size() < 3) {
                        medals.push_back(caption->text->text);
                    }
                }
            }
        }
    }
    ASSERT_EQ(medals.size(), 3u);
    int pages = 0;
    for (const char* licence : {"b", "a", "ib", "ia", "s", "r"}) {
        for (const auto& [page, hidden] :
             hidden_layers_with(files, std::string("disp_license_cup_") + licence + "1")) {
            ++pages;
            const char* cups[] = {"cup_gold", "cup_silver", "cup_bronze"};
            for (std::size_t i = 0; i < 3; ++i) {
                const Element* cup = find_element(hidden, cups[i]);
                ASSERT_TRUE(cup && cup->text) << page.name << ": " << cups[i];
                EXPECT_EQ(cup->text->text, medals[i]) << page.name;
            }
        }
    }
    EXPECT_EQ(pages, 6);
}

TEST(SamplePageLayout, TheVexlinCategoriesLockMarkLeavesTheirNamesReadable) {
    const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path("sample-vexlin.iso"));
    const Vfs vfs(&disc->volume());
    const auto files = layouts(vfs);
    const std::vector<PageIn> found = pages_named(files, "ar/select_category");
    ASSERT_FALSE(found.empty()) << "no category page";
    const PageIn& in = found.front();
    const Element* mark = find_widget_in_any_layer(in.page, "question");
    ASSERT_TRUE(mark && mark->image);
    ASSERT_GE(in.page.items.size(), 5u);
    for (const Element& item : in.page.items) {
        // A category with no open car shows the mark centred on it.
        const Box on = item.box().centred(mark->w, mark->h);
        const int over = opaque_texels_inside(vfs, in, *mark, on, text_area(item));
        ASSERT_GE(over, 0) << "the mark has no picture";
        EXPECT_EQ(over, 0) << item.name << ": the mark stands on \"" << item.text->text << "\"";
    }
}

TEST(SamplePageLayout, TheOptionsPlaylistIsCaptionedAboveItsSongs) {
    // The read-only list of the races' songs stands beside the options: its caption, over the
    // list and clear of it, says what the songs are.
    int captioned = 0;
    const auto files = layouts_of_both_discs();
    for (const auto& [path, file, page] : pages_named(files, "option")) {
        const Element* list = find_widget_in_any_layer(page, "race_playlist");
        ASSERT_NE(list, nullptr) << path;
        const Element* caption = nullptr;
        for (const Layer& layer : page.layers) {
            for (const Element& element : layer.elements) {
                if (element.text && element.text->text == "Race playlist") {
                    caption = &element;
                }
            }
        }
        ASSERT_NE(caption, nullptr) << path;
        const Box band = text_area(*caption);
        EXPECT_FALSE(overlap(band, list->box())) << path;
        EXPECT_GE(band.y, list->y + list->h) << path;
        EXPECT_TRUE(overlap({band.x, list->y, band.w, list->h}, list->box())) << path;
        for (const Element& item : page.items) {
            EXPECT_FALSE(overlap(item.box(), band)) << path << ": " << item.name;
        }
        ++captioned;
    }
    EXPECT_EQ(captioned, 2);
}

}  // namespace
}  // namespace trov::menu
