/*
 * Drives the decoder from pushed bytes to waiting frames. Bytes go into the start code stream,
 * `process` takes whole units from it, and `dispatch_unit` hands each to the header, picture or
 * slice code by its start code. Decoding halts while the output queue is full and resumes from
 * `pop`, so a flush may finish only after several pops; `flush_pending` remembers it until then.
 * An unreadable unit costs the picture in progress, not the stream.
 */
#include "video/mpeg/decoder.h"

#include "core/text/strings.h"
#include "video/mpeg/codes/tables.h"
#include "video/mpeg/decoder_impl.h"

namespace trov::video {
namespace {

constexpr std::uint8_t kPictureStart = 0x00;
constexpr std::uint8_t kLastSlice = 0xAF;
constexpr std::uint8_t kSequenceHeader = 0xB3;
constexpr std::uint8_t kExtension = 0xB5;
constexpr std::uint8_t kSequenceEnd = 0xB7;
constexpr std::uint8_t kGroupOfPictures = 0xB8;

}  // namespace

Mpeg2Decoder::Mpeg2Decoder() : impl_(std::make_unique<Impl>(*this)) {}

Mpeg2Decoder::~Mpeg2Decoder() = default;

Mpeg2Decoder::Impl::Impl(Mpeg2Decoder& owner) : out(owner) {
    intra_matrix = kDefaultIntraMatrix;
    // A flat matrix of 16 weighs all non-intra coefficients alike.
    nonintra_matrix.fill(16);
}

void Mpeg2Decoder::push(const std::uint8_t* data, std::size_t size, std::int64_t pts) {
    Impl& d = *impl_;
    d.stream.push(data, size, pts);
    d.process(false);
}

void Mpeg2Decoder::flush() {
    Impl& d = *impl_;
    d.flush_pending = true;
    d.process(true);
}

bool Mpeg2Decoder::pop(Frame& frame) {
    Impl& d = *impl_;
    if (d.queue.empty()) {
        return false;
    }
    // The caller's old planes go back to the pool before the frame is overwritten. This comes
    // after the empty test, so a failed pop leaves `frame` as it was.
    if (!frame.y.empty() && d.pool.size() < Impl::kPoolSize) {
        d.pool.push_back(std::move(frame));
    }
    frame = std::move(d.queue.front());
    d.queue.pop_front();
    // The freed place may let buffered units decode, and passing `flush_pending` lets an
    // interrupted flush go on to its end.
    if (!d.blocked()) {
        d.process(d.flush_pending);
    }
    return true;
}

void Mpeg2Decoder::reset() {
    Impl& d = *impl_;
    d.stream.clear();
    d.flush_pending = false;
    d.in_picture = false;
    d.older = -1;
    // With both references gone, `newer_emitted` is set so that no picture is still owed to the
    // output.
    d.newer = -1;
    d.newer_emitted = true;
    d.broken_link = false;
    d.last_pts = -1;
    d.next_number = 0;
    d.last_whole = Frame();
    d.header_fault.clear();
    while (!d.queue.empty()) {
        if (d.pool.size() < Impl::kPoolSize) {
            d.pool.push_back(std::move(d.queue.front()));
        }
        d.queue.pop_front();
    }
}

void Mpeg2Decoder::decode_ipu_picture(const std::uint8_t* data, std::size_t size, int width,
                                      int height) {
    impl_->ipu_picture(data, size, width, height);
}

void Mpeg2Decoder::Impl::process(bool final) {
    while (const auto whole = stream.peek_unit()) {
        // The unit is only peeked at so far, so one that meets a full queue stays in the stream
        // for a later call.
        if (blocked()) {
            break;
        }
        handle_unit(*whole);
        stream.take_unit();
    }
    // The last unit has no start code after it to end it, so it is taken only once the input is
    // final. Handling it may fill the queue, hence the second test before the stream is finished.
    if (final && stream.scanned_to_end() && !blocked()) {
        if (const auto last = stream.take_last_unit()) {
            handle_unit(*last);
        }
        if (flush_pending && !blocked()) {
            finish_stream();
        }
    }
    stream.compact(final);
}

void Mpeg2Decoder::Impl::finish_stream() {
    flush_pending = false;
    finish_picture();
    emit_newer_reference();
}

void Mpeg2Decoder::Impl::handle_unit(const StartCodeStream::Unit& whole) {
    // Three bytes of prefix and the code itself come before the payload.
    if (whole.bytes.size() < 4) {
        return;
    }
    const std::uint8_t code = whole.bytes[3];
    unit_size = whole.bytes.size() - 4;
    unit.assign(whole.bytes.begin() + 4, whole.bytes.end());
    // The zeros let `BitReader` load eight bytes at a time near the end: a 20-byte unit has 16
    // bytes of payload in a buffer of 32.
    unit.resize(unit_size + kPadding, 0);
    // The flag holds for the one unit right after a sequence header, and it is cleared before
    // dispatch so that a unit that throws uses it up too.
    const bool after_header = after_sequence_header;
    after_sequence_header = false;
    try {
        dispatch_unit(code, whole.position, after_header);
    } catch (const FormatError& error) {
        drop_picture();
        // Pictures may still decode; the first that cannot will say this was why.
        if (header_fault.empty()) {
            header_fault =
                strprintf("%s, in the unit of start code %02X at byte %llu", error.what(), code,
                          static_cast<unsigned long long>(whole.position));
        }
    }
}

void Mpeg2Decoder::Impl::dispatch_unit(std::uint8_t code, std::uint64_t position,
                                       bool after_header) {
    // Zero is tested first, so the next branch takes only slice codes 0x01 to 0xAF. Codes that
    // match no branch, such as user data, are ignored.
    if (code == kPictureStart) {
        picture_start(position);
    } else if (code <= kLastSlice) {
        slice(code);
    } else if (code == kSequenceHeader) {
        finish_picture();
        sequence_header();
        after_sequence_header = true;
    } else if (code == kExtension) {
        extension(after_header);
    } else if (code == kSequenceEnd) {
        finish_picture();
        emit_newer_reference();
    } else if (code == kGroupOfPictures) {
        finish_picture();
        group_of_pictures();
    }
}

}  // namespace trov::video
