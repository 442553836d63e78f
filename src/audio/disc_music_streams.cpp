/*
 * Opens each music file in whichever of two lasting streams the channel is not reading, so the
 * next piece can be prepared while the current one plays. A slot's reader looks up the volume and
 * file at each read, so a slot changes file without a new reader.
 */
#include "audio/disc_music_streams.h"

#include <algorithm>

#include "audio/music_channel.h"

namespace trov {
namespace {

/// Read straight from the volume, not through a stream's reader, which the channel may be using.
AdsHeader header_of(const Volume& volume, const Volume::Entry& file) {
    std::array<std::uint8_t, AdsHeader::kSize> start{};
    // A file shorter than a header gives a shorter span, so the parser sees only bytes that were
    // read.
    const std::size_t count = std::min<std::size_t>(start.size(), file.size);
    volume.read_range(file, 0, start.data(), count);
    return AdsHeader::parse(ByteSpan(start.data(), count), file.size);
}

}  // namespace

DiscMusicStreams::Slot::Slot()
    : stream(
          AdsHeader(),
          [this](std::uint64_t offset, void* out, std::size_t count) {
              volume->read_range(*file, offset, out, count);
          },
          false) {}

void DiscMusicStreams::keep_room(const Volume& volume, const Volume::Entry& file,
                                 MusicChannel& channel) {
    const AdsHeader header = header_of(volume, file);
    const auto held = channel.hold();
    for (Slot& slot : slots) {
        slot.stream.keep_room_for(header);
    }
}

AdsStream& DiscMusicStreams::open(const Volume& volume, const Volume::Entry& file, bool loop,
                                  const MusicChannel& channel) {
    Slot& slot = channel.reads(slots[0].stream) ? slots[1] : slots[0];
    const AdsHeader header = header_of(volume, file);
    // Both pointers start out null and the reader dereferences them, so they are set before the
    // stream is reopened.
    slot.volume = &volume;
    slot.file = &file;
    slot.stream.reopen(header, loop);
    return slot.stream;
}

}  // namespace trov
