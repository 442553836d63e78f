/*
 * Writes MPEG-2 video units bit by bit: each header or slice is filled through a BitWriter, and
 * start_code puts the 00 00 01 prefix and the code byte in front. The sequence and picture
 * builders join these units in the order a decoder expects, ending with one slice for each row of
 * macroblocks. skipped_p_picture brings no sequence header or reference of its own, so to be
 * decoded it must follow a stream that has both, such as grey_sequence.
 */
#include "tests/video/mpeg/stream_builder.h"

#include <cstdlib>

namespace trov::test {
namespace {

void append(Bytes& to, const Bytes& from) {
    to.insert(to.end(), from.begin(), from.end());
}

/// The motion_code of a small vector component: 0, or +-1 as "01s".
void motion_component(BitWriter& bits, int value) {
    if (value == 0) {
        bits.code("1");
        return;
    }
    // Only the sign of the value is written, so components are meant to be -1, 0 or 1. With f_code
    // 1 no residual bits follow the code.
    bits.code("01");
    bits.put(value < 0 ? 1 : 0, 1);
}

void address_increment(BitWriter& bits, int increment) {
    static const char* const kCodes[] = {"",         "1",        "011",      "010",
                                         "0011",     "0010",     "0001 1",   "0001 0",
                                         "0000 111", "0000 110", "0000 1011"};
    // Each escape code stands for 33: an increment of 40 becomes one escape and the code for 7.
    // What is left must lie within 1 to 10, where the table ends.
    while (increment > 33) {
        bits.code("0000 0001 000");
        increment -= 33;
    }
    bits.code(kCodes[increment]);
}

}  // namespace

Bytes start_code(std::uint8_t code, const Bytes& payload) {
    Bytes unit = {0, 0, 1, code};
    append(unit, payload);
    return unit;
}

Bytes sequence_header(int width, int height, int frame_rate_code) {
    BitWriter bits;
    bits.put(static_cast<std::uint32_t>(width & 0xFFF), 12);
    bits.put(static_cast<std::uint32_t>(height & 0xFFF), 12);
    bits.put(1, 4);  // square pixels
    bits.put(static_cast<std::uint32_t>(frame_rate_code), 4);
    bits.put(20000, 18);
    // A marker bit, always 1, which helps to keep long runs of zeros from looking like a start
    // code.
    bits.put(1, 1);
    bits.put(112, 10);
    bits.put(0, 1);
    bits.put(0, 1);  // default intra matrix
    bits.put(0, 1);  // default non-intra matrix
    return start_code(0xB3, bits.bytes());
}

Bytes sequence_extension(int width_extension, int height_extension) {
    BitWriter bits;
    // Start code B5 serves several extensions, told apart by their first four bits: 1 here, 8 for
    // the picture coding extension.
    bits.put(1, 4);
    bits.put(0x48, 8);  // main profile, main level
    bits.put(1, 1);     // progressive
    bits.put(1, 2);     // 4:2:0
    bits.put(static_cast<std::uint32_t>(width_extension), 2);
    bits.put(static_cast<std::uint32_t>(height_extension), 2);
    bits.put(0, 12);
    bits.put(1, 1);
    bits.put(0, 8);
    bits.put(0, 1);
    bits.put(0, 2);
    bits.put(0, 5);
    return start_code(0xB5, bits.bytes());
}

Bytes group_of_pictures(bool closed) {
    BitWriter bits;
    bits.put(0, 25);
    // A closed group promises that its leading B pictures need no reference from the group before.
    bits.put(closed ? 1 : 0, 1);
    bits.put(0, 1);
    return start_code(0xB8, bits.bytes());
}

Bytes picture_header(int type) {
    BitWriter bits;
    bits.put(0, 10);
    bits.put(static_cast<std::uint32_t>(type), 3);
    bits.put(0xFFFF, 16);  // VBV delay
    // MPEG-2 keeps these older vector fields at 0 and 7; the real ranges are the f_codes in the
    // picture coding extension. B pictures add a second pair for backward prediction.
    if (type >= 2) {
        bits.put(0, 1);
        bits.put(7, 3);
    }
    if (type == 3) {
        bits.put(0, 1);
        bits.put(7, 3);
    }
    bits.put(0, 1);
    return start_code(0x00, bits.bytes());
}

Bytes picture_coding_extension(int f_code) {
    BitWriter bits;
    bits.put(8, 4);
    for (int i = 0; i < 4; ++i) {
        bits.put(static_cast<std::uint32_t>(f_code), 4);
    }
    bits.put(0, 2);  // DC precision 8 bits
    bits.put(3, 2);  // frame picture
    bits.put(0, 1);
    bits.put(1, 1);  // frame_pred_frame_dct
    bits.put(0, 1);
    bits.put(0, 1);
    // Intra table zero, which grey_intra_slice relies on: its end of block "10" belongs to that
    // table.
    bits.put(0, 1);
    bits.put(0, 1);
    bits.put(0, 1);
    bits.put(1, 1);
    bits.put(1, 1);  // progressive frame
    bits.put(0, 1);
    return start_code(0xB5, bits.bytes());
}

Bytes grey_intra_slice(int row, int columns, int dc_step) {
    BitWriter bits;
    bits.put(8, 5);  // quantiser_scale_code
    bits.put(0, 1);
    for (int column = 0; column < columns; ++column) {
        bits.code("1");  // address increment 1
        bits.code("1");  // intra
        for (int block = 0; block < 6; ++block) {
            if (block == 0 && dc_step != 0) {
                // After size 2 come two bits, of which 10 and 11 mean +2 and +3. Later blocks
                // predict their DC from this one, so the step adds up along the slice.
                bits.code("01");  // dc size 2
                bits.put(static_cast<std::uint32_t>(dc_step), 2);
            } else {
                // A zero difference has one code for the four luma blocks and another for the two
                // chroma blocks. Prediction starts at mid-grey in each slice, so without a step
                // every sample is 128.
                bits.code(block < 4 ? "100" : "00");  // dc size 0
            }
            bits.code("10");  // end of block
        }
    }
    return start_code(static_cast<std::uint8_t>(row + 1), bits.bytes());
}

Bytes skipped_p_slice(int row, int columns, int vector_x, int vector_y) {
    BitWriter bits;
    bits.put(8, 5);
    bits.put(0, 1);
    const auto predicted = [&] {
        bits.code("001");  // motion, not coded
        motion_component(bits, vector_x);
        motion_component(bits, vector_y);
    };
    // The first and last macroblocks of a slice may not be skipped, so both are written out.
    bits.code("1");
    predicted();
    if (columns > 1) {
        // With 7 columns the increment is 6, which skips the five macroblocks between the first
        // and the last.
        address_increment(bits, columns - 1);
        // A zero difference from the predictors, which skipped macroblocks have reset.
        bits.code("001");
        bits.code("1");
        bits.code("1");
    }
    return start_code(static_cast<std::uint8_t>(row + 1), bits.bytes());
}

Bytes grey_sequence(int width, int height) {
    Bytes stream = sequence_header(width, height);
    // The header holds the low 12 bits and the extension the two above: 4097 is sent as 1 and 1.
    append(stream, sequence_extension((width >> 12) & 3, (height >> 12) & 3));
    append(stream, group_of_pictures());
    append(stream, picture_header(1));
    append(stream, picture_coding_extension(15));
    // Rounded up to whole macroblocks: 100 x 50 gives 7 columns and 4 rows.
    const int columns = (width + 15) / 16;
    for (int row = 0; row < (height + 15) / 16; ++row) {
        append(stream, grey_intra_slice(row, columns));
    }
    return stream;
}

Bytes skipped_p_picture(int width, int height, int vector_x, int vector_y) {
    Bytes stream = picture_header(2);
    // Range 1 fits motion_component, which writes no residual bits.
    append(stream, picture_coding_extension(1));
    const int columns = (width + 15) / 16;
    for (int row = 0; row < (height + 15) / 16; ++row) {
        append(stream, skipped_p_slice(row, columns, vector_x, vector_y));
    }
    return stream;
}

}  // namespace trov::test
