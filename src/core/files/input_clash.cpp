/*
 * Compares the device and inode ids of each output with those of the inputs and reports the first
 * match, in output order.
 */
#include "core/files/input_clash.h"

#include "core/files/host_files.h"

namespace trov {

std::string InputClash::message() const {
    if (output == input) {
        return output + " is read by this command, and is not written over";
    }
    return output + " is the same file as " + input +
           ", which this command reads, and is not written over";
}

std::optional<InputClash> output_naming_an_input(std::span<const std::string> outputs,
                                                 std::span<const std::string> inputs) {
    for (const std::string& output : outputs) {
        const std::optional<HostFileId> written = host_file_id(output);
        // Needed before the comparison: two paths that lead nowhere both give an empty optional,
        // and those would compare equal.
        if (!written) {
            continue;
        }
        for (const std::string& input : inputs) {
            if (host_file_id(input) == written) {
                return InputClash{output, input};
            }
        }
    }
    return std::nullopt;
}

}  // namespace trov
