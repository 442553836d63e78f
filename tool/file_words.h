#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Which of a command's words name host files, and whether the command reads or writes them. Each
// command's row says so, and `main` refuses a command line whose output is one of its inputs
// before the disc is opened. A row cannot leave it out: `FileWords` has no default.

namespace trov::tool {

/// The words that follow the disc's path.
using Args = std::vector<std::string>;

/// The host files named on one command line. The disc is read by every command, and is not
/// among them.
struct NamedFiles {
    std::vector<std::string> reads;
    std::vector<std::string> writes;
};

class FileWords {
public:
    using Finder = std::function<NamedFiles(const Args&)>;

    /// For a command that only reads the disc.
    static FileWords none();
    /// The words at `writes` are outputs, where the command line has them.
    static FileWords writes(std::initializer_list<std::size_t> writes);
    /// The words at `reads` are inputs and those at `writes` outputs, where present.
    static FileWords reads_and_writes(std::initializer_list<std::size_t> reads,
                                      std::initializer_list<std::size_t> writes);
    /// For a command whose options name files: it finds them as the command itself reads its
    /// words.
    explicit FileWords(Finder find);

    NamedFiles of(const Args& args) const;

private:
    Finder find_;
};

/// The words at `positions` that the command line has, in that order.
std::vector<std::string> words_at(const Args& args, const std::vector<std::size_t>& positions);

}  // namespace trov::tool
