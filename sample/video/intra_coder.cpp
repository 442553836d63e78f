#include "sample/video/intra_coder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "video/mpeg/codes/tables.h"
#include "video/mpeg/codes/vlc.h"
#include "video/mpeg/ipu/ipu.h"

namespace trov::sample {
namespace {

struct Code {
    std::uint32_t bits = 0;
    int length = 0;
};

using RunLevel = std::pair<int, int>;

/// The decoder's tables turned round: the code of each value.
struct CodeBook {
    std::array<Code, 12> dc_luma{};
    std::array<Code, 12> dc_chroma{};
    // Keyed by run and unsigned level; the sign is a separate bit that write_ac() appends.
    std::map<RunLevel, Code> zero;
    std::map<RunLevel, Code> one;
    Code end_zero;
    Code end_one;

    CodeBook() {
        invert(video::vlc_dc_size_luma(), dc_luma);
        invert(video::vlc_dc_size_chroma(), dc_chroma);
        invert(video::dct_table_zero(), zero, end_zero);
        invert(video::dct_table_one(), one, end_one);
    }

    // The table is indexed by the next `table.bits` bits of a stream, so a short code fills many
    // neighbouring slots. Shifting off the surplus low bits gives the code back: in a 9-bit table,
    // a 3-bit code at index 0b101000011 yields 0b101.
    static void invert(const video::VlcTable& table, std::array<Code, 12>& codes) {
        for (std::size_t i = 0; i < table.entries.size(); ++i) {
            const video::VlcEntry& entry = table.entries[i];
            if (entry.length != 0) {
                const auto bits = static_cast<std::uint32_t>(i >> (table.bits - entry.length));
                codes[static_cast<std::size_t>(entry.value)] = {bits, entry.length};
            }
        }
    }

    // The first 1024 entries are indexed by 10 bits, the next 1024 by 16 bits whose top six are
    // zero. A 12-bit code at slot 40 of the second half is 40 >> 4 = 2; its length restores the
    // leading zeros.
    static void invert(const video::DctTable& table, std::map<RunLevel, Code>& codes, Code& end) {
        for (std::uint32_t i = 0; i < 1024; ++i) {
            add(table[i], i >> (10 - std::max<int>(table[i].length, 1)), codes, end);
            const video::DctEntry& wide = table[1024 + i];
            add(wide, i >> (16 - std::max<int>(wide.length, 1)), codes, end);
        }
    }

    // Unused slots and the escape are left out, so write_ac() finds no code for such pairs and
    // escapes them. End of block is kept apart because it stands for no coefficient.
    static void add(const video::DctEntry& entry, std::uint32_t bits,
                    std::map<RunLevel, Code>& codes, Code& end) {
        if (entry.length == 0 || entry.run == video::kEscape) {
            return;
        }
        const Code code{bits, entry.length};
        if (entry.run == video::kEndOfBlock) {
            end = code;
            return;
        }
        codes[{entry.run, entry.level}] = code;
    }
};

// Built at first use and then shared; a local static is initialised thread-safely, so encoders may
// run in parallel.
const CodeBook& code_book() {
    static const CodeBook book;
    return book;
}

void put(BitWriter& bits, Code code) {
    bits.put(code.bits, code.length);
}

using Levels = std::array<int, 64>;

/// An 8x8 block of a plane; samples beyond the edge repeat the last row or column.
struct BlockPlace {
    const std::vector<std::uint8_t>* plane;
    int plane_width;
    int plane_height;
    int x;
    int y;
    // 1 for neighbouring lines, 2 for the lines of one field.
    int line_step;
};

std::array<double, 64> samples_of(const BlockPlace& place) {
    std::array<double, 64> samples{};
    for (int row = 0; row < 8; ++row) {
        const int y = std::min(place.y + row * place.line_step, place.plane_height - 1);
        for (int column = 0; column < 8; ++column) {
            const int x = std::min(place.x + column, place.plane_width - 1);
            samples[static_cast<std::size_t>(row * 8 + column)] =
                (*place.plane)[static_cast<std::size_t>(y) * place.plane_width + x];
        }
    }
    return samples;
}

class BlockWriter {
public:
    BlockWriter(BitWriter& bits, const IntraCoding& coding)
        : bits_(bits), coding_(coding), book_(code_book()) {
        scale_ = video::quantiser_scale_of(coding.quantiser_code, coding.non_linear_scale);
        reset_predictors();
    }

    // The middle of the DC range: 128 at 8 bits, 1024 at 11.
    void reset_predictors() { predictors_.fill(128 << coding_.dc_precision); }

    void block(const BlockPlace& place, int component) {
        const std::array<double, 64> coefficients = forward_dct_8x8(samples_of(place));
        const int largest_dc = (1 << (8 + coding_.dc_precision)) - 1;
        // The DC coefficient is eight times the block's mean. A flat block of 100 has 800, which
        // is coded as 100 at precision 0 and as 400 at precision 2.
        const int dc = std::clamp(
            static_cast<int>(std::lround(coefficients[0] / (1 << (3 - coding_.dc_precision)))), 0,
            largest_dc);
        write_dc(dc - predictors_[static_cast<std::size_t>(component)], component);
        // The next difference starts from the quantised value, the one a decoder also has.
        predictors_[static_cast<std::size_t>(component)] = dc;
        write_ac(coefficients);
    }

private:
    // Writes the bit count of the magnitude as a code, then the difference in that many bits.
    // Negative values are raised by 2^size - 1, so their first bit is 0: -28 has size 5 and is
    // written as 3, or 00011, while 28 is 11100. A difference of 0 ends after its size code.
    void write_dc(int difference, int component) {
        const int magnitude = std::abs(difference);
        int size = 0;
        while ((1 << size) <= magnitude) {
            ++size;
        }
        put(bits_,
            (component == 0 ? book_.dc_luma : book_.dc_chroma)[static_cast<std::size_t>(size)]);
        if (size != 0) {
            const int value = difference > 0 ? difference : difference + (1 << size) - 1;
            bits_.put(static_cast<std::uint32_t>(value), size);
        }
    }

    // Starts at index 1, as DC is coded already, and counts zeros until a nonzero level ends the
    // run. Zeros behind the last level are not written; the end-of-block code covers them.
    void write_ac(const std::array<double, 64>& coefficients) {
        const auto& scan = coding_.alternate_scan ? video::kAlternateScan : video::kZigzagScan;
        const auto& table = coding_.intra_vlc ? book_.one : book_.zero;
        int run = 0;
        for (std::size_t index = 1; index < 64; ++index) {
            const std::size_t position = scan[index];
            // With a weight of 16 and a scale of 8 the step is 8, and a coefficient of 20 becomes
            // level 3. The limit of 2047 keeps levels within the escape's 12 signed bits.
            const double step = video::kDefaultIntraMatrix[position] * scale_ / 16.0;
            const int level = std::clamp(
                static_cast<int>(std::lround(coefficients[position] / step)), -2047, 2047);
            if (level == 0) {
                ++run;
                continue;
            }
            const auto code = table.find({run, std::abs(level)});
            if (code != table.end()) {
                put(bits_, code->second);
                bits_.put(level < 0 ? 1 : 0, 1);
            } else {
                // Escape: the run, then the level in two's complement, so -1 is 0xFFF. The sign is
                // part of the level and takes no extra bit.
                bits_.code("0000 01");
                bits_.put(static_cast<std::uint32_t>(run), 6);
                bits_.put(static_cast<std::uint32_t>(level) & 0xFFF, 12);
            }
            run = 0;
        }
        put(bits_, coding_.intra_vlc ? book_.end_one : book_.end_zero);
    }

    BitWriter& bits_;
    const IntraCoding& coding_;
    const CodeBook& book_;
    int scale_ = 2;
    std::array<int, 3> predictors_{};
};

void write_macroblock(BlockWriter& writer, const video::Frame& frame, int column, int row,
                      bool field_dct) {
    const int chroma_width = (frame.width + 1) / 2;
    const int chroma_height = (frame.height + 1) / 2;
    for (int i = 0; i < 4; ++i) {
        const int line = field_dct ? i / 2 : (i & 2) * 4;
        writer.block({&frame.y, frame.width, frame.height, column * 16 + (i & 1) * 8,
                      row * 16 + line, field_dct ? 2 : 1},
                     0);
    }
    writer.block({&frame.cb, chroma_width, chroma_height, column * 8, row * 8, 1}, 1);
    writer.block({&frame.cr, chroma_width, chroma_height, column * 8, row * 8, 1}, 2);
}

// These flags must describe the same coding that the BlockWriter uses, or a decoder would read the
// blocks with the wrong tables.
std::uint8_t ipu_flags(const IntraCoding& coding) {
    std::uint8_t flags = static_cast<std::uint8_t>(coding.dc_precision & 3);
    flags |= coding.non_linear_scale ? video::ipu_flags::kNonLinearScale : 0;
    flags |= coding.intra_vlc ? video::ipu_flags::kIntraVlc : 0;
    flags |= coding.alternate_scan ? video::ipu_flags::kAlternateScan : 0;
    flags |= coding.field_dct ? video::ipu_flags::kDctType : 0;
    return flags;
}

void append_unit(Bytes& stream, std::uint8_t code, const Bytes& payload) {
    stream.insert(stream.end(), {0, 0, 1, code});
    stream.insert(stream.end(), payload.begin(), payload.end());
}

/// A group's time code of the picture that opens it: hours, minutes, a marker bit, seconds and
/// pictures, counted at the whole frame rate nearest the stream's, without dropped frames. The
/// marker keeps two zero bytes and a one from ever following the group's start code.
void put_time_code(BitWriter& group, std::uint32_t picture, int frame_rate_code) {
    const double rate = video::kFrameRates[static_cast<std::size_t>(frame_rate_code)];
    // 29.97 counts as 30: picture 1835 is 61 seconds and 5 pictures in, written as minute 1,
    // second 1, picture 5.
    const auto per_second = static_cast<std::uint32_t>(std::lround(rate));
    const std::uint32_t seconds = picture / per_second;
    group.put(0, 1);  // no dropped frames
    group.put(seconds / 3600 % 24, 5);
    group.put(seconds / 60 % 60, 6);
    group.put(1, 1);  // marker
    group.put(seconds % 60, 6);
    group.put(picture % per_second, 6);
}

/// Writes the stream's average rate into the sequence header at its start, rounded up to the
/// header's unit of 400 bit/s: a silent movie's length is read from it.
void stamp_bit_rate(Bytes& stream, std::uint32_t pictures, int frame_rate_code) {
    constexpr std::size_t kBitRateByte = 8;  // behind the start code, the size and the rate code
    const double seconds = pictures / video::kFrameRates[static_cast<std::size_t>(frame_rate_code)];
    // 1,000,000 bytes for 100 pictures at 25 a second make 2,000,000 bit/s, or 5000 units.
    // `pictures` must not be 0, which finish() checks.
    const double units = std::ceil(static_cast<double>(stream.size()) * 8.0 / seconds / 400.0);
    const auto value = static_cast<std::uint32_t>(std::clamp(units, 1.0, 262142.0));
    // The 18 bits fill two bytes and the top of a third, whose low six bits belong to the fields
    // behind and are kept.
    stream[kBitRateByte] = static_cast<std::uint8_t>(value >> 10);
    stream[kBitRateByte + 1] = static_cast<std::uint8_t>(value >> 2);
    stream[kBitRateByte + 2] =
        static_cast<std::uint8_t>((stream[kBitRateByte + 2] & 0x3F) | ((value & 3) << 6));
}

}  // namespace

// Transforms the rows first, then the columns of that result, with one table of cosines. A flat
// block of 100 gives 800 at index 0 and, up to rounding, zeros elsewhere.
std::array<double, 64> forward_dct_8x8(const std::array<double, 64>& in) {
    static const auto basis = [] {
        std::array<double, 64> c{};
        for (int k = 0; k < 8; ++k) {
            for (int n = 0; n < 8; ++n) {
                const double scale = k == 0 ? std::sqrt(0.125) : 0.5;
                c[static_cast<std::size_t>(k * 8 + n)] =
                    scale * std::cos((2 * n + 1) * k * 3.14159265358979323846 / 16);
            }
        }
        return c;
    }();
    std::array<double, 64> rows{};
    for (int y = 0; y < 8; ++y) {
        for (int u = 0; u < 8; ++u) {
            double sum = 0.0;
            for (int x = 0; x < 8; ++x) {
                sum += basis[static_cast<std::size_t>(u * 8 + x)] *
                       in[static_cast<std::size_t>(y * 8 + x)];
            }
            rows[static_cast<std::size_t>(y * 8 + u)] = sum;
        }
    }
    std::array<double, 64> out{};
    for (int v = 0; v < 8; ++v) {
        for (int u = 0; u < 8; ++u) {
            double sum = 0.0;
            for (int y = 0; y < 8; ++y) {
                sum += basis[static_cast<std::size_t>(v * 8 + y)] *
                       rows[static_cast<std::size_t>(y * 8 + u)];
            }
            out[static_cast<std::size_t>(v * 8 + u)] = sum;
        }
    }
    return out;
}

Bytes encode_ipu_picture(const video::Frame& frame, const IntraCoding& coding) {
    BitWriter bits;
    bits.put(ipu_flags(coding), 8);
    // One writer serves the whole picture, so DC prediction runs on across macroblock rows.
    BlockWriter writer(bits, coding);
    const int columns = (frame.width + 15) / 16;
    const int rows = (frame.height + 15) / 16;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const bool first = row == 0 && column == 0;
            if (!first) {
                bits.code("1");  // address increment
            }
            bits.code(first ? "01" : "1");  // the first sets the quantiser
            const bool field = coding.field_dct && (row + column) % 2 == 1;
            // The bit is present just when the flags byte announced field DCT, and it goes between
            // the type and the quantiser.
            if (coding.field_dct) {
                bits.put(field ? 1 : 0, 1);
            }
            if (first) {
                bits.put(static_cast<std::uint32_t>(coding.quantiser_code), 5);
            }
            write_macroblock(writer, frame, column, row, field);
        }
    }
    return bits.bytes();
}

Mpeg2IntraStream::Mpeg2IntraStream(int width, int height, int frame_rate_code, IntraCoding coding)
    : width_(width), height_(height), frame_rate_code_(frame_rate_code), coding_(coding) {
    // add() signals frame DCT for whole pictures, which leaves no DCT type bit in the macroblocks.
    coding_.field_dct = false;
    BitWriter sequence;
    // stamp_bit_rate() relies on the order and widths of these fields to find the rate at byte 8.
    sequence.put(static_cast<std::uint32_t>(width), 12);
    sequence.put(static_cast<std::uint32_t>(height), 12);
    sequence.put(2, 4);  // 4:3 display
    sequence.put(static_cast<std::uint32_t>(frame_rate_code), 4);
    sequence.put(0x3FFFF, 18);  // the largest rate, until finish() stamps the real one
    sequence.put(1, 1);
    sequence.put(1023, 10);
    sequence.put(0, 3);  // not constrained, default matrices
    append_unit(stream_, 0xB3, sequence.bytes());

    BitWriter extension;
    extension.put(1, 4);
    extension.put(0x48, 8);  // main profile at main level
    extension.put(1, 1);     // progressive
    extension.put(1, 2);     // 4:2:0
    extension.put(0, 4);
    extension.put(0, 12);
    extension.put(1, 1);
    extension.put(0, 8);
    extension.put(0, 8);
    append_unit(stream_, 0xB5, extension.bytes());
}

void Mpeg2IntraStream::add(const video::Frame& frame) {
    BitWriter group;
    put_time_code(group, pictures_, frame_rate_code_);
    group.put(0b10, 2);  // closed
    append_unit(stream_, 0xB8, group.bytes());

    BitWriter picture;
    // Counted within the group, and this picture is the first of its own.
    picture.put(0, 10);  // temporal reference
    picture.put(1, 3);   // I
    picture.put(0xFFFF, 16);
    picture.put(0, 1);
    append_unit(stream_, 0x00, picture.bytes());

    BitWriter coding;
    coding.put(8, 4);
    coding.put(0xFFFF, 16);  // no motion
    coding.put(static_cast<std::uint32_t>(coding_.dc_precision), 2);
    coding.put(3, 2);  // frame picture
    coding.put(0, 1);
    coding.put(1, 1);  // frame prediction and DCT
    coding.put(0, 1);
    coding.put(coding_.non_linear_scale ? 1 : 0, 1);
    coding.put(coding_.intra_vlc ? 1 : 0, 1);
    coding.put(coding_.alternate_scan ? 1 : 0, 1);
    coding.put(0, 1);
    coding.put(1, 1);  // 4:2:0 chroma sited as progressive
    coding.put(1, 1);  // progressive frame
    coding.put(0, 1);
    append_unit(stream_, 0xB5, coding.bytes());

    const int columns = (width_ + 15) / 16;
    for (int row = 0; row < (height_ + 15) / 16; ++row) {
        BitWriter slice;
        // A new writer per slice resets the DC predictors, as MPEG-2 requires. Constructing it
        // writes no bits, so the quantiser still comes first.
        BlockWriter writer(slice, coding_);
        slice.put(static_cast<std::uint32_t>(coding_.quantiser_code), 5);
        slice.put(0, 1);
        for (int column = 0; column < columns; ++column) {
            slice.code("1 1");  // address increment, intra
            write_macroblock(writer, frame, column, row, false);
        }
        // Slice codes count macroblock rows from 1 and end at 0xAF, which limits the height to
        // 2800 lines.
        append_unit(stream_, static_cast<std::uint8_t>(row + 1), slice.bytes());
    }
    ++pictures_;
}

// Works on a copy, so pictures may still be added and finish() called again. The end code counts
// towards the stamped rate.
Bytes Mpeg2IntraStream::finish() {
    Bytes stream = stream_;
    stream.insert(stream.end(), {0, 0, 1, 0xB7});
    if (pictures_ > 0) {
        stamp_bit_rate(stream, pictures_, frame_rate_code_);
    }
    return stream;
}

}  // namespace trov::sample
