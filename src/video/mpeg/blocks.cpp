// Coefficient blocks: DC prediction, run-level codes, inverse quantisation with mismatch control,
// and writing the transformed block into the picture.

#include <algorithm>

#include "video/mpeg/codes/tables.h"
#include "video/mpeg/decoder_impl.h"

namespace trov::video {
namespace {

// Both limits span the signed 12-bit range, and dequantised AC and non-intra values are clamped to
// it before they are stored or summed.
constexpr int kCoefficientMin = -2048;
constexpr int kCoefficientMax = 2047;

int saturate(int value) {
    return std::clamp(value, kCoefficientMin, kCoefficientMax);
}

/// When the sum of the coefficients is even, the last one's lowest bit is flipped, so that encoder
/// and decoder transforms cannot drift apart in the same direction.
void mismatch_control(Block& block, std::uint32_t sum) {
    // Only the parity of the sum matters, so unsigned wrap-around in the callers does no harm. An
    // all-zero block has the even sum 0, so its last coefficient becomes 1; a last coefficient of
    // 5 would become 4.
    if ((sum & 1) == 0) {
        block[63] = static_cast<std::int16_t>(block[63] ^ 1);
    }
}

std::uint8_t pixel(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// With `add` the block is a residual on top of the prediction already at `destination`, so the
// prediction must be written first; without it the old pixels are overwritten. A prediction of 250
// plus a residual of 20 is stored as 255.
void store(const Block& block, std::uint8_t* destination, int stride, bool add) {
    for (int row = 0; row < 8; ++row) {
        std::uint8_t* out = destination + static_cast<std::ptrdiff_t>(row) * stride;
        const std::int16_t* in = block.data() + row * 8;
        for (int x = 0; x < 8; ++x) {
            out[x] = pixel(add ? out[x] + in[x] : in[x]);
        }
    }
}

}  // namespace

void Mpeg2Decoder::Impl::store_luma(int column, int row, int index, bool field_dct, bool add) {
    PictureSlot& slot = slots[static_cast<std::size_t>(current)];
    const int stride = slot.width;
    // Blocks 2 and 3 start 8 lines down in frame order. In field order they start 1 line down and
    // the doubled stride below skips every other line, so blocks 0 and 1 fill the even lines and 2
    // and 3 the odd ones.
    const int line = field_dct ? index / 2 : (index & 2) * 4;
    const int x = column * 16 + (index & 1) * 8;
    const int y = row * 16 + line;
    std::uint8_t* destination = slot.y.data() + static_cast<std::size_t>(y) * stride + x;
    store(block, destination, field_dct ? stride * 2 : stride, add);
}

void Mpeg2Decoder::Impl::store_chroma(int column, int row, int component, bool add) {
    PictureSlot& slot = slots[static_cast<std::size_t>(current)];
    const int stride = slot.width / 2;
    std::vector<std::uint8_t>& plane = component == 0 ? slot.cb : slot.cr;
    std::uint8_t* destination =
        plane.data() + static_cast<std::size_t>(row * 8) * stride + column * 8;
    store(block, destination, stride, add);
}

void Mpeg2Decoder::Impl::intra_blocks(BitReader& bits, int column, int row, bool field_dct) {
    for (int i = 0; i < 6; ++i) {
        // The four luma blocks share DC predictor 0, while blocks 4 and 5 use predictors 1 and 2.
        const int component = i < 4 ? 0 : i - 3;
        intra_block(bits, component);
        // `block` is shared by all six blocks, so each must be transformed and stored before the
        // next is parsed.
        idct_8x8(block);
        if (i < 4) {
            store_luma(column, row, i, field_dct, false);
        } else {
            store_chroma(column, row, i - 4, false);
        }
    }
}

void Mpeg2Decoder::Impl::intra_block(BitReader& bits, int component) {
    block.fill(0);
    const int size = read_vlc(bits, component == 0 ? vlc_dc_size_luma() : vlc_dc_size_chroma());
    int difference = 0;
    if (size != 0) {
        const int value = static_cast<int>(bits.read(size));
        // The lower half of the range stands for negative differences. With size 3, the values 4
        // to 7 stand for themselves and 0 to 3 mean -7 to -4, so 2 gives 2 - 8 + 1 = -5.
        difference = value < (1 << (size - 1)) ? value - (1 << size) + 1 : value;
    }
    int& predictor = dc_predictor[static_cast<std::size_t>(component)];
    // The sum stays in the predictor for the next block of this component. Unsigned arithmetic
    // lets differences from a damaged stream wrap instead of overflowing a signed int.
    predictor = static_cast<int>(static_cast<std::uint32_t>(predictor) +
                                 static_cast<std::uint32_t>(difference));
    // Precision 0 scales the DC by 8 and precision 3 by 1, so a predictor of 128 at precision 0
    // gives 1024. The intra matrix and the quantiser scale do not apply to it.
    const std::uint32_t dc = static_cast<std::uint32_t>(predictor)
                             << (3 - coding.intra_dc_precision);
    block[0] = static_cast<std::int16_t>(dc);
    std::uint32_t sum = static_cast<std::uint32_t>(block[0]);

    const DctTable& table = coding.intra_vlc_format ? dct_table_one() : dct_table_zero();
    const auto& scan = coding.alternate_scan ? kAlternateScan : kZigzagScan;
    // Scan index 0 is the DC, which is already in place.
    int index = 1;
    int run = 0;
    int level = 0;
    while (coefficient(bits, table, run, level)) {
        // `run` counts the zeros skipped before this coefficient: from index 1, a run of 2 lands
        // on 3 and the next code counts from 4. The limit has to be tested before `scan` is
        // indexed.
        index += run;
        if (index > 63) {
            throw FormatError("MPEG-2: coefficient index overflow");
        }
        const std::size_t position = scan[static_cast<std::size_t>(index)];
        // The matrix is in raster order, so it is indexed by `position` and not by scan index.
        // Level 3 with weight 16 and scale 8 gives 3 * 16 * 8 * 2 / 32 = 24.
        const int value = saturate(level * intra_matrix[position] * quantiser_scale * 2 / 32);
        block[position] = static_cast<std::int16_t>(value);
        sum += static_cast<std::uint32_t>(value);
        ++index;
    }
    mismatch_control(block, sum);
}

void Mpeg2Decoder::Impl::nonintra_block(BitReader& bits) {
    block.fill(0);
    const DctTable& table = dct_table_zero();
    const auto& scan = coding.alternate_scan ? kAlternateScan : kZigzagScan;
    std::uint32_t sum = 0;
    int index = 0;
    int run = 0;
    int level = 0;
    bool more = true;
    // A leading 1 cannot end the block here, since a coded block has at least one coefficient.
    // From the second code on, the table tells end of block from run 0, level 1.
    if (bits.peek(1) != 0) {
        // The first coefficient's own short form: "1s" is run 0, level 1.
        bits.skip(1);
        run = 0;
        level = bits.bit() ? -1 : 1;
    } else {
        more = coefficient(bits, table, run, level);
    }
    while (more) {
        index += run;
        if (index > 63) {
            throw FormatError("MPEG-2: coefficient index overflow");
        }
        const std::size_t position = scan[static_cast<std::size_t>(index)];
        // The sign moves the value half a step away from zero. Level 1 with weight 16 and scale 2
        // gives 3 * 16 * 2 / 32 = 3, and level -1 gives -3.
        const int sign = level < 0 ? -1 : 1;
        const int value =
            saturate((2 * level + sign) * nonintra_matrix[position] * quantiser_scale / 32);
        block[position] = static_cast<std::int16_t>(value);
        sum += static_cast<std::uint32_t>(value);
        ++index;
        more = coefficient(bits, table, run, level);
    }
    mismatch_control(block, sum);
}

bool Mpeg2Decoder::Impl::coefficient(BitReader& bits, const DctTable& table, int& run, int& level) {
    const std::uint32_t next = bits.peek(16);
    // If any of the first six bits is set, the top 10 bits index the short part. Otherwise `next`
    // is below 1024, so the second index stays within 1024 to 2047.
    const DctEntry& entry = (next >> 10) != 0 ? table[next >> 6] : table[1024 + next];
    if (entry.length == 0) {
        throw FormatError("MPEG-2: invalid DCT code");
    }
    bits.skip(entry.length);
    // End of block and escape carry no sign bit, so both are handled before the sign is read
    // below.
    if (entry.run == kEndOfBlock) {
        return false;
    }
    if (entry.run == kEscape) {
        run = static_cast<int>(bits.read(6));
        const int raw = static_cast<int>(bits.read(12));
        // Refuses the raw levels 0 and 2048. The others are 12-bit two's complement, so 4095 means
        // -1.
        if ((raw & 0x7FF) == 0) {
            throw FormatError("MPEG-2: invalid escape level");
        }
        level = raw >= 2048 ? raw - 4096 : raw;
        return true;
    }
    run = entry.run;
    level = bits.bit() ? -static_cast<int>(entry.level) : entry.level;
    return true;
}

}  // namespace trov::video
