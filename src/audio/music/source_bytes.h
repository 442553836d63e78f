#pragma once

#include <atomic>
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
///
/// The decoders cannot be told to stop, and a damaged file can keep one reading for hours: a
/// WAV's chunk walk over gigabytes of zeros, or an MP3 decoder hunting for a frame. So a source
/// also ends, to the decoder, once a cancel flag it watches is set, or once a step of the decoder
/// has used up the reads that `ReadBound` allows it.
class MusicSourceBytes {
public:
    /// While it lives, the source ends after `bytes` more bytes, each read counted as at least
    /// `kLeastReadCost`, so that a walk in tiny steps is bounded as well.
    class ReadBound {
    public:
        ReadBound(MusicSourceBytes& source, std::uint64_t bytes);
        ReadBound(const ReadBound&) = delete;
        ReadBound& operator=(const ReadBound&) = delete;
        ~ReadBound();
        /// A read was refused while it lived, for the bound or a cancel: what the decoder made of
        /// a file cut short is not to be trusted.
        bool cut_short() const { return source.cut_short_; }

    private:
        MusicSourceBytes& source;
    };
    static constexpr std::uint64_t kLeastReadCost = 4 << 10;

    MusicSourceBytes(std::uint64_t size, RangeReader reader);
    explicit MusicSourceBytes(std::shared_ptr<const Bytes> memory);
    /// Only a regular file of at most `kLargestMusicFile`; otherwise `*refusal`, if given, says
    /// why.
    static std::optional<MusicSourceBytes> of_file(const std::string& path,
                                                   std::string* refusal = nullptr);

    /// From now on the source ends once `*cancel` is set; null watches nothing. The flag must
    /// outlive the source.
    void stop_on(const std::atomic<bool>* cancel) { cancel_ = cancel; }

    std::uint64_t size() const { return size_; }
    /// The decoder's read: bounded and cancelled as above.
    std::size_t read(void* out, std::size_t count);
    bool seek(std::int64_t offset, bool from_current);

    /// As much of the range as there is; nothing once cancelled. The position stays.
    Bytes read_at(std::uint64_t offset, std::size_t count) const;
    /// Null when it cannot all be read, or when the cancel comes first.
    std::shared_ptr<const Bytes> whole() const;

private:
    std::size_t copy(std::uint64_t offset, void* out, std::size_t count) const;
    bool cancelled() const { return cancel_ && *cancel_; }
    /// Takes a read of `count` bytes from what the bound allows; false when it is used up.
    bool charge(std::size_t count);

    std::uint64_t size_;
    RangeReader reader;
    std::shared_ptr<const Bytes> memory;
    std::uint64_t position = 0;
    const std::atomic<bool>* cancel_ = nullptr;
    /// What the `ReadBound` in force still allows; none: unbounded.
    std::optional<std::uint64_t> allowed;
    bool cut_short_ = false;
};

}  // namespace trov
