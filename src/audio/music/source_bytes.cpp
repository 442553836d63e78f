#include "audio/music/source_bytes.h"

#include <algorithm>
#include <utility>

#include "audio/files/ads_stream.h"
#include "core/files/bounded_read.h"
#include "core/files/reader.h"

namespace trov {

MusicSourceBytes::MusicSourceBytes(std::uint64_t size, RangeReader reader)
    : size_(size), reader(std::move(reader)) {}

MusicSourceBytes::MusicSourceBytes(std::shared_ptr<const Bytes> bytes)
    : size_(bytes->size()), reader(memory_range_reader(bytes)), memory(std::move(bytes)) {}

std::optional<MusicSourceBytes> MusicSourceBytes::of_file(const std::string& path,
                                                          std::string* refusal) {
    // Looked at first, since a pipe would stall the opening.
    std::string why = host_file_refusal(path, kLargestMusicFile);
    if (!why.empty()) {
        if (refusal) {
            *refusal = std::move(why);
        }
        return std::nullopt;
    }
    const std::shared_ptr<File> file = File::open(path);
    if (!file) {
        return std::nullopt;
    }
    return MusicSourceBytes(file->size(),
                            [file](std::uint64_t offset, void* out, std::size_t count) {
                                file->read_at(offset, out, count);
                            });
}

std::size_t MusicSourceBytes::copy(std::uint64_t offset, void* out, std::size_t count) const {
    count = std::min<std::uint64_t>(count, size_ - std::min(offset, size_));
    try {
        if (count > 0) {
            reader(offset, out, count);
        }
        return count;
    } catch (const std::exception&) {
        return 0;
    }
}

std::size_t MusicSourceBytes::read(void* out, std::size_t count) {
    count = copy(position, out, count);
    position += count;
    return count;
}

bool MusicSourceBytes::seek(std::int64_t offset, bool from_current) {
    const std::uint64_t target = (from_current ? position : 0) + offset;
    if (target > size_) {
        return false;
    }
    position = target;
    return true;
}

Bytes MusicSourceBytes::read_at(std::uint64_t offset, std::size_t count) const {
    Bytes bytes(std::min<std::uint64_t>(count, size_));
    bytes.resize(copy(offset, bytes.data(), bytes.size()));
    return bytes;
}

std::shared_ptr<const Bytes> MusicSourceBytes::whole() const {
    auto bytes = memory ? memory : std::make_shared<const Bytes>(read_at(0, size_));
    return bytes->size() == size_ ? bytes : nullptr;
}

}  // namespace trov
