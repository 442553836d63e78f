// The sequence, extension, group and picture headers. Each is read through a reader that checks
// the end of its unit, so a cut header is refused instead of read from the padding.

#include <string>

#include "video/mpeg/codes/tables.h"
#include "video/mpeg/decoder_impl.h"

namespace trov::video {
namespace {

constexpr int kSequenceExtensionId = 1;
constexpr int kQuantMatrixExtensionId = 3;
constexpr int kPictureCodingExtensionId = 8;
constexpr int kChroma420 = 1;
// Bits per second in one step of the coded bit rate.
constexpr std::uint32_t kBitRateUnit = 400;

using Matrix = std::array<std::uint8_t, 64>;

// Entries arrive in zigzag order, whichever scan the pictures use, and are stored at their place
// in the 8x8 block.
Matrix read_matrix(HeaderReader& reader) {
    Matrix matrix{};
    for (std::size_t i = 0; i < 64; ++i) {
        matrix[kZigzagScan[i]] = static_cast<std::uint8_t>(reader.read(8));
    }
    return matrix;
}

// Works on the full size with the extension's high bits, and throws before set_size can allocate
// planes for it.
void check_size(int width, int height) {
    if (width == 0 || height == 0) {
        throw FormatError("MPEG-2: zero picture size");
    }
    if (width > Mpeg2Decoder::Impl::kLargestSide || height > Mpeg2Decoder::Impl::kLargestSide) {
        throw FormatError("MPEG-2: a picture of " + std::to_string(width) + " x " +
                          std::to_string(height) + ", too large");
    }
}

}  // namespace

HeaderReader Mpeg2Decoder::Impl::header_reader() const {
    return HeaderReader(unit.data(), unit_size, unit.size());
}

// All fields are read into locals before a member changes, so a header refused midway leaves the
// previous size and matrices in force.
void Mpeg2Decoder::Impl::sequence_header() {
    HeaderReader reader = header_reader();
    const int new_width = static_cast<int>(reader.read(12));
    const int new_height = static_cast<int>(reader.read(12));
    const int aspect = static_cast<int>(reader.read(4));
    const int rate_code = static_cast<int>(reader.read(4));
    const std::uint32_t rate_value = reader.read(18);
    reader.skip(1 + 10 + 1);  // marker, VBV buffer size, constrained parameters
    // A header that carries no matrix brings back the defaults; matrices from an earlier header or
    // extension do not survive it.
    Matrix intra = kDefaultIntraMatrix;
    if (reader.bit()) {
        intra = read_matrix(reader);
    }
    Matrix nonintra;
    nonintra.fill(16);
    if (reader.bit()) {
        nonintra = read_matrix(reader);
    }
    // A side of 4096 is 0 here: its high bits come in the sequence extension, which checks it.

    intra_matrix = intra;
    nonintra_matrix = nonintra;
    // Kept apart from the decoder's current size because sequence_extension adds its high bits to
    // these low 12.
    header_width = new_width;
    header_height = new_height;
    header_bit_rate = rate_value * kBitRateUnit;
    // The progressive flag comes only with the extension, so the last known one is used. A
    // repeated header of an unchanged stream then makes set_size return at once and keeps the
    // reference pictures.
    if (new_width > 0 && new_height > 0) {
        set_size(new_width, new_height, size_progressive);
        out.has_sequence = true;
    }
    out.aspect_ratio_code = aspect;
    out.frame_rate_code = rate_code;
    out.frame_rate = kFrameRates[static_cast<std::size_t>(rate_code)];
    out.bit_rate = header_bit_rate;
    have_sequence_header = true;
    // Pictures are refused until a new extension arrives; assess_picture tells an MPEG-1 stream by
    // this flag.
    have_sequence_extension = false;
}

// Other extension ids are ignored. A picture coding extension counts only after a picture header,
// because picture_start clears the flag that it sets.
void Mpeg2Decoder::Impl::extension(bool after_sequence_header_unit) {
    HeaderReader reader = header_reader();
    const int id = static_cast<int>(reader.read(4));
    if (id == kSequenceExtensionId) {
        // Anywhere else it would resize the pictures in the middle of a sequence.
        if (after_sequence_header_unit) {
            sequence_extension(reader);
        }
    } else if (id == kQuantMatrixExtensionId) {
        quant_matrix_extension(reader);
    } else if (id == kPictureCodingExtensionId && in_picture) {
        picture_coding_extension(reader);
    }
}

void Mpeg2Decoder::Impl::sequence_extension(HeaderReader& reader) {
    const int profile = static_cast<int>(reader.read(8));
    const bool progressive = reader.bit();
    const int chroma = static_cast<int>(reader.read(2));
    const int width_extension = static_cast<int>(reader.read(2));
    const int height_extension = static_cast<int>(reader.read(2));
    const std::uint32_t rate_extension = reader.read(12);
    reader.skip(1 + 8 + 1);  // marker, VBV buffer size extension, low delay
    const int rate_n = static_cast<int>(reader.read(2));
    const int rate_d = static_cast<int>(reader.read(5));

    // Stored before the chroma check, so the stream's properties are known even when its format is
    // refused.
    out.profile_and_level = profile;
    out.progressive_sequence = progressive;
    out.chroma_format = chroma;
    if (chroma != kChroma420) {
        throw FormatError(chroma == 2   ? "MPEG-2: 4:2:2 chroma"
                          : chroma == 3 ? "MPEG-2: 4:4:4 chroma"
                                        : "MPEG-2: a reserved chroma format");
    }
    // The header has the low 12 bits of a side and the extension the next 2: a width of 4096 is 0
    // + (1 << 12).
    const int full_width = header_width + (width_extension << 12);
    const int full_height = header_height + (height_extension << 12);
    check_size(full_width, full_height);
    set_size(full_width, full_height, progressive);
    out.has_sequence = true;
    out.bit_rate = header_bit_rate + rate_extension * (kBitRateUnit << 18);
    // Starts from the table again rather than from out.frame_rate, so a repeated extension does
    // not scale the rate twice. With rate_n = 1 and rate_d = 0 the table rate doubles.
    double rate = kFrameRates[static_cast<std::size_t>(out.frame_rate_code)];
    if (rate > 0.0) {
        rate *= static_cast<double>(rate_n + 1) / static_cast<double>(rate_d + 1);
    }
    out.frame_rate = rate;
    have_sequence_extension = true;
}

// Replaces just the matrices whose flag is set. The chroma matrices that may follow are left
// unread, since 4:2:0 does not use them.
void Mpeg2Decoder::Impl::quant_matrix_extension(HeaderReader& reader) {
    if (reader.bit()) {
        intra_matrix = read_matrix(reader);
    }
    if (reader.bit()) {
        nonintra_matrix = read_matrix(reader);
    }
}

// Filled in a local and copied at the end, so a cut extension changes neither coding nor
// have_picture_extension, and the picture is then refused for lack of it.
void Mpeg2Decoder::Impl::picture_coding_extension(HeaderReader& reader) {
    PictureCoding next;
    for (auto& direction : next.f_code) {
        for (int& component : direction) {
            component = static_cast<int>(reader.read(4));
        }
    }
    next.intra_dc_precision = static_cast<int>(reader.read(2));
    next.picture_structure = static_cast<int>(reader.read(2));
    reader.skip(1);  // top_field_first
    next.frame_pred_frame_dct = reader.bit();
    next.concealment_motion_vectors = reader.bit();
    next.q_scale_type = reader.bit();
    next.intra_vlc_format = reader.bit();
    next.alternate_scan = reader.bit();
    coding = next;
    have_picture_extension = true;
}

// A set broken_link stays set across later group headers until finish_picture completes a P
// picture; closed_gop follows the latest header.
void Mpeg2Decoder::Impl::group_of_pictures() {
    HeaderReader reader = header_reader();
    reader.skip(25);  // time code
    closed_gop = reader.bit();
    if (reader.bit()) {
        broken_link = true;
    }
}

// The previous picture must be finished first, because finish_picture still needs its type and
// flags, which are overwritten below. If this header is cut, in_picture stays false and the slices
// that follow are ignored.
void Mpeg2Decoder::Impl::picture_start(std::uint64_t position) {
    finish_picture();
    pending_pts = stream.take_pts(position);
    HeaderReader reader = header_reader();
    reader.skip(10);  // temporal reference
    picture_type = static_cast<int>(reader.read(3));
    in_picture = true;
    picture_assessed = false;
    picture_decoding = false;
    have_picture_extension = false;
}

}  // namespace trov::video
