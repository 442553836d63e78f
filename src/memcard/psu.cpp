/*
 * Turns one save folder into a flat run of entries and back. Reading walks an offset from entry to
 * entry, with the folder's own entry saying how many follow, and checks that each piece fits
 * before taking it. Writing works out the full size first and then fills the buffer in order, so
 * written_size and the loop in write_psu must advance by equal steps.
 */
#include "memcard/psu.h"

#include "core/time/local_time.h"
#include "memcard/dir_entry.h"

namespace trov::ps2 {
namespace {

constexpr std::size_t kHeaderSize = 3 * kEntrySize;
constexpr std::size_t kBlock = 1024;

std::uint16_t mode_of(ByteSpan entry) {
    return read_u16(entry, kEntryModeAt);
}

std::uint32_t length_of(ByteSpan entry) {
    return read_u32(entry, kEntryLengthAt);
}

void check_folder_entry(ByteSpan entry) {
    const std::uint16_t mode = mode_of(entry);
    if ((mode & kModeExists) == 0 || (mode & kModeDirectory) == 0) {
        throw FormatError("psu: not a save directory");
    }
}

/// Reads the file whose entry starts at `at` and returns where the next entry starts.
std::uint64_t read_file(ByteSpan bytes, std::uint64_t at, McDir& dir) {
    const ByteSpan entry = bytes.subspan(at, kEntrySize);
    const std::string name = entry_name(entry);
    const std::uint64_t data_at = at + kEntrySize;
    const std::uint64_t length = length_of(entry);
    // The data must fit, but the padding behind it need not: a last file that ends without its
    // padding is still read.
    if (!fits(bytes, data_at, length)) {
        throw FormatError("psu: truncated file " + name);
    }
    if (!valid_name(name)) {
        throw FormatError("psu: bad file name");
    }
    const ByteSpan data = bytes.subspan(data_at, length);
    dir.files.push_back({name, to_bytes(data)});
    // This can lie past the end of the bytes; read_psu checks the offset before it reads another
    // entry.
    return data_at + align_up<std::uint64_t>(length, kBlock);
}

// A file of 1500 bytes adds 512 + 2048 = 2560; an empty one adds its entry alone.
std::uint64_t written_size(const McDir& dir) {
    std::uint64_t size = kHeaderSize;
    for (const McFile& file : dir.files) {
        size += kEntrySize + align_up<std::uint64_t>(file.bytes.size(), kBlock);
    }
    return size;
}

}  // namespace

McDir read_psu(ByteSpan bytes) {
    if (bytes.size() < kHeaderSize) {
        throw FormatError("psu: too short");
    }
    const ByteSpan head = bytes.first(kEntrySize);
    check_folder_entry(head);
    McDir dir;
    dir.name = entry_name(head);
    dir.time = get_time(head);
    if (!valid_name(dir.name)) {
        throw FormatError("psu: bad directory name");
    }
    const std::uint32_t entries = length_of(head);
    // Starts behind the folder's own entry, whose count covers what follows it: ".", ".." and
    // three files make 5.
    std::uint64_t at = kEntrySize;
    for (std::uint32_t i = 0; i < entries; ++i) {
        if (!fits(bytes, at, kEntrySize)) {
            throw FormatError("psu: truncated");
        }
        const ByteSpan entry = bytes.subspan(at, kEntrySize);
        const std::string name = entry_name(entry);
        if (name == "." || name == "..") {
            at += kEntrySize;
        } else if ((mode_of(entry) & kModeFile) != 0) {
            at = read_file(bytes, at, dir);
        } else {
            // Neither a dot entry nor a file: it is passed over as a bare 512 bytes and its length
            // is not used.
            at += kEntrySize;
        }
    }
    return dir;
}

Bytes write_psu(const McDir& dir) {
    // Settled once, so that all entries carry the same time; given 0, put_entry would ask the
    // clock for each one.
    const std::int64_t time = dir.time > 0 ? dir.time : unix_time();
    Bytes out(written_size(dir));
    const auto entry_count = static_cast<std::uint32_t>(dir.files.size() + 2);
    put_entry(out, 0, {kDirMode, entry_count, time, 0, 0, dir.name});
    put_entry(out, kEntrySize, {kDirMode, 0, time, 0, 0, "."});
    put_entry(out, 2 * kEntrySize, {kParentMode, 0, time, 0, 0, ".."});
    std::size_t at = kHeaderSize;
    for (const McFile& file : dir.files) {
        const auto length = static_cast<std::uint32_t>(file.bytes.size());
        put_entry(out, at, {kFileMode, length, time, 0, 0, file.name});
        at += kEntrySize;
        std::copy(file.bytes.begin(), file.bytes.end(),
                  out.begin() + static_cast<std::ptrdiff_t>(at));
        at += align_up<std::size_t>(file.bytes.size(), kBlock);
    }
    return out;
}

}  // namespace trov::ps2
