/*
 * Reads an INST file into regions, programs and a copy of the sample data. Regions are checked
 * against the data and programs against the number of regions, so a parsed bank holds no dangling
 * index or start address.
 */
#include "audio/files/banks/inst_bank.h"

#include "audio/files/checks.h"
#include "core/bytes/byte_reader.h"

namespace trov::sound {
namespace {

// Fields are read in file order, and the skips keep the later ones in place within the 24-byte
// record.
InstRegion read_region(ByteSpan record) {
    ByteReader in(record);
    InstRegion region;
    // Stored in units of 8 bytes: 512 means byte 4096.
    region.address = in.u32() * 8;
    in.skip(2);
    region.volume = in.s16();
    region.center = in.u16();
    region.reserved = in.u16();
    region.priority = in.u8();
    region.pan = in.u8();
    region.flags = in.u8();
    in.skip(1);
    region.low_key = in.u8();
    region.high_key = in.u8();
    region.bend_down = in.u8();
    region.bend_up = in.u8();
    region.adsr1 = in.u16();
    region.adsr2 = in.u16();
    return region;
}

// A program is a count byte, a pan byte, a 16-bit volume and then one byte per region, each an
// index into the bank's region table.
InstProgram read_program(ByteSpan file, std::uint64_t offset, std::size_t region_count) {
    require(fits(file, offset, 4), "INST: bad program offset");
    const std::size_t count = file[offset];
    require(fits(file, offset + 4, count), "INST: program out of range");
    InstProgram program{file[offset + 1], read_s16(file, offset + 2),
                        to_bytes(slice(file, offset + 4, count))};
    for (const std::uint8_t region : program.regions) {
        require(region < region_count, "INST: program references missing region");
    }
    return program;
}

}  // namespace

InstBank InstBank::parse(ByteSpan file) {
    require_header(file, "INST", 40, "not an INST bank");
    InstBank bank;
    bank.data = read_bank_data(file, "INST: data out of range");
    const Table regions{read_u32(file, 28), read_u32(file, 24), 24};
    const Table programs{read_u32(file, 36), read_u32(file, 32), 4};
    regions.check(file, 4096, "INST: bad region table");
    programs.check(file, 1024, "INST: bad program table");

    for (std::size_t i = 0; i < regions.count; ++i) {
        const InstRegion& region = bank.regions.emplace_back(read_region(regions.record(file, i)));
        require(region.address < bank.data->size(), "INST: region address out of range");
    }
    for (std::size_t i = 0; i < programs.count; ++i) {
        // Each table entry is only the file offset of a program, as programs vary in length.
        const std::uint32_t offset = read_u32(programs.record(file, i), 0);
        bank.programs.push_back(read_program(file, offset, regions.count));
    }
    return bank;
}

}  // namespace trov::sound
