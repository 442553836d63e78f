/*
 * Gives decoders and tag readers one view of a file's bytes, whether they come from disk, memory
 * or a reader function. All actual reading goes through one clamped copy that turns exceptions
 * into "no bytes". The decoder's sequential reads also move a position and are charged against the
 * ReadBound in force, while reads at an offset and whole-file loads heed just the cancel flag.
 */
#include "audio/music/source_bytes.h"

#include <algorithm>
#include <utility>

#include "audio/files/ads_stream.h"
#include "core/files/bounded_read.h"
#include "core/files/reader.h"

namespace trov {
namespace {

/// `whole` reads in pieces of this, to see a cancel between them.
constexpr std::size_t kWholePiece = 4 << 20;

}  // namespace

// The source holds a single allowance, so bounds do not nest: a second one replaces the first, and
// whichever ends lifts the limit. The source must stay in place meanwhile, as it is held by
// reference.
MusicSourceBytes::ReadBound::ReadBound(MusicSourceBytes& source, std::uint64_t bytes)
    : source(source) {
    source.allowed = bytes;
    source.cut_short_ = false;
}

MusicSourceBytes::ReadBound::~ReadBound() {
    source.allowed.reset();
}

MusicSourceBytes::MusicSourceBytes(std::uint64_t size, RangeReader reader)
    : size_(size), reader(std::move(reader)) {}

// `bytes` must not be null. It is moved last, after the size and the reader have used it; that
// order follows the declaration of the members.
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
    // Clamps without underflow: in a source of 100 bytes, 20 from offset 90 become 10, and any
    // from offset 150 become 0.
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

// With 10,000 bytes allowed, two one-byte reads cost 4096 each and leave 1808; the third is
// refused and sets the rest to 0, so every later read fails too.
bool MusicSourceBytes::charge(std::size_t count) {
    if (!allowed) {
        return true;
    }
    const std::uint64_t cost = std::max<std::uint64_t>(count, kLeastReadCost);
    if (*allowed < cost) {
        *allowed = 0;
        return false;
    }
    *allowed -= cost;
    return true;
}

std::size_t MusicSourceBytes::read(void* out, std::size_t count) {
    if (cancelled() || !charge(count)) {
        // Set only for a refusal; reaching the real end also gives 0 but leaves the flag alone.
        cut_short_ = true;
        return 0;
    }
    count = copy(position, out, count);
    position += count;
    return count;
}

bool MusicSourceBytes::seek(std::int64_t offset, bool from_current) {
    // Going back past the start wraps to a huge unsigned number, which the next test refuses: 10
    // with an offset of -20 becomes 2^64 - 10. The end itself is a valid target.
    const std::uint64_t target = (from_current ? position : 0) + offset;
    if (target > size_) {
        return false;
    }
    position = target;
    return true;
}

Bytes MusicSourceBytes::read_at(std::uint64_t offset, std::size_t count) const {
    if (cancelled()) {
        return {};
    }
    // Limited to the file's size first, so a large `count` on a small file does not allocate more
    // than the file.
    Bytes bytes(std::min<std::uint64_t>(count, size_));
    bytes.resize(copy(offset, bytes.data(), bytes.size()));
    return bytes;
}

std::shared_ptr<const Bytes> MusicSourceBytes::whole() const {
    if (memory) {
        return memory;
    }
    auto bytes = std::make_shared<Bytes>(size_);
    for (std::uint64_t done = 0; done < size_;) {
        const std::size_t piece = std::min<std::uint64_t>(kWholePiece, size_ - done);
        // A short piece means a failed read, and a block with a gap must not pass as the whole
        // file.
        if (cancelled() || copy(done, bytes->data() + done, piece) != piece) {
            return nullptr;
        }
        done += piece;
    }
    return bytes;
}

}  // namespace trov
