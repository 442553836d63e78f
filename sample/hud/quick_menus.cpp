#include "core/text/strings.h"
#include "menu/files/page_names.h"
#include "sample/cars/events.h"
#include "sample/disc/content.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

// The short menus before and after a run. Every set follows one template: a column of items, a
// list of the run's results or records, and two dialogs.

namespace trov::sample {
namespace {

using menu::Rgba;

struct QuickItem {
    const char* name;
    const char* caption;
    const char* action;
};

/// What the right-hand side of a set shows.
enum class Side { results, records, license, none };

/// Where the race shows a licence test's preview over the menu: the window sits at the top of
/// the left side, or of the right side on the Vexlin edition's menus.
enum class Preview { none, left, right };

struct QuickSet {
    const char* name;
    const char* title;
    std::vector<QuickItem> items;
    Side side = Side::results;
    bool points = false;
    bool laps = false;
    Preview preview = Preview::none;
    bool vexlin = false;  ///< Of the Vexlin edition's menus.
};

constexpr QuickItem kStart = {"start", "Start", "qm_start"};
constexpr QuickItem kTryAgain = {"try_again", "Try again", "qm_try_again"};
constexpr QuickItem kReplay = {"replay", "Watch replay", "qm_replay"};
constexpr QuickItem kSaveReplay = {"save_replay", "Save replay", "qm_save_replay"};
constexpr QuickItem kSaveGhost = {"save_ghost", "Save ghost", "qm_save_ghost"};
constexpr QuickItem kLoadGhost = {"load_ghost", "Load ghost", "qm_load_ghost"};
constexpr QuickItem kLogger = {"data_logger", "Data logger", "qm_logger"};
constexpr QuickItem kRecords = {"records", "Records", "qm_records"};
constexpr QuickItem kOption = {"option", "Options", "qm_option"};
constexpr QuickItem kSetting = {"setting", "Car settings", "qm_setting"};
constexpr QuickItem kFreeSession = {"free_session", "Free run", "qm_free_run"};
constexpr QuickItem kDemo = {"demo", "Watch demo", "qm_demo"};
/// After a round: on to the next, or after the last to the championship's end.
constexpr QuickItem kNextSession = {"next_session", "Continue", "qm_next_session"};
constexpr QuickItem kSaveGame = {"save_game", "Save game", "qm_save_game"};
constexpr QuickItem kExit = {"exit", "Exit", "qm_exit"};

std::vector<QuickSet> quick_sets() {
    const std::vector<QuickItem> time_trial = {
        kStart, kReplay, kSaveReplay, kSaveGhost, kLoadGhost, kLogger, kRecords, kSetting, kExit};
    const std::vector<QuickItem> machine = {kStart, kReplay, kSaveGhost, kLogger, kRecords, kExit};
    return {
        // A run with no set laps is what the arcade calls a time attack, and lists its laps so.
        {"qm_arc_tt_free", "Time attack", time_trial, Side::records},
        {"qm_arc_tt_ltd", "Time trial", time_trial, Side::records, false, true},
        {"qm_arc_2p_result", "Battle", {kTryAgain, kReplay, kSaveReplay, kOption, kExit}},
        {"qm_zv_event",
         "Race",
         {kStart, kFreeSession, kRecords, kSetting, kOption, kExit},
         Side::results,
         false,
         true},
        {"qm_zv_event_champ",
         "Championship",
         {kStart, kRecords, kSetting, kOption, kExit},
         Side::results,
         true,
         true},
        {"qm_zv_result",
         "Race result",
         {kTryAgain, kReplay, kSaveReplay, kRecords, kSetting, kExit}},
        {"qm_zv_result_champ",
         "Championship",
         {kNextSession, kReplay, kSaveReplay, kSaveGame, kExit},
         Side::results,
         true},
        {"qm_zv_license",
         "Licence test",
         {kStart, kDemo, kReplay, kSaveGhost, kLogger, kExit},
         Side::license,
         false,
         false,
         Preview::left},
        {"qm_zv_mt_400", "Machine test: 400 m", machine, Side::records},
        {"qm_zv_mt_1000", "Machine test: 1000 m", machine, Side::records},
        {"qm_zv_mt_max", "Machine test: top speed", machine, Side::records},
        {"qm_arc_result", "Result", {kTryAgain, kReplay, kSaveReplay, kRecords, kOption, kExit}},
    };
}

std::vector<QuickSet> vexlin_sets() {
    return {
        {"vexlin_qm_license",
         "Exam",
         {kStart, kReplay, kExit},
         Side::license,
         false,
         false,
         Preview::right,
         true},
        {"vexlin_qm_license_lead",
         "Exam",
         {kStart, kDemo, kReplay, kExit},
         Side::license,
         false,
         false,
         Preview::right,
         true},
        // One page before the race and after it: a single item starts it, and starts it again.
        // The race lends the garage car, whose settings the player may change before a start.
        {"vexlin_qm_arc_single",
         "Single race",
         {kStart, kReplay, kSaveReplay, kSetting, kExit},
         Side::results,
         false,
         true,
         Preview::none,
         true},
    };
}

constexpr Box kItems = {36, 40, 232, 330};
constexpr Box kListCard = {290, 60, 330, 320};
constexpr float kListTop = 318;
constexpr float kListPitch = 36;

/// The preview windows in the menu's own coordinates, y up: the race draws them 58 (or 54.25)
/// units below the top of the 448-unit frame, 280 wide and 210 (or 211.75) high.
constexpr Box kPreviewLeft = {32, 180, 280, 210};
constexpr Box kPreviewRight = {332, 182, 280, 212};
/// Below a preview window: the licence card, the medals' pitch and the room under its top.
constexpr float kUnderPreviewGap = 8;
constexpr float kMedalPitch = 24;

Box preview_window(Preview preview) {
    return preview == Preview::right ? kPreviewRight : kPreviewLeft;
}

/// The item column: beside a preview window, on the side it leaves free.
Box item_area(const QuickSet& set) {
    if (set.preview == Preview::left) {
        return {kPreviewLeft.x + kPreviewLeft.w + 28, kItems.y, kItems.w, kItems.h};
    }
    return kItems;
}

/// The card of a set's side: the list beside the items, or the licence card under the preview.
Box side_card(const QuickSet& set) {
    if (set.preview == Preview::none) {
        return kListCard;
    }
    const Box window = preview_window(set.preview);
    return {window.x, kUnderPreviewGap, window.w, window.y - 2 * kUnderPreviewGap};
}

Element text_at(std::string name, float x, float y, float w, std::string text,
                const TextLook& look) {
    return label(std::move(name), {x, y, w, 24}, std::move(text), look, theme::kLabelDepth);
}

void add_results_side(menu::Layer& layer, bool points) {
    const TextLook number = {theme::kBodyFont, theme::kQuietText, Align::right};
    const TextLook name = {theme::kBodyFont, theme::kText};
    const TextLook time = {theme::kBodyFont, theme::kAccent, Align::right};
    // A championship's points stand on their car's line, between its name and its time.
    const float name_width = points ? 110 : 160;
    for (int n = 1; n <= 6; ++n) {
        const float y = kListTop - (n - 1) * kListPitch;
        const std::string digit = std::to_string(n);
        layer.elements.push_back(text_at(n == 6 ? "no6" : "no" + digit, 296, y, 24, digit, number));
        layer.elements.push_back(
            text_at("list_name" + digit, 330, y, name_width, "qm_list_car_name" + digit, name));
        layer.elements.push_back(
            text_at("list_time" + digit, 490, y, 120, "qm_list_time" + digit, time));
        if (points) {
            layer.elements.push_back(text_at("list_points" + digit, 330 + name_width, y,
                                             490 - 330 - name_width, "qm_pt" + digit,
                                             {theme::kSmallFont, theme::kQuietText, Align::right}));
        }
    }
}

void add_records_side(menu::Layer& layer) {
    const TextLook name = {theme::kBodyFont, theme::kText};
    const TextLook time = {theme::kBodyFont, theme::kAccent, Align::right};
    for (int n = 1; n <= 3; ++n) {
        const float y = kListTop - (n - 1) * kListPitch * 1.5f;
        const std::string digit = std::to_string(n);
        layer.elements.push_back(text_at("rank_no" + digit, 296, y, 24, digit,
                                         {theme::kBodyFont, theme::kQuietText, Align::right}));
        layer.elements.push_back(text_at("qm_rank_name" + digit, 330, y, 140, "", name));
        layer.elements.push_back(text_at("qm_rank_time" + digit, 490, y, 120, "", time));
        // The race fills this line with the car of the entry, by the element's name.
        layer.elements.push_back(text_at("qm_list_car_name" + digit, 330, y - 18, 180,
                                         "qm_list_car_name" + digit,
                                         {theme::kSmallFont, theme::kQuietText}));
    }
}

/// The licence's name, the best medal won, and its medal times, from the top of `card` down. The
/// Vexlin edition's exams are named by their own pages instead, as their codes mean nothing to a
/// player.
void add_license_side(menu::Layer& layer, const Box& card, bool vexlin) {
    const TextLook caption = {theme::kBodyFont, theme::kQuietText};
    const TextLook time = {theme::kBodyFont, theme::kAccent, Align::right};
    const float left = card.x + 12;
    const float width = card.w - 24;
    const float top = card.y + card.h - 32;
    if (!vexlin) {
        layer.elements.push_back(
            text_at("qm_license_name", left, top, width, "", {theme::kTitleFont, theme::kText}));
    }
    // The best medal of the tries so far and its time, on the name's line: empty before one.
    layer.elements.push_back(text_at("qm_license_best", left + width - 200, top, 200, "", time));
    const char* medals[][2] = {{"qm_license_time_gold", "Gold"},
                               {"qm_license_time_silver", "Silver"},
                               {"qm_license_time_bronz", "Bronze"}};
    for (int i = 0; i < 3; ++i) {
        const float y = top - 28 - i * kMedalPitch;
        layer.elements.push_back(text_at(std::string("medal") + std::to_string(i), left + 8, y, 120,
                                         medals[i][1], caption));
        layer.elements.push_back(text_at(medals[i][0], left + width - 140, y, 140, "", time));
    }
}

void add_root(MenuSetWriter& writer, const QuickSet& set) {
    PageWriter root = writer.bare_page(menu::page::kQuickMenuRoot, item_area(set));
    menu::Layer& layer = layer_of(root.page);
    const Rgba shade = {0, 0, 0, 96};
    layer.elements.push_back(fill("shade", menu::kWholeCanvas, shade, shade, 0));
    layer.elements.push_back(label("qm_title", {36, 396, 400, 32}, set.title,
                                   {theme::kTitleFont, theme::kText}, theme::kLabelDepth));
    if (set.side != Side::none) {
        layer.elements.push_back(theme::panel(root.layout, "list_card", side_card(set)));
    }
    switch (set.side) {
    case Side::results:
        add_results_side(layer, set.points);
        break;
    case Side::records:
        add_records_side(layer);
        break;
    case Side::license:
        add_license_side(layer, side_card(set), set.vexlin);
        break;
    case Side::none:
        break;
    }
    if (set.laps) {
        layer.elements.push_back(label("laps", {440, 392, 176, 28}, "qm_laps",
                                       {theme::kBodyFont, theme::kAccent, Align::right},
                                       theme::kLabelDepth));
    }
    if (set.points) {
        layer.elements.push_back(label("qm_session_num", {300, 392, 140, 28}, "",
                                       {theme::kBodyFont, theme::kText}, theme::kLabelDepth));
        // Under the standings, once the last round is in: how the series ended.
        layer.elements.push_back(label("qm_champ_end", {296, 76, 318, 28}, "",
                                       {theme::kBodyFont, theme::kAccent}, theme::kLabelDepth));
    }
    for (const QuickItem& item : set.items) {
        if (std::string_view(item.name) == "exit") {
            root.popup(item.name, item.caption, menu::page::kExitSure);
        } else {
            root.link(item.name, item.caption, "");
        }
        root.flow.items.back().action = item.action;
    }
}

/// What a licence test's page says at the foot of its card: its goal, and what ends it. A knock
/// on a wall ends a test of the career, never an exam of the Vexlin edition.
struct LicenceGoal {
    std::string goal;
    std::string rule;
};

LicenceGoal licence_goal(const EventDescription& test, bool vexlin) {
    if (test.course == "harbour") {
        return {"Goal: one clean lap of Harbour Lights",
                vexlin ? "Knocks on the walls cost time, not the exam."
                       : "A hard knock on a wall ends the test."};
    }
    return {"Goal: one clean lap of Crest Park", "Stay on the road all the way."};
}

/// The page that the licence menu lays over its root for one test, named as the race names it:
/// the test's code in lower case, or on the Vexlin edition's menus "lc", five zeros and the last
/// digit of the code. Each test has a scene of its own, as the race draws a scene's first page.
void add_license_page(MenuSetWriter& writer, const Box& card, const EventDescription& test,
                      int scene, bool vexlin) {
    const float left = card.x + 12;
    const float width = card.w - 24;
    const std::string name =
        vexlin ? "lc00000" + test.label.substr(test.label.size() - 1) : to_lower(test.label);
    PageWriter page = writer.bare_page(name, card, scene);
    menu::Layer& layer = layer_of(page.page);
    const LicenceGoal goal = licence_goal(test, vexlin);
    if (vexlin) {
        // The exams have no title of their own to show: their place in the list names them.
        const int number = std::stoi(test.label.substr(2)) + 1;
        layer.elements.push_back(label("exam", {left, card.y + card.h - 32, width, 24},
                                       strprintf("Test %d", number),
                                       {theme::kTitleFont, theme::kText}, theme::kLabelDepth));
    }
    layer.elements.push_back(label("goal", {left, card.y + 30, width, 24}, goal.goal,
                                   {theme::kBodyFont, theme::kQuietText}, theme::kLabelDepth));
    layer.elements.push_back(label("hint", {left, card.y + 8, width, 24}, goal.rule,
                                   {theme::kSmallFont, theme::kQuietText}, theme::kLabelDepth));
}

void add_license_pages(MenuSetWriter& writer, const Box& card, bool vexlin) {
    // Scenes 1 to 3 hold the root page and the two dialogs.
    int scene = 4;
    for (const EventDescription* test : licence_tests(vexlin)) {
        add_license_page(writer, card, *test, scene++, vexlin);
    }
}

/// The question Exit asks. A championship left before its round ends there and then, while one
/// left after a round keeps that round's points, and goes on to the next round if there is one.
std::string leave_question(const QuickSet& set) {
    const std::string_view name = set.name;
    if (name == "qm_zv_event_champ") {
        return "Leave the championship?";
    }
    if (name == "qm_zv_result_champ") {
        return "Leave? This round counts.";
    }
    return "Leave?";
}

void add_quick_set(DiscContent& disc, const QuickSet& set) {
    MenuSetWriter writer(set.name);
    add_root(writer, set);
    if (set.side == Side::license) {
        add_license_pages(writer, side_card(set), set.vexlin);
    }
    writer.dialog(menu::page::kExitSure, leave_question(set), 2, 2)
        .finish("yes", "Leave", "qm_exit")
        .back("no", "Stay");
    writer.dialog(menu::page::kGhostDialog, "Race your best run?", 2, 3)
        .finish("yes", "Yes", "qm_yes")
        .finish("no", "No", "qm_no");
    writer.add_to(disc);
}

const Registration kQuickMenus("quick menus", [](DiscContent& disc) {
    for (const QuickSet& set : quick_sets()) {
        add_quick_set(disc, set);
    }
    if (disc.variant.is_vexlin()) {
        for (const QuickSet& set : vexlin_sets()) {
            add_quick_set(disc, set);
        }
    }
});

}  // namespace
}  // namespace trov::sample
