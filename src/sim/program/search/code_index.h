#pragma once

#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::sim::exact {

/// Finds known pieces of code in a program image wherever the linker put them. Each word is
/// stripped of what depends on placement, and any window of such words hashes in constant time.
/// It borrows the image.
class CodeIndex {
public:
    struct Options {
        bool fold_loads = true;          ///< mix in the constants that loads read
        bool mask_unknown_base = false;  ///< drop the offsets of accesses through unknown pointers
        bool drop_registers = false;
    };

    CodeIndex(ByteSpan image, std::uint32_t base, std::uint32_t entry, Options options);

    std::uint32_t base() const { return base_; }
    std::uint32_t code_end() const { return code_end_; }
    /// The program's global pointer; 0 when its start-up code was not understood.
    std::uint32_t gp() const { return gp_; }

    /// The raw word at an address; 0 outside the image.
    std::uint32_t word(std::uint32_t address) const;
    /// Empty unless all the bytes are inside the image.
    ByteSpan bytes(std::uint32_t address, std::uint32_t length) const;

    /// Of `count` normalised words from word number `index`; 0 when they pass the code's end.
    std::uint64_t hash(std::size_t index, std::size_t count) const;
    /// The address of every window with this hash, ascending.
    std::vector<std::uint32_t> find(std::uint64_t window_hash, std::size_t count) const;

private:
    std::uint32_t code_size() const;
    std::uint32_t find_gp(std::uint32_t entry) const;

    ByteSpan image_;
    std::uint32_t base_;
    std::uint32_t code_end_;
    std::uint32_t gp_;
    std::vector<std::uint64_t> prefix_{0};  ///< the hash of the first n words
    std::vector<std::uint64_t> powers_{1};
};

}  // namespace trov::sim::exact
