/*
 * Reads the folders and files out of a memory-card image and builds a new image from them. For
 * reading, the image's exact size tells whether its pages carry spare bytes; CardView then follows
 * FAT chains from the root folder, and broken structures end in a FormatError. For writing,
 * CardLayout hands out clusters in rising order while folders and files are placed, and finish()
 * adds the superblock, the FAT and the error codes. Cluster numbers in entries and FAT links are
 * relative to the first allocatable cluster, while CardView::cluster() takes absolute ones.
 */
#include "memcard/card_image.h"

#include <algorithm>
#include <string_view>

#include "core/text/strings.h"
#include "core/time/local_time.h"
#include "memcard/card_ecc.h"
#include "memcard/dir_entry.h"

namespace trov::ps2 {
namespace {

constexpr std::string_view kMagic = "Sony PS2 Memory Card Format ";
// The data of 8192 clusters of 1024 bytes, without spare bytes.
constexpr std::uint64_t kMinImageSize = 8 * 1024 * 1024;
constexpr std::size_t kPageSize = 512;
constexpr std::size_t kSpareSize = 16;
constexpr std::size_t kClusterSize = 1024;
constexpr std::size_t kPagesPerCluster = 2;
constexpr std::size_t kPagesPerBlock = 16;
constexpr std::uint32_t kMaxEntries = 4096;

// Superblock fields.
constexpr std::size_t kVersionAt = 28;
constexpr std::size_t kPageLengthAt = 40;
constexpr std::size_t kPagesPerClusterAt = 42;
constexpr std::size_t kPagesPerBlockAt = 44;
constexpr std::size_t kClustersAt = 48;
constexpr std::size_t kAllocOffsetAt = 52;
constexpr std::size_t kAllocEndAt = 56;
constexpr std::size_t kRootAt = 60;
constexpr std::size_t kBackup1At = 64;
constexpr std::size_t kBackup2At = 68;
constexpr std::size_t kIndirectListAt = 80;
constexpr std::size_t kBadBlocksAt = 208;
constexpr std::size_t kCardTypeAt = 336;
constexpr std::size_t kCardFlagsAt = 337;
constexpr std::size_t kClusterSizeAt = 340;
constexpr std::size_t kFatPerClusterAt = 344;
constexpr std::size_t kClustersPerBlockAt = 348;

// FAT entries.
constexpr std::uint32_t kInUse = 0x80000000;
// The in-use bit is set in this value too, so a test of that bit alone would take the end for a
// link.
constexpr std::uint32_t kChainEnd = 0xFFFFFFFF;
constexpr std::uint32_t kFree = 0x7FFFFFFF;
// The superblock's list has room for 32 indirect clusters, each reaching 256 * 256 entries, which
// makes 0x200000 entries in all.
constexpr std::uint32_t kLastFatIndex = 0x1FFFFF;
constexpr std::uint32_t kFatPerCluster = 256;

// The geometry of the cards this system writes.
constexpr std::uint32_t kCardClusters = 8192;
// The indirect cluster is 8 and the FAT fills 9 to 40, so files start at 41.
constexpr std::uint32_t kAllocOffset = 41;
// Counted from kAllocOffset: the allocatable clusters end before absolute cluster 8176, which
// leaves the last 16 free for the two backup blocks.
constexpr std::uint32_t kAllocEnd = 8135;
constexpr std::uint32_t kIndirectCluster = 8;
constexpr std::uint32_t kFirstFatCluster = 9;
// At 256 entries each, 32 clusters hold one entry for each of the card's 8192 clusters.
constexpr std::uint32_t kFatClusters = 32;

std::uint64_t clusters_of(ByteSpan bytes) {
    return read_u32(bytes, kClustersAt);
}

/// Walks the file system of one image. Every byte it hands out is counted, so that folders
/// whose chains share clusters cannot make it read more than the card holds.
class CardView {
public:
    // The stride is the distance between pages, 528 with spare bytes or 512 without. The cluster
    // count comes from the image's real size, not from what the superblock claims.
    CardView(ByteSpan bytes, std::size_t stride)
        : bytes_(bytes),
          stride_(stride),
          clusters_(bytes.size() / stride / kPagesPerCluster),
          budget_(clusters_ * kClusterSize) {
        superblock_ = cluster(0);
        if (read_u16(superblock_, kPageLengthAt) != kPageSize ||
            read_u16(superblock_, kPagesPerClusterAt) != kPagesPerCluster) {
            throw FormatError("memory card: unsupported page layout");
        }
        // The superblock may not claim more clusters than the image holds.
        if (clusters_ < read_u32(superblock_, kClustersAt)) {
            throw FormatError("memory card: bad superblock");
        }
        alloc_offset_ = read_u32(superblock_, kAllocOffsetAt);
    }

    std::uint32_t root_cluster() const { return read_u32(superblock_, kRootAt); }
    std::uint64_t image_size() const { return bytes_.size(); }

    /// Takes `size` bytes from what is left to read, or fails with `message`.
    void charge(std::uint64_t size, const std::string& message) {
        // Compared before subtracting, since the unsigned budget would wrap round to a huge value.
        if (size > budget_) {
            throw FormatError(message);
        }
        budget_ -= size;
    }

    // Collects whole clusters and cuts the last to size: 2500 bytes take three clusters, 3072
    // bytes, and lose 572. With a size of 0 the loop does not run, so the first cluster of an
    // empty file is not looked at.
    Bytes read_chain(std::uint32_t first, std::uint64_t size) const {
        Bytes out;
        std::vector<bool> seen(clusters_);
        std::uint32_t relative = first;
        std::uint64_t steps = 0;
        while (out.size() < size) {
            if (++steps > clusters_) {
                throw FormatError("memory card: FAT loop");
            }
            const std::uint64_t absolute = absolute_cluster(relative);
            // Meeting a cluster twice means that the chain runs in a circle and would yield the
            // same data again.
            if (seen[absolute]) {
                throw FormatError("memory card: FAT loop");
            }
            seen[absolute] = true;
            const Bytes data = cluster(absolute);
            out.insert(out.end(), data.begin(), data.end());
            // Leaving here means that the FAT entry of the last cluster needed is not read, so
            // whatever it holds is accepted.
            if (out.size() >= size) {
                break;
            }
            const std::uint32_t link = fat_entry(relative);
            // More bytes are still wanted, so a free entry or an end mark here means that the
            // chain is shorter than the entry's length.
            if ((link & kInUse) == 0 || link == kChainEnd) {
                throw FormatError("memory card: chain ends early");
            }
            relative = link & ~kInUse;
        }
        out.resize(size);
        return out;
    }

private:
    std::uint64_t absolute_cluster(std::uint64_t relative) const {
        // Both numbers come from 32-bit fields and are added in 64 bits, so the sum cannot wrap
        // back into range.
        const std::uint64_t absolute = relative + alloc_offset_;
        if (absolute >= clusters_) {
            throw FormatError("memory card: cluster out of range");
        }
        return absolute;
    }

    void check_cluster(std::uint64_t number) const {
        if (number >= clusters_) {
            throw FormatError("memory card: cluster out of range");
        }
    }

    // Joins the data of two pages and leaves out spare bytes. With a stride of 528, cluster 3 is
    // made of pages 6 and 7, at offsets 3168 and 3696.
    Bytes cluster(std::uint64_t number) const {
        Bytes data;
        data.reserve(kClusterSize);
        for (std::size_t p = 0; p < kPagesPerCluster; ++p) {
            const ByteSpan page =
                slice(bytes_, (number * kPagesPerCluster + p) * stride_, kPageSize);
            data.insert(data.end(), page.begin(), page.end());
        }
        return data;
    }

    std::uint32_t cluster_u32(std::uint64_t number, std::size_t index) const {
        check_cluster(number);
        // Finds one word without copying the cluster. Index 200 is byte 800, which lies 288 bytes
        // into the second page.
        const std::uint64_t offset = 4 * index;
        const std::uint64_t page = number * kPagesPerCluster + offset / kPageSize;
        return read_u32(bytes_, page * stride_ + offset % kPageSize);
    }

    // The lookup goes from the superblock's list to an indirect cluster, then to a FAT cluster.
    // Entry 70000 uses list item 1, word 17 of that indirect cluster, and word 112 of the FAT
    // cluster it names.
    std::uint32_t fat_entry(std::uint32_t relative) const {
        if (relative > kLastFatIndex) {
            throw FormatError("memory card: FAT out of range");
        }
        const std::uint32_t indirect =
            read_u32(superblock_, kIndirectListAt + 4 * (relative / (kFatPerCluster * 256)));
        const std::uint32_t fat = cluster_u32(indirect, relative / kFatPerCluster % 256);
        return cluster_u32(fat, relative % kFatPerCluster);
    }

    ByteSpan bytes_;
    std::size_t stride_;
    std::uint64_t clusters_;
    std::uint64_t budget_;
    Bytes superblock_;
    std::uint64_t alloc_offset_ = 0;
};

ByteSpan entry_at(ByteSpan block, std::size_t index) {
    return block.subspan(index * kEntrySize, kEntrySize);
}

// The exists bit is required as well, so an entry that has lost it is passed over whatever its
// kind.
bool has_mode(ByteSpan entry, std::uint16_t kind) {
    const std::uint16_t mode = read_u16(entry, kEntryModeAt);
    return (mode & kModeExists) != 0 && (mode & kind) != 0;
}

// The entry is the folder's own one in the root, which gives its entry count and first cluster.
// The whole block is read first, then each file's chain in turn.
McDir read_folder(CardView& card, ByteSpan entry) {
    McDir dir;
    dir.name = entry_name(entry);
    dir.time = get_time(entry);
    const std::uint32_t count = read_u32(entry, kEntryLengthAt);
    const std::string bad_folder = "memory card: bad directory " + dir.name;
    if (count > kMaxEntries) {
        throw FormatError(bad_folder);
    }
    // Charged before reading, so that a false count fails before its block is gathered.
    card.charge(std::uint64_t{count} * kEntrySize, bad_folder);
    const Bytes block =
        card.read_chain(read_u32(entry, kEntryClusterAt), std::uint64_t{count} * kEntrySize);
    // The first two entries are the folder itself and its parent.
    for (std::size_t i = 2; i < count; ++i) {
        const ByteSpan file = entry_at(block, i);
        // This also passes over folders inside a folder, so the result is one level deep.
        if (!has_mode(file, kModeFile)) {
            continue;
        }
        const std::uint32_t length = read_u32(file, kEntryLengthAt);
        if (length > card.image_size()) {
            throw FormatError("memory card: bad file size");
        }
        // The budget is shared by the whole card: many entries pointing at one long chain use it
        // up, though each length alone would pass.
        card.charge(length, "memory card: bad file size");
        dir.files.push_back(
            {entry_name(file), card.read_chain(read_u32(file, kEntryClusterAt), length)});
    }
    return dir;
}

std::vector<McDir> read_root(CardView& card) {
    // The root has no parent entry to give its length, so its own first entry is read for the
    // count, and then the chain is read again in full.
    const Bytes first = card.read_chain(card.root_cluster(), kEntrySize);
    const std::uint32_t count = read_u32(first, kEntryLengthAt);
    if (count < 2 || count > kMaxEntries) {
        throw FormatError("memory card: bad root directory");
    }
    card.charge(std::uint64_t{count} * kEntrySize, "memory card: bad root directory");
    const Bytes root = card.read_chain(card.root_cluster(), std::uint64_t{count} * kEntrySize);
    std::vector<McDir> dirs;
    for (std::size_t i = 2; i < count; ++i) {
        const ByteSpan entry = entry_at(root, i);
        // Files lying directly in the root are left out of the result.
        if (has_mode(entry, kModeDirectory)) {
            dirs.push_back(read_folder(card, entry));
        }
    }
    return dirs;
}

// Writing.

/// The card as its file system sees it: 8192 clusters of data and a FAT over the allocatable
/// ones, filled from cluster 0 upward.
class CardLayout {
public:
    CardLayout()
        : data_(std::size_t{kCardClusters} * kClusterSize, 0xFF), fat_(kCardClusters, kFree) {
        // Entries past the allocatable range are marked as chain ends, so they do not look free.
        std::fill(fat_.begin() + kAllocEnd, fat_.end(), kChainEnd);
    }

    std::uint32_t used() const { return next_; }

    /// The first relative cluster of a new chain of `size` bytes; at least one cluster when
    /// `at_least_one`, none (cluster 0) for an empty file.
    std::uint32_t allocate(std::uint64_t size, bool at_least_one) {
        std::uint64_t count = align_up<std::uint64_t>(size, kClusterSize) / kClusterSize;
        if (at_least_one) {
            count = std::max<std::uint64_t>(count, 1);
        }
        if (count == 0) {
            return 0;
        }
        // Checked before anything changes, so a failed call leaves the FAT and next_ as they were.
        if (next_ + count > kAllocEnd) {
            throw FormatError("memory card: saves do not fit");
        }
        const std::uint32_t first = next_;
        next_ += static_cast<std::uint32_t>(count);
        // Chains are unbroken runs. Three clusters from 10 link 10 to 11 and 11 to 12, and 12 gets
        // the end mark.
        for (std::uint32_t c = first; c + 1 < next_; ++c) {
            fat_[c] = (c + 1) | kInUse;
        }
        fat_[next_ - 1] = kChainEnd;
        return first;
    }

    // The bytes must fit the chain allocated for them, as no length is checked here. Being one
    // run, the chain takes a single copy, and the unused end of its last cluster keeps its 0xFF
    // fill.
    void put(std::uint32_t relative, ByteSpan bytes) {
        std::copy(bytes.begin(), bytes.end(), data_.begin() + offset_of(relative + kAllocOffset));
    }

    /// The image: 528-byte pages, with codes in the spare bytes of every erase block in use.
    Bytes finish();

private:
    static std::ptrdiff_t offset_of(std::uint64_t absolute) {
        return static_cast<std::ptrdiff_t>(absolute * kClusterSize);
    }

    void put_superblock();
    void put_fat();

    Bytes data_;
    std::vector<std::uint32_t> fat_;
    std::uint32_t next_ = 0;
};

void CardLayout::put_superblock() {
    Bytes block(kClusterSize, 0);
    std::copy(kMagic.begin(), kMagic.end(), block.begin());
    constexpr std::string_view kVersion = "1.2.0.0";
    std::copy(kVersion.begin(), kVersion.end(), block.begin() + kVersionAt);
    store_le<std::uint16_t>(block, kPageLengthAt, kPageSize);
    store_le<std::uint16_t>(block, kPagesPerClusterAt, kPagesPerCluster);
    store_le<std::uint16_t>(block, kPagesPerBlockAt, kPagesPerBlock);
    store_le<std::uint16_t>(block, 46, 0xFF00);
    store_le<std::uint32_t>(block, kClustersAt, kCardClusters);
    store_le<std::uint32_t>(block, kAllocOffsetAt, kAllocOffset);
    store_le<std::uint32_t>(block, kAllocEndAt, kAllocEnd);
    // Relative cluster 0 is right because make_card() allocates the root before anything else.
    store_le<std::uint32_t>(block, kRootAt, 0);
    // Blocks 1022 and 1023 are the last two of the card's 1024. They begin at cluster 8176, just
    // where the allocatable ones end.
    store_le<std::uint32_t>(block, kBackup1At, 1023);
    store_le<std::uint32_t>(block, kBackup2At, 1022);
    store_le<std::uint32_t>(block, kIndirectListAt, kIndirectCluster);
    for (std::size_t i = 0; i < 32; ++i) {
        store_le<std::uint32_t>(block, kBadBlocksAt + 4 * i, 0xFFFFFFFF);
    }
    block[kCardTypeAt] = 2;
    block[kCardFlagsAt] = 0x2B;
    store_le<std::uint32_t>(block, kClusterSizeAt, kClusterSize);
    store_le<std::uint32_t>(block, kFatPerClusterAt, kFatPerCluster);
    store_le<std::uint32_t>(block, kClustersPerBlockAt, kPagesPerBlock / kPagesPerCluster);
    store_le<std::uint32_t>(block, 352, 0xFFFFFFFF);
    store_le<std::uint32_t>(block, 368, 8001);
    std::fill(block.begin() + 380, block.end(), 0xFF);
    std::copy(block.begin(), block.end(), data_.begin());
}

void CardLayout::put_fat() {
    const std::ptrdiff_t indirect = offset_of(kIndirectCluster);
    // The indirect cluster lists the FAT clusters, 9 to 40, in order.
    for (std::uint32_t i = 0; i < kFatClusters; ++i) {
        store_le<std::uint32_t>(data_, static_cast<std::size_t>(indirect) + 4 * i,
                                kFirstFatCluster + i);
    }
    const auto fat_at = static_cast<std::size_t>(offset_of(kFirstFatCluster));
    // The FAT clusters lie side by side, so the table can be written as one array; its 8192
    // entries of 4 bytes fill them exactly.
    for (std::size_t c = 0; c < fat_.size(); ++c) {
        store_le<std::uint32_t>(data_, fat_at + 4 * c, fat_[c]);
    }
}

Bytes CardLayout::finish() {
    // Both tables go in before the pages are copied, as the codes must cover the final data. The
    // FAT is copied as it stands, so all allocation must be over by now.
    put_superblock();
    put_fat();
    constexpr std::size_t kStride = kPageSize + kSpareSize;
    const std::size_t pages = data_.size() / kPageSize;
    Bytes image(pages * kStride, 0xFF);
    // The format's own clusters come first: 40 before the first allocatable one.
    const std::size_t last_block = (std::size_t{next_} + 40) / 8;
    for (std::size_t p = 0; p < pages; ++p) {
        const ByteSpan page = ByteSpan(data_).subspan(p * kPageSize, kPageSize);
        const auto out = image.begin() + static_cast<std::ptrdiff_t>(p * kStride);
        std::copy(page.begin(), page.end(), out);
        // Later blocks keep spare bytes of 0xFF. With 10 clusters allocated, the last is absolute
        // cluster 50, in block 6, so pages 0 to 111 get codes.
        if (p / kPagesPerBlock <= last_block) {
            const auto spare = page_spare(page);
            std::copy(spare.begin(), spare.end(), out + kPageSize);
        }
    }
    return image;
}

Bytes entry_block(std::size_t entries) {
    return Bytes(entries * kEntrySize, 0);
}

void check_names(const McDir& dir) {
    if (!valid_name(dir.name)) {
        throw FormatError("memory card: bad directory name");
    }
    for (const McFile& file : dir.files) {
        if (!valid_name(file.name)) {
            throw FormatError("memory card: bad file name");
        }
    }
}

/// Lays out one folder's block and files, and returns its first cluster.
std::uint32_t put_folder(CardLayout& card, const McDir& dir, std::uint32_t position,
                         std::int64_t time) {
    Bytes block = entry_block(dir.files.size() + 2);
    // Allocated before the files, so the folder's block comes first on the card; it is filled in
    // as the files get their clusters and stored at the end.
    const std::uint32_t first = card.allocate(block.size(), true);
    // The folder's own entry holds its index in the root and a length of 0. Its true count goes
    // into the entry that make_card() writes in the root.
    put_entry(block, 0, {kDirMode, 0, time, 0, position, "."});
    put_entry(block, kEntrySize, {kParentMode, 0, time, 0, 0, ".."});
    for (std::size_t j = 0; j < dir.files.size(); ++j) {
        const McFile& file = dir.files[j];
        // An empty file gets cluster 0, which belongs to the root. That does no harm, as put()
        // then copies nothing and read_chain() stops at once for a length of 0.
        const std::uint32_t cluster = card.allocate(file.bytes.size(), false);
        card.put(cluster, file.bytes);
        const auto length = static_cast<std::uint32_t>(file.bytes.size());
        put_entry(block, (j + 2) * kEntrySize, {kFileMode, length, time, cluster, 0, file.name});
    }
    card.put(first, block);
    return first;
}

}  // namespace

bool is_card_image(ByteSpan bytes) {
    return card_page_stride(bytes) != 0;
}

bool has_card_magic(ByteSpan bytes) {
    return has_magic(bytes, kMagic);
}

// Tells why an image is refused, or returns an empty string for one that fits. The size check must
// precede clusters_of(), which reads a field of the superblock.
std::string card_image_fault(ByteSpan bytes) {
    if (!has_card_magic(bytes)) {
        return strprintf("no memory-card format mark at its start (%zu bytes)", bytes.size());
    }
    if (bytes.size() < kMinImageSize) {
        return strprintf("truncated card image: %zu bytes, less than the %llu of a card",
                         bytes.size(), static_cast<unsigned long long>(kMinImageSize));
    }
    if (is_card_image(bytes)) {
        return {};
    }
    const std::uint64_t clusters = clusters_of(bytes);
    return strprintf(
        "truncated or padded card image: %zu bytes, where its %llu clusters take "
        "%llu with spare bytes or %llu without",
        bytes.size(), static_cast<unsigned long long>(clusters),
        static_cast<unsigned long long>(clusters * 2 * (kPageSize + kSpareSize)),
        static_cast<unsigned long long>(clusters * 2 * kPageSize));
}

// The size must match the superblock's cluster count exactly. For 8192 clusters, 8650752 bytes
// mean a stride of 528 and 8388608 one of 512; any other size gives 0. The count is held in 64
// bits, so the products do not overflow.
std::size_t card_page_stride(ByteSpan bytes) {
    if (bytes.size() < kMinImageSize || !has_magic(bytes, kMagic)) {
        return 0;
    }
    const std::uint64_t clusters = clusters_of(bytes);
    if (bytes.size() == clusters * 2 * (kPageSize + kSpareSize)) {
        return kPageSize + kSpareSize;
    }
    if (bytes.size() == clusters * 2 * kPageSize) {
        return kPageSize;
    }
    return 0;
}

// The result is all or nothing: one bad chain or length throws, and the folders already read are
// lost.
std::vector<McDir> read_card(ByteSpan bytes) {
    const std::size_t stride = card_page_stride(bytes);
    if (stride == 0) {
        throw FormatError("memory card: not a formatted card image");
    }
    CardView card(bytes, stride);
    return read_root(card);
}

Bytes make_card(const std::vector<McDir>& dirs, std::int64_t time) {
    // A time of 0 or less stands for the current time, and a folder without a time of its own
    // takes this one.
    const std::int64_t now = time > 0 ? time : unix_time();
    // All names are checked before any layout begins.
    for (const McDir& dir : dirs) {
        check_names(dir);
    }
    CardLayout card;
    Bytes root = entry_block(dirs.size() + 2);
    // This must be the first allocation, because the superblock gives the root as cluster 0.
    const std::uint32_t root_cluster = card.allocate(root.size(), true);
    const auto root_count = static_cast<std::uint32_t>(dirs.size() + 2);
    put_entry(root, 0, {kDirMode, root_count, now, 0, 0, "."});
    put_entry(root, kEntrySize, {kParentMode, 0, now, 0, 0, ".."});
    for (std::size_t k = 0; k < dirs.size(); ++k) {
        const McDir& dir = dirs[k];
        const std::int64_t dir_time = dir.time > 0 ? dir.time : now;
        // Entries 0 and 1 are the root itself and its parent, so folder k sits at k + 2.
        const auto position = static_cast<std::uint32_t>(k + 2);
        const std::uint32_t first = put_folder(card, dir, position, dir_time);
        // The count includes the folder's own two leading entries, as read_folder() expects.
        const auto count = static_cast<std::uint32_t>(dir.files.size() + 2);
        put_entry(root, (k + 2) * kEntrySize, {kDirMode, count, dir_time, first, 0, dir.name});
    }
    // The root is stored last, since its entries need the first cluster of every folder.
    card.put(root_cluster, root);
    return card.finish();
}

}  // namespace trov::ps2
