/*
 * Picks a decoder by file type and opens a music stream from a file, a block of memory or a reader
 * function. The three kinds of input are wrapped in a MusicSourceBytes and meet in one helper,
 * which attaches the cancel flag, runs the decoder's opening and checks the resulting format.
 * Failures come back as null or false; only opening by path writes to the log.
 */
#include "audio/music/music_file.h"

#include <algorithm>
#include <utility>

#include "audio/music/decoded_stream.h"
#include "core/log/log.h"
#include "core/text/strings.h"

namespace trov {
namespace {

// The dot is part of each ending, so a name like "songmp3" does not match. Endings are in lower
// case because the lookups lower the path first.
constexpr std::pair<std::string_view, MusicFileType> kExtensions[] = {
    {".mp3", MusicFileType::mp3},  {".flac", MusicFileType::flac}, {".wav", MusicFileType::wav},
    {".wave", MusicFileType::wav}, {".ogg", MusicFileType::ogg},   {".oga", MusicFileType::ogg}};
constexpr std::string_view kUnplayable[] = {".m4a", ".aac",  ".mp4",  ".m4b", ".opus", ".wma",
                                            ".aif", ".aiff", ".alac", ".ape", ".wv"};

std::unique_ptr<DecodedStream> open_decoder(MusicSourceBytes source, MusicFileType type) {
    switch (type) {
    case MusicFileType::mp3:
        return open_mp3(std::move(source));
    case MusicFileType::flac:
        return open_flac(std::move(source));
    case MusicFileType::wav:
        return open_wav(std::move(source));
    case MusicFileType::ogg:
        return open_ogg(std::move(source));
    default:
        return nullptr;
    }
}

std::unique_ptr<MusicStream> open_source(MusicSourceBytes source, MusicFileType type, bool loop,
                                         const std::atomic<bool>* cancel = nullptr) {
    // Has to come before the decoder is opened: the source is moved into it, and the opening
    // itself already reads.
    source.stop_on(cancel);
    std::unique_ptr<DecodedStream> stream = open_decoder(std::move(source), type);
    // A format outside these ranges is refused like a file that does not decode, so callers get 1
    // to 8 channels and 8000 to 384000 Hz. `MusicFileType::none` arrives here as a null stream.
    if (!stream || stream->channels() < 1 || stream->channels() > 8 ||
        stream->sample_rate() < 8000 || stream->sample_rate() > 384000) {
        return nullptr;
    }
    stream->loop = loop;
    return stream;
}

}  // namespace

MusicFileType music_file_type(std::string_view path) {
    const std::string name = to_lower(path);
    for (const auto& [extension, type] : kExtensions) {
        if (name.ends_with(extension)) {
            return type;
        }
    }
    return MusicFileType::none;
}

bool unplayable_music_file(std::string_view path) {
    const std::string name = to_lower(path);
    return std::ranges::any_of(kUnplayable, [&](auto ending) { return name.ends_with(ending); });
}

std::unique_ptr<MusicStream> open_music_file(const std::string& path, bool loop,
                                             const std::atomic<bool>* cancel) {
    std::string refusal;
    std::optional<MusicSourceBytes> file = MusicSourceBytes::of_file(path, &refusal);
    if (!file) {
        // An empty refusal with no file means that the opening failed; that case returns null
        // without a log line.
        if (!refusal.empty()) {
            log_message(LogLevel::warning, "music: %s is not played: %s", path.c_str(),
                        refusal.c_str());
        }
        return nullptr;
    }
    std::unique_ptr<MusicStream> stream =
        open_source(std::move(*file), music_file_type(path), loop, cancel);
    // A cancel makes the source end early, so a failure then tells nothing about the file and is
    // not logged.
    if (!stream && !(cancel && *cancel)) {
        log_message(LogLevel::warning, "music: cannot decode %s", path.c_str());
    }
    return stream;
}

// Goes through the same opening as playback and drops the stream at once. True means that a
// decoder accepted the file and its format, not that the sound was decoded to its end.
bool music_file_decodes(const std::string& path, std::string* why,
                        const std::atomic<bool>* cancel) {
    std::string refusal;
    std::optional<MusicSourceBytes> file = MusicSourceBytes::of_file(path, &refusal);
    // Noted now, because the source is moved away in the next step.
    const bool empty = file && file->size() == 0;
    if (file && open_source(std::move(*file), music_file_type(path), false, cancel)) {
        return true;
    }
    if (!why) {
        return false;
    }
    if (!refusal.empty()) {
        *why = std::move(refusal);
    } else if (!file) {
        *why = "it does not open";
    } else {
        *why = empty ? "it is empty" : "it does not decode";
    }
    return false;
}

std::unique_ptr<MusicStream> open_music_memory(std::shared_ptr<const Bytes> data,
                                               MusicFileType type, bool loop) {
    // The null check comes first, as the MusicSourceBytes constructor reads the size through the
    // pointer.
    return data ? open_source(MusicSourceBytes(std::move(data)), type, loop) : nullptr;
}

std::unique_ptr<MusicStream> open_music_reader(std::uint64_t size, RangeReader read,
                                               MusicFileType type, bool loop,
                                               const std::atomic<bool>* cancel) {
    // The braces build a MusicSourceBytes from size and reader; all later reads of the stream go
    // through `read`, so whatever it refers to must live as long as the stream.
    return read ? open_source({size, std::move(read)}, type, loop, cancel) : nullptr;
}

}  // namespace trov
