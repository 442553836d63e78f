#pragma once

#include <functional>
#include <string>

#include "disc/release/language.h"

namespace trov::game {

/// The file name of a demonstration in a language: British English has its own first licence
/// test.
std::string demo_replay_name(const std::string& name, text::Language language);

/// Where the disc keeps a demonstration: under "demo/", the language's own file when it exists
/// (or when there is no test to ask), else the plain one.
std::string demo_replay_path(const std::string& name, text::Language language,
                             const std::function<bool(const std::string&)>& exists);

}  // namespace trov::game
