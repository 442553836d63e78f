/*
 * Parses the comma-separated test script into a QuickScript. parse() cuts the text into items and
 * take_item() stores each in the field that its key names. Unknown keys are ignored, and when a
 * key is repeated the later item wins.
 */
#include "screens/quick_race/launch/quick_script.h"

#include <algorithm>
#include <string_view>

#include "core/text/strings.h"

namespace trov {
namespace {

void take_item(QuickScript& script, const std::string& key, const std::string& value) {
    // Pointers and keys are matched by index, so both arrays must keep the same order and length.
    // The integer pair below works the same way.
    std::string* texts[] = {&script.event,  &script.car,  &script.page,
                            &script.course, &script.race, &script.save};
    constexpr const char* kTextKeys[] = {"event", "car", "page", "course", "race", "save"};
    for (std::size_t i = 0; i < std::size(kTextKeys); ++i) {
        if (key == kTextKeys[i]) {
            *texts[i] = value;
            return;
        }
    }
    int* ints[] = {&script.paint, &script.mt,    &script.laps,
                   &script.place, &script.order, &script.catch_up};
    constexpr const char* kIntKeys[] = {"paint", "mt", "laps", "place", "order", "catchup"};
    for (std::size_t i = 0; i < std::size(kIntKeys); ++i) {
        if (key == kIntKeys[i]) {
            *ints[i] = leading_int(value);
            return;
        }
    }
    if (key == "level") {
        script.level = std::clamp(leading_int(value), 0, 3);
    } else if (key == "start") {
        // The presence of the key is enough; its value is not looked at.
        script.start = true;
    } else if (key == "grid") {
        // Clearing first makes a second "grid" item replace the first one. Cars beyond the limit
        // are dropped.
        script.grid.clear();
        for (const std::string_view part : split(value, '/')) {
            if (script.grid.size() < OpponentGrid::kMaxCars) {
                script.grid.push_back(OpponentGrid::parse(std::string(part)));
            }
        }
    }
}

}  // namespace

QuickScript QuickScript::parse(const char* value) {
    QuickScript script;
    if (value == nullptr) {
        return script;
    }
    script.active = true;
    for (const std::string_view item : split(value, ',')) {
        if (item.empty()) {
            continue;
        }
        // Only the first "=" separates, so a value may contain more of them. An item without one,
        // such as "start", becomes a key with empty text.
        const std::size_t equals = item.find('=');
        const std::string key(item.substr(0, equals));
        const std::string text(equals == std::string_view::npos ? "" : item.substr(equals + 1));
        take_item(script, key, text);
    }
    return script;
}

}  // namespace trov
