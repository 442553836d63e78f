#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "audio/files/music_stream.h"
#include "core/bytes/bytes.h"

namespace trov {

/// A WAV file's sizes are 32-bit, and the compressed kinds hold many hours in less: a larger file
/// is no song, and is not opened.
inline constexpr std::uint64_t kLargestMusicFile = 4ull << 30;

/// The bytes of one music file, wherever they are, with a position. A read that fails looks like
/// the end of the file, which is all that the decoders can cope with.
class MusicSourceBytes {
public:
    MusicSourceBytes(std::uint64_t size, RangeReader reader);
    explicit MusicSourceBytes(std::shared_ptr<const Bytes> memory);
    /// Only a regular file of at most `kLargestMusicFile`; otherwise `*refusal`, if given, says
    /// why.
    static std::optional<MusicSourceBytes> of_file(const std::string& path,
                                                   std::string* refusal = nullptr);

    std::uint64_t size() const { return size_; }
    std::size_t read(void* out, std::size_t count);
    bool seek(std::int64_t offset, bool from_current);

    /// As much of the range as there is. The position stays.
    Bytes read_at(std::uint64_t offset, std::size_t count) const;
    /// Null when it cannot all be read.
    std::shared_ptr<const Bytes> whole() const;

private:
    std::size_t copy(std::uint64_t offset, void* out, std::size_t count) const;

    std::uint64_t size_;
    RangeReader reader;
    std::shared_ptr<const Bytes> memory;
    std::uint64_t position = 0;
};

}  // namespace trov
