// Slices, macroblocks, motion vectors and motion-compensated prediction.

#include <algorithm>
#include <cstdlib>

#include "video/mpeg/codes/tables.h"
#include "video/mpeg/decoder_impl.h"
#include "video/mpeg/motion.h"

namespace trov::video {
namespace {

constexpr int kPictureI = 1;
constexpr int kPictureP = 2;
// Above this height a slice start code cannot number every row, so `decode_slice` reads three more
// row bits.
constexpr int kTallPicture = 2800;
constexpr int kFrameMotion = 2;
// A start code opens with 23 zero bits and no macroblock does, so this many zeros ahead mean that
// the slice is over.
constexpr int kEndOfSliceBits = 23;

const VlcTable& type_table(int picture_type) {
    if (picture_type == kPictureI) {
        return vlc_mb_type_i();
    }
    return picture_type == kPictureP ? vlc_mb_type_p() : vlc_mb_type_b();
}

/// Where a block of `size` samples starts in a reference plane and whether it is interpolated on
/// each axis. A vector that points outside slides the block back inside. A plane only one block
/// wide or high has no room for the extra sample that a half-pel step reads, so the half-pel part
/// is dropped on that axis.
struct SourceBlock {
    int x = 0;
    int y = 0;
    int half_x = 0;
    int half_y = 0;
};

SourceBlock source_block(int base_x, int base_y, int vx, int vy, int size, int plane_width,
                         int plane_height) {
    SourceBlock block;
    // The low bit of a vector is its half-sample step and `>> 1` floors the rest, which suits
    // negative vectors too: -3 gives -2 plus a half, or -1.5. The half step is settled first
    // because the clamp below must leave room for its extra sample.
    block.half_x = plane_width - size - (vx & 1) < 0 ? 0 : (vx & 1);
    block.half_y = plane_height - size - (vy & 1) < 0 ? 0 : (vy & 1);
    // The clamp needs a plane at least `size` samples wide and high. With width 720, size 16 and a
    // half step, the last start is 703, so the extra column read is 719.
    block.x = std::clamp(base_x + (vx >> 1), 0, plane_width - size - block.half_x);
    block.y = std::clamp(base_y + (vy >> 1), 0, plane_height - size - block.half_y);
    return block;
}

void predict_plane(const std::vector<std::uint8_t>& reference, std::vector<std::uint8_t>& target,
                   int stride, int rows, int base_x, int base_y, int vx, int vy, int size,
                   bool average) {
    const SourceBlock block = source_block(base_x, base_y, vx, vy, size, stride, rows);
    // The kernel index is built from bits: 4 to average with what the target holds, 2 for a
    // vertical half step, 1 for a horizontal one. Averaging with only a vertical half step is
    // entry 6.
    const McKernel kernel =
        kMc[static_cast<std::size_t>((average ? 4 : 0) + block.half_y * 2 + block.half_x)];
    const std::size_t source = static_cast<std::size_t>(block.y) * stride + block.x;
    // Only the source is clamped; the destination relies on the caller's column and row lying
    // inside the picture.
    const std::size_t destination = static_cast<std::size_t>(base_y) * stride + base_x;
    kernel(reference.data() + source, target.data() + destination, stride, size, size);
}

void predict_from(const PictureSlot& reference, PictureSlot& target, int column, int row,
                  const int vector[2], bool average) {
    const int mx = vector[0];
    const int my = vector[1];
    predict_plane(reference.y, target.y, target.width, target.height, column * 16, row * 16, mx, my,
                  16, average);
    // Chroma planes have half the width and height, so the vector is halved and still counts half
    // samples. The division rounds towards zero, as MPEG-2 asks: -3 becomes -1, where a shift
    // would give -2.
    const int cx = mx / 2;
    const int cy = my / 2;
    const int chroma_width = target.width / 2;
    const int chroma_height = target.height / 2;
    predict_plane(reference.cb, target.cb, chroma_width, chroma_height, column * 8, row * 8, cx, cy,
                  8, average);
    predict_plane(reference.cr, target.cr, chroma_width, chroma_height, column * 8, row * 8, cx, cy,
                  8, average);
}

}  // namespace

int Mpeg2Decoder::Impl::read_vlc(BitReader& bits, const VlcTable& table) {
    // The lookup peeks at `table.bits` bits, but only the matched code's own length is consumed,
    // so what follows a short code is left for the next read. Length 0 marks a pattern that is no
    // code.
    const VlcEntry& entry = table.entries[bits.peek(table.bits)];
    if (entry.length == 0) {
        throw FormatError("MPEG-2: invalid VLC");
    }
    bits.skip(entry.length);
    return entry.value;
}

int Mpeg2Decoder::Impl::read_quantiser_scale(BitReader& bits) {
    const int code = static_cast<int>(bits.read(5));
    if (code == 0) {
        throw FormatError("MPEG-2: zero quantiser_scale_code");
    }
    return quantiser_scale_of(code, coding.q_scale_type);
}

void Mpeg2Decoder::Impl::reset_dc_predictors() {
    // The middle of the DC range at the picture's precision: 128 at precision 0, 1024 at 3.
    dc_predictor.fill(128 << coding.intra_dc_precision);
}

void Mpeg2Decoder::Impl::reset_motion_predictors() {
    pmv[0][0] = pmv[0][1] = pmv[1][0] = pmv[1][1] = 0;
}

// Each escape adds 33 to the code that ends the run: two escapes and then 5 give 71. Other values
// that are not positive add nothing. The position check stops a run that outlasts the slice's
// data.
int Mpeg2Decoder::Impl::read_address_increment(BitReader& bits) {
    int increment = 0;
    for (;;) {
        const int value = read_vlc(bits, vlc_mb_address_increment());
        if (value > 0) {
            return increment + value;
        }
        if (value == kAddressEscape) {
            increment += 33;
        }
        if (bits.position() >= bits.size_bits()) {
            throw FormatError("MPEG-2: slice overrun");
        }
    }
}

void Mpeg2Decoder::Impl::decode_slice(int code, const std::uint8_t* payload, std::size_t size) {
    BitReader bits(payload, size, size + kPadding);
    int row = code - 1;
    if (size_height > kTallPicture) {
        // The extra bits sit above the seven that the start code supplies: extension 1 with code 5
        // is row 132.
        row = (static_cast<int>(bits.read(3)) << 7) + code - 1;
    }
    if (row >= mb_rows) {
        throw FormatError("MPEG-2: slice below picture");
    }
    quantiser_scale = read_quantiser_scale(bits);
    // Each 1 bit announces eight more header bits, which are passed over; the 0 bit that ends them
    // comes right before the first macroblock.
    while (bits.bit()) {
        bits.skip(8);
    }
    reset_dc_predictors();
    reset_motion_predictors();
    previous_flags = 0;

    int column = -1;
    for (bool first = true;; first = false) {
        const int increment = read_address_increment(bits);
        // The first increment only places the start of the slice, so the columns before it are not
        // skipped macroblocks. Later, an increment of 4 after column 2 predicts columns 3 to 5 and
        // decodes column 6.
        if (!first && increment > 1) {
            skip_macroblocks(column + 1, increment - 1, row);
        }
        column += increment;
        if (column >= mb_columns) {
            throw FormatError("MPEG-2: macroblock past row end");
        }
        coverage.reach(column, row);
        macroblock(bits, column, row);
        // A slice may end exactly on its last bit; only having read beyond it is an error.
        if (bits.position() >= bits.size_bits()) {
            if (bits.past_end()) {
                throw FormatError("MPEG-2: slice overrun");
            }
            return;
        }
        if (bits.peek(kEndOfSliceBits) == 0) {
            return;
        }
    }
}

void Mpeg2Decoder::Impl::skip_macroblocks(int first_column, int count, int row) {
    static constexpr int kZero[2][2] = {};
    for (int column = first_column; column < first_column + count; ++column) {
        // Columns past the edge are passed over here, and `decode_slice` throws for them once it
        // has added the increment.
        if (column >= mb_columns) {
            continue;
        }
        coverage.reach(column, row);
        reset_dc_predictors();
        if (picture_type == kPictureP) {
            reset_motion_predictors();
            predict(column, row, kMbForward, kZero);
        } else if (picture_type == kPictureI) {
            throw FormatError("MPEG-2: skipped macroblock in I picture");
        } else {
            // A skipped macroblock in a B picture repeats the directions and vectors of the one
            // before it, so there must be some to repeat. The motion predictors keep their values,
            // unlike in a P picture.
            if ((previous_flags & (kMbForward | kMbBackward)) == 0) {
                throw FormatError("MPEG-2: skipped B macroblock after intra");
            }
            predict(column, row, previous_flags, previous_vectors);
        }
    }
}

void Mpeg2Decoder::Impl::macroblock(BitReader& bits, int column, int row) {
    const int type = read_vlc(bits, type_table(picture_type));
    const bool field_dct = macroblock_modes(bits, type);
    if ((type & kMbIntra) != 0) {
        intra_macroblock(bits, column, row, field_dct);
        return;
    }
    // The prediction has to be in the picture first, because the coded blocks hold differences
    // from it.
    predicted_macroblock(bits, type, column, row);
    if ((type & kMbPattern) != 0) {
        coded_blocks(bits, column, row, field_dct);
    }
}

// The fields are read in bitstream order. With `frame_pred_frame_dct` set, neither the motion type
// nor the DCT type is sent and both mean frame. A new quantiser scale stays in force for later
// macroblocks until another replaces it.
bool Mpeg2Decoder::Impl::macroblock_modes(BitReader& bits, int type) {
    bool field_motion = false;
    if ((type & (kMbForward | kMbBackward)) != 0 && !coding.frame_pred_frame_dct) {
        field_motion = static_cast<int>(bits.read(2)) != kFrameMotion;
    }
    bool field_dct = false;
    if ((type & (kMbIntra | kMbPattern)) != 0 && !coding.frame_pred_frame_dct) {
        field_dct = bits.bit();
    }
    if ((type & kMbQuant) != 0) {
        quantiser_scale = read_quantiser_scale(bits);
    }
    if (field_motion) {
        throw FormatError("MPEG-2: field/dual-prime prediction not supported");
    }
    return field_dct;
}

void Mpeg2Decoder::Impl::intra_macroblock(BitReader& bits, int column, int row, bool field_dct) {
    // Concealment vectors are not used for prediction here, but they must be read to reach the
    // blocks, and they update the predictors for the next vector. DC predictors are left alone so
    // that neighbouring intra macroblocks chain.
    if (coding.concealment_motion_vectors) {
        int concealment[2];
        motion_vector(bits, 0, concealment);
        bits.skip(1);  // marker
    } else {
        reset_motion_predictors();
    }
    intra_blocks(bits, column, row, field_dct);
    previous_flags = kMbIntra;
}

void Mpeg2Decoder::Impl::predicted_macroblock(BitReader& bits, int type, int column, int row) {
    reset_dc_predictors();
    int vectors[2][2] = {};
    int flags = type & (kMbForward | kMbBackward);
    if ((type & kMbForward) != 0) {
        motion_vector(bits, 0, vectors[0]);
    }
    if ((type & kMbBackward) != 0) {
        motion_vector(bits, 1, vectors[1]);
    }
    // A P macroblock without a vector is still predicted, from the same place in the forward
    // reference: `vectors` is zero and the flag is set by hand.
    if (picture_type == kPictureP && (type & kMbForward) == 0) {
        reset_motion_predictors();
        flags = kMbForward;
    }
    predict(column, row, flags, vectors);
    previous_flags = flags;
    std::copy(&vectors[0][0], &vectors[0][0] + 4, &previous_vectors[0][0]);
}

void Mpeg2Decoder::Impl::coded_blocks(BitReader& bits, int column, int row, bool field_dct) {
    const int pattern = read_vlc(bits, vlc_coded_block_pattern());
    for (int i = 0; i < 6; ++i) {
        // The highest of the six pattern bits belongs to block 0: pattern 36 (100100) codes blocks
        // 0 and 3. Blocks 0 to 3 are luma, 4 and 5 chroma.
        if ((pattern & (1 << (5 - i))) == 0) {
            continue;
        }
        nonintra_block(bits);
        idct_8x8(block);
        if (i < 4) {
            store_luma(column, row, i, field_dct, true);
        } else {
            store_chroma(column, row, i - 4, true);
        }
    }
}

void Mpeg2Decoder::Impl::motion_vector(BitReader& bits, int direction, int vector[2]) {
    for (int component = 0; component < 2; ++component) {
        const int f_code = coding.f_code[direction][component];
        if (f_code < 1 || f_code > 9) {
            throw FormatError("MPEG-2: bad f_code");
        }
        const int r_size = f_code - 1;
        const int code = read_vlc(bits, vlc_motion_code());
        int delta = code;
        if (r_size != 0 && code != 0) {
            const int residual = static_cast<int>(bits.read(r_size));
            // The code picks a step of `1 << r_size` half samples and the residual a place within
            // it. With f_code 3, code -3 and residual 1, delta is -((2 << 2) + 1 + 1) = -10.
            delta = ((std::abs(code) - 1) << r_size) + residual + 1;
            if (code < 0) {
                delta = -delta;
            }
        }
        const int low = -16 << r_size;
        const int high = (16 << r_size) - 1;
        const int range = 32 << r_size;
        int value = pmv[direction][component] + delta;
        // Vectors wrap round within their range. For f_code 3 that is -64 to 63, so predictor -60
        // with delta -10 gives -70, which becomes 58. One wrap is enough, since a delta is at most
        // half the range.
        if (value < low) {
            value += range;
        } else if (value > high) {
            value -= range;
        }
        pmv[direction][component] = value;
        vector[component] = value;
    }
}

void Mpeg2Decoder::Impl::predict(int column, int row, int flags, const int vectors[2][2]) {
    PictureSlot& target = slots[static_cast<std::size_t>(current)];
    // Averaging depends on whether a forward prediction was really written, not on the flags. If
    // the forward reference is absent, the backward one overwrites instead of mixing with old
    // samples.
    bool predicted = false;
    if ((flags & kMbForward) != 0) {
        if (const PictureSlot* reference = forward_reference()) {
            predict_from(*reference, target, column, row, vectors[0], false);
            predicted = true;
        }
    }
    if ((flags & kMbBackward) != 0) {
        if (const PictureSlot* reference = backward_reference()) {
            predict_from(*reference, target, column, row, vectors[1], predicted);
        }
    }
}

}  // namespace trov::video
