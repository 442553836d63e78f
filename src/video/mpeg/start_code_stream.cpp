/*
 * Scans the gathered bytes for start codes, carrying on from `scan_pos_` so that a code split
 * between two pushes is still found. After each `push`, the caller alternates `peek_unit` and
 * `take_unit` until no unit is whole; `take_last_unit` yields the rest at the end. Scan offsets
 * index `bytes_`, while unit positions and time marks count from the start of the stream, with
 * `base_` linking the two.
 */
#include "video/mpeg/start_code_stream.h"

namespace trov::video {
namespace {

constexpr std::size_t kCompactAfter = 262144;

bool is_start_code(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] == 0 && bytes[at + 1] == 0 && bytes[at + 2] == 1;
}

}  // namespace

void StartCodeStream::push(const std::uint8_t* data, std::size_t size, std::int64_t pts) {
    if (pts >= 0) {
        marks_.push_back({base_ + bytes_.size(), pts});
    }
    bytes_.insert(bytes_.end(), data, data + size);
}

std::optional<StartCodeStream::Unit> StartCodeStream::peek_unit() {
    const std::size_t end = bytes_.size();
    std::size_t pos = scan_pos_;
    while (pos + 4 <= end) {
        // A third byte above 1 cannot belong to a 00 00 01 prefix at this or the next two
        // positions, so all three are passed.
        if (bytes_[pos + 2] > 1) {
            pos += 3;
        } else if (is_start_code(bytes_, pos)) {
            if (unit_start_ >= 0) {
                scan_pos_ = pos;
                return unit(static_cast<std::size_t>(unit_start_), pos);
            }
            unit_start_ = static_cast<std::ptrdiff_t>(pos);
            pos += 3;
        } else {
            pos += 1;
        }
    }
    scan_pos_ = pos;
    return std::nullopt;
}

void StartCodeStream::take_unit() {
    unit_start_ = static_cast<std::ptrdiff_t>(scan_pos_);
    // Step over the prefix, or the next scan would take the unit's own start code for its end.
    scan_pos_ += 3;
}

bool StartCodeStream::scanned_to_end() const {
    return scan_pos_ + 4 > bytes_.size();
}

std::optional<StartCodeStream::Unit> StartCodeStream::take_last_unit() {
    const std::size_t end = bytes_.size();
    std::optional<Unit> last;
    if (unit_start_ >= 0) {
        last = unit(static_cast<std::size_t>(unit_start_), end);
        unit_start_ = -1;
    }
    scan_pos_ = end;
    return last;
}

void StartCodeStream::compact(bool final) {
    std::size_t keep_from = scan_pos_;
    if (unit_start_ >= 0) {
        keep_from = static_cast<std::size_t>(unit_start_);
    } else if (final) {
        keep_from = bytes_.size();
    }
    if (keep_from < kCompactAfter) {
        return;
    }
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(keep_from));
    // Moving `base_` forward as the offsets move back keeps stream positions unchanged.
    base_ += keep_from;
    scan_pos_ -= keep_from;
    if (unit_start_ >= 0) {
        unit_start_ -= static_cast<std::ptrdiff_t>(keep_from);
    }
}

std::int64_t StartCodeStream::take_pts(std::uint64_t position) {
    std::int64_t pts = -1;
    while (!marks_.empty() && marks_.front().position <= position) {
        pts = marks_.front().pts;
        marks_.pop_front();
    }
    return pts;
}

void StartCodeStream::clear() {
    bytes_.clear();
    base_ = 0;
    scan_pos_ = 0;
    unit_start_ = -1;
    marks_.clear();
}

StartCodeStream::Unit StartCodeStream::unit(std::size_t start, std::size_t end) const {
    return {std::span<const std::uint8_t>(bytes_.data() + start, end - start), base_ + start};
}

}  // namespace trov::video
