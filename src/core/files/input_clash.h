#pragma once

#include <optional>
#include <span>
#include <string>

// A program that reads some files and writes others must never write over one it reads: a second
// name for the disc, a link to the player's course or the very same word would otherwise replace
// the input with the output. Files are told apart by what they are (device and inode, through
// links), not by how they are spelled. Any thread; no state.

namespace trov {

/// An output that is one of the inputs, both as they were given.
struct InputClash {
    std::string output;
    std::string input;

    /// What the player is told.
    std::string message() const;
};

/// The first of `outputs` that is the same file or folder as one of `inputs`. A path that leads
/// nowhere is no file yet, and is the same as nothing.
std::optional<InputClash> output_naming_an_input(std::span<const std::string> outputs,
                                                 std::span<const std::string> inputs);

}  // namespace trov
