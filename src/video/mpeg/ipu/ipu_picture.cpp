// An IPU still through the intra machinery of the MPEG-2 decoder.

#include "video/mpeg/codes/tables.h"
#include "video/mpeg/decoder_impl.h"
#include "video/mpeg/ipu/ipu.h"

namespace trov::video {
namespace {

/// The longest stretch of bits that one step of a macroblock reads.
constexpr std::uint64_t kLongestCode = 24;

}  // namespace

// Sets by hand the state that sequence and picture headers would give, then decodes all
// macroblocks in raster order into slot 0.
void Mpeg2Decoder::Impl::ipu_picture(const std::uint8_t* data, std::size_t size, int picture_width,
                                     int picture_height) {
    unit.assign(data, data + size);
    // The zero padding also keeps unit non-empty for empty input, so the reader can start one byte
    // in.
    unit.resize(size + kPadding, 0);
    unit_size = size;
    const std::uint8_t flags = size > 0 ? unit[0] : 0;
    if ((flags & ipu_flags::kMpeg1Blocks) != 0) {
        throw FormatError("IPU: MPEG-1 style blocks are not supported");
    }
    set_size(picture_width, picture_height, true);
    // Cleared here as well because set_size returns early when the size is unchanged.
    older = -1;
    newer = -1;
    current = 0;
    slots[0].pts = 0;
    slots[0].type = 'I';
    slots[0].whole = true;
    intra_matrix = kDefaultIntraMatrix;
    coding.q_scale_type = (flags & ipu_flags::kNonLinearScale) != 0;
    coding.intra_vlc_format = (flags & ipu_flags::kIntraVlc) != 0;
    coding.alternate_scan = (flags & ipu_flags::kAlternateScan) != 0;
    coding.intra_dc_precision = flags & ipu_flags::kDcPrecision;
    const bool dct_type_bits = (flags & ipu_flags::kDctType) != 0;
    // The loop below has no slice starts, so this is done once for the picture.
    reset_dc_predictors();
    quantiser_scale = 1;

    const std::size_t body = size > 0 ? size - 1 : 0;
    BitReader bits(unit.data() + 1, body, unit.size() - 1);
    for (int row = 0; row < mb_rows; ++row) {
        for (int column = 0; column < mb_columns; ++column) {
            try {
                // Each macroblock but the first starts with a 1 bit, an address increment of one;
                // none can be skipped.
                if ((row != 0 || column != 0) && !bits.bit()) {
                    throw FormatError("IPU: bad macroblock address increment");
                }
                // Type code 1 keeps the current quantiser scale; 01 is followed by a new one,
                // which lasts until the next change.
                const bool quant = !bits.bit();
                if (quant && !bits.bit()) {
                    throw FormatError("IPU: bad macroblock type");
                }
                const bool field_dct = dct_type_bits && bits.bit();
                if (quant) {
                    quantiser_scale = read_quantiser_scale(bits);
                }
                intra_blocks(bits, column, row, field_dct);
            } catch (const FormatError&) {
                // Codes that break where the data ends mean the data was cut short.
                if (bits.position() + kLongestCode > bits.size_bits()) {
                    // In 1000 bits of data, a bad code at bit 980 is reported as truncation, while
                    // one at bit 976 keeps its own error.
                    throw FormatError("IPU: picture data truncated");
                }
                throw;
            }
            // Padding zeros can also decode as valid codes, so running past the end is checked
            // even when nothing threw.
            if (bits.past_end()) {
                throw FormatError("IPU: picture data truncated");
            }
        }
    }
    emit(0);
}

}  // namespace trov::video
