/*
 * Builds a demonstration's path from the language's own file name, or from the plain name when
 * that file is absent.
 */
#include "game/demos/demo_paths.h"

namespace trov::game {

std::string demo_replay_name(const std::string& name, text::Language language) {
    if (language == text::Language::BR && name == "L0S0001") {
        return name + "_uk";
    }
    return name;
}

std::string demo_replay_path(const std::string& name, text::Language language,
                             const std::function<bool(const std::string&)>& exists) {
    const std::string regional = demo_replay_name(name, language);
    // An empty `exists` must not be called, as that throws; the regional name is then taken
    // unchecked.
    if (regional != name && exists && !exists("demo/" + regional)) {
        return "demo/" + name;
    }
    return "demo/" + regional;
}

}  // namespace trov::game
