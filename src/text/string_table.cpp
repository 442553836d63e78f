/*
 * Reads an MLTX file into entry names and one list of texts per language, then looks them up by
 * name, language and index. The file's pools are equal in size, and an entry's single text offset
 * is applied to each of them. pool_languages and pools share their indexes, which raw and filled
 * rely on.
 */
#include "text/string_table.h"

#include <algorithm>
#include <stdexcept>

#include "core/bytes/budget.h"

namespace trov::text {
namespace {

constexpr std::uint32_t kVersion = 2;
constexpr std::uint64_t kHeaderSize = 20;
constexpr std::uint64_t kEntrySize = 8;
constexpr std::size_t kEuropeanPools = 7;
/// What follows the European pools on releases that have more than those but not all languages.
constexpr Language kEarlyOrder[] = {Language::KR, Language::TW};

// Names the pools' languages in file order. Up to 7 pools follow the Language values; 8 or 9, when
// below kLanguageCount, add KR and then TW. Pools beyond the known ones are left out.
std::vector<Language> languages_of(std::size_t pools) {
    const bool early = pools > kEuropeanPools && pools < kLanguageCount;
    const std::size_t used = std::min<std::size_t>(
        pools, early ? kEuropeanPools + std::size(kEarlyOrder) : kLanguageCount);
    std::vector<Language> languages;
    for (std::size_t pool = 0; pool < used; ++pool) {
        languages.push_back(early && pool >= kEuropeanPools ? kEarlyOrder[pool - kEuropeanPools]
                                                            : static_cast<Language>(pool));
    }
    return languages;
}

std::string text_in(ByteSpan area, std::uint32_t offset, Budget& budget) {
    if (offset >= area.size()) {
        throw FormatError("MLTX string offset out of range");
    }
    std::string text = read_cstring(area, offset);
    // The string object is charged too, so a great many empty texts also use up the budget.
    budget.spend(sizeof text + text.size());
    return text;
}

// The position of the first match, so among duplicate names the earliest entry wins.
template <typename List, typename Value>
int index_in(const List& list, const Value& value) {
    const auto found = std::ranges::find(list, value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

StringTable StringTable::parse(ByteSpan data) {
    if (!has_magic(data, "MLTX")) {
        throw FormatError("not an MLTX string table");
    }
    if (read_u32(data, 4) != kVersion) {
        throw FormatError("unsupported MLTX version");
    }
    const std::uint64_t base = read_u32(data, 8);
    const std::uint64_t entries = read_u32(data, 12);
    const std::uint64_t pool_size = read_u32(data, 16);
    // In 64 bits the sum cannot wrap. Ten entries end at 20 + 80 = 100, so base must be 100 or
    // more.
    if (base > data.size() || kHeaderSize + kEntrySize * entries > base) {
        throw FormatError("MLTX header out of range");
    }
    if (pool_size == 0 || !fits(data, base, pool_size)) {
        throw FormatError("MLTX has no language pools");
    }

    StringTable table;
    // The check above has ruled out a division by zero. Bytes that do not fill a pool are ignored:
    // 1030 bytes after base in pools of 500 make 2.
    table.pool_languages = languages_of((data.size() - base) / pool_size);
    table.pools.resize(table.pool_languages.size());
    Budget budget(kParseLimit, "MLTX has too much text");
    for (std::uint64_t entry = 0; entry < entries; ++entry) {
        const std::uint64_t at = kHeaderSize + kEntrySize * entry;
        table.entry_names.push_back(text_in(data.first(base), read_u32(data, at), budget));
        for (std::size_t pool = 0; pool < table.pools.size(); ++pool) {
            // The view covers one pool, so an offset that would reach into the next is refused.
            const ByteSpan area = slice(data, base + pool * pool_size, pool_size);
            table.pools[pool].push_back(text_in(area, read_u32(data, at + 4), budget));
        }
    }
    return table;
}

int StringTable::find(std::string_view name) const {
    return index_in(entry_names, name);
}

int StringTable::pool_of(Language language) const {
    return index_in(pool_languages, language);
}

const std::string& StringTable::raw(std::size_t entry, Language language) const {
    static const std::string kEmpty;
    if (const int pool = pool_of(language); pool >= 0) {
        return pools[pool].at(entry);
    }
    // With a pool, at() checks the entry; without one it is checked here, so a bad entry throws
    // for every language.
    if (entry >= entry_names.size()) {
        throw std::out_of_range("MLTX entry");
    }
    return kEmpty;
}

std::size_t StringTable::filled(Language language) const {
    const int pool = pool_of(language);
    return pool < 0 ? 0 : pools[pool].size() - std::ranges::count(pools[pool], "");
}

}  // namespace trov::text
