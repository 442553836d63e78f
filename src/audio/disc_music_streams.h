#pragma once

#include <array>

#include "audio/files/ads_stream.h"
#include "disc/files/volume.h"

namespace trov {

class MusicChannel;

/// Streams of the disc's music files that are stored whole, read in place from the disc through
/// room that is made once: two streams, each with its decoder, the buffers of its blocks and the
/// file that it reads. The channel plays one of them while the next piece opens in the other, so
/// a piece's start takes no new memory, and no thread reads a stream while it is being opened.
/// Main thread only; the channel's reading thread reads only the stream that the channel plays.
class DiscMusicStreams {
public:
    DiscMusicStreams() = default;
    DiscMusicStreams(const DiscMusicStreams&) = delete;
    DiscMusicStreams& operator=(const DiscMusicStreams&) = delete;

    /// Room in both streams for the blocks of `file`, as its header gives them. The stream that
    /// `channel` plays is held while it takes its room. Throws FormatError.
    void keep_room(const Volume& volume, const Volume::Entry& file, MusicChannel& channel);
    /// Opens `file` in the stream that `channel` does not read, for the channel to play. The
    /// volume must outlive the piece. Throws FormatError.
    AdsStream& open(const Volume& volume, const Volume::Entry& file, bool loop,
                    const MusicChannel& channel);

private:
    /// A stream and the file that its reader reads, looked up at each read.
    struct Slot {
        Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

        const Volume* volume = nullptr;
        const Volume::Entry* file = nullptr;
        AdsStream stream;
    };

    std::array<Slot, 2> slots;
};

}  // namespace trov
