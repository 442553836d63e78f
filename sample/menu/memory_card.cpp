// The memory-card set: the page of save files and the replay theater's page. Both are drawn by the
// engine's own pages over these layouts, from the templates they keep in their layers.

#include <vector>

#include "menu/files/page_names.h"
#include "sample/disc/content.h"
#include "sample/menu/card_icons.h"
#include "sample/menu/flow_pages.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

using menu::Layer;

// The room that `CardPage` reserves ahead. The memory-card page uses nine layers by name: the
// default and hidden ones, two info panels and five dialogs. Going past the reserved room would
// make the vector grow and leave the held layer references dangling.
constexpr std::size_t kMostLayers = 16;
constexpr float kTemplateDepth = 40;
// A dialog is stacked from here: its window at 60, its texts at 61 and its paired buttons at 62.
// The captions and values of the info panels use 61 too.
constexpr float kDialogDepth = 60;
constexpr Box kTitleBase = {24, 398, 300, 34};
constexpr Box kDialog = {140, 140, 360, 170};
constexpr float kFieldPitch = 44;
/// Three rows of fields, low enough that the icons' fourth row shows cut at the view's edge.
constexpr Box kReplayInfo = {36, 10, 568, 118};
// Equal to a field's height, so the rows touch: their tops lie at 122, 86 and 50, and the last row
// ends at 14, just inside the panel that starts at 10. A fourth row would fall outside.
constexpr float kReplayFieldPitch = 36;

// One value of an info panel. `caption` is printed as it is; `widget` names the widget that holds
// the value and, after "cap_", the caption's element.
struct Field {
    std::string caption;
    std::string widget;
};

Element tagged(Element element) {
    element.class_name = element.name;
    return element;
}

Element quiet_label(std::string name, const Box& box, std::string text) {
    return label(std::move(name), box, std::move(text),
                 {theme::kSmallFont, theme::kQuietText, Align::left}, kDialogDepth + 1);
}

Element body_label(std::string name, const Box& box, std::string text, Align align = Align::left) {
    return label(std::move(name), box, std::move(text), {theme::kBodyFont, theme::kText, align},
                 kDialogDepth + 1);
}

void add_icon(Layout& layout, Layer& layer, std::string name, const Picture& picture) {
    layer.elements.push_back(layout.picture(
        std::move(name), {0, 0, card_icons::kSize, card_icons::kSize}, picture, kTemplateDepth));
}

// The page itself gets only an empty plate. Each title waits in the hidden layer with the plate's
// own box, so whichever one is shown fits the plate without being moved.
void add_titles(Layout& layout, Layer& page, Layer& hidden,
                std::initializer_list<std::pair<const char*, const char*>> titles) {
    page.elements.push_back(theme::plate(layout, "title_base", kTitleBase, "", false));
    for (const auto& [name, text] : titles) {
        hidden.elements.push_back(label(name, kTitleBase, text,
                                        {theme::kTitleFont, theme::kText, Align::left},
                                        kTemplateDepth));
    }
}

/// A caption over an info widget.
void add_field(Layer& layer, const Field& field, float x, float top, float width) {
    // `top` is the field's upper edge and y grows upwards: with `top` at 102 the caption fills 88
    // to 102 and the value 66 to 86. The value is a widget that starts empty.
    layer.elements.push_back(
        quiet_label("cap_" + field.widget, {x, top - 14, width, 14}, field.caption));
    layer.widgets.push_back(body_label(field.widget, {x, top - 36, width, 20}, ""));
}

/// Captions over the info widgets, four to a row.
void add_fields(Layout& layout, Layer& layer, const Box& area, const std::vector<Field>& fields) {
    layer.elements.push_back(theme::panel(layout, layer.name + "_back", area));
    const float width = (area.w - 16) / 4;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const float x = area.x + 8 + width * static_cast<float>(i % 4);
        // The integer division picks the row before the conversion to float. In the area {22, 16,
        // 596, 92} field 5 goes to column 1 of row 1, at x 175 and `top` 58.
        const float top = area.y + area.h - 6 - kFieldPitch * static_cast<float>(i / 4);
        add_field(layer, fields[i], x, top, width);
    }
}

/// Rows of captions over the info widgets, each row's fields as wide as the row allows.
void add_field_rows(Layout& layout, Layer& layer, const Box& area,
                    const std::vector<std::vector<Field>>& rows, float pitch) {
    layer.elements.push_back(theme::panel(layout, layer.name + "_back", area));
    float top = area.y + area.h - 6;
    for (const std::vector<Field>& row : rows) {
        // The row's own count sets the width: of the 552 usable in a panel 568 wide, two fields
        // get 276 each, five get 110.4 and a single one gets all. The count is the divisor, so a
        // row needs at least one field.
        const float width = (area.w - 16) / static_cast<float>(row.size());
        float x = area.x + 8;
        for (const Field& field : row) {
            add_field(layer, field, x, top, width);
            x += width;
        }
        top -= pitch;
    }
}

/// A button in both looks: the plain name is the chosen one, "_sel" the other.
void add_button_pair(Layout& layout, Layer& layer, const std::string& name, const Box& box,
                     const std::string& caption) {
    Element chosen = theme::plate(layout, name, box, caption, true);
    Element other = theme::plate(layout, name + "_sel", box, caption, false);
    // Both looks go one past the dialog's texts, in place of the depth the theme gave them. They
    // lie in the same box, as two forms of one button.
    chosen.z = other.z = kDialogDepth + 2;
    layer.widgets.push_back(std::move(chosen));
    layer.widgets.push_back(std::move(other));
}

// Starts a dialog's layer with its window, named after the layer. The returned reference points
// into the page's layers and outlives the adding of another layer only because `CardPage` has
// reserved room.
Layer& dialog_layer(Layout& layout, menu::Page& page, const std::string& name) {
    Layer& layer = layer_of(page, name);
    Element card = theme::panel(layout, name + "_window", kDialog);
    card.z = kDialogDepth;
    layer.elements.push_back(std::move(card));
    return layer;
}

// From the bottom up, the dialog holds its buttons at 154 to 182, this text at 212 to 236 and the
// icon at 238 to 302, under the top edge at 310.
constexpr Box kDialogText = {kDialog.x + 16, kDialog.y + 72, kDialog.w - 32, 24};
constexpr Box kDialogOk = {kDialog.x + 116, kDialog.y + 14, 128, 28};
constexpr Box kIconFace = {kDialog.x + 148, kDialog.y + 98, 64, 64};

// All five dialogs share one box. The names of their parts begin with the layer's name, which
// keeps the like parts of different dialogs apart.
void add_dialogs(Layout& layout, menu::Page& page) {
    Layer& confirm = dialog_layer(layout, page, "confirm");
    confirm.widgets.push_back(
        body_label("confirm_text_delete", kDialogText, "Delete this file?", Align::centre));
    confirm.widgets.push_back(blank("confirm_icon_face", kIconFace));
    // Two buttons 128 wide with 16 between them leave 44 at each side: 44 + 128 + 16 + 128 + 44 =
    // 360.
    add_button_pair(layout, confirm, "confirm_m_ok", {kDialog.x + 44, kDialog.y + 14, 128, 28},
                    "OK");
    add_button_pair(layout, confirm, "confirm_m_cancel", {kDialog.x + 188, kDialog.y + 14, 128, 28},
                    "Cancel");

    Layer& overwrite = dialog_layer(layout, page, "confirm2");
    overwrite.widgets.push_back(
        body_label("confirm2_text_overwrite", kDialogText, "Save over this file?", Align::centre));
    add_button_pair(layout, overwrite, "confirm2_m_ok", {kDialog.x + 44, kDialog.y + 14, 128, 28},
                    "OK");
    add_button_pair(layout, overwrite, "confirm2_m_cancel",
                    {kDialog.x + 188, kDialog.y + 14, 128, 28}, "Cancel");

    Layer& working = dialog_layer(layout, page, "working");
    working.widgets.push_back(blank("working_icon_face", kIconFace));
    working.widgets.push_back(body_label("working_text_complete", kDialogText, "", Align::centre));
    // A lone button has nothing to be told apart from, so it comes in the chosen look alone,
    // without a "_sel" twin.
    working.widgets.push_back(theme::plate(layout, "working_m_ok", kDialogOk, "OK", true));

    Layer& write_error = dialog_layer(layout, page, "writeerror");
    write_error.elements.push_back(body_label("writeerror_text", kDialogText,
                                              "The file could not be written.", Align::centre));
    write_error.widgets.push_back(theme::plate(layout, "writeerror_m_ok", kDialogOk, "OK", true));

    Layer& read_error = dialog_layer(layout, page, "readerror");
    // The two messages share one box, so they are separate widgets, each with its own name. The
    // write error has a single message and keeps it as a plain element.
    read_error.widgets.push_back(body_label("readerror_text_version_error", kDialogText,
                                            "This file comes from a newer version.",
                                            Align::centre));
    read_error.widgets.push_back(body_label("readerror_text_file_damage", kDialogText,
                                            "This file is damaged and cannot be read.",
                                            Align::centre));
    read_error.widgets.push_back(theme::plate(layout, "readerror_m_ok", kDialogOk, "OK", true));
}

// Everything here lies at the origin, as templates do. The window's height of 140 holds five
// buttons of 26, 130 in all, so a sixth entry needs a taller window. The window goes among the
// hidden layer's elements, the buttons among its widgets.
void add_operation_menu(Layout& layout, Layer& hidden) {
    Element window = theme::panel(layout, "op1_window", {0, 0, 256, 140});
    window.z = kDialogDepth;
    hidden.elements.push_back(std::move(window));
    for (const auto& [name, caption] :
         {std::pair{"op1_m_load", "Load"}, std::pair{"op1_m_copy", "Copy"},
          std::pair{"op1_m_write", "Overwrite"}, std::pair{"op1_m_delete", "Delete"},
          std::pair{"op1_m_comment", "Rename"}}) {
        add_button_pair(layout, hidden, name, {0, 0, 128, 26}, caption);
    }
}

/// One panel of save icons: its frame, its title bar and the line under it.
void add_panel(Layout& layout, Layer& page, const std::string& slot, float x) {
    // From the top down: the title bar at 360 to 382, the icon view at 140 to 356 and the line at
    // 112 to 134, just over the info panel's top edge at 108. The x in `kView` is unused, as the
    // caller passes the slot's.
    constexpr float kViewY = 140;
    constexpr Box kView = {0, kViewY, 286, 216};
    page.elements.push_back(
        tagged(theme::panel(layout, "icon_view_" + slot, {x, kView.y, kView.w, kView.h})));
    page.elements.push_back(
        tagged(label("title_bar_" + slot, {x, 360, kView.w, 22}, "",
                     {theme::kBodyFont, theme::kAccent, Align::left}, theme::kLabelDepth)));
    page.elements.push_back(
        tagged(label("pt_free_" + slot, {x, 112, kView.w, 22}, "",
                     {theme::kBodyFont, theme::kText, Align::centre}, theme::kLabelDepth)));
}

/// A page over the backdrop, with its default and its template layers.
struct CardPage {
    // `layout` is bound through `writer`, so `writer` has to be declared, and thus built, first.
    // The reservation has to come before the first `layer_of`, or `page` could point at memory
    // given up when `hidden` is added.
    CardPage(MenuSetWriter& set, const std::string& name)
        : writer(set.bare_page(name, menu::kWholeCanvas)), layout(writer.layout) {
        // Layers are added later while these references are held.
        writer.page.layers.reserve(kMostLayers);
        page = &layer_of(writer.page);
        hidden = &layer_of(writer.page, menu::kHiddenLayer);
        page->elements.push_back(theme::backdrop(layout));
    }

    PageWriter writer;
    Layout& layout;
    Layer* page = nullptr;
    Layer* hidden = nullptr;
};

void add_file_operation(MenuSetWriter& set) {
    CardPage card(set, menu::page::kFileOperation);
    PageWriter& writer = card.writer;
    Layout& layout = card.layout;
    Layer& page = *card.page;
    Layer& hidden = *card.hidden;
    add_titles(layout, page, hidden,
               {{"title_file_operation", "MEMORY CARD"},
                {"title_load_setting", "LOAD SETTINGS"},
                {"title_save_setting", "SAVE SETTINGS"}});
    add_panel(layout, page, "slot1", 22);
    add_panel(layout, page, "slot2", 332);
    add_icon(layout, hidden, "icon_new", card_icons::fresh());
    add_icon(layout, hidden, "icon_unknown", card_icons::file());
    add_icon(layout, hidden, "icon_damage", card_icons::damaged());
    add_icon(layout, hidden, "icon_setting", card_icons::setting());
    add_icon(layout, hidden, "icon_game", card_icons::game());
    add_icon(layout, hidden, "icon_blank", card_icons::blank());
    add_icon(layout, hidden, "icon_cursor", card_icons::cursor());
    add_operation_menu(layout, hidden);
    add_fields(layout, layer_of(writer.page, "info_game"), {22, 16, 596, 92},
               {{"Licence", "g_pt_license"},
                {"Cars", "g_pt_cars"},
                {"Complete", "g_pt_g_achievement"},
                {"Day", "g_pt_day"},
                {"Credits", "g_pt_money"},
                {"Size", "g_pt_size"},
                {"Saved", "g_pt_date"}});
    // Takes the same box as "info_game", so the two are alternatives; its four fields fill just
    // the upper row.
    add_fields(layout, layer_of(writer.page, "info_setting"), {22, 16, 596, 92},
               {{"Car", "s_pt_car"},
                {"Name", "s_pt_comment"},
                {"Saved", "s_pt_date"},
                {"Power", "s_pt_power"}});
    add_dialogs(layout, writer.page);
}

/// A replay's course and car, its figures, then its comment across the panel: a title as long as
/// the replay lists show stays inside it.
std::vector<std::vector<Field>> replay_fields(const std::string& prefix) {
    // The prefix keeps the widget names of the two replay panels apart: "r_pt_" gives
    // "r_pt_course" and "b_pt_" gives "b_pt_course". The rows are listed from the top down.
    return {{{"Course", prefix + "course"}, {"Car", prefix + "car"}},
            {{"Time", prefix + "time"},
             {"Recorded", prefix + "date"},
             {"Laps", prefix + "laps"},
             {"Mode", prefix + "mode"},
             {"Power", prefix + "power"}},
            {{"Comment", prefix + "comment"}}};
}

void add_demo_loader(MenuSetWriter& set) {
    CardPage card(set, menu::page::kDemoLoader);
    PageWriter& writer = card.writer;
    Layout& layout = card.layout;
    Layer& page = *card.page;
    Layer& hidden = *card.hidden;
    // The saved replays' and the tracks' pages are titled by the page itself; the disc's
    // demonstrations keep this one.
    add_titles(layout, page, hidden, {{"title_load_replay", "Demonstrations"}});
    page.elements.push_back(label("title_bar", {36, 372, 568, 22}, "",
                                  {theme::kBodyFont, theme::kAccent, Align::left},
                                  theme::kLabelDepth));
    // One wide view in place of the two slots. It ends at 368, just under the title bar, and
    // starts 6 above the info panel's top edge at 128.
    page.elements.push_back(theme::panel(layout, "icon_view_slot1", {36, 134, 568, 234}));
    add_icon(layout, hidden, "icon_replay", card_icons::replay());
    add_icon(layout, hidden, "icon_license", card_icons::licence());
    add_icon(layout, hidden, "icon_best_replay", card_icons::best());
    add_icon(layout, hidden, "icon_blank", card_icons::blank());
    add_icon(layout, hidden, "icon_cursor", card_icons::cursor());
    // What the details panel says when there is nothing to choose.
    const Box empty_line = kReplayInfo.centred(kReplayInfo.w, 24);
    hidden.elements.push_back(body_label("info_no_replays", empty_line,
                                         "No saved replays yet: after a race, choose Save replay.",
                                         Align::centre));
    hidden.elements.push_back(body_label("info_no_demonstrations", empty_line,
                                         "This disc holds no demonstrations.", Align::centre));
    add_field_rows(layout, layer_of(writer.page, "info_replay"), kReplayInfo,
                   replay_fields("r_pt_"), kReplayFieldPitch);
    // Only the player's own replays can be deleted, so only their details tell how, on the row
    // of the grid's caption.
    layer_of(writer.page, "info_replay")
        .elements.push_back(
            label("hint_delete", {36, 372, 568, 22}, "START (the P key): delete the replay",
                  {theme::kBodyFont, theme::kQuietText, Align::right}, theme::kLabelDepth));
    // Same box and fields as "info_replay", but a layer of its own, so the delete hint is not on
    // it.
    add_field_rows(layout, layer_of(writer.page, "info_best_replay"), kReplayInfo,
                   replay_fields("b_pt_"), kReplayFieldPitch);
}

// Nothing refers to this object by name: constructing it registers the function that builds the
// set. The set goes to the disc last, when its three pages are in it, the name entry among them.
const Registration kMemoryCard("memory card", [](DiscContent& disc) {
    MenuSetWriter set("memorycard");
    add_file_operation(set);
    add_demo_loader(set);
    add_name_entry_page(set, "Name the save");
    set.add_to(disc);
});

}  // namespace
}  // namespace trov::sample
