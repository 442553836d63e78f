#pragma once

#include "model/course/course_model.h"
#include "tool/command.h"

namespace trov::tool {

/// The layers that the option words from the third argument on ask for: "road", "lines", "sky",
/// "scenery2", "noscenery", "courseline" and "reflections".
course::CourseModelOptions model_opts(const Args& args);

/// Throws FormatError, naming the words there are, for an argument from the third on that is
/// neither one of `model_opts`' words nor one of `own`, where a word that ends in '=' takes a
/// value.
void refuse_unknown_words(const Args& args, std::initializer_list<std::string_view> own);

/// Whether one of the arguments from the third on is exactly `word`.
bool has_word(const Args& args, std::string_view word);

}  // namespace trov::tool
