/*
 * Reworks the draw list of the logger page: the progress elements are dropped, then template
 * elements of the page's layout are added again, shifted to where each track's details belong, and
 * the items follow. LoggerPainter carries the depth counter that all its additions share, so the
 * order of its calls decides what lies in front. The cursor, tracks and frame count come from
 * LoggerFlow and are only read here.
 */
#include <cmath>

#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/memory_card/logger_flow.h"

// The logger page's details of its two tracks, and its five items, lit by the cursor.

namespace trov::menu::flow {
namespace {

constexpr std::string_view kInfoKeys[] = {"car",  "power", "course", "time",
                                          "date", "mode",  "comment"};
// The order is that of the cursor positions in LoggerFlow: index 0 is the replay and 4 the exit.
// `items` compares these indices with the cursor directly.
constexpr std::string_view kItems[] = {"RawListItemFixed_Replay", "RawListItemFixed_Graph",
                                       "RawListItemFixed_TrackA", "RawListItemFixed_TrackB",
                                       "RawListItemFixed_Exit"};

/// The page's own elements first, then each layer's.
const Element* template_of(const Page& page, std::string_view name) {
    for (const Element& item : page.items) {
        if (item.name == name) {
            return &item;
        }
    }
    for (const Layer& layer : page.layers) {
        if (const Element* element = find_element(layer, name)) {
            return element;
        }
    }
    return nullptr;
}

// Draws without an element are kept, as there is no name to judge them by.
bool is_progress(const ElementDraw& draw) {
    if (!draw.element) {
        return false;
    }
    const std::string& name = draw.element->name;
    return name == "RawWindow_TrackSelect" || name.starts_with("LoggerProgressBar") ||
           name.starts_with("progress_");
}

// A missing key gives an empty text, which blanks the value element instead of leaving the
// template's own text.
std::string info_of(const LoggerTrack& track, std::string_view key) {
    for (const auto& [name, text] : track.info) {
        if (name == key) {
            return text;
        }
    }
    return {};
}

/// Appends draws one level above the page, each a little further forward than the last.
class LoggerPainter {
public:
    LoggerPainter(const MenuSet::PageRef& page, std::vector<ElementDraw>& out)
        : page_(page), layout_(*page.layout()), out_(out) {}

    // The reference points into the output vector, so it holds only until the next draw is
    // appended.
    ElementDraw& add(const Element& element, Vec2 offset = {}) {
        out_.push_back(
            {.scene = page_.scene, .element = &element, .offset = offset, .depth = depth_++});
        return out_.back();
    }

    void track(const LoggerTrack& track, std::string_view suffix, std::string_view gadget) {
        const Element* info = template_of(layout_, "LoggerTrackInfo");
        const Element* place = template_of(layout_, "LoggerTrackInfo_" + std::string(suffix));
        if (!info || !place) {
            return;
        }
        // The details are laid out once, around LoggerTrackInfo; the track's own placeholder gives
        // the shift. With the template at x 100 and the placeholder at x 400, each label moves by
        // 300.
        const Vec2 offset = {place->x - info->x, place->y - info->y};
        const Element* load = template_of(layout_, "item_load");
        if (const Element* button = load ? template_of(layout_, gadget) : nullptr) {
            // Top left on top left: the boxes' y is their lower edge.
            add(*button, {load->x + offset.x - button->x,
                          load->y + load->h + offset.y - (button->y + button->h)});
        }
        for (const std::string_view key : kInfoKeys) {
            const std::string name = "list_track_" + std::string(key);
            if (const Element* label = template_of(layout_, name)) {
                add(*label, offset);
            }
            if (const Element* value = template_of(layout_, name + "_info")) {
                add(*value, offset).set_text(info_of(track, key));
            }
        }
    }

    void items(int cursor, bool empty, int frames) {
        for (int i = 0; i < static_cast<int>(std::size(kItems)); ++i) {
            const Element* item = template_of(layout_, kItems[i]);
            if (!item) {
                continue;
            }
            ElementDraw& draw = add(*item);
            // The cursor's item is fully bright even when it cannot be used. With no track loaded,
            // the replay and graph items (0 and 1) dim to 0.35, matching the refusal in
            // LoggerFlow::confirm.
            draw.brightness = i == cursor ? 1.0f : (i <= 1 && empty) ? 0.35f : 0.75f;
            if (i == cursor) {
                // A copy, taken before the push below can move the vector's storage and leave
                // `draw` dangling.
                ElementDraw glow = draw;
                glow.additive = true;
                // Swings between 0.10 and 0.40, one full pulse in about 63 frames.
                glow.alpha = 0.25f + 0.15f * std::sin(0.1f * static_cast<float>(frames));
                glow.depth = depth_++;
                out_.push_back(std::move(glow));
            }
        }
    }

private:
    MenuSet::PageRef page_;
    const Page& layout_;
    std::vector<ElementDraw>& out_;
    float depth_ = 1000;
};

}  // namespace

void LoggerFlow::logger_draws(std::vector<ElementDraw>& out) const {
    const MenuController* controller = core_.controller();
    // The painter dereferences the layout in its constructor, so a page without one must be turned
    // away here.
    if (!controller || controller->levels().empty() || !controller->page().layout()) {
        return;
    }
    std::erase_if(out, is_progress);
    LoggerPainter painter(controller->page(), out);
    painter.track(tracks_[0], "TrackA", "gadget_load_a");
    painter.track(tracks_[1], "TrackB", "gadget_load_b");
    painter.items(cursor_, no_tracks(), frames_);
}

}  // namespace trov::menu::flow
