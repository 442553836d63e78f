#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "core/bytes/byte_writer.h"

namespace trov::sample {

/// Builds a "CORE.ZV3" file from the shares of several areas. Code, which must know its own
/// address, goes into a segment of its own; loose data is given a place in a common one.
class ProgramWriter {
public:
    /// Where the common data segment starts.
    static constexpr std::uint32_t kDataAddress = 0x00180000;

    void set_entry(std::uint32_t address) { entry_ = address; }
    void add_segment(std::uint32_t address, Bytes bytes);

    /// Both return the address, a multiple of 16, and keep zero bytes before and after.
    std::uint32_t add_data(ByteSpan bytes);
    std::uint32_t add_string(std::string_view text);
    /// The address that the next `add_data` will return, for data that points into itself.
    std::uint32_t next_address() const;

    /// Throws when two segments overlap.
    Bytes write() const;

private:
    std::uint32_t entry_ = kDataAddress;
    std::multimap<std::uint32_t, Bytes> segments_;
    ByteWriter data_;
};

/// Packs an already laid-out program (header and segments) into a "CORE.ZV3" file.
Bytes pack_program(ByteSpan program);

}  // namespace trov::sample
