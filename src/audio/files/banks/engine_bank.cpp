/*
 * Reads an ENGN file into layers and a copy of their sample data. The file stores only where each
 * layer starts, so lengths are worked out afterwards from the gaps between offsets.
 */
#include "audio/files/banks/engine_bank.h"

#include "audio/files/checks.h"
#include "core/bytes/byte_reader.h"

namespace trov::sound {

EngineBank EngineBank::parse(ByteSpan file) {
    require_header(file, "ENGN", 48, "not an ENGN bank");
    EngineBank bank;
    bank.data = read_bank_data(file, "ENGN: data out of range");
    const Table layers{read_u32(file, 28), read_u32(file, 24), 16};
    require(layers.count > 0, "ENGN: bad layer table");
    layers.check(file, 64, "ENGN: bad layer table");
    bank.header_a = read_u32(file, 40);
    bank.header_b = read_u32(file, 44);

    for (std::size_t i = 0; i < layers.count; ++i) {
        ByteReader in(layers.record(file, i));
        const EngineLayer layer{in.u16(), in.s16(), in.s16(), in.s16(), in.u32(), in.u32()};
        require(layer.offset < bank.data->size() && layer.offset % kAdpcmFrameBytes == 0,
                "ENGN: bad layer offset");
        bank.layers.push_back(layer);
    }
    // Going backwards, each layer ends where the one after it starts. With 4096 bytes of data and
    // offsets 0 and 1600, the last gets 2496 and the first 1600. Equal or falling offsets are
    // refused, so no length is zero.
    auto next = static_cast<std::uint32_t>(bank.data->size());
    for (auto layer = bank.layers.rbegin(); layer != bank.layers.rend(); ++layer) {
        require(layer->offset < next, "ENGN: layers out of order");
        layer->length = next - layer->offset;
        next = layer->offset;
    }
    return bank;
}

}  // namespace trov::sound
