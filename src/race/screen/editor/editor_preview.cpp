/*
 * Converts the camera editor's preview between three configuration strings, an EditorScene and the
 * request for a race; nothing is kept between calls.
 */
#include "race/screen/editor/editor_preview.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/config/race_keys.h"
#include "core/documents/ini.h"

namespace trov::race_screen {

namespace {

/// The screen that asks for the race, as the request names it.
constexpr const char* kAskingScreen = "camera_editor";

// from_chars leaves value alone when it fails, so empty, non-numeric or out-of-range text gives 0.
// Trailing characters are ignored, so "12x" gives 12.
std::int32_t decimal(const std::string& text) {
    std::int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

EditorScene read_editor_scene(const IniDocument& config) {
    EditorScene scene;
    scene.course = config.get_or(config::cameras::preview_course);
    scene.car = config.get_or(config::cameras::preview_car);
    scene.paint = std::max(decimal(config.get_or(config::cameras::preview_paint)), 0);
    return scene;
}

bool remember_editor_scene(IniDocument& config, const EditorScene& scene) {
    const std::string paint = std::to_string(scene.paint);
    const std::optional<std::string> course = config.get(config::cameras::preview_course);
    const std::optional<std::string> car = config.get(config::cameras::preview_car);
    const std::optional<std::string> stored_paint = config.get(config::cameras::preview_paint);
    // All three keys must be present and equal, so a missing key is written even when the scene
    // matches the default that reading falls back to. Paint is compared as text: a stored "-3"
    // reads as 0, differs from "0" and is replaced.
    if (course && car && stored_paint && *course == scene.course && *car == scene.car &&
        *stored_paint == paint) {
        return false;
    }
    config.set(config::cameras::preview_course, scene.course);
    config.set(config::cameras::preview_car, scene.car);
    config.set(config::cameras::preview_paint, paint);
    return true;
}

menu::flow::GameRequest editor_request(const EditorScene& scene) {
    menu::flow::GameRequest request;
    request.kind = menu::flow::GameRequest::Kind::game;
    request.action = "single_race";
    request.course = scene.course;
    request.car = scene.car;
    request.colour = scene.paint;
    request.quick_run = true;
    request.page = kAskingScreen;
    request.level = 1;
    return request;
}

}  // namespace trov::race_screen
