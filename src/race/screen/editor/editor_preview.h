#pragma once

#include <cstdint>
#include <string>

#include "menu/flow/game_request.h"

namespace trov {
struct IniDocument;
}

namespace trov::race_screen {

/// The course, car and paint that the camera editor's preview race is driven with, saved in the
/// configuration's `[cameras]` section by every ordinary race.
struct EditorScene {
    std::string course;
    std::string car;
    std::int32_t paint = 0;
};

/// The preview remembered in the configuration: "crestpark", the default car and paint 0 when
/// nothing is; a negative paint counts as 0.
EditorScene read_editor_scene(const IniDocument& config);

/// Stores the course and car last raced for the editor's preview. False, and the configuration
/// untouched, when it holds them already.
bool remember_editor_scene(IniDocument& config, const EditorScene& scene);

/// The quick single race that the camera editor drives its preview on.
menu::flow::GameRequest editor_request(const EditorScene& scene);

}  // namespace trov::race_screen
