/*
 * Reads a ZVSE index into named runs of regions and looks them up by name. An 8-byte entry pairs a
 * name offset with one packed word for the bank and the run. Effects stay in file order, which
 * decides between two of the same name.
 */
#include "audio/files/se_index.h"

#include <algorithm>

#include "audio/files/checks.h"

namespace trov::sound {

std::vector<SoundEffect> parse_se_index(ByteSpan file) {
    require_header(file, "ZVSE", 16, "not a ZVSE index");
    const Table entries{16, read_u32(file, 12), 8};
    entries.check(file, 4096, "ZVSE: bad count");

    std::vector<SoundEffect> effects;
    Budget budget(kIndexLimit, "ZVSE: bad name offset");
    for (std::size_t i = 0; i < entries.count; ++i) {
        const ByteSpan entry = entries.record(file, i);
        const std::uint32_t packed = read_u32(entry, 4);
        SoundEffect& effect = effects.emplace_back();
        effect.name = read_index_string(file, read_u32(entry, 0), budget, "ZVSE: bad name offset");
        // Eight bits of bank, then twelve each for the ends of the run: 0x02005007 is bank 2,
        // regions 5 to 7.
        effect.bank = packed >> 24;
        effect.first = (packed >> 12) & 0xFFF;
        effect.last = packed & 0xFFF;
        // Equal ends pass.
        require(effect.last >= effect.first, "ZVSE: bad region range");
    }
    return effects;
}

const SoundEffect* find_effect(std::span<const SoundEffect> effects, std::string_view name) {
    const auto found = std::ranges::find(effects, name, &SoundEffect::name);
    return found == effects.end() ? nullptr : &*found;
}

const char* se_bank_path(std::uint8_t bank) {
    constexpr const char* kPaths[kSeBankCount] = {"sound/zv3sys.ins", "sound/zv3se01.ins",
                                                  "sound/zv3se02.ins", "sound/zv3pod.ins"};
    // Parsing accepts bank numbers up to 255, so 4 and above can arrive here.
    return bank < kSeBankCount ? kPaths[bank] : nullptr;
}

}  // namespace trov::sound
