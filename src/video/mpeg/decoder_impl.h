#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "video/mpeg/codes/bit_reader.h"
#include "video/mpeg/codes/vlc.h"
#include "video/mpeg/coverage.h"
#include "video/mpeg/decoder.h"
#include "video/mpeg/idct.h"
#include "video/mpeg/start_code_stream.h"

// The inside of Mpeg2Decoder, shared by its stream, picture, slice, block and IPU files. The bytes
// and their cutting into units belong to StartCodeStream.

namespace trov::video {

/// One decoded picture at the padded size (whole macroblocks).
struct PictureSlot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> y;
    std::vector<std::uint8_t> cb;
    std::vector<std::uint8_t> cr;
    std::int64_t pts = -1;
    char type = '?';
    /// Every slice decoded, and so did the pictures it is predicted from.
    bool whole = true;
};

/// The fields of a picture coding extension.
struct PictureCoding {
    int f_code[2][2] = {{15, 15}, {15, 15}};
    int intra_dc_precision = 0;
    int picture_structure = 3;
    bool frame_pred_frame_dct = true;
    bool concealment_motion_vectors = false;
    bool q_scale_type = false;
    bool intra_vlc_format = false;
    bool alternate_scan = false;
};

struct Mpeg2Decoder::Impl {
    static constexpr int kFramePicture = 3;
    static constexpr std::size_t kWaitingFrames = 4;
    static constexpr std::size_t kPoolSize = 4;
    static constexpr int kLargestSide = 4096;
    static constexpr std::size_t kPadding = 16;

    explicit Impl(Mpeg2Decoder& owner);

    // Stream: decoder.cpp
    void process(bool final);
    bool blocked() const { return queue.size() >= kWaitingFrames; }
    void handle_unit(const StartCodeStream::Unit& whole);
    void dispatch_unit(std::uint8_t code, std::uint64_t position, bool after_header);
    void finish_stream();

    // Headers: headers.cpp
    void sequence_header();
    void extension(bool after_sequence_header);
    void sequence_extension(HeaderReader& reader);
    void quant_matrix_extension(HeaderReader& reader);
    void picture_coding_extension(HeaderReader& reader);
    void group_of_pictures();
    void picture_start(std::uint64_t position);
    HeaderReader header_reader() const;

    // Pictures: picture.cpp
    void set_size(int new_width, int new_height, bool progressive);
    void finish_picture();
    void assess_picture();
    /// Why the picture that starts cannot be decoded at all; null when it can.
    const char* undecodable_because() const;
    /// Whether the pictures the current one is predicted from were decoded whole.
    bool predicted_from_whole() const;
    void fill_frame(Frame& frame, const PictureSlot& slot) const;
    void slice(int code);
    /// A picture that some macroblocks are missing from is not whole.
    void check_coverage();
    /// A header that could not be read ends the picture in progress, which is then not decoded.
    void drop_picture();
    void emit(int slot);
    /// Keeps the first reason a picture was not decoded whole, for `Mpeg2Decoder::fault`.
    void note_fault(const std::string& what);
    void emit_newer_reference();
    PictureSlot* forward_reference();
    PictureSlot* backward_reference();

    // Slices and macroblocks: slice.cpp
    void decode_slice(int code, const std::uint8_t* payload, std::size_t size);
    int read_vlc(BitReader& bits, const VlcTable& table);
    int read_address_increment(BitReader& bits);
    void skip_macroblocks(int first_column, int count, int row);
    void macroblock(BitReader& bits, int column, int row);
    /// The macroblock's frame or field prediction and DCT, and its new quantiser scale; whether
    /// its blocks are coded by field. Field prediction is refused.
    bool macroblock_modes(BitReader& bits, int type);
    void intra_macroblock(BitReader& bits, int column, int row, bool field_dct);
    /// The prediction of a macroblock that is not intra, forward, backward or both.
    void predicted_macroblock(BitReader& bits, int type, int column, int row);
    /// The residual blocks that the coded block pattern names, added to the prediction.
    void coded_blocks(BitReader& bits, int column, int row, bool field_dct);
    void motion_vector(BitReader& bits, int direction, int vector[2]);
    void predict(int column, int row, int flags, const int vectors[2][2]);
    void reset_dc_predictors();
    void reset_motion_predictors();
    int read_quantiser_scale(BitReader& bits);

    // Blocks: blocks.cpp
    void intra_blocks(BitReader& bits, int column, int row, bool field_dct);
    void intra_block(BitReader& bits, int component);
    void nonintra_block(BitReader& bits);
    bool coefficient(BitReader& bits, const DctTable& table, int& run, int& level);
    void store_luma(int column, int row, int index, bool field_dct, bool add);
    void store_chroma(int column, int row, int component, bool add);

    // IPU stills: ipu_picture.cpp
    void ipu_picture(const std::uint8_t* data, std::size_t size, int picture_width,
                     int picture_height);

    Mpeg2Decoder& out;

    // The stream.
    StartCodeStream stream;
    bool flush_pending = false;
    /// The payload of the unit being read, after its start code, and zeros after it.
    std::vector<std::uint8_t> unit;
    std::size_t unit_size = 0;
    /// Why the first header that could not be read was refused, in words.
    std::string header_fault;

    // The sequence.
    bool have_sequence_header = false;
    bool have_sequence_extension = false;
    bool after_sequence_header = false;
    int header_width = 0;
    int header_height = 0;
    std::uint32_t header_bit_rate = 0;
    int size_width = 0;
    int size_height = 0;
    bool size_progressive = true;
    int mb_columns = 0;
    int mb_rows = 0;
    std::array<std::uint8_t, 64> intra_matrix{};
    std::array<std::uint8_t, 64> nonintra_matrix{};

    // The picture.
    bool in_picture = false;
    bool picture_assessed = false;
    bool picture_decoding = false;
    bool have_picture_extension = false;
    int picture_type = 0;
    PictureCoding coding;
    std::int64_t pending_pts = -1;
    bool closed_gop = false;
    bool broken_link = false;
    std::array<PictureSlot, 3> slots;
    MacroblockCoverage coverage;
    int older = -1;
    int newer = -1;
    int current = 0;
    bool newer_emitted = true;
    std::int64_t last_pts = -1;
    std::uint32_t next_number = 0;

    // Output.
    std::deque<Frame> queue;
    std::vector<Frame> pool;
    /// The last picture emitted whole, which stands in for one that is not.
    Frame last_whole;

    // The macroblock.
    int quantiser_scale = 2;
    std::array<int, 3> dc_predictor{};
    int pmv[2][2] = {};
    int previous_flags = 0;
    int previous_vectors[2][2] = {};
    Block block{};
};

}  // namespace trov::video
