/*
 * Reworks a page's draw list in place, in a way picked by the name of the controller's bottom
 * page. Each page's function changes entries that are already there, such as their text, offset or
 * brightness, or adds marks made from templates. What to show comes from `vexlin_hooks`, whose
 * members are tested before a call, since they may be unset. On the status page the order matters:
 * the list is scrolled first, and the marks added later are placed with the scroll already taken
 * off.
 */
#include <cmath>

#include "menu/files/by_name.h"
#include "menu/files/page_names.h"
#include "menu/files/pmb_file.h"
#include "menu/flow/arcade/arcade_flow.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/hooks/vexlin_hooks.h"
#include "menu/flow/vexlin/vexlin_flow.h"

// What the Vexlin edition's pages cannot show by themselves: open car counts, the licence
// tests' targets and medals, the key car's description, the status map with its scroll, marks
// and pointer, and the places reached on each course.

namespace trov::menu::flow {
namespace {

constexpr std::string_view kListMedals[] = {"item_gold", "item_silver", "item_bronze"};
constexpr std::string_view kMapMedals[] = {"license_gold", "license_silver", "license_bronze"};
constexpr std::string_view kBadges[] = {"item_1st", "item_2nd", "item_3rd",
                                        "item_4th", "item_5th", "item_6th"};

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool valid(const MenuSet::PageRef& ref) {
    return ref.scene && ref.page >= 0 && ref.layout();
}

/// Draws on the bottom page of the controller, whose hidden layer holds the templates.
class VexlinPainter {
public:
    VexlinPainter(const VexlinFlow& flow, const MenuController& controller,
                  std::vector<ElementDraw>& list)
        : flow_(flow),
          controller_(controller),
          bottom_(controller.page_at(0)),
          page_(*bottom_.layout()),
          hidden_(find_layer(page_.layers, kHiddenLayer)),
          list_(list) {}

    const Element* templated(std::string_view name) const {
        return hidden_ ? find_element(*hidden_, name) : nullptr;
    }

    // The reference points into the list's vector, so it holds only until the next add: use it at
    // once, and do not add while looping over the list.
    ElementDraw& add(const Element& element, const Box& box, float alpha, float depth) {
        list_.push_back(
            {.scene = bottom_.scene, .element = &element, .alpha = alpha, .depth = depth});
        list_.back().set_box(box);
        return list_.back();
    }

    /// Centred on the anchor, moved with the map.
    ElementDraw* pin(const Element* element, const Element& anchor, float alpha, float depth) {
        // Lets callers pass a failed template lookup straight in.
        if (!element) {
            return nullptr;
        }
        // An element 24 wide on an anchor at 100 that is 40 wide lands at 100 + 8 = 108, or at 78
        // with the map scrolled by 30.
        const Box box = {anchor.x + (anchor.w - element->w) / 2 - flow_.map_scroll().x,
                         anchor.y + (anchor.h - element->h) / 2 - flow_.map_scroll().y, element->w,
                         element->h};
        return &add(*element, box, alpha, depth);
    }

    const MblPage* flow_page() const { return bottom_.mbl; }

    const VexlinFlow& flow_;
    const MenuController& controller_;
    // The next two members are initialized from it, so it stays ahead of them. Its layout must
    // exist, which `vexlin_draws` checks before it builds a painter.
    MenuSet::PageRef bottom_;
    const Page& page_;
    const Layer* hidden_;
    std::vector<ElementDraw>& list_;
};

void category_counts(VexlinPainter& p, const std::string& course) {
    const VexlinHooks& hooks = vexlin_hooks();
    // The art of the other surface goes: on a dirt course "category_road" is removed. An unset
    // hook counts as not dirt.
    const std::string art =
        hooks.course_dirt && hooks.course_dirt(course) ? "category_road" : "category_dirt";
    std::erase_if(p.list_, [&](const ElementDraw& draw) {
        return draw.element && draw.element->widget_class() == art;
    });
    if (!hooks.open_car_count) {
        sort_by_depth(p.list_);
        return;
    }
    constexpr std::string_view kCount = "available_car_num_";
    for (ElementDraw& draw : p.list_) {
        const std::string_view name = draw.element ? draw.element->widget_class() : "";
        if (!name.starts_with(kCount) || !p.flow_page()) {
            continue;
        }
        // The rest of the class name is the name of a flow item, and that item's index is the
        // category the hook counts. A name the page lacks gives a negative index, and the entry
        // keeps its text.
        const int k = index_of_name(p.flow_page()->items, name.substr(kCount.size()));
        if (k >= 0) {
            draw.set_text(std::to_string(hooks.open_car_count(k, course)));
        }
    }
    if (const Element* question = find_widget_in_any_layer(p.page_, "question")) {
        for (int i = 0; i < std::ssize(p.controller_.items()); ++i) {
            const std::optional<ItemBox> box = p.controller_.item_box(i);
            // An item without an open car gets the "question" widget, centred on its box and with
            // its depth raised by 20.
            if (hooks.open_car_count(i, course) <= 0 && box) {
                p.add(*question, box->box.centred(question->w, question->h), 1, question->z + 20);
            }
        }
    }
    sort_by_depth(p.list_);
}

void licence(VexlinPainter& p) {
    const auto& tests_hook = vexlin_hooks().tests;
    if (!tests_hook) {
        return;
    }
    const std::vector<VexlinHooks::Test> tests = tests_hook();
    // The digit at position `at` of an element's name picks the test, "0" the first. Short names,
    // other characters and digits past the last test give null, which leaves the text alone.
    const auto test_at = [&](const std::string& name, std::size_t at) -> const VexlinHooks::Test* {
        if (name.size() <= at || !is_digit(name[at])) {
            return nullptr;
        }
        const std::size_t index = static_cast<std::size_t>(name[at] - '0');
        return index < tests.size() ? &tests[index] : nullptr;
    };
    for (ElementDraw& draw : p.list_) {
        if (!draw.element || !draw.element->class_name) {
            continue;
        }
        const std::string& kind = *draw.element->class_name;
        const char* medals[] = {"license_time_gold", "license_time_silver", "license_time_bronze"};
        for (int m = 0; m < 3; ++m) {
            if (kind == medals[m]) {
                if (const VexlinHooks::Test* test = test_at(draw.element->name, 7)) {
                    draw.set_text(test->times[m]);
                }
            }
        }
        if (kind == "car_name_license") {
            if (const VexlinHooks::Test* test = test_at(draw.element->name, 5)) {
                draw.set_text(test->car);
            }
        }
    }
    // Items and tests are paired by index, so the shorter list sets the bound. Marks are added
    // only while the controller has a single level.
    const int count = std::min<int>(p.controller_.items().size(), tests.size());
    for (int i = 0; i < count && p.controller_.levels().size() == 1; ++i) {
        const int medal = tests[i].medal;
        const Element* mark = medal >= 0 && medal <= 2 ? p.templated(kListMedals[medal]) : nullptr;
        const std::optional<ItemBox> box = p.controller_.item_box(i);
        if (mark && box) {
            // The item's window also clips the mark, so that both are cut at the same edge.
            p.add(*mark, box->box.centred(mark->w, mark->h), 1, mark->z + 1000)
                .set_clip(box->window);
        }
    }
}

void show_room(VexlinPainter& p) {
    const auto& image = vexlin_hooks().key_car_image;
    const std::string key = image ? image(p.flow_.key_car()) : std::string();
    const Element* doc = p.templated(key + "_doc");
    if (!doc) {
        // The template may be named with a leading underscore; `key_cars` looks its pictures up
        // the same way.
        doc = p.templated("_" + key + "_doc");
    }
    // Only the template's text is used; without a template the description is blanked.
    const std::string text = doc && doc->text ? doc->text->text : std::string();
    for (ElementDraw& draw : p.list_) {
        if (draw.element && draw.element->widget_class() == "car_description") {
            draw.set_text(text);
        }
    }
}

void scroll_map(VexlinPainter& p) {
    const auto& completion = vexlin_hooks().completion_text;
    for (ElementDraw& draw : p.list_) {
        // Entries of other scenes are not part of the map and stay put. This has to run before the
        // marks are added, which share the bottom scene and would otherwise be shifted twice.
        if (!draw.element || draw.scene != p.bottom_.scene) {
            continue;
        }
        draw.offset.x -= p.flow_.map_scroll().x;
        draw.offset.y -= p.flow_.map_scroll().y;
        // The clip box moves along, or the element would slide out from under it.
        if (draw.clip) {
            draw.clip_box.x -= p.flow_.map_scroll().x;
            draw.clip_box.y -= p.flow_.map_scroll().y;
        }
        if (draw.element->widget_class() == "achievement_ratio" && completion) {
            draw.set_text(completion());
        }
    }
}

/// Medals of the licence tests and the categories won, on the map's status widgets.
void status_marks(VexlinPainter& p) {
    const VexlinHooks& hooks = vexlin_hooks();
    for (const Layer& layer : p.page_.layers) {
        for (const Element& widget : layer.widgets) {
            const std::string& name = widget.name;
            // The length test comes first and guards the four characters read here and below.
            // "C07L" asks for the medal of number 7; "C12H" and "C12N" ask whether number 12 is
            // won, with the flag true for H and false for N.
            if (widget.widget_class() != "show_status" || name.size() < 4 || name[0] != 'C' ||
                !is_digit(name[1]) || !is_digit(name[2])) {
                continue;
            }
            const int n = (name[1] - '0') * 10 + (name[2] - '0');
            const char letter = name[3];
            const Element* mark = nullptr;
            if (letter == 'L' && hooks.medal) {
                const int medal = hooks.medal(n);
                mark = medal >= 0 && medal <= 2 ? p.templated(kMapMedals[medal]) : nullptr;
            } else if ((letter == 'H' || letter == 'N') && hooks.won &&
                       hooks.won(n, letter == 'H')) {
                mark = p.templated("rank_1");
            }
            p.pin(mark, widget, 1, widget.z);
        }
    }
}

bool reached(const std::string& status) {
    // Without the hook nothing counts as reached, so `locked_items` darkens all it can lock.
    const auto& hook = vexlin_hooks().status_reached;
    return hook && hook(status);
}

void locked_items(VexlinPainter& p) {
    for (ElementDraw& draw : p.list_) {
        if (draw.effect != MenuEffect::element || !draw.element) {
            continue;
        }
        for (const ItemState& item : p.controller_.items()) {
            const MblItem& flow = *item.item;
            const bool lockable = flow.action == "set_vexlin_car" || flow.action == "go_present" ||
                                  flow.name == "PODRACE";
            if (!lockable || !item.element) {
                continue;
            }
            const auto& alts = item.element->alts;
            // An item may be drawn by its element or by one of its alternatives, and entries are
            // matched by address, not by name.
            const bool drawn =
                draw.element == item.element ||
                std::ranges::any_of(alts, [&](const Element& alt) { return &alt == draw.element; });
            if (drawn && !reached(flow.name)) {
                draw.brightness = 0;
            }
        }
    }
}

void key_cars(VexlinPainter& p) {
    const VexlinHooks& hooks = vexlin_hooks();
    if (!hooks.key_car_image) {
        return;
    }
    // -2 matches no index, so no car pulses while a further level is open.
    const int focus = p.controller_.levels().size() == 1 ? p.controller_.focus() : -2;
    const std::vector<ItemState>& items = p.controller_.items();
    for (int i = 0; i < std::ssize(items); ++i) {
        if (items[i].item->action != "set_vexlin_car" || !items[i].element) {
            continue;
        }
        const std::string key = hooks.key_car_image(items[i].item->name);
        const Element* car = p.templated(key);
        if (!car) {
            car = p.templated("_" + key);
        }
        // Swings between 0.5 and 1 about once in 63 frames, as 2π / 0.1 is 62.8.
        const float alpha =
            i == focus
                ? 0.75f + 0.25f * std::cos(0.1f * static_cast<float>(p.flow_.status_frames()))
                : 1.0f;
        ElementDraw* draw = p.pin(car, *items[i].element, alpha, items[i].element->z + 20);
        // `locked_items` has run already and matches only the items' own elements, so the added
        // picture has to be darkened here.
        if (draw && (!hooks.status_reached || !hooks.status_reached(items[i].item->name))) {
            draw->brightness = 0;
        }
    }
}

void pointer(VexlinPainter& p) {
    const ItemState* focused = p.controller_.focused();
    const Element* arrow = p.templated("pointer");
    if (p.controller_.levels().size() != 1 || !focused || !focused->element || !arrow) {
        return;
    }
    const Element& e = *focused->element;
    const Vec2 c = {e.x + e.w / 2, e.y + e.h / 2};
    // As y points up, the arrow's upper left corner sits on the item's centre: for a centre of
    // (120, 60) and an arrow 32 high, the box starts at (120, 28) before the scroll is taken off.
    p.add(
        *arrow,
        {c.x - p.flow_.map_scroll().x, c.y - arrow->h - p.flow_.map_scroll().y, arrow->w, arrow->h},
        1, arrow->z + 1000);
}

void places(VexlinPainter& p, const ArcadeFlow& arcade) {
    const Carousel& carousel = arcade.carousel();
    const auto& place = vexlin_hooks().place;
    if (carousel.entries.empty() || arcade.choices().arcade_mode != "single_race" || !place) {
        return;
    }
    const Element* strip = p.templated("mini_courses");
    Box window;
    const bool clipped = carousel.strip_window(p.hidden_, window);
    for (std::size_t i = 0; strip && i < carousel.entries.size(); ++i) {
        const std::string& entry = carousel.entries[i];
        const Element* icon = p.templated(entry + "_mini");
        // 8 stands for a missing icon: it fails the range test below, so `icon` is not null after
        // it.
        const int reached_place = icon ? place(arcade.choices().arcade_level, entry) : 8;
        if (reached_place < 0 || reached_place > 5) {
            continue;
        }
        const Element* badge = p.templated(kBadges[reached_place]);
        // Icons stand 4 apart: with icons 60 wide and a scroll of -100, entry 3 starts at -100 + 3
        // * 64 = 92.
        const float left = carousel.strip_scroll + static_cast<float>(i) * (icon->w + 4);
        if (!badge || left > kCanvasWidth || left + icon->w < 0) {
            continue;
        }
        ElementDraw& draw = p.add(*badge,
                                  {left + (icon->w - badge->w) / 2,
                                   strip->y + strip->h / 2 - badge->h / 2, badge->w, badge->h},
                                  carousel.strip_alpha, icon->z + 0.6f);
        if (clipped) {
            draw.set_clip(window);
        }
    }
    sort_by_depth(p.list_);
}

}  // namespace

void VexlinFlow::vexlin_draws(std::vector<ElementDraw>& list) const {
    const MenuController* controller = core_.controller();
    if (!controller || controller->levels().empty() || !valid(controller->page()) ||
        !valid(controller->page_at(0))) {
        return;
    }
    VexlinPainter painter(*this, *controller, list);
    const std::string& page = controller->page_name_at(0);
    if (category_page(page)) {
        category_counts(painter, arcade_.choices().arcade_course);
    } else if (page == page::kSelectLicence) {
        licence(painter);
    } else if (page == page::kShowRoom) {
        show_room(painter);
    } else if (page == page::kStatus) {
        scroll_map(painter);
        status_marks(painter);
        locked_items(painter);
        key_cars(painter);
        pointer(painter);
        // Sorted once, after the last mark is in the list.
        sort_by_depth(list);
    } else if (page == page::kSelectCourse) {
        places(painter, arcade_);
    }
}

}  // namespace trov::menu::flow
