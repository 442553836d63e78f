/*
 * Presents the first track of a CHD as a run of 2048-byte sectors. `open` gives libchdr a
 * `Cursor`, whose callbacks read the host file, and then `read_layout` derives the geometry that
 * the later address arithmetic relies on. `read_at` maps each piece of a request to a position in
 * the unpacked data and copies it out of the hunk that `hunk` supplies from a small cache. The
 * cache, its use counter and the cursor's position are shared by all readers, so `read_at` holds
 * `turn_` while it touches them.
 */
#include "disc/image/chd_image.h"

#include <libchdr/chd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/bytes/format_error.h"
#include "disc/image/iso9660.h"

namespace trov {
namespace {

constexpr std::string_view kSignature = "MComprHD";
constexpr std::uint32_t kCdFrameSize = 2448;  // a raw sector and its subcode
constexpr std::uint32_t kCacheSlots = 32;
// Callback reads go in pieces of this size, so a failure loses only the piece it happens in.
constexpr std::uint64_t kReadPiece = 65536;

/// The track types that carry data, and where the user bytes start in their frames.
constexpr std::pair<std::string_view, std::uint32_t> kDataTracks[] = {
    {"MODE1", 0},       {"MODE1/2048", 0}, {"MODE2_FORM1", 0},    {"MODE2/2048", 0},
    {"MODE2", 8},       {"MODE2/2336", 8}, {"MODE2_FORM_MIX", 8}, {"MODE1_RAW", 16},
    {"MODE1/2352", 16}, {"MODE2_RAW", 24}, {"MODE2/2352", 24},    {"CDI/2352", 24},
};

struct CdTrack {
    int number = 0;
    std::string type;
    int frames = 0;
    int stored_pregap = 0;
};

std::optional<std::string> metadata_text(chd_file* chd, std::uint32_t tag) {
    char text[256] = {};
    std::uint32_t length = 0;
    // Index 0 asks for the first record with this tag, hence the first track. The byte held back
    // from the zeroed buffer keeps the text terminated.
    if (chd_get_metadata(chd, tag, 0, text, sizeof text - 1, &length, nullptr, nullptr) !=
        CHDERR_NONE) {
        return std::nullopt;
    }
    return text;
}

/// The older form of the text simply ends after the frame count, and leaves the pregap at 0.
CdTrack parse_track(const std::string& text, bool has_pregap) {
    CdTrack track;
    char type[32] = {};
    char subtype[32] = {};
    char pregap_type[32] = {};
    int pregap = 0;
    // Fields that do not match keep their zeros, which `read_cd_layout` rejects for the track
    // number and frame count. The widths of 31 leave room for the terminator.
    std::sscanf(text.c_str(), "TRACK:%d TYPE:%31s SUBTYPE:%31s FRAMES:%d PREGAP:%d PGTYPE:%31s",
                &track.number, type, subtype, &track.frames, &pregap, pregap_type);
    track.type = type;
    // Only a pregap type starting with 'V' means that the frames are in the image: "PREGAP:150
    // PGTYPE:V..." gives 150, while other types give 0.
    if (has_pregap && pregap_type[0] == 'V' && pregap > 0) {
        track.stored_pregap = pregap;
    }
    return track;
}

}  // namespace

/// The host file as libchdr sees it, and the handle opened over it.
struct ChdImage::Cursor {
    Reader* source;
    std::uint64_t position = 0;
    // `argp` points back at this object, so a Cursor must stay at its address for as long as the
    // handle is open.
    core_file callbacks{.argp = this, .fsize = size, .fread = read, .fclose = close, .fseek = seek};
    chd_file* chd = nullptr;

    explicit Cursor(Reader& reader) : source(&reader) {}

    ~Cursor() {
        if (chd) {
            chd_close(chd);
        }
    }

    static Cursor& of(core_file* file) { return *static_cast<Cursor*>(file->argp); }
    static std::uint64_t size(core_file* file) { return of(file).source->size(); }
    // The host file belongs to `ChdImage`, so there is nothing to release here.
    static int close(core_file*) { return 0; }

    static std::size_t read(void* buffer, std::size_t size, std::size_t count, core_file* file) {
        Cursor& cursor = of(file);
        std::uint64_t wanted = 0;
        // The test for 0 also protects the division by `size` at the end.
        if (__builtin_mul_overflow(size, count, &wanted) || wanted == 0 ||
            cursor.position >= cursor.source->size()) {
            return 0;
        }
        wanted = std::min(wanted, cursor.source->size() - cursor.position);
        std::uint64_t done = 0;
        try {
            while (done < wanted) {
                const std::uint64_t piece = std::min(wanted - done, kReadPiece);
                cursor.source->read_at(cursor.position, static_cast<char*>(buffer) + done, piece);
                cursor.position += piece;
                done += piece;
            }
        } catch (const std::exception&) {
            // An exception must not cross the C library; it sees the short count instead.
        }
        // Like `fread`, this counts whole items: 10 bytes read with a `size` of 4 give 2, although
        // the position has moved by 10.
        return done / size;
    }

    static int seek(core_file* file, std::int64_t offset, int whence) {
        Cursor& cursor = of(file);
        std::uint64_t base = 0;
        if (whence == SEEK_CUR) {
            base = cursor.position;
        } else if (whence == SEEK_END) {
            base = cursor.source->size();
        } else if (whence != SEEK_SET) {
            return -1;
        }
        std::int64_t target = 0;
        // The sum is checked against the signed range, so a negative offset works: 24 bytes back
        // from the end of a 1000-byte file gives 976. A position beyond the end is accepted, and
        // `read` then returns 0.
        if (__builtin_add_overflow(base, offset, &target) || target < 0) {
            return -1;
        }
        cursor.position = static_cast<std::uint64_t>(target);
        return 0;
    }
};

bool ChdImage::is_chd(Reader& reader) {
    // The size is tested first, so a file shorter than the signature gives false instead of a read
    // past its end.
    return reader.size() >= kSignature.size() &&
           as_text(reader.read_at(0, kSignature.size())) == kSignature;
}

std::unique_ptr<ChdImage> ChdImage::open(std::unique_ptr<File> file) {
    if (!file) {
        throw FormatError("Could not open CHD: no source file");
    }
    // From here on the image owns the cursor, so an exception below also closes a handle that was
    // opened.
    std::unique_ptr<ChdImage> image(new ChdImage(std::move(file)));
    Cursor& cursor = *image->cursor_;
    const chd_error code =
        chd_open_core_file(&cursor.callbacks, CHD_OPEN_READ, nullptr, &cursor.chd);
    if (code != CHDERR_NONE) {
        throw FormatError("Could not open CHD " + image->path() + ": " + chd_error_string(code));
    }
    image->read_layout();
    return image;
}

ChdImage::ChdImage(std::unique_ptr<File> file)
    : file_(std::move(file)), cursor_(std::make_unique<Cursor>(*file_)) {}

// Defined here because `Cursor` is incomplete in the header. Members are destroyed in reverse
// order, so the handle closes while `file_` still exists.
ChdImage::~ChdImage() = default;

void ChdImage::read_layout() {
    const chd_header& header = *chd_get_header(cursor_->chd);
    hunk_bytes_ = header.hunkbytes;
    unit_bytes_ = header.unitbytes;
    logical_bytes_ = header.logicalbytes;
    // The unit size tells the two kinds apart: plain 2048-byte sectors need no translation, while
    // 2448-byte CD frames need the track list.
    if (unit_bytes_ != kSectorSize && unit_bytes_ != kCdFrameSize) {
        throw FormatError("This CHD is not a CD or DVD image (unit size " +
                          std::to_string(unit_bytes_) + "): " + path());
    }
    // Whole units per hunk mean that no sector straddles two hunks. Together with a nonzero size,
    // the last test also guarantees at least one hunk, so the cache is never without slots.
    if (logical_bytes_ == 0 || hunk_bytes_ == 0 || hunk_bytes_ % unit_bytes_ != 0 ||
        std::uint64_t{header.totalhunks} * hunk_bytes_ < logical_bytes_) {
        throw FormatError("Invalid CHD hunk layout: " + path());
    }
    data_size_ = logical_bytes_;
    if (unit_bytes_ == kCdFrameSize) {
        read_cd_layout();
    }
    slots_.resize(std::min(header.totalhunks, kCacheSlots));
    // One flat buffer: slot i owns the `hunk_bytes_` bytes from i * `hunk_bytes_` on.
    cache_.resize(slots_.size() * hunk_bytes_);
}

void ChdImage::read_cd_layout() {
    const auto newer = metadata_text(cursor_->chd, CDROM_TRACK_METADATA2_TAG);
    const auto text = newer ? newer : metadata_text(cursor_->chd, CDROM_TRACK_METADATA_TAG);
    if (!text) {
        throw FormatError("This CHD has no CD track list: " + path());
    }
    const CdTrack track = parse_track(*text, newer.has_value());
    const FormatError invalid("Invalid CD track list in CHD " + path());
    if (track.number != 1 || track.frames < 1) {
        throw invalid;
    }
    const auto kind =
        std::ranges::find_if(kDataTracks, [&](const auto& row) { return row.first == track.type; });
    if (kind == std::end(kDataTracks)) {
        throw FormatError("This CHD's first track is not a data track (" + track.type +
                          "): " + path());
    }
    const auto frames = static_cast<std::uint64_t>(track.frames);
    // The frame count includes the stored pregap. Requiring more frames than pregap keeps the
    // subtraction below from wrapping: 1000 frames with 150 of pregap leave 850 * 2048 = 1740800
    // bytes.
    if (track.frames <= track.stored_pregap || frames * kCdFrameSize > logical_bytes_) {
        throw invalid;
    }
    pregap_ = static_cast<std::uint32_t>(track.stored_pregap);
    data_offset_ = kind->second;
    data_size_ = (frames - pregap_) * kSectorSize;
}

void ChdImage::read_at(std::uint64_t offset, void* buffer, std::size_t count) {
    if (!range_fits(data_size_, offset, count)) {
        throw FormatError("read past end of CHD " + path());
    }
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (count != 0) {
        std::uint64_t position = offset;
        std::uint64_t contiguous = hunk_bytes_ - offset % hunk_bytes_;
        if (unit_bytes_ == kCdFrameSize) {
            const std::uint64_t in_sector = offset % kSectorSize;
            // With no pregap and user bytes at 24, offset 5000 is byte 904 of sector 2, so the
            // position is 2 * 2448 + 24 + 904 = 5824 and 1144 bytes follow before the sector ends.
            position = (offset / kSectorSize + pregap_) * kCdFrameSize + data_offset_ + in_sector;
            contiguous = kSectorSize - in_sector;
        }
        const std::size_t piece = std::min<std::uint64_t>(contiguous, count);
        // Taken anew for each piece and held through the copy, since another reader could
        // otherwise refill the slot that `bytes` points into.
        const std::lock_guard guard(turn_);
        const std::uint8_t* bytes = hunk(static_cast<std::uint32_t>(position / hunk_bytes_));
        std::memcpy(out, bytes + position % hunk_bytes_, piece);
        out += piece;
        offset += piece;
        count -= piece;
    }
}

const std::uint8_t* ChdImage::hunk(std::uint32_t number) {
    auto slot = std::ranges::find(slots_, number, &Slot::hunk);
    const bool cached = slot != slots_.end();
    if (!cached) {
        // Unused slots have a `last_use` of 0 and the counter starts at 1, so they are filled
        // before any loaded hunk is evicted.
        slot = std::ranges::min_element(slots_, {}, &Slot::last_use);
    }
    std::uint8_t* bytes =
        cache_.data() + static_cast<std::size_t>(slot - slots_.begin()) * hunk_bytes_;
    if (!cached) {
        // A failed read must not leave half a hunk filed under the slot's old number.
        slot->hunk = Slot::kEmpty;
        const chd_error code = chd_read(cursor_->chd, number, bytes);
        if (code != CHDERR_NONE) {
            throw FormatError("Could not read CHD " + path() + ": " + chd_error_string(code));
        }
        slot->hunk = number;
    }
    slot->last_use = ++use_counter_;
    return bytes;
}

}  // namespace trov
