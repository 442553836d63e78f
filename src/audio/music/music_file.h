#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "audio/files/music_stream.h"
#include "core/bytes/bytes.h"

// The player's own music files. A looping stream follows the file's loop tags, if it has any. The
// open functions give null for what they cannot play, and any thread may call them. Whatever the
// file holds, a stream reads a bounded amount to open and for each `read`; one given a `cancel`
// flag sees the end of its file as soon as the flag is set, so a thread that opens or reads one
// can be stopped at once.

namespace trov {

enum class MusicFileType : std::uint8_t { none, mp3, flac, wav, ogg };

/// By the extension alone.
MusicFileType music_file_type(std::string_view path);
/// Audio, but in a format that there is no decoder for.
bool unplayable_music_file(std::string_view path);

/// Logs a file that does not decode. `cancel`, if given, must outlive the stream.
std::unique_ptr<MusicStream> open_music_file(const std::string& path, bool loop,
                                             const std::atomic<bool>* cancel = nullptr);
/// `*why`, if given, then says why not: the file's refusal, that it is empty, or that it does not
/// decode. A cancelled check is false.
bool music_file_decodes(const std::string& path, std::string* why = nullptr,
                        const std::atomic<bool>* cancel = nullptr);
std::unique_ptr<MusicStream> open_music_memory(std::shared_ptr<const Bytes> data,
                                               MusicFileType type, bool loop);
std::unique_ptr<MusicStream> open_music_reader(std::uint64_t size, RangeReader read,
                                               MusicFileType type, bool loop,
                                               const std::atomic<bool>* cancel = nullptr);

}  // namespace trov
