#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace trov::video {

/// The elementary stream's bytes as they arrive, cut into units at their start codes
/// (00 00 01 xx), with the presentation times that the container gave for byte positions.
///
/// A unit is whole once the next start code has arrived, or at the end of the stream. Bytes
/// before the unit in progress are dropped once enough of them have gathered. Owned by the
/// decoder, on its thread.
class StartCodeStream {
public:
    /// The bytes of one unit, its start code first, and where it starts in the whole stream.
    /// They stay valid until the next call that changes the stream.
    struct Unit {
        std::span<const std::uint8_t> bytes;
        std::uint64_t position = 0;
    };

    /// Appends bytes; `pts` (-1 when none) belongs to the first picture that starts in them.
    void push(const std::uint8_t* data, std::size_t size, std::int64_t pts);

    /// The next whole unit, without taking it: scanning stops at the start code that ends it.
    /// Empty while no unit is whole.
    std::optional<Unit> peek_unit();
    /// Takes the unit that `peek_unit` gave: the start code that ended it begins the next.
    void take_unit();

    /// Whether every byte that may start a start code has been scanned.
    bool scanned_to_end() const;
    /// At the end of the stream: takes the unit in progress, if any, as whole.
    std::optional<Unit> take_last_unit();

    /// Drops the bytes that no unit can still need, once they are many. At the end of the stream
    /// (`final`), bytes outside a unit are not needed either.
    void compact(bool final);

    /// The presentation time of the last mark at or before `position`, which it and every earlier
    /// mark are removed with; -1 when there is none.
    std::int64_t take_pts(std::uint64_t position);

    /// Forgets every byte and mark.
    void clear();

private:
    Unit unit(std::size_t start, std::size_t end) const;

    struct PtsMark {
        std::uint64_t position = 0;
        std::int64_t pts = -1;
    };

    std::vector<std::uint8_t> bytes_;
    std::uint64_t base_ = 0;  ///< The stream position of `bytes_[0]`.
    std::size_t scan_pos_ = 0;
    std::ptrdiff_t unit_start_ = -1;  ///< Where the unit in progress starts in `bytes_`, or -1.
    std::deque<PtsMark> marks_;
};

}  // namespace trov::video
