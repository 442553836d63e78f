/*
 * Writes the car colour database as two files that share one palette: a binary table of the paints
 * each car comes in, and the pool of paint names that the table refers to by index. A car's paints
 * are computed from its index in sample_cars(), so anyone who calls sample_paints with that index
 * gets the same list in the same order.
 */
#include <array>

#include "core/bytes/byte_writer.h"
#include "disc/db/id_hash.h"
#include "sample/cars/car_models.h"
#include "sample/disc/db_writer.h"

namespace trov::sample {
namespace {

constexpr std::size_t kModelEntries = 24;
constexpr std::uint32_t kFirstColourId = 0x101;

const std::array<CarPaint, 7> kPalette = {{
    {"Signal Red", 0xb01818},
    {"Harbour Blue", 0x1a3f9c},
    {"Chalk White", 0xe8e8e4},
    {"Racing Green", 0x1d6b3a},
    {"Sunburst Yellow", 0xf0b400},
    {"Graphite", 0x303236},
    {"Copper Orange", 0xd45a10},
}};

/// The engine's colour words hold red in the low byte.
std::uint32_t colour_word(std::uint32_t rgb) {
    // Red and blue change places and green stays: 0x1a3f9c becomes 0x9c3f1a.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

/// Every paint has the id of its place in the palette.
std::uint32_t colour_id(const CarPaint& paint) {
    // Paints are told apart by their rgb value, so no two palette entries may share one. Racing
    // Green, at index 3, gives 0x104; a colour outside the palette gives 0.
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        if (kPalette[i].rgb == paint.rgb) {
            return kFirstColourId + static_cast<std::uint32_t>(i);
        }
    }
    return 0;
}

Bytes colour_table(const std::vector<CarDescription>& cars) {
    ByteWriter out;
    out.fixed_string("ZV2K", 8);
    out.u32(cars.size());
    out.zeros(8);  // the two offsets, filled in below
    out.zeros(4);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        out.write<std::uint64_t>(db::id_hash(cars[i].model));
        out.u32(sample_paints(i).size());
        out.u32(0);
    }
    out.align(16);
    // The cars' list offsets count from here, while the two offsets in the header count from the
    // start of the file.
    const std::size_t lists = out.size();
    out.patch_u32(12, lists);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        out.patch_u32(kModelEntries + 16 * i + 12, out.size() - lists);
        for (const CarPaint& paint : sample_paints(i)) {
            out.u32(colour_id(paint));
        }
    }
    out.align(16);
    out.patch_u32(16, out.size());
    out.u32(kPalette.size());
    for (std::size_t k = 0; k < kPalette.size(); ++k) {
        const auto name = static_cast<std::uint32_t>(k + 1);
        out.u32(kFirstColourId + k);
        out.u32(name);  // the latin name
        out.u32(name);  // the Japanese one, which is the same here
        out.u32(colour_word(kPalette[k].rgb));
    }
    return out.take();
}

Bytes colour_names() {
    // One entry stands before the paints, so paint k has index k + 1, as colour_table writes it.
    std::vector<std::string> names = {""};
    for (const CarPaint& paint : kPalette) {
        names.push_back(paint.name);
    }
    return write_string_pool(names);
}

}  // namespace

std::vector<CarPaint> sample_paints(std::size_t car) {
    std::vector<CarPaint> paints;
    for (std::size_t i = 0; i < 3; ++i) {
        // Steps of 3 round a palette of 7 give three different paints: car 0 gets entries 0, 3 and
        // 6, car 1 gets 2, 5 and 1.
        paints.push_back(kPalette[(car * 2 + i * 3) % kPalette.size()]);
    }
    return paints;
}

std::uint32_t sample_colour_id(std::size_t car, std::size_t paint) {
    const std::vector<CarPaint> paints = sample_paints(car);
    // A paint number past the end wraps round: with three paints, 4 means the second.
    return colour_id(paints[paint % paints.size()]);
}

void add_car_colours(DiscContent& disc) {
    disc.add_file("database/carcolor.db", colour_table(sample_cars()));
    disc.add_file("database/carcolor.sdb", colour_names());
}

}  // namespace trov::sample
