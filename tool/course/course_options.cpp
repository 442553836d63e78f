#include "tool/course/course_options.h"

#include <algorithm>
#include <string>

namespace trov::tool {
namespace {

constexpr std::size_t kFirstOption = 2;

constexpr std::string_view kLayerWords[] = {"road",      "lines",      "sky",        "scenery2",
                                            "noscenery", "courseline", "reflections"};

bool is_word(std::string_view arg, std::string_view word) {
    return word.ends_with('=') ? arg.starts_with(word) : arg == word;
}

bool known_word(std::string_view arg, std::initializer_list<std::string_view> own) {
    const auto matches = [arg](std::string_view word) { return is_word(arg, word); };
    return std::ranges::any_of(kLayerWords, matches) || std::ranges::any_of(own, matches);
}

std::string words_text(std::initializer_list<std::string_view> own) {
    std::string text;
    for (const std::string_view word : kLayerWords) {
        text += std::string(text.empty() ? "" : ", ") + std::string(word);
    }
    for (const std::string_view word : own) {
        text += ", " + std::string(word) + (word.ends_with('=') ? "N" : "");
    }
    return text;
}

}  // namespace

void refuse_unknown_words(const Args& args, std::initializer_list<std::string_view> own) {
    for (std::size_t i = kFirstOption; i < args.size(); ++i) {
        if (!known_word(args[i], own)) {
            throw FormatError("unknown word \"" + shown(args[i]) + "\"; the words are " +
                              words_text(own));
        }
    }
}

bool has_word(const Args& args, std::string_view word) {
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
    options.course_line |= has_word(args, "courseline");
    options.scenery2 = has_word(args, "scenery2");
    options.sky = has_word(args, "sky");
    options.environment_maps = has_word(args, "reflections");
    options.road = has_word(args, "road");
    options.centre_line = has_word(args, "lines");
    return options;
}

}  // namespace trov::tool
