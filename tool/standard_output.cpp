#include "tool/standard_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "core/files/host_files.h"
#include "tool/outputs.h"

namespace trov::tool {
namespace {

constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;
/// The lowest descriptor that a copy of the standard output may take.
constexpr int kFirstFreeDescriptor = 3;

/// The standard output, when a file written there would meet the printed lines: a pipe, a
/// socket, a terminal or a file. A device such as /dev/null keeps both.
std::optional<struct stat> shared_standard_output() {
    struct stat info {};
    if (::fstat(kStandardOutput, &info) != 0) {
        return std::nullopt;
    }
    const bool shared = S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || S_ISREG(info.st_mode) ||
                        ::isatty(kStandardOutput);
    return shared ? std::optional(info) : std::nullopt;
}

bool names(const std::string& output, const struct stat& standard_output) {
    const std::optional<HostFileId> id = host_file_id(output);
    return id && *id == HostFileId{static_cast<std::uint64_t>(standard_output.st_dev),
                                   static_cast<std::uint64_t>(standard_output.st_ino)};
}

/// Where the file goes once the printed lines have left the standard output: a file that it is
/// stays the file, replaced as any other; a pipe or a terminal is reached through a copy of the
/// descriptor.
std::optional<std::string> place_of_standard_output(const std::string& output,
                                                    const struct stat& standard_output) {
    if (S_ISREG(standard_output.st_mode)) {
        return host_real_path(output);
    }
    const int copy = ::fcntl(kStandardOutput, F_DUPFD_CLOEXEC, kFirstFreeDescriptor);
    if (copy < 0) {
        return std::nullopt;
    }
    return "/dev/fd/" + std::to_string(copy);
}

}  // namespace

void keep_printed_lines_out_of(const std::vector<std::string>& outputs) {
    const std::optional<struct stat> standard_output = shared_standard_output();
    if (!standard_output) {
        return;
    }
    std::optional<std::string> place;
    for (const std::string& output : outputs) {
        if (!names(output, *standard_output)) {
            continue;
        }
        if (!place) {
            place = place_of_standard_output(output, *standard_output);
        }
        if (place) {
            Outputs::of_this_run().route(output, *place);
        }
    }
    if (place) {
        std::fflush(stdout);
        ::dup2(kStandardError, kStandardOutput);
    }
}

}  // namespace trov::tool
