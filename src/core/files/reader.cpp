#include "core/files/reader.h"

#include <SDL3/SDL_iostream.h>
#include <sys/stat.h>

namespace trov {

Bytes Reader::read_at(std::uint64_t offset, std::size_t count) {
    check_range(offset, count);
    Bytes bytes(count);
    read_at(offset, bytes.data(), count);
    return bytes;
}

void Reader::check_range(std::uint64_t offset, std::size_t count) const {
    if (!range_fits(size(), offset, count)) {
        throw FormatError("read past end of " + path());
    }
}

namespace {

/// A pipe, a socket or a terminal: opening one waits for a writer that may never come, and it
/// could not be read at random anyway. A disc drive's block device reads like a file.
bool is_stream(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 &&
           (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || S_ISCHR(info.st_mode));
}

}  // namespace

std::unique_ptr<File> File::open(const std::string& path) {
    if (is_stream(path)) {
        return nullptr;
    }
    HostStream stream(SDL_IOFromFile(path.c_str(), "rb"));
    const Sint64 size = stream ? SDL_GetIOSize(stream.get()) : -1;
    if (size < 0) {
        return nullptr;
    }
    return std::make_unique<File>(stream.release(), path, size);
}

File::File(SDL_IOStream* stream, std::string path, std::uint64_t size)
    : stream_(stream), path_(std::move(path)), size_(size) {}

void File::read_at(std::uint64_t offset, void* buffer, std::size_t count) {
    check_range(offset, count);
    const std::lock_guard lock(mutex_);
    if (SDL_SeekIO(stream_.get(), static_cast<Sint64>(offset), SDL_IO_SEEK_SET) < 0) {
        throw FormatError("seek failed in " + path_);
    }
    for (std::size_t done = 0; done < count;) {
        const std::size_t got =
            SDL_ReadIO(stream_.get(), static_cast<std::uint8_t*>(buffer) + done, count - done);
        if (got == 0) {
            throw FormatError("short read in " + path_);
        }
        done += got;
    }
}

}  // namespace trov
