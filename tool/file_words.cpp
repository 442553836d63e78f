/*
 * Wraps a rule for picking file names out of a command line in an object, and applies it when `of`
 * is called with the words.
 */
#include "tool/file_words.h"

#include <utility>

namespace trov::tool {

std::vector<std::string> words_at(const Args& args, const std::vector<std::size_t>& positions) {
    std::vector<std::string> words;
    for (const std::size_t position : positions) {
        // A position past the end is skipped, so an omitted optional word adds nothing: {0, 2} on
        // two words gives only the first.
        if (position < args.size()) {
            words.push_back(args[position]);
        }
    }
    return words;
}

FileWords::FileWords(Finder find) : find_(std::move(find)) {}

FileWords FileWords::none() {
    return FileWords([](const Args&) { return NamedFiles{}; });
}

FileWords FileWords::writes(std::initializer_list<std::size_t> writes) {
    return reads_and_writes({}, writes);
}

FileWords FileWords::reads_and_writes(std::initializer_list<std::size_t> reads,
                                      std::initializer_list<std::size_t> writes) {
    // The array behind an `initializer_list` may end with the call, so the lambda captures vectors
    // instead.
    const std::vector<std::size_t> read(reads);
    const std::vector<std::size_t> written(writes);
    return FileWords([read, written](const Args& args) {
        return NamedFiles{words_at(args, read), words_at(args, written)};
    });
}

NamedFiles FileWords::of(const Args& args) const {
    return find_(args);
}

}  // namespace trov::tool
