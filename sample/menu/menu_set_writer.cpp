/*
 * Builds menu pages in two halves at once: flow records that say what an item does, and layout
 * elements that say where it is drawn. MenuSetWriter creates both halves of a page and returns a
 * PageWriter holding references to them, whose chained calls place rows downwards from the top of
 * an area. The item methods meet in add_item, which gives both halves the same name. Once the
 * pages are described, add_to writes one flow file and passes each scene to add_layout.
 */
#include "sample/menu/menu_set_writer.h"

#include <algorithm>
#include <cmath>

#include "core/text/strings.h"
#include "sample/disc/content.h"
#include "sample/menu/file_writers.h"
#include "sample/menu/theme.h"
#include "sample/menu/translations.h"
#include "sample/text/fonts.h"

namespace trov::sample {
namespace {

using menu::ItemKind;
using menu::MblItem;
using menu::MblPage;

constexpr float kRowHeight = 30;
constexpr float kRowPitch = 38;
constexpr float kButtonWidth = 232;
constexpr float kHeadingHeight = 56;
// The top edge is 64 + 352 = 416; less the heading's 56, the first row covers 330 to 360. The hint
// box ends at 52, below the area's bottom.
constexpr Box kPageArea = {48, 64, 544, 352};
constexpr Box kHintBox = {48, 28, 544, 24};

/// Moves the heading's room out of an area.
Box below_heading(Box area) {
    // y counts upwards, so reducing the height alone lowers the top edge and keeps the bottom.
    area.h -= kHeadingHeight;
    return area;
}

}  // namespace

PageWriter::PageWriter(Layout& layout, menu::Page& page, MblPage& flow, const Box& area)
    : layout(layout),
      page(page),
      flow(flow),
      area_(area),
      top_(area.y + area.h),
      pitch_(kRowPitch),
      row_width_(kButtonWidth) {}

PageWriter& PageWriter::link(const std::string& name, const std::string& caption,
                             std::string target) {
    return add_item({.name = name, .link = std::move(target)}, ItemKind::open, caption);
}

PageWriter& PageWriter::popup(const std::string& name, const std::string& caption,
                              std::string target) {
    return add_item({.name = name, .link = std::move(target)}, ItemKind::popup, caption);
}

PageWriter& PageWriter::act(const std::string& name, const std::string& caption, std::string action,
                            std::string target) {
    return add_item({.name = name, .action = std::move(action), .link = std::move(target)},
                    ItemKind::open, caption);
}

PageWriter& PageWriter::finish(const std::string& name, const std::string& caption,
                               std::string action) {
    return add_item({.name = name, .action = std::move(action)}, ItemKind::finish, caption);
}

PageWriter& PageWriter::back(const std::string& name, const std::string& caption,
                             std::string action) {
    return add_item({.name = name, .action = std::move(action)}, ItemKind::back, caption);
}

PageWriter& PageWriter::choice(const std::string& name, const std::string& caption,
                               const std::vector<Choice>& choices) {
    MblItem item{.name = name, .flags = MblItem::kSideways};
    // Reads top_ without moving it, because add_item takes this same row at the end. In the
    // default area 544 - 232 = 312 units remain: four choices get 78 each, five get 62 after
    // rounding down.
    Box cell = {area_.x + kButtonWidth, top_ - kRowHeight, 0, kRowHeight};
    cell.w = std::floor((area_.w - kButtonWidth) / choices.size());
    for (const Choice& choice : choices) {
        // Numbered by the count before the push, so the first choice ends in "_0".
        const std::string choice_name = strprintf("%s_%zu", name.c_str(), item.items.size());
        item.items.push_back({.name = choice_name, .action = choice.action});
        Element element =
            label(choice_name, cell, choice.caption,
                  {theme::kBodyFont, theme::kQuietText, Align::centre}, theme::kItemDepth);
        element.alts = {theme::plate(layout, choice_name, cell, choice.caption, false)};
        page.items.push_back(std::move(element));
        cell.x += cell.w;
    }
    return add_item(std::move(item), ItemKind::choice, caption);
}

PageWriter& PageWriter::hint(std::string text) {
    // Needs an item already added, since back() has no meaning on an empty list. Each item gets
    // its own layer because the hints share one box.
    MblItem& item = flow.items.back();
    item.focus_layer = "hint_" + item.name;
    layer_of(page, item.focus_layer)
        .elements.push_back(label("hint", kHintBox, std::move(text),
                                  {theme::kBodyFont, theme::kQuietText}, theme::kLabelDepth));
    return *this;
}

PageWriter& PageWriter::text(std::string name, std::string text) {
    layer_of(page).elements.push_back(label(std::move(name), next_row(), std::move(text),
                                            {theme::kBodyFont, theme::kText}, theme::kLabelDepth));
    return *this;
}

Box PageWriter::row() {
    return next_row();
}

PageWriter& PageWriter::gap(float height) {
    top_ -= height;
    return *this;
}

PageWriter& PageWriter::rows(int count) {
    if (count > 1) {
        // Only tightens, and only for rows not yet placed. With a height of 296, nine rows get 266
        // / 8 = 33.25 and the last ends on the area's bottom; eight get 266 / 7 = 38, the usual
        // pitch.
        pitch_ = std::min(kRowPitch, (area_.h - kRowHeight) / static_cast<float>(count - 1));
    }
    return *this;
}

PageWriter& PageWriter::cancel_to(std::string target) {
    flow.back = std::move(target);
    return *this;
}

PageWriter& PageWriter::full_width_rows() {
    row_width_ = area_.w;
    return *this;
}

Box PageWriter::next_row() {
    const Box row = {area_.x, top_ - kRowHeight, area_.w, kRowHeight};
    // Steps by the pitch, not the row's height, so the usual pitch leaves 8 units between rows.
    top_ -= pitch_;
    return row;
}

PageWriter& PageWriter::add_item(MblItem item, ItemKind kind, const std::string& caption) {
    Box box = next_row();
    box.w = std::min(box.w, row_width_);
    page.items.push_back(theme::button(layout, item.name, box, caption));
    // Or-ed in to keep flags the caller set, such as kSideways. The item is moved only after the
    // button has used its name.
    item.flags |= static_cast<std::uint16_t>(kind);
    flow.items.push_back(std::move(item));
    return *this;
}

PageWriter MenuSetWriter::page(const std::string& name, std::string title, int scene) {
    PageWriter writer = bare_page(name, below_heading(kPageArea), scene);
    layer_of(writer.page).elements.push_back(theme::backdrop(writer.layout));
    theme::add_heading(layer_of(writer.page), kPageArea, std::move(title));
    return writer;
}

PageWriter MenuSetWriter::dialog(const std::string& name, std::string title, int rows, int scene) {
    constexpr menu::Rgba kShade = {0, 0, 0, 140};
    const float width = std::max(kButtonWidth, std::ceil(text_width(theme::kTitleSize, title)));
    // Three rows give a height of 56 + 3 * 38 = 170.
    const Box area = menu::kWholeCanvas.centred(width, kHeadingHeight + rows * kRowPitch);
    PageWriter writer = bare_page(name, below_heading(area), scene);
    writer.full_width_rows();
    menu::Layer& layer = layer_of(writer.page);
    // This assignment replaces the layer's whole element list, so the heading must be added after
    // it.
    layer.elements = {fill("shade", menu::kWholeCanvas, kShade, kShade, theme::kBackdropDepth),
                      theme::card(writer.layout, "card", area.centred(area.w + 48, area.h + 24))};
    theme::add_heading(layer, area, std::move(title));
    return writer;
}

PageWriter MenuSetWriter::bare_page(const std::string& name, const Box& area, int scene) {
    Layout& layout = scenes_[scene];
    // Growing a deque at its end, like inserting into a map, leaves references to existing
    // elements valid, so writers returned earlier stay usable while pages are added.
    pages_.push_back({.name = name,
                      .scene = static_cast<std::uint16_t>(scene),
                      .flags = MblPage::kCancel | MblPage::kWrapFocus});
    return {layout, layout.add_page(name), pages_.back(), area};
}

void MenuSetWriter::add_to(DiscContent& disc) const {
    disc.add_file("menu/" + name_ + ".mbl", write_mbl({pages_.begin(), pages_.end()}));
    // Scene 1 of the set "option" becomes the layout "option1".
    for (const auto& [number, layout] : scenes_) {
        add_layout(disc, name_ + std::to_string(number), layout);
    }
}

void add_layout(DiscContent& disc, const std::string& name, const Layout& layout) {
    for (const text::Language language : disc.variant.languages) {
        disc.add_file(strprintf("menu/%s/%s.pmb", text::language_code(language), name.c_str()),
                      translated_layout(layout, language).write());
    }
}

}  // namespace trov::sample
