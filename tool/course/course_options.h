#pragma once

#include "model/course/course_model.h"
#include "tool/command.h"

namespace trov::tool {

/// The layers that the option words from the third argument on ask for: "road", "lines", "sky",
/// "scenery2", "noscenery", "courseline" and "reflections".
course::CourseModelOptions model_opts(const Args& args);

/// Whether one of the arguments from the third on is exactly `word`.
bool has_word(const Args& args, std::string_view word);

}  // namespace trov::tool
