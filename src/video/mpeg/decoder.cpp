#include "video/mpeg/decoder.h"

#include "core/text/strings.h"
#include "video/mpeg/codes/tables.h"
#include "video/mpeg/decoder_impl.h"

namespace trov::video {
namespace {

constexpr std::size_t kCompactAfter = 262144;

constexpr std::uint8_t kPictureStart = 0x00;
constexpr std::uint8_t kLastSlice = 0xAF;
constexpr std::uint8_t kSequenceHeader = 0xB3;
constexpr std::uint8_t kExtension = 0xB5;
constexpr std::uint8_t kSequenceEnd = 0xB7;
constexpr std::uint8_t kGroupOfPictures = 0xB8;

bool is_start_code(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] == 0 && bytes[at + 1] == 0 && bytes[at + 2] == 1;
}

}  // namespace

Mpeg2Decoder::Mpeg2Decoder() : impl_(std::make_unique<Impl>(*this)) {}

Mpeg2Decoder::~Mpeg2Decoder() = default;

Mpeg2Decoder::Impl::Impl(Mpeg2Decoder& owner) : out(owner) {
    intra_matrix = kDefaultIntraMatrix;
    nonintra_matrix.fill(16);
}

void Mpeg2Decoder::push(const std::uint8_t* data, std::size_t size, std::int64_t pts) {
    Impl& d = *impl_;
    if (pts >= 0) {
        d.marks.push_back({d.stream_base + d.stream.size(), pts});
    }
    d.stream.insert(d.stream.end(), data, data + size);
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
    if (!frame.y.empty() && d.pool.size() < Impl::kPoolSize) {
        d.pool.push_back(std::move(frame));
    }
    frame = std::move(d.queue.front());
    d.queue.pop_front();
    if (!d.blocked()) {
        d.process(d.flush_pending);
    }
    return true;
}

void Mpeg2Decoder::reset() {
    Impl& d = *impl_;
    d.stream.clear();
    d.stream_base = 0;
    d.scan_pos = 0;
    d.unit_start = -1;
    d.flush_pending = false;
    d.marks.clear();
    d.in_picture = false;
    d.older = -1;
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
    const std::size_t end = stream.size();
    std::size_t pos = scan_pos;
    while (pos + 4 <= end) {
        if (stream[pos + 2] > 1) {
            pos += 3;
        } else if (is_start_code(stream, pos)) {
            if (unit_start >= 0) {
                if (blocked()) {
                    break;
                }
                handle_unit(static_cast<std::size_t>(unit_start), pos);
            }
            unit_start = static_cast<std::ptrdiff_t>(pos);
            pos += 3;
        } else {
            pos += 1;
        }
    }
    scan_pos = pos;
    const bool reached_end = pos + 4 > end;
    if (final && reached_end && !blocked()) {
        if (unit_start >= 0) {
            handle_unit(static_cast<std::size_t>(unit_start), end);
            unit_start = -1;
        }
        scan_pos = end;
        if (flush_pending && !blocked()) {
            finish_stream();
        }
    }
    compact(final);
}

void Mpeg2Decoder::Impl::finish_stream() {
    flush_pending = false;
    finish_picture();
    emit_newer_reference();
}

void Mpeg2Decoder::Impl::compact(bool final) {
    std::size_t keep_from = scan_pos;
    if (unit_start >= 0) {
        keep_from = static_cast<std::size_t>(unit_start);
    } else if (final) {
        keep_from = stream.size();
    }
    if (keep_from < kCompactAfter) {
        return;
    }
    stream.erase(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(keep_from));
    stream_base += keep_from;
    scan_pos -= keep_from;
    if (unit_start >= 0) {
        unit_start -= static_cast<std::ptrdiff_t>(keep_from);
    }
}

void Mpeg2Decoder::Impl::handle_unit(std::size_t start, std::size_t end) {
    if (end - start < 4) {
        return;
    }
    const std::uint8_t code = stream[start + 3];
    unit_size = end - start - 4;
    unit.assign(stream.begin() + static_cast<std::ptrdiff_t>(start + 4),
                stream.begin() + static_cast<std::ptrdiff_t>(end));
    unit.resize(unit_size + kPadding, 0);
    const bool after_header = after_sequence_header;
    after_sequence_header = false;
    try {
        dispatch_unit(code, stream_base + start, after_header);
    } catch (const FormatError& error) {
        drop_picture();
        // Pictures may still decode; the first that cannot will say this was why.
        if (header_fault.empty()) {
            header_fault =
                strprintf("%s, in the unit of start code %02X at byte %llu", error.what(), code,
                          static_cast<unsigned long long>(stream_base + start));
        }
    }
}

void Mpeg2Decoder::Impl::dispatch_unit(std::uint8_t code, std::uint64_t position,
                                       bool after_header) {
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

std::int64_t Mpeg2Decoder::Impl::take_pts(std::uint64_t position) {
    std::int64_t pts = -1;
    while (!marks.empty() && marks.front().position <= position) {
        pts = marks.front().pts;
        marks.pop_front();
    }
    return pts;
}

}  // namespace trov::video
