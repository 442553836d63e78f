/*
 * Moves a car between its own layout and the flat record image, and compares and patches cars
 * field by field. Loading, storing, comparing, patching and the coverage map walk the same slot
 * list, so they agree on which bytes count. A slot gives two positions for a field, one inside
 * `Car` and one in the image.
 */
#include "sim/car/image/image.h"

#include <bit>
#include <cstring>
#include <type_traits>

#include "core/text/strings.h"

namespace trov::sim::exact {
namespace {

static_assert(std::endian::native == std::endian::little, "fields are copied as they lie");
// The fields are read and written as raw bytes, which the language allows only for a trivially
// copyable type.
static_assert(std::is_trivially_copyable_v<Car>);

const std::uint8_t* member_of(const Car& car, const Slot& slot) {
    return reinterpret_cast<const std::uint8_t*>(&car) + slot.member;
}

std::uint8_t* member_of(Car& car, const Slot& slot) {
    return reinterpret_cast<std::uint8_t*>(&car) + slot.member;
}

/// Fixed sizes let each copy become a single move.
void copy_field(std::uint8_t* to, const std::uint8_t* from, std::uint32_t size) {
    // A slot must be 1, 2 or 4 bytes long: any size but 4 and 2 copies a single byte.
    if (size == 4) {
        std::memcpy(to, from, 4);
    } else if (size == 2) {
        std::memcpy(to, from, 2);
    } else {
        *to = *from;
    }
}

/// A field's bits, sign-extended where its type is signed.
std::uint32_t value_of(const Car& car, const Slot& slot) {
    std::uint32_t value = 0;
    std::memcpy(&value, member_of(car, slot), slot.size);
    // For a signed two-byte field holding 0xFFFE, the flip gives 0x7FFE and taking off 0x8000
    // leaves 0xFFFFFFFE, which is -2. At four bytes the two steps cancel out.
    const std::uint32_t sign = 1u << (8 * slot.size - 1);
    return slot.is_signed ? (value ^ sign) - sign : value;
}

std::string label_of(const Slot& slot) {
    std::string label = slot.name;
    if (slot.index >= 0) {
        std::string index = "[";
        index += std::to_string(slot.index) + "]";
        // The index goes before the first dot, so "a.b" with index 2 becomes "a[2].b". Without a
        // dot `find` returns npos, and the minimum puts the index at the end.
        label.insert(std::min(label.find('.'), label.size()), index);
    }
    return label;
}

std::string describe(const Slot& slot, std::uint32_t a, std::uint32_t b) {
    if (slot.size != 4) {
        return label_of(slot) + strprintf(" %u vs %u", a, b);
    }
    // A slot does not say whether four bytes are a float or an integer, so both readings are
    // printed.
    return label_of(slot) + strprintf(" 0x%08X vs 0x%08X (%.9g vs %.9g)", a, b,
                                      double{ee::to_host(a)}, double{ee::to_host(b)});
}

std::string later_difference(const Car::Later& a, const Car::Later& b) {
    if (a.cvt_ratio.bits != b.cvt_ratio.bits) {
        return strprintf("later.ratio 0x%08X vs 0x%08X", a.cvt_ratio.bits, b.cvt_ratio.bits);
    }
    for (std::size_t i = 0; i < a.special.size(); ++i) {
        if (a.special[i] != b.special[i]) {
            return strprintf("later.special[%zu] %u vs %u", i, a.special[i], b.special[i]);
        }
    }
    return {};
}

}  // namespace

void load_image(Car& car, const std::uint8_t* image) {
    for (const Slot& slot : slots()) {
        copy_field(member_of(car, slot), image + slot.offset, slot.size);
    }
}

void store_image(const Car& car, std::uint8_t* image) {
    for (const Slot& slot : slots()) {
        copy_field(image + slot.offset, member_of(car, slot), slot.size);
    }
}

std::string first_difference(const Car& a, const Car& b) {
    for (const Slot& slot : slots()) {
        // Bits are compared, not numbers: zeros of opposite sign differ, and equal NaN patterns
        // match.
        if (value_of(a, slot) != value_of(b, slot)) {
            return describe(slot, value_of(a, slot), value_of(b, slot));
        }
    }
    return later_difference(a.later, b.later);
}

void copy_changed(Car& destination, const Car& a, const Car& b, unsigned lo, unsigned hi) {
    for (const Slot& slot : slots()) {
        // Only a field's first byte is tested against the range, so a four-byte field that starts
        // at hi - 2 is copied whole.
        if (slot.offset >= lo && slot.offset < hi && value_of(a, slot) != value_of(b, slot)) {
            // `destination` may be `b` itself, where source and target are the same bytes; memmove
            // permits that.
            std::memmove(member_of(destination, slot), member_of(b, slot), slot.size);
        }
    }
}

const std::vector<std::uint8_t>& covered_bytes() {
    // Built on the first call; the language makes other threads wait until it is complete.
    static const std::vector<std::uint8_t> covered = [] {
        std::vector<std::uint8_t> bytes(kCarImageSize);
        for (const Slot& slot : slots()) {
            std::fill_n(bytes.begin() + slot.offset, slot.size, std::uint8_t{1});
        }
        return bytes;
    }();
    return covered;
}

}  // namespace trov::sim::exact
