/*
 * Checks the slot table that ties fields of Car to offsets in a flat byte image, and the functions
 * that work through it. The table itself is tested for overlaps, then loading and storing with a
 * patterned image, then the naming of the first difference and the copying of changed fields
 * within a range of offsets. Fields that have no place in the image must survive a load untouched.
 */
#include "sim/car/image/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace trov::sim::exact {
namespace {

// Multiplying by 7 runs through all 256 byte values before repeating, and i / 256 shifts each
// further run by one: byte 0 is 1 and byte 256 is 2. A field read from a wrong offset nearby
// therefore shows.
CarImage patterned_image() {
    CarImage image;
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i * 7 + i / 256 + 1);
    }
    return image;
}

// memcpy reads the word at any offset without breaking alignment or aliasing rules.
std::uint32_t word_at(const CarImage& image, std::size_t offset) {
    std::uint32_t word = 0;
    std::memcpy(&word, image.data() + offset, sizeof word);
    return word;
}

TEST(CarImage, FieldsOverlapNeitherInTheImageNorInTheCar) {
    std::set<std::int64_t> members;
    std::size_t bytes = 0;
    for (const Slot& slot : slots()) {
        bytes += slot.size;
        EXPECT_EQ(slot.offset % slot.size, 0u) << slot.name;
        // insert reports false for a member offset already seen, which would mean two slots
        // feeding one field.
        EXPECT_TRUE(members.insert(slot.member).second) << slot.name;
    }
    EXPECT_EQ(slots().size(), 1519u);
    EXPECT_EQ(bytes, 5350u);
    // The sizes add up to the number of covered bytes only if no two slots share a byte; an
    // overlap would count twice in the sum but once here.
    EXPECT_EQ(std::ranges::count(covered_bytes(), 1), 5350);
}

TEST(CarImage, RoundTripTouchesOnlyCoveredBytesAndMirroredMembers) {
    const CarImage image = patterned_image();
    Car car;
    // These three fields are set to unusual values first, so that a load which reset or overwrote
    // them would be noticed.
    car.later.special[5] = 9;
    car.behaviour = Behaviour::of(Program::pal, 50);
    car.electric = 1;
    load_image(car, image.data());
    EXPECT_EQ(car.later.special[5], 9);
    EXPECT_EQ(car.behaviour, Behaviour::of(Program::pal, 50));
    EXPECT_EQ(car.electric, 1);

    // The image starts as zeros, so a byte outside the slots that store_image wrote to would stand
    // out.
    CarImage stored{};
    store_image(car, stored.data());
    for (std::size_t i = 0; i < image.size(); ++i) {
        ASSERT_EQ(stored[i], covered_bytes()[i] ? image[i] : 0) << i;
    }
}

TEST(CarImage, ParametersLieWhereTheCarBuildWritesThem) {
    const CarImage image = patterned_image();
    Car car;
    load_image(car, image.data());
    const Params& p = car.p;
    const std::pair<ee::F, std::size_t> expected[] = {
        {p.body_front, 0},
        {p.mass, 72},
        {p.steer_a.y[5], 208},
        {p.e.torque.y[15], 448},
        {p.d.ratio[7], 592},
        {p.width[1], 648},
        {p.d.shift_clutch_torque, 660},
        {p.susp[1].preload, 764 + 60},
        {p.camber_grip[1].x[0], 872},
        {p.camber_grip[1].y[3], 916},
        {p.tire[5].curve_d[11], 920 + 5 * 436 + 388},
        {p.tire[2].load_curve.y[0], 920 + 2 * 436 + 420},
        {p.xe58, 3672},
        {car.aids.a_gain, 3708},
    };
    // Bits are compared because the pattern may form a NaN, which never equals itself. The tyres
    // lie 436 bytes apart from 920, so the last one's curve_d[11] is at 3488.
    for (const auto& [value, offset] : expected) {
        EXPECT_EQ(value.bits, word_at(image, kParamsImageOffset + offset)) << offset;
    }
}

// Differences are added from the latest field to the earliest and none is taken back, so each new
// one must win over all those before it.
TEST(CarImage, FirstDifferenceNamesTheEarliestField) {
    const Car a;
    Car b;
    EXPECT_EQ(first_difference(a, b), "");
    b.later.special[5] = 3;
    EXPECT_EQ(first_difference(a, b), "later.special[5] 0 vs 3");
    b.x408[1] = ee::kHalf;
    EXPECT_EQ(first_difference(a, b), "x408[1] 0x00000000 vs 0x3F000000 (0 vs 0.5)");
    // The message shows rpm as an unsigned 32-bit number, so -1 reads 4294967295.
    b.rpm = -1;
    EXPECT_EQ(first_difference(a, b), "rpm 0 vs 4294967295");
    b.w[2].ground = ee::kOne;
    EXPECT_TRUE(first_difference(a, b).starts_with("w[2].ground 0x"));
    b.w[0].ground = ee::kOne;
    EXPECT_TRUE(first_difference(a, b).starts_with("w[0].ground 0x"));
    b.steer_cmd = ee::kOne;
    EXPECT_TRUE(first_difference(a, b).starts_with("steer_cmd "));
}

TEST(CarImage, CopyChangedTakesOnlyDifferencesInRange) {
    const Car before;
    Car after;
    after.p.mass = ee::kOne;
    after.gear = 3;
    Car target;
    target.rpm = 900;
    // The range starts just after the parameters, so the changed mass is left out. The target's
    // own rpm of 900 stays, because before and after agree on it.
    copy_changed(target, before, after, kParamsImageOffset + kParamsImageSize, kCarImageSize);
    EXPECT_EQ(target.gear, 3);
    EXPECT_EQ(target.rpm, 900);
    EXPECT_TRUE(is_zero(target.p.mass));
}

/// The slot at that offset of the image.
const Slot& slot_at(std::uint32_t offset) {
    const auto& all = slots();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const Slot& slot) { return slot.offset == offset; });
    EXPECT_NE(found, all.end()) << offset;
    return *found;
}

// Slot::member is a byte offset into Car. The first byte is enough here, as it is the only one the
// test below changes.
std::uint8_t byte_of(const Car& car, const Slot& slot) {
    std::uint8_t byte = 0;
    std::memcpy(&byte, reinterpret_cast<const std::uint8_t*>(&car) + slot.member, 1);
    return byte;
}

// A range begins at its first field's offset and ends before the field at its end's.
TEST(CarImage, CopyChangedTakesTheFieldAtItsStartAndNoneAtItsEnd) {
    const Slot& first = slot_at(kParamsImageOffset);
    // The second slot begins exactly where the first ends, so one offset serves as the end of the
    // range and the start of the field that must be left out.
    const Slot& next = slot_at(first.offset + first.size);
    const Car before;
    Car after;
    for (const Slot* slot : {&first, &next}) {
        std::memset(reinterpret_cast<std::uint8_t*>(&after) + slot->member, 1, 1);
    }
    Car target;
    copy_changed(target, before, after, first.offset, next.offset);
    EXPECT_EQ(byte_of(target, first), 1);
    EXPECT_EQ(byte_of(target, next), 0);
}

}  // namespace
}  // namespace trov::sim::exact
