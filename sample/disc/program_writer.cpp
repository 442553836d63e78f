/*
 * Collects segments and loose data, then writes them as a header followed by each segment's
 * address, size and bytes, and deflates the result. Loose data shares one buffer, which joins the
 * other segments only in `write`.
 */
#include "sample/disc/program_writer.h"

#include <stdexcept>

#include "core/bytes/compression.h"
#include "core/text/strings.h"

namespace trov::sample {
namespace {

constexpr std::size_t kSegmentCountAt = 260;
constexpr std::size_t kAlignment = 16;

}  // namespace

void ProgramWriter::add_segment(std::uint32_t address, Bytes bytes) {
    segments_.emplace(address, std::move(bytes));
}

std::uint32_t ProgramWriter::next_address() const {
    // The extra 1 forces a gap even when the buffer ends on a multiple of 16: size 0 gives offset
    // 16, and size 32 gives 48.
    return kDataAddress + align_up(data_.size() + 1, kAlignment);
}

std::uint32_t ProgramWriter::add_data(ByteSpan bytes) {
    const std::uint32_t address = next_address();
    data_.pad_to(address - kDataAddress);
    data_.bytes(bytes);
    data_.u8(0);
    return address;
}

std::uint32_t ProgramWriter::add_string(std::string_view text) {
    return add_data(as_bytes(text));
}

Bytes ProgramWriter::write() const {
    // A multimap keeps two segments at one address, so the overlap check sees both. Working on a
    // copy lets `write` be called again.
    std::multimap<std::uint32_t, Bytes> segments = segments_;
    if (data_.size() != 0) {
        segments.emplace(kDataAddress, data_.data());
    }
    ByteWriter out;
    out.pad_to(kSegmentCountAt);
    out.u32(segments.size());
    out.u32(entry_);
    std::uint64_t end = 0;
    for (const auto& [address, bytes] : segments) {
        if (address < end) {
            throw std::logic_error(strprintf("program segments overlap at 0x%08X", address));
        }
        end = std::uint64_t{address} + bytes.size();
        out.u32(address);
        out.u32(bytes.size());
        out.bytes(bytes);
    }
    return pack_program(out.data());
}

Bytes pack_program(ByteSpan program) {
    ByteWriter out;
    out.u16(0x0101);
    out.u32(program.size());
    out.bytes(deflate_raw(program, 6));
    return out.take();
}

}  // namespace trov::sample
