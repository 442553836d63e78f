#pragma once

#include <cstdint>
#include <cstdio>

namespace trov::ee {

/// Counts the comparisons of a proof and the disagreements among them, and reports both.
class Tally {
public:
    /// Counts one comparison; true where it disagrees and is one of the first few, which the
    /// caller prints.
    bool disagrees_among_first(bool agrees) {
        ++compared_;
        return !agrees && ++disagreed_ <= kPrinted;
    }

    /// Counts a comparison of two operands' results and prints it where it is one of the first
    /// few that disagree.
    template <typename Value>
    void check(const char* what, std::uint32_t a, std::uint32_t b, Value ours, Value theirs) {
        if (disagrees_among_first(ours == theirs)) {
            std::printf("%s %08X %08X: ours %llX, reference %llX\n", what, a, b,
                        static_cast<unsigned long long>(ours),
                        static_cast<unsigned long long>(theirs));
        }
    }

    /// Prints the counts; the program's exit status, 0 when nothing disagreed.
    int report(const char* what) const {
        std::printf("%s: %llu compared, %llu disagreed\n", what,
                    static_cast<unsigned long long>(compared_),
                    static_cast<unsigned long long>(disagreed_));
        return disagreed_ == 0 ? 0 : 1;
    }

private:
    static constexpr std::uint64_t kPrinted = 10;

    std::uint64_t compared_ = 0;
    std::uint64_t disagreed_ = 0;
};

}  // namespace trov::ee
