#include <algorithm>

#include "fuzz/reader.h"
#include "memcard/card_image.h"
#include "memcard/psu.h"

namespace trov::fuzz {
namespace {

constexpr std::int64_t kTime = 1709618828;

/// The format's structures (superblock, FAT, root and folder blocks) all lie in the first clusters.
constexpr std::size_t kCardHead = 96 * 1024;

ps2::McDir small_save() {
    return {"BUTROV-00001GAMEDATA",
            {{"icon.sys", Bytes(964, 1)}, {"BUTROV-00001GAMEDATA", Bytes(3000, 2)}, {"thumb", {}}},
            kTime};
}

const Bytes& base_card() {
    static const Bytes card =
        ps2::make_card({small_save(), {"OTHER", {{"x", Bytes(10, 3)}}, 0}}, kTime);
    return card;
}

/// A whole image would be far too large an input, so the input overwrites the head of a card.
void read_card_head(ByteSpan bytes) {
    Bytes card = base_card();
    std::copy_n(bytes.begin(), std::min(bytes.size(), card.size()), card.begin());
    ps2::read_card(card);
}

std::vector<Bytes> card_heads(const Disc&) {
    return {Bytes(base_card().begin(), base_card().begin() + kCardHead)};
}

void read_psu(ByteSpan bytes) {
    ps2::read_psu(bytes);
}

std::vector<Bytes> small_psus(const Disc&) {
    return {ps2::write_psu(small_save())};
}

const Registration kReaders({
    {"memory_card", read_card_head, card_heads},
    {"psu", read_psu, small_psus},
});

}  // namespace
}  // namespace trov::fuzz
