/*
 * Turns a command's trailing words into the choice of course layers to load; the order of the
 * words does not matter.
 */
#include "tool/course/course_options.h"

#include <algorithm>

namespace trov::tool {

constexpr std::size_t kFirstOption = 2;

bool has_word(const Args& args, std::string_view word) {
    // The size test comes first, since begin() + 2 would pass the end of a shorter list.
    return args.size() > kFirstOption &&
           std::any_of(args.begin() + kFirstOption, args.end(),
                       [&](const std::string& arg) { return arg == word; });
}

course::CourseModelOptions model_opts(const Args& args) {
    course::CourseModelOptions options;
    options.scenery = true;
    options.backdrop = true;
    options.course_line = true;
    options.load_textures = true;
    if (has_word(args, "noscenery")) {
        options.scenery = options.backdrop = options.course_line = false;
    }
    // Comes after the reset above, so "noscenery courseline" keeps the course line alone of the
    // three.
    options.course_line |= has_word(args, "courseline");
    options.scenery2 = has_word(args, "scenery2");
    options.sky = has_word(args, "sky");
    options.environment_maps = has_word(args, "reflections");
    options.road = has_word(args, "road");
    options.centre_line = has_word(args, "lines");
    return options;
}

}  // namespace trov::tool
