/*
 * Turns the file names of replacement pictures into lookup keys and indexes the files under them.
 * A name that ends in 16 hexadecimal digits yields a 64-bit key, while a PCSX2 name is rewritten
 * into one canonical string, so that different spellings of the same name meet. The folder scans
 * run each file name through one of these two parsers, drop the names it refuses and pair the rest
 * with their host paths. PackFiles keeps the first file it gets for a key or name, so the order in
 * which folders are added decides which picture is used.
 */
#include "disc/mods/pack_files.h"

#include <charconv>

#include "core/text/strings.h"
#include "disc/mods/host_tree.h"

namespace trov::texture_pack {
namespace {

constexpr std::string_view kExtension = ".png";
constexpr std::size_t kKeyDigits = 16;
constexpr std::size_t kBitsDigits = 8;
/// Older versions of the emulator put a flag here that says nothing about the texture's data.
constexpr std::uint64_t kIgnoredBit = 0x4000;
constexpr std::uint64_t kMaxRegionSide = 1024;

/// All of `text` as one unsigned number.
std::optional<std::uint64_t> whole_number(std::string_view text, int base) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value, base);
    // Empty text, a sign, a "0x" prefix and a number beyond 64 bits all set an error; the check on
    // `ptr` refuses leftovers, as in "12g".
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

/// "WxH", or the four edges packed into one hexadecimal number.
std::optional<std::string> canonical_region(std::string_view text) {
    std::optional<std::uint64_t> width;
    std::optional<std::uint64_t> height;
    if (const std::size_t x = text.find('x'); x != text.npos) {
        width = whole_number(text.substr(0, x), 10);
        height = whole_number(text.substr(x + 1), 10);
    } else if (const std::optional<std::uint64_t> edges = whole_number(text, 16)) {
        // From the lowest 16 bits up, the edges are left, right, top and bottom.
        // "0040000000800000" holds 0, 0x80, 0 and 0x40, which makes a region of 128 by 64.
        const auto edge = [&](int index) { return (*edges >> (16 * index)) & 0xFFFF; };
        // Edges in the wrong order wrap around to a side that is refused below.
        width = edge(1) - edge(0);
        height = edge(3) - edge(2);
    }
    if (!width || !height || *width > kMaxRegionSide || *height > kMaxRegionSide) {
        return std::nullopt;
    }
    // A region of 0 by 0 counts as no region at all. The empty string is a success here, unlike
    // nullopt, which makes the caller refuse the whole name.
    if (*width == 0 && *height == 0) {
        return "";
    }
    return "-r" + std::to_string(*width) + 'x' + std::to_string(*height);
}

/// The texture's hash, then that of its colour table if it has one.
std::optional<std::string> canonical_hashes(std::string_view text) {
    const std::vector<std::string_view> hashes = split(text, '-');
    if (hashes.size() > 2) {
        return std::nullopt;
    }
    std::string result;
    for (const std::string_view digits : hashes) {
        const std::optional<std::uint64_t> hash = whole_number(digits, 16);
        if (!hash) {
            return std::nullopt;
        }
        // Printing the parsed number again drops leading zeros and upper case: "00AB-0C" becomes
        // "ab-c".
        result +=
            strprintf("%s%llx", result.empty() ? "" : "-", static_cast<unsigned long long>(*hash));
    }
    return result;
}

// Two files with the same name in different subfolders both end up in the list; PackFiles settles
// such duplicates later.
template <typename Name>
std::vector<std::pair<Name, std::string>> named_pictures(
    const std::vector<std::string>& files, const std::string& folder,
    std::optional<Name> (*name_of)(std::string_view)) {
    std::vector<std::pair<Name, std::string>> pictures;
    for (const std::string& file : files) {
        // Without a slash, `rfind` gives npos and adding 1 wraps to 0, so the whole path is the
        // name. The temporary string dies with this condition, so `name_of` has to return a value
        // that owns its data, never a view.
        if (const std::optional<Name> name = name_of(file.substr(file.rfind('/') + 1))) {
            pictures.emplace_back(*name, folder + '/' + file);
        }
    }
    return pictures;
}

}  // namespace

// The lower-case copy serves only the comparison. The result points into `name` itself, keeps its
// case and is valid only as long as the text behind `name`.
std::optional<std::string_view> png_stem(std::string_view name) {
    if (!to_lower(name).ends_with(kExtension)) {
        return std::nullopt;
    }
    return name.substr(0, name.size() - kExtension.size());
}

// The padding matters, because key_in_file_name refuses fewer than 16 digits: 0x1f becomes
// "000000000000001f".
std::string key_name(std::uint64_t key) {
    return strprintf("%016llx", static_cast<unsigned long long>(key));
}

// Reads the last 16 characters of the stem, so "door_00000000000000ff.png" gives 255.
std::optional<std::uint64_t> key_in_file_name(std::string_view name) {
    const std::optional<std::string_view> stem = png_stem(name);
    if (!stem || stem->size() < kKeyDigits) {
        return std::nullopt;
    }
    const std::size_t start = stem->size() - kKeyDigits;
    // The digits must fill the stem or follow a separator. Otherwise a run of 17 digits would pass
    // as the key made of its last 16.
    if (start != 0 && std::string_view(" -._").find((*stem)[start - 1]) == name.npos) {
        return std::nullopt;
    }
    return whole_number(stem->substr(start), 16);
}

// Takes the name apart from the back: eight digits after the last dash, an optional "-r" region
// before them, and the hashes in front. "00AB-0C-r64x32-00004013.png" becomes
// "ab-c-r64x32-00000013", with the ignored bit cleared. Lookups must use this same spelling.
std::optional<std::string> pcsx2_lookup_name(std::string_view file_name) {
    const std::string_view stem = png_stem(file_name).value_or("");
    const std::size_t dash = stem.rfind('-');
    // A file that is no PNG has become an empty stem, which has no dash and is refused here.
    if (dash == stem.npos || stem.size() - dash - 1 != kBitsDigits) {
        return std::nullopt;
    }
    const std::string_view head = stem.substr(0, dash);
    const std::size_t region_at = head.find("-r");
    const auto bits = whole_number(stem.substr(dash + 1), 16);
    const auto hashes = canonical_hashes(head.substr(0, region_at));
    // A missing region gives an empty string and is fine; a malformed one gives nullopt and
    // refuses the name.
    const auto region = region_at == head.npos ? "" : canonical_region(head.substr(region_at + 2));
    if (!bits || !hashes || !region) {
        return std::nullopt;
    }
    return *hashes + *region + strprintf("-%08x", static_cast<unsigned>(*bits & ~kIgnoredBit));
}

std::vector<std::pair<std::uint64_t, std::string>> pictures_in(const std::string& folder,
                                                               std::vector<std::string>* left_out) {
    return named_pictures(collect_files(folder, left_out), folder, key_in_file_name);
}

std::vector<std::pair<std::uint64_t, std::string>> pictures_in(const std::string& folder,
                                                               const std::string& boundary,
                                                               EntryBudget& budget) {
    return named_pictures(collect_files(folder, boundary, budget), folder, key_in_file_name);
}

std::vector<std::pair<std::string, std::string>> pcsx2_pictures_in(const std::string& folder,
                                                                   EntryBudget& budget) {
    return named_pictures(collect_files(folder, folder, budget), folder, pcsx2_lookup_name);
}

// `order` is only recorded, not compared: a later call with a higher order returns false and
// changes nothing, so the file that is to win has to be added first.
bool PackFiles::add_file(std::uint64_t key, std::string path, std::string source,
                         std::uint64_t order) {
    return by_key_.try_emplace(key, File{std::move(path), std::move(source), order}).second;
}

bool PackFiles::add_pcsx2_file(std::string name, std::string path, std::string source,
                               std::uint64_t order) {
    return by_pcsx2_.try_emplace(std::move(name), File{std::move(path), std::move(source), order})
        .second;
}

std::size_t PackFiles::add_folder(const std::string& folder, const std::string& source,
                                  std::vector<std::string>* left_out) {
    const std::size_t before = size();
    for (const auto& [key, path] : pictures_in(folder, left_out)) {
        add_file(key, path, source, 0);
    }
    // Keys that were already known, from this folder or an earlier one, do not change the size and
    // so are not counted.
    return size() - before;
}

const PackFiles::File* PackFiles::file_of(std::uint64_t key) const {
    const auto found = by_key_.find(key);
    return found == by_key_.end() ? nullptr : &found->second;
}

const PackFiles::File* PackFiles::pcsx2_file_of(const std::string& name) const {
    const auto found = by_pcsx2_.find(name);
    return found == by_pcsx2_.end() ? nullptr : &found->second;
}

std::string PackFiles::source_of(std::uint64_t key) const {
    const File* file = file_of(key);
    return file ? file->source : std::string();
}

}  // namespace trov::texture_pack
