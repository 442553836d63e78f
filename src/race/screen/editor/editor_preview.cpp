#include "race/screen/editor/editor_preview.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/documents/ini.h"

namespace trov::race_screen {

namespace {

constexpr const char* kSection = "cameras";
constexpr const char* kCourseKey = "preview_course";
constexpr const char* kCarKey = "preview_car";
constexpr const char* kPaintKey = "preview_paint";
constexpr const char* kDefaultCourse = "crestpark";
/// The screen that asks for the race, as the request names it.
constexpr const char* kAskingScreen = "camera_editor";

std::int32_t decimal(const std::string& text) {
    std::int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

EditorScene read_editor_scene(const IniDocument& config) {
    EditorScene scene;
    scene.course = config.get(kSection, kCourseKey).value_or(kDefaultCourse);
    scene.car = config.get(kSection, kCarKey).value_or("");
    scene.paint = std::max(decimal(config.get(kSection, kPaintKey).value_or("0")), 0);
    return scene;
}

bool remember_editor_scene(IniDocument& config, const EditorScene& scene) {
    const std::string paint = std::to_string(scene.paint);
    const std::optional<std::string> course = config.get(kSection, kCourseKey);
    const std::optional<std::string> car = config.get(kSection, kCarKey);
    const std::optional<std::string> stored_paint = config.get(kSection, kPaintKey);
    if (course && car && stored_paint && *course == scene.course && *car == scene.car &&
        *stored_paint == paint) {
        return false;
    }
    config.set(kSection, kCourseKey, scene.course);
    config.set(kSection, kCarKey, scene.car);
    config.set(kSection, kPaintKey, paint);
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
