// Picture slots, references and display order.

#include <cmath>

#include "core/text/strings.h"
#include "video/mpeg/decoder_impl.h"

namespace trov::video {
namespace {

// The picture header's type codes, which also index the letters in assess_picture.
constexpr int kPictureI = 1;
constexpr int kPictureP = 2;
constexpr int kPictureB = 3;
// One frame at 30000/1001 per second in 90 kHz ticks, for streams without a known rate.
constexpr std::int64_t kDefaultFrameTicks = 3003;

// Packs rows that lie source_stride apart into rows of exactly width bytes, which cuts off the
// macroblock padding. The resize lets a pooled frame reuse its buffer.
void copy_plane(const std::vector<std::uint8_t>& source, int source_stride,
                std::vector<std::uint8_t>& destination, int width, int rows) {
    const std::size_t w = static_cast<std::size_t>(width);
    destination.resize(w * static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t* from = source.data() + static_cast<std::size_t>(row) * source_stride;
        std::copy(from, from + w, destination.data() + static_cast<std::size_t>(row) * w);
    }
}

}  // namespace

// Leaves pts, number and two_fields to emit.
void Mpeg2Decoder::Impl::fill_frame(Frame& frame, const PictureSlot& slot) const {
    frame.width = size_width;
    frame.height = size_height;
    const int chroma_width = (size_width + 1) / 2;
    const int chroma_rows = (size_height + 1) / 2;
    copy_plane(slot.y, slot.width, frame.y, size_width, size_height);
    copy_plane(slot.cb, slot.width / 2, frame.cb, chroma_width, chroma_rows);
    copy_plane(slot.cr, slot.width / 2, frame.cr, chroma_width, chroma_rows);
    frame.type = slot.type;
}

// An unchanged size keeps the references, so repeated sequence headers do no harm. Any change
// refills every slot and drops the references, and the old size members must stay untouched until
// the waiting picture has been copied out with them.
void Mpeg2Decoder::Impl::set_size(int new_width, int new_height, bool progressive) {
    if (new_width == size_width && new_height == size_height && progressive == size_progressive) {
        return;
    }
    // The last reference picture of the old size is still due for display.
    emit_newer_reference();
    // Both counts round up to whole macroblocks: a height of 240 gives 15 rows when progressive
    // and 16 when interlaced.
    mb_columns = (new_width + 15) / 16;
    // An interlaced sequence codes whole pairs of field rows, so its frame pictures have an even
    // number of macroblock rows.
    mb_rows = progressive ? (new_height + 15) / 16 : 2 * ((new_height + 31) / 32);
    for (PictureSlot& slot : slots) {
        slot.width = mb_columns * 16;
        slot.height = mb_rows * 16;
        const std::size_t luma = static_cast<std::size_t>(slot.width) * slot.height;
        // Limited-range black: luma 16 with neutral chroma 128.
        slot.y.assign(luma, 16);
        slot.cb.assign(luma / 4, 128);
        slot.cr.assign(luma / 4, 128);
        slot.whole = true;
    }
    last_whole = Frame();  // A picture of another size cannot stand in.
    older = -1;
    newer = -1;
    newer_emitted = true;
    size_width = new_width;
    size_height = new_height;
    size_progressive = progressive;
    out.width = new_width;
    out.height = new_height;
}

void Mpeg2Decoder::Impl::finish_picture() {
    if (!in_picture) {
        return;
    }
    in_picture = false;
    // A picture that had no slice or was turned down leaves the references as they were.
    if (!picture_assessed || !picture_decoding) {
        return;
    }
    // Must precede emit and the change of references, because it can clear the slot's whole flag.
    check_coverage();
    ++out.pictures;
    if (picture_type == kPictureB) {
        emit(current);
        return;
    }
    emit_newer_reference();
    older = newer;
    newer = current;
    newer_emitted = false;
    // B pictures that follow are predicted from this picture and the reference before it, no
    // longer across the break.
    if (picture_type == kPictureP) {
        broken_link = false;
    }
}

void Mpeg2Decoder::Impl::check_coverage() {
    const std::size_t missing = coverage.missing();
    if (missing == 0) {
        return;
    }
    ++out.incomplete_pictures;
    slots[static_cast<std::size_t>(current)].whole = false;
    note_fault(strprintf("MPEG-2: %zu of the %zu macroblocks of a picture in no slice", missing,
                         coverage.total()));
}

void Mpeg2Decoder::Impl::drop_picture() {
    // A picture turned down when its first slice came has been counted already.
    const bool counted = picture_assessed && !picture_decoding;
    if (in_picture && !counted) {
        ++out.skipped_pictures;
    }
    in_picture = false;
}

// The flag keeps a reference from being shown twice, since both a change of size and the next
// reference come through here.
void Mpeg2Decoder::Impl::emit_newer_reference() {
    if (newer >= 0 && !newer_emitted) {
        emit(newer);
        newer_emitted = true;
    }
}

// Runs at the first slice rather than at the picture header, because the coding extension that it
// needs comes between the two. Unless picture_decoding is set at the end, the picture's remaining
// slices are ignored.
void Mpeg2Decoder::Impl::assess_picture() {
    picture_assessed = true;
    bool references = false;
    if (picture_type == kPictureI) {
        references = true;
    } else if (picture_type == kPictureP) {
        references = newer >= 0;
    } else if (picture_type == kPictureB) {
        // A B picture normally needs both references. In a closed group it may do without the
        // older one, as its leading B pictures use backward prediction alone.
        references = newer >= 0 && !broken_link && (older >= 0 || closed_gop);
    }
    if (const char* reason = undecodable_because()) {
        ++out.skipped_pictures;
        // A header that failed explains a picture only when the picture lacks a header.
        const bool wants_a_header =
            !have_sequence_header || !have_sequence_extension || !have_picture_extension;
        note_fault(wants_a_header && !header_fault.empty() ? header_fault : reason);
        return;
    }
    if (!references) {
        ++out.skipped_pictures;  // Pictures before the first reference: a stream joined midway.
        return;
    }
    // The references take up at most two slots, so the search ends at slot 2 at the latest.
    current = 0;
    while (current == older || current == newer) {
        ++current;
    }
    PictureSlot& slot = slots[static_cast<std::size_t>(current)];
    slot.pts = pending_pts;
    // The index is 1 to 3 here, as other types leave references false and have returned above.
    slot.type = " IPB"[picture_type];
    slot.whole = predicted_from_whole();
    coverage.begin(mb_columns, mb_rows);
    picture_decoding = true;
}

// Returns the first reason that applies, or null when the headers allow decoding. The picture
// structure is tested last because it means something only once the coding extension has been
// read.
const char* Mpeg2Decoder::Impl::undecodable_because() const {
    if (!have_sequence_header) {
        return "MPEG-2: a picture before any sequence header";
    }
    if (!have_sequence_extension) {
        return "MPEG-2: an MPEG-1 stream, without the sequence extension of MPEG-2";
    }
    if (!have_picture_extension) {
        return "MPEG-2: a picture without its coding extension";
    }
    if (coding.picture_structure != kFramePicture) {
        return "MPEG-2: a field picture";
    }
    return nullptr;
}

bool Mpeg2Decoder::Impl::predicted_from_whole() const {
    const auto whole = [this](int index) {
        return index < 0 || slots[static_cast<std::size_t>(index)].whole;
    };
    if (picture_type == kPictureP) {
        return whole(newer);
    }
    if (picture_type == kPictureB) {
        return whole(newer) && whole(older);
    }
    return true;
}

// Keeps the first fault only; later ones are often its consequences.
void Mpeg2Decoder::Impl::note_fault(const std::string& what) {
    if (out.fault.empty()) {
        out.fault = what +
                    "; the decoder takes MPEG-2 4:2:0 frame pictures with frame "
                    "prediction, at most 4096 a side";
    }
}

void Mpeg2Decoder::Impl::slice(int code) {
    if (!in_picture) {
        return;
    }
    if (!picture_assessed) {
        assess_picture();
    }
    if (!picture_decoding) {
        return;
    }
    ++out.slices;
    // A bad slice does not stop the picture: later slices are still decoded, but the picture is no
    // longer whole.
    try {
        decode_slice(code, unit.data(), unit_size);
    } catch (const FormatError& error) {
        ++out.slice_errors;
        slots[static_cast<std::size_t>(current)].whole = false;
        note_fault(error.what());
    }
}

// P pictures predict from the newest reference and B pictures from the older one. A B picture
// without an older one gets the newer instead, and null means that there is none.
PictureSlot* Mpeg2Decoder::Impl::forward_reference() {
    int index = newer;
    if (picture_type == kPictureB && older >= 0) {
        index = older;
    }
    return index >= 0 ? &slots[static_cast<std::size_t>(index)] : nullptr;
}

PictureSlot* Mpeg2Decoder::Impl::backward_reference() {
    return newer >= 0 ? &slots[static_cast<std::size_t>(newer)] : nullptr;
}

// Queues one frame for display. A damaged slot is replaced by the last whole picture under the
// slot's own time and a new number, so playback keeps its pace.
void Mpeg2Decoder::Impl::emit(int index) {
    const PictureSlot& slot = slots[static_cast<std::size_t>(index)];
    const bool stand_in = !slot.whole;
    if (stand_in && last_whole.y.empty()) {
        return;  // Nothing whole has been shown yet to stand in for it.
    }
    Frame frame;
    if (!pool.empty()) {
        // A pooled frame brings old contents along, so each field of Frame must be set again
        // below.
        frame = std::move(pool.back());
        pool.pop_back();
    }
    if (stand_in) {
        frame.width = last_whole.width;
        frame.height = last_whole.height;
        frame.y = last_whole.y;
        frame.cb = last_whole.cb;
        frame.cr = last_whole.cr;
        frame.type = last_whole.type;
    } else {
        fill_frame(frame, slot);
        // Kept as a separate copy, because the frame itself is moved into the queue.
        last_whole.width = frame.width;
        last_whole.height = frame.height;
        last_whole.y = frame.y;
        last_whole.cb = frame.cb;
        last_whole.cr = frame.cr;
        last_whole.type = frame.type;
    }
    frame.number = next_number++;
    frame.two_fields = false;
    // The stream's own time wins. Without one, the first frame gets 0 and later ones follow the
    // previous frame by one frame period: 3600 ticks at 25 per second, 3003 at 30000/1001.
    if (slot.pts >= 0) {
        frame.pts = slot.pts;
    } else if (last_pts < 0) {
        frame.pts = 0;
    } else if (out.frame_rate > 0.0) {
        frame.pts = last_pts + static_cast<std::int64_t>(90000.0 / out.frame_rate + 0.5);
    } else {
        frame.pts = last_pts + kDefaultFrameTicks;
    }
    last_pts = frame.pts;
    queue.push_back(std::move(frame));
    ++out.frames_out;
}

}  // namespace trov::video
