/*
 * Lists the entries of a .zip file and streams their contents to a sink, checking size and
 * checksum on the way. Opening searches backwards from the end of the file for the end record,
 * switches to the zip64 record when a field is marked as too wide, loads the central directory
 * whole and takes entries off its front one by one. Reading an entry goes through its local header
 * to find the data, then passes it on in pieces, stored or inflated. Failures inside unwind as
 * exceptions, and `attempt` turns them into a bool and a message at the public calls.
 */
#include "disc/archive/zip_archive.h"

#include <zlib.h>

#include <algorithm>

#include "core/bytes/byte_reader.h"
#include "core/bytes/compression.h"
#include "core/files/reader.h"
#include "disc/archive/refusal.h"
#include "disc/archive/zip_format.h"
#include "disc/archive/zip_names.h"

namespace trov {
namespace {

using namespace zip;
using Entry = ZipArchive::Entry;

constexpr std::uint32_t kLocator64Signature = 0x07064B50;
constexpr std::uint32_t kEnd64Signature = 0x06064B50;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kLocator64Size = 20;
constexpr std::size_t kEnd64Size = 56;
// The comment's length is a 16-bit field, so this bounds how far back the end record can lie.
constexpr std::size_t kMaxComment = 0xFFFF;

constexpr std::uint16_t kZip64Field = 0x0001;
constexpr std::uint16_t kUnicodePathField = 0x7075;
constexpr std::uint8_t kUnixHost = 3;
constexpr std::uint8_t kMacHost = 19;
constexpr std::uint32_t kSymlinkMode = 0xA;

// The directory is held in memory whole, so its size is capped before it is read.
constexpr std::uint64_t kMaxDirectoryBytes = 64 << 20;
constexpr std::uint64_t kMaxEntries = 200'000;
// Both the input and the output buffer have this size, so a sink gets at most this much in one
// call.
constexpr std::size_t kPiece = 256 << 10;

constexpr const char* kDamaged = "damaged .zip file";

struct Directory {
    bool split = false;
    std::uint64_t entries = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
};

void require(bool condition, const char* message) {
    if (!condition) {
        throw Refusal(message);
    }
}

// A comment of unknown length may follow the record, hence the search from the back. The signature
// could also turn up by chance inside that comment, so the comment length found with it must fit
// in what follows. Input shorter than a record skips the loop and is refused.
std::size_t find_end_record(ByteSpan tail) {
    for (std::size_t end = tail.size(); end >= kEndSize; --end) {
        const std::size_t at = end - kEndSize;
        if (read_u32(tail, at) == kEndSignature && fits(tail, end, read_u16(tail, at + 20))) {
            return at;
        }
    }
    throw Refusal("not a .zip file");
}

Directory read_zip64_end(Reader& file, ByteSpan before_end) {
    require(before_end.size() >= kLocator64Size, kDamaged);
    // The locator sits directly before the ordinary end record and holds, at 8, the position of
    // the zip64 one.
    const ByteSpan locator = before_end.last(kLocator64Size);
    const std::uint64_t position = read_u64(locator, 8);
    // The position comes from the file itself, so it is tested against the file's size before
    // anything is read there.
    require(read_u32(locator, 0) == kLocator64Signature &&
                range_fits(file.size(), position, kEnd64Size),
            kDamaged);
    const Bytes end = file.read_at(position, kEnd64Size);
    require(read_u32(end, 0) == kEnd64Signature, kDamaged);
    // The eight bytes at 16 are the two disk numbers, both 0 unless the archive is split.
    return {read_u64(end, 16) != 0, read_u64(end, 32), read_u64(end, 40), read_u64(end, 48)};
}

Directory locate_directory(Reader& file) {
    // Enough for the longest comment, the end record and the locator before it: 20 + 22 + 65535 =
    // 65577 bytes. A smaller file is read whole.
    const std::uint64_t tail_size =
        std::min<std::uint64_t>(file.size(), kLocator64Size + kEndSize + kMaxComment);
    const Bytes tail = file.read_at(file.size() - tail_size, tail_size);
    const std::size_t end = find_end_record(tail);
    // The two disk numbers at 4 are 0 unless the archive is split.
    Directory directory{read_u32(tail, end + 4) != 0, read_u16(tail, end + 10),
                        read_u32(tail, end + 12), read_u32(tail, end + 16)};
    // One marked field is enough to switch, and then all the values come from the zip64 record.
    if (directory.entries == kWiderCount || directory.size == kWiderSize ||
        directory.offset == kWiderSize) {
        directory = read_zip64_end(file, ByteSpan(tail).first(end));
    }
    // These tests come after the switch so that they hold for either record, and before parse
    // reads the directory.
    require(!directory.split, "split (multi-part) archives are not supported");
    require(range_fits(file.size(), directory.offset, directory.size), kDamaged);
    require(directory.size <= kMaxDirectoryBytes && directory.entries <= kMaxEntries,
            "too many files in the archive");
    return directory;
}

void widen_fields(Entry& entry, ByteSpan block) {
    ByteReader in(block);
    // The block holds only the fields whose 32-bit value is the marker, in this fixed order. If
    // only the offset is marked, the first eight bytes are the offset. A field that the block is
    // too short for keeps its value.
    for (std::uint64_t* field : {&entry.size, &entry.compressed_size, &entry.offset}) {
        if (*field == kWiderSize && in.remaining() >= sizeof *field) {
            *field = in.u64();
        }
    }
}

/// Returns the name that a Unicode Path block gives, if one belongs to `raw_name`.
std::optional<std::string_view> read_extra_fields(Entry& entry, ByteSpan extra, ByteSpan raw_name) {
    std::optional<std::string_view> unicode_name;
    // Each block is a 16-bit id, a 16-bit length and then its data. A length that runs past the
    // end stops the walk without an error, and what was read until then stands. Each round moves
    // on by at least 4 bytes, so the loop ends.
    while (extra.size() >= 4 && fits(extra, 4, read_u16(extra, 2))) {
        const std::uint16_t id = read_u16(extra, 0);
        const ByteSpan block = extra.subspan(4, read_u16(extra, 2));
        if (id == kZip64Field) {
            widen_fields(entry, block);
        } else if (id == kUnicodePathField && block.size() > 4 && block[0] == 1 &&
                   read_u32(block, 1) == crc32_of(raw_name)) {
            // The block carries a version, the checksum of the raw name and then the UTF-8 name.
            // The checksum shows whether the block still belongs to this name: after a rename that
            // left the block alone it no longer matches, and the raw name counts.
            unicode_name = as_text(block.subspan(5));
        }
        extra = extra.subspan(4 + block.size());
    }
    return unicode_name;
}

// The Unicode block wins if it is well formed. Otherwise the raw bytes stand when the entry is
// flagged as UTF-8 or simply reads as such, and the old DOS code page is the last resort.
std::string decode_name(std::string_view raw, std::optional<std::string_view> unicode,
                        std::uint16_t flags) {
    if (unicode && well_formed_utf8(*unicode)) {
        return std::string(*unicode);
    }
    return (flags & kUtf8Flag) || well_formed_utf8(raw) ? std::string(raw) : cp437_to_utf8(raw);
}

/// Takes one record off the front of the central directory.
Entry take_entry(ByteSpan& records) {
    require(records.size() >= kCentralSize && read_u32(records, 0) == kCentralSignature, kDamaged);
    const std::size_t name_size = read_u16(records, 28);
    const std::size_t extra_size = read_u16(records, 30);
    // The fixed part is followed by name, extra fields and comment, whose lengths stand at 28, 30
    // and 32. A name of 10 bytes and 24 of extra fields with no comment make 46 + 10 + 24 = 80.
    const std::size_t record_size = kCentralSize + name_size + extra_size + read_u16(records, 32);
    // The slices for name and extra fields below rely on this test to stay inside the directory.
    require(record_size <= records.size(), kDamaged);

    Entry entry;
    entry.flags = read_u16(records, 8);
    entry.method = read_u16(records, 10);
    entry.crc32 = read_u32(records, 16);
    entry.compressed_size = read_u32(records, 20);
    entry.size = read_u32(records, 24);
    entry.offset = read_u32(records, 42);
    // The upper byte of the "made by" field names the system that wrote the entry. Only for Unix
    // and Mac do the upper 16 bits at 38 hold a file mode, whose top four bits are the file type:
    // mode 0xA1FF gives 0xA, a link.
    const std::uint8_t host = records[5];
    entry.is_symlink =
        (host == kUnixHost || host == kMacHost) && read_u32(records, 38) >> 28 == kSymlinkMode;

    const ByteSpan raw_name = records.subspan(kCentralSize, name_size);
    // Besides finding a name, this call widens the entry's sizes and offset.
    const auto unicode_name =
        read_extra_fields(entry, records.subspan(kCentralSize + name_size, extra_size), raw_name);
    entry.name = normalize_zip_name(decode_name(as_text(raw_name), unicode_name, entry.flags));
    entry.is_dir = entry.name.ends_with('/');
    // `records` belongs to the caller, so the next call starts at the next record.
    records = records.subspan(record_size);
    return entry;
}

// Owns the zlib state, so that it is released also when a failed check or a sink that stops
// unwinds out of inflate_all.
class Inflater {
public:
    Inflater() { require(inflateInit2(&stream, kRawWindowBits) == Z_OK, "out of memory"); }
    ~Inflater() { inflateEnd(&stream); }
    // zlib's internal state points back at its stream, so a copy or a move to another address
    // would break it.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream stream{};
};

/// Streams one entry to a sink in bounded memory, checking it on the way.
class EntryStream {
public:
    EntryStream(Reader& file, const Entry& entry, const ZipArchive::Sink& sink)
        : file_(file), entry_(entry), sink_(sink), unread_(entry.compressed_size) {}

    void run() {
        // Encryption and method are judged before the file is touched, so such an entry fails
        // without a byte reaching the sink.
        require(!(entry_.flags & kEncryptedFlag), "the archive is password-protected");
        if (entry_.method != kStored && entry_.method != kDeflated) {
            throw Refusal(entry_.name +
                          ": compressed with a method other than Deflate (save the .zip with "
                          "standard compression)");
        }
        find_data();
        if (entry_.method == kDeflated) {
            inflate_all();
        } else {
            // Stored data is not compressed, so the two sizes must agree.
            check(entry_.compressed_size == entry_.size);
            while (unread_ != 0) {
                deliver(next_piece());
            }
        }
        // deliver catches too much data as it comes; too little, or wrong bytes, shows only here.
        check(delivered_ == entry_.size && crc_ == entry_.crc32);
    }

private:
    void check(bool sound) const {
        if (!sound) {
            throw Refusal(entry_.name + ": the archive is damaged");
        }
    }

    void find_data() {
        check(range_fits(file_.size(), entry_.offset, kLocalSize));
        const Bytes header = file_.read_at(entry_.offset, kLocalSize);
        // The local header's own name and extra lengths count, since they may differ from those in
        // the central directory. Offset 100 with a name of 8 and 28 of extra fields puts the data
        // at 100 + 30 + 8 + 28 = 166.
        position_ = entry_.offset + kLocalSize + read_u16(header, 26) + read_u16(header, 28);
        check(read_u32(header, 0) == kLocalSignature &&
              range_fits(file_.size(), position_, unread_));
    }

    // The span points into `input_` and holds only until the next call. 300 KiB of data come as
    // 256 and then 44.
    ByteSpan next_piece() {
        input_.resize(std::min<std::uint64_t>(unread_, kPiece));
        file_.read_at(position_, input_.data(), input_.size());
        position_ += input_.size();
        unread_ -= input_.size();
        return input_;
    }

    void inflate_all() {
        Inflater inflater;
        z_stream& stream = inflater.stream;
        Bytes output(kPiece);
        for (int result = Z_OK; result != Z_STREAM_END;) {
            // With its input used up, zlib may still owe output: it says so by making progress.
            if (stream.avail_in == 0 && unread_ != 0) {
                stream.avail_in = static_cast<uInt>(next_piece().size());
                stream.next_in = input_.data();
            }
            stream.next_out = output.data();
            stream.avail_out = kPiece;
            // If the data ends before the stream does, a call that can make no progress returns
            // Z_BUF_ERROR, which the check below refuses. That is what keeps a cut-off entry from
            // looping forever.
            result = inflate(&stream, Z_NO_FLUSH);
            check(result == Z_OK || result == Z_STREAM_END);
            // The output buffer is offered afresh each round, so what is no longer available in it
            // is what this round produced, possibly nothing.
            deliver(ByteSpan(output).first(kPiece - stream.avail_out));
        }
    }

    void deliver(ByteSpan bytes) {
        if (bytes.empty()) {
            return;
        }
        // Tested before the sink sees the bytes, so an entry cannot unpack to more than its
        // declared size: with 100 declared and 90 delivered, a piece of 11 is refused. It also
        // keeps `delivered_` at or below the size, so the subtraction cannot wrap.
        check(bytes.size() <= entry_.size - delivered_);
        crc_ = crc32_of(bytes, crc_);
        delivered_ += bytes.size();
        if (!sink_(bytes.data(), bytes.size())) {
            throw Refusal(entry_.name + ": stopped");
        }
    }

    // Three references, not copies: file, entry and sink must outlive the stream. ZipArchive::read
    // creates and runs it in one expression.
    Reader& file_;
    const Entry& entry_;
    const ZipArchive::Sink& sink_;
    Bytes input_;
    std::uint64_t position_ = 0;
    // Counts compressed bytes still in the file, while `delivered_` counts unpacked ones.
    std::uint64_t unread_;
    std::uint64_t delivered_ = 0;
    std::uint32_t crc_ = 0;
};

}  // namespace

ZipArchive::ZipArchive(std::unique_ptr<Reader> file) : file_(std::move(file)) {}

ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::open(const std::string& path, std::string* error) {
    std::unique_ptr<File> file = File::open(path);
    if (!file) {
        report(error, "cannot open the file");
        return nullptr;
    }
    auto archive = std::make_unique<ZipArchive>(std::move(file));
    // An archive whose directory fails to parse is dropped here, along with entries it had already
    // taken.
    return archive->parse(error) ? std::move(archive) : nullptr;
}

bool ZipArchive::parse(std::string* error) {
    return attempt(error, "cannot read the file", [&] {
        entries_.clear();
        const Directory directory = locate_directory(*file_);
        const Bytes bytes = file_->read_at(directory.offset, directory.size);
        ByteSpan records = bytes;
        // The count comes from the end record. If it promises more than the directory holds,
        // take_entry finds too few bytes left and refuses.
        while (entries_.size() < directory.entries) {
            entries_.push_back(take_entry(records));
            require(entries_.back().offset <= file_->size(), kDamaged);
        }
    });
}

// The sink may have received much of an entry, or all of it, before this returns false, as the
// checksum is compared last. The caller must then discard what it got.
bool ZipArchive::read(const Entry& entry, const Sink& sink, std::string* error) const {
    return attempt(error, entry.name, [&] { EntryStream(*file_, entry, sink).run(); });
}

std::optional<Bytes> ZipArchive::read_all(const Entry& entry, std::uint64_t limit,
                                          std::string* error) const {
    // The limit is compared with the declared size before memory is reserved, and reading stops an
    // entry that exceeds that size, so the buffer stays within the limit.
    if (entry.size > limit) {
        report(error, entry.name + " is too large");
        return std::nullopt;
    }
    Bytes all;
    all.reserve(entry.size);
    const Sink append = [&](const std::uint8_t* bytes, std::size_t count) {
        all.insert(all.end(), bytes, bytes + count);
        return true;
    };
    if (!read(entry, append, error)) {
        return std::nullopt;
    }
    return all;
}

}  // namespace trov
