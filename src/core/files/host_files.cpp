/*
 * Wraps SDL and POSIX file calls so that a failure comes back as an empty optional, false, a null
 * stream or a `WriteResult` with a reason. Whole files are read through `read_regular_host_file`,
 * and whole saves run through `replace_host_file` to the durable writer. The stream functions
 * write straight to the named path instead, and a caller who needs to know that the data arrived
 * ends with `host_close`. Type, time and size queries share `path_info`, while identity and link
 * checks ask POSIX directly.
 */
#include "core/files/host_files.h"

#include <SDL3/SDL_filesystem.h>
#include <SDL3/SDL_iostream.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

#include "core/files/bounded_read.h"
#include "core/files/durable_write.h"
#include "core/files/paths.h"
#include "core/log/log.h"

namespace trov {
namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

std::optional<SDL_PathInfo> path_info(const std::string& path) {
    SDL_PathInfo info;
    return SDL_GetPathInfo(path.c_str(), &info) ? std::optional(info) : std::nullopt;
}

}  // namespace

// The result of the close is dropped here, so an error that shows up only then goes unseen;
// `host_close` is the way to learn of it.
void HostStreamCloser::operator()(SDL_IOStream* stream) const {
    SDL_CloseIO(stream);
}

std::optional<Bytes> read_host_file(const std::string& path) {
    return read_regular_host_file(path, std::numeric_limits<std::uint64_t>::max());
}

std::optional<std::string> read_host_text(const std::string& path) {
    const std::optional<Bytes> bytes = read_host_file(path);
    // The text becomes a string of its own, because `bytes` ends with this function.
    return bytes ? std::optional<std::string>(as_text(*bytes)) : std::nullopt;
}

WriteResult replace_host_file(const std::string& path, ByteSpan bytes) {
    // Never opened for writing in place: a pipe would hold the writer until someone reads it.
    // The durable writer's rule follows links and refuses what is not a regular file.
    WriteResult written = replace_file_durably(path, bytes);
    // Logged at this level because `write_host_file` and `write_host_text` both pass through here
    // and then reduce the reason to a bool.
    if (!written) {
        log_message(LogLevel::error, "Cannot save %s: %s", path.c_str(), written.reason.c_str());
    }
    return written;
}

bool write_host_file(const std::string& path, ByteSpan bytes) {
    return static_cast<bool>(replace_host_file(path, bytes));
}

bool write_host_text(const std::string& path, std::string_view text) {
    return write_host_file(path, as_bytes(text));
}

HostStream host_open_write(const std::string& path) {
    return HostStream(SDL_IOFromFile(path.c_str(), "wb"));
}

HostStream host_open_read_write(const std::string& path) {
    return HostStream(SDL_IOFromFile(path.c_str(), "w+b"));
}

WriteResult write_host_stream(const std::string& path, ByteSpan bytes) {
    // Without O_CREAT a missing path is an error, not a new file. O_NOCTTY keeps a terminal opened
    // here from becoming the process's controlling terminal.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return {"cannot open " + path + ": " + std::strerror(errno)};
    }
    // An empty span skips the loop, so the path is just opened and closed.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // A signal came before any byte was taken, so the same span is tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // The reason is copied before `close`, which may change errno. A write of zero bytes
            // sets no errno, hence its own words.
            const std::string reason = written < 0 ? std::strerror(errno) : "nothing was taken";
            ::close(fd);
            return {"cannot write " + path + ": " + reason};
        }
        // A pipe may take only part: if 4 of 10 bytes went, the next turn offers the remaining 6.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    // Some errors are reported only on closing, so success waits for this result.
    if (::close(fd) != 0) {
        return {"cannot write " + path + ": " + std::strerror(errno)};
    }
    return {};
}

bool host_write(const HostStream& stream, ByteSpan bytes) {
    // A short count means failure, though some of the bytes may already be written.
    return SDL_WriteIO(stream.get(), bytes.data(), bytes.size()) == bytes.size();
}

bool host_close(HostStream& stream) {
    // `release` empties the owner first, so its deleter cannot close the stream a second time.
    // `stream` is null afterwards, whatever the result.
    return SDL_CloseIO(stream.release());
}

std::optional<HostFileId> host_file_id(const std::string& path) {
    struct stat info {};
    // `stat` follows links, so a link and its target give equal ids; a dangling link gives
    // nothing.
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return HostFileId{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<std::string> host_real_path(const std::string& path) {
    // Passing an error code keeps `canonical` from throwing on file system errors; it is set for
    // any such failure, not only a missing path.
    std::error_code missing;
    const std::filesystem::path real = std::filesystem::canonical(path, missing);
    return missing ? std::nullopt : std::optional(real.string());
}

bool host_is_link(const std::string& path) {
    struct stat info {};
    // `lstat` looks at the link itself, so a dangling link still counts as one.
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool host_path_exists(const std::string& path) {
    return path_info(path).has_value();
}

bool host_is_directory(const std::string& path) {
    const std::optional<SDL_PathInfo> info = path_info(path);
    return info && info->type == SDL_PATHTYPE_DIRECTORY;
}

std::optional<std::int64_t> host_file_mtime(const std::string& path) {
    const std::optional<SDL_PathInfo> info = path_info(path);
    if (!info || info->type != SDL_PATHTYPE_FILE) {
        return std::nullopt;
    }
    // SDL counts nanoseconds, and the division drops the fraction: 1,999,999,999 becomes 1.
    return info->modify_time / kNanosecondsPerSecond;
}

std::vector<HostDirEntry> host_dir_entries(const std::string& dir) {
    std::vector<std::string> names;
    // SDL takes a plain function pointer, so the lambda captures nothing and reaches `names`
    // through the user pointer.
    const auto collect = [](void* list, const char*, const char* name) {
        static_cast<std::vector<std::string>*>(list)->emplace_back(name);
        return SDL_ENUM_CONTINUE;
    };
    SDL_EnumerateDirectory(dir.c_str(), collect, &names);
    std::ranges::sort(names);

    std::vector<HostDirEntry> entries;
    for (std::string& name : names) {
        // An entry whose details cannot be read, such as one removed since the listing, is left
        // out.
        if (const std::optional<SDL_PathInfo> info = path_info(join_path(dir, name))) {
            entries.push_back({.name = std::move(name),
                               .is_dir = info->type == SDL_PATHTYPE_DIRECTORY,
                               .mtime = info->modify_time / kNanosecondsPerSecond,
                               .size = info->size});
        }
    }
    return entries;
}

bool host_make_dir(const std::string& path) {
    return SDL_CreateDirectory(path.c_str());
}

bool host_remove(const std::string& path) {
    return SDL_RemovePath(path.c_str());
}

bool host_rename(const std::string& from, const std::string& to) {
    return SDL_RenamePath(from.c_str(), to.c_str());
}

bool host_copy_file(const std::string& from, const std::string& to) {
    return SDL_CopyFile(from.c_str(), to.c_str());
}

}  // namespace trov
