/*
 * Exercises the byte format that carries an online car between machines, by encoding cars,
 * altering the bytes where needed and decoding them again. Small builders produce a catalogue car
 * and a garage car, and the tests add a digest, packages, liveries or raw trailing bytes to them.
 * The digest is the hinge of the format: tyres, tuning and colour travel after it and are dropped
 * when it is absent. The last tests cover the separate wheel record and the list of packages that
 * a host reads out of either record.
 */
#include "game/online/car/online_car_record.h"

#include <gtest/gtest.h>

namespace trov::game {
namespace {

const std::string kHash(64, 'a');
const std::string kOtherHash(64, 'b');

// The optional must be filled with emplace before its bytes can be set. The non-zero pattern means
// that a digest read back as zeros would not compare equal.
OnlineCar with_digest(OnlineCar car) {
    car.digest.emplace();
    car.digest->fill(0x5A);
    return car;
}

OnlineCar catalogue() {
    OnlineCar car;
    car.label = "arden_coupe_99";
    car.name = "Arden Coupe";
    car.paint = 3;
    return car;
}

OnlineCar garage() {
    OnlineCar car = catalogue();
    car.kind = OnlineCar::kGarage;
    // The value uses all eight bytes, so a part id narrowed to 32 bits on the way would not read
    // back equal.
    car.parts[0] = 0x1122334455667788ULL;
    car.parts[26] = 9;
    car.settings.brake_f = -5;
    car.condition = {1.5f, -2.0f};
    car.wheel = "rim_a";
    return car;
}

/// The extension of a catalogue car with a digest: a tyre byte and flags.
Bytes with_extension(OnlineCar car, std::uint8_t tire, std::uint8_t flags) {
    car.digest.emplace();
    Bytes bytes = encode_online_car(car);
    bytes.push_back(tire);
    bytes.push_back(flags);
    return bytes;
}

// Comparing the encoded bytes covers fields that are not listed here, such as the camber inside
// the tuned settings. The direct comparisons are still needed, because a field that the encoder
// dropped would be missing from both byte strings and go unnoticed.
void expect_same(const OnlineCar& a, const OnlineCar& b) {
    EXPECT_EQ(encode_online_car(a), encode_online_car(b));
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.label, b.label);
    EXPECT_EQ(a.tires, b.tires);
    EXPECT_EQ(a.tuned.has_value(), b.tuned.has_value());
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.livery_hash, b.livery_hash);
    EXPECT_EQ(a.digest, b.digest);
}

TEST(OnlineCars, EveryKindOfCarReadsBack) {
    OnlineCar tuned = with_digest(catalogue());
    tuned.tires = 4;
    tuned.tuned = sim::CarSettings{};
    tuned.tuned->camber_f = 12;
    tuned.color = 0x00336699;
    tuned.livery_hash = kHash;
    tuned.livery_size = 4000;

    OnlineCar mod = with_digest(catalogue());
    mod.kind = OnlineCar::kMod;
    mod.package_hash = kHash;
    mod.package_size = 123456;
    mod.donor = "arden_coupe_99";
    mod.color = 0x123456;
    mod.livery_hash = kOtherHash;
    mod.livery_size = 1;

    OnlineCar garage_mod = with_digest(garage());
    garage_mod.package_hash = kHash;
    garage_mod.package_size = 77;
    garage_mod.donor = "donor_car";

    OnlineCar arcade = with_digest(catalogue());
    arcade.kind = OnlineCar::kArcade;
    arcade.arcade_label = "_arden_coupe_99_arc";
    arcade.tires = 11;

    for (const OnlineCar& car : {catalogue(), tuned, garage(), mod, garage_mod, arcade}) {
        const auto back = decode_online_car(encode_online_car(car));
        ASSERT_TRUE(back) << car.label << " kind " << int(car.kind);
        expect_same(car, *back);
    }
    // These fields belong to the garage build and are not compared one by one in expect_same, so
    // they are checked by value here.
    const OnlineCar g = *decode_online_car(encode_online_car(garage()));
    EXPECT_EQ(g.parts, garage().parts);
    EXPECT_EQ(g.settings.brake_f, -5);
    EXPECT_EQ(g.condition, garage().condition);
    EXPECT_EQ(g.wheel, "rim_a");
}

TEST(OnlineCars, WithoutADigestNothingOptionalTravels) {
    OnlineCar car = catalogue();
    car.tires = 3;
    car.color = 0xFF;
    const Bytes plain = encode_online_car(catalogue());
    // Tyres and colour are set on the car, yet the bytes equal those of the plain car, because
    // both values need a digest in front of them.
    EXPECT_EQ(encode_online_car(car), plain);
    // A digest takes 32 bytes, so a tail of 0 to 31 bytes is too short to be one. The record must
    // still decode, with the tail ignored and the optional fields left unset.
    for (std::size_t extra = 0; extra < 32; ++extra) {
        Bytes bytes = plain;
        bytes.resize(bytes.size() + extra, 0x33);
        const auto back = decode_online_car(bytes);
        ASSERT_TRUE(back) << extra;
        EXPECT_FALSE(back->digest) << extra;
        EXPECT_EQ(back->tires, -1);
        EXPECT_FALSE(back->color);
    }
    OnlineCar garage_car = with_digest(garage());
    garage_car.tires = 3;
    const Bytes garage_bytes = encode_online_car(garage_car);
    // The difference is exactly the digest: a garage car's tyre choice of 3 adds no bytes.
    EXPECT_EQ(garage_bytes.size(), encode_online_car(garage()).size() + 32);
}

TEST(OnlineCars, RecordsUpTo1024BytesAreRead) {
    OnlineCar car = with_digest(garage());
    // The name lengths are chosen so that label, name, package hash and digest bring the record to
    // exactly 1024 bytes. Adding the one-letter donor below takes it past the limit, and decoding
    // refuses it.
    car.label = std::string(255, 'l');
    car.name = std::string(229, 'n');
    car.wheel.clear();
    car.package_hash = kHash;
    const Bytes exact = encode_online_car(car);
    ASSERT_EQ(exact.size(), 1024u);
    EXPECT_TRUE(decode_online_car(exact));
    car.donor = "d";
    EXPECT_FALSE(decode_online_car(encode_online_car(car)));
}

TEST(OnlineCars, RecordsTheFormatForbidsAreRefused) {
    OnlineCar mod = catalogue();
    mod.kind = OnlineCar::kMod;
    // A package hash is 64 lower-case hex digits, so one capital letter is enough to refuse the
    // record, as is a length of 63.
    mod.package_hash = std::string(63, 'a') + "A";
    OnlineCar short_hash = mod;
    short_hash.package_hash = std::string(63, 'a');
    OnlineCar arcade = catalogue();
    arcade.kind = OnlineCar::kArcade;
    OnlineCar nameless = catalogue();
    nameless.label.clear();
    Bytes bad_version = encode_online_car(catalogue());
    // Byte 0 is the format version and byte 1 the kind of car. Version 2 and kind 4 are both
    // refused.
    bad_version[0] = 2;
    Bytes bad_kind = encode_online_car(catalogue());
    bad_kind[1] = 4;
    Bytes cut = encode_online_car(garage());
    cut.resize(cut.size() - 3);

    for (const Bytes& bytes :
         {encode_online_car(mod), encode_online_car(short_hash), encode_online_car(arcade),
          encode_online_car(nameless), bad_version, bad_kind, cut}) {
        EXPECT_FALSE(decode_online_car(bytes));
    }
}

TEST(OnlineCars, TheExtensionIsChecked) {
    // Tyre 12 is one past the highest accepted type, 11. The byte 255 stands for no choice and
    // reads back as -1.
    EXPECT_FALSE(decode_online_car(with_extension(catalogue(), 12, 0)));
    const auto own = decode_online_car(with_extension(catalogue(), 255, 0x08));
    ASSERT_TRUE(own) << "bit 3 means nothing on a catalogue car";
    EXPECT_EQ(own->tires, -1);

    OnlineCar mod = catalogue();
    mod.kind = OnlineCar::kMod;
    mod.package_hash = kHash;
    Bytes mod_bytes = encode_online_car(with_digest(mod));
    // On a mod car the donor comes before the tyre byte, and a zero here means an empty donor.
    // Without it the following bytes would be read one position too early.
    mod_bytes.push_back(0);  // donor
    mod_bytes.push_back(255);
    mod_bytes.push_back(0x02);
    EXPECT_FALSE(decode_online_car(mod_bytes)) << "catalogue colour bit on a mod car";

    OnlineCar arcade = catalogue();
    arcade.kind = OnlineCar::kArcade;
    arcade.arcade_label = "x_arc";
    Bytes arcade_bytes = encode_online_car(with_digest(arcade));
    arcade_bytes.push_back(255);
    arcade_bytes.push_back(0x01);
    EXPECT_FALSE(decode_online_car(arcade_bytes)) << "tuned settings on an arcade car";

    // A livery hash needs a size from 1 to 0x1010000 bytes. Zero and one byte over the limit are
    // refused, and the limit itself is accepted.
    for (const std::uint32_t size : {0u, 0x1010001u, 0x1010000u}) {
        OnlineCar car = with_digest(catalogue());
        car.livery_hash = kHash;
        car.livery_size = size;
        EXPECT_EQ(decode_online_car(encode_online_car(car)).has_value(), size == 0x1010000u)
            << size;
    }
}

TEST(OnlineCars, NamesAreCleanedOnTheWayIn) {
    OnlineCar car = catalogue();
    // The two bytes C3 A9 form one character and become a single dash, while the control byte 01
    // is removed.
    car.name = "abc\xC3\xA9\x01";
    EXPECT_EQ(decode_online_car(encode_online_car(car))->name, "abc-");
}

TEST(OnlineCars, ExtraRecords) {
    const OnlineCarExtra wheel{"rim_x", kHash, 5000};
    const auto back = decode_online_car_extra(encode_online_car_extra(wheel));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->wheel, "rim_x");
    EXPECT_EQ(back->wheel_size, 5000u);
    EXPECT_TRUE(decode_online_car_extra(encode_online_car_extra({})));
    // The cases are a wheel one byte over the 0x2000000 limit, a hash without a wheel name, a
    // malformed hash, and a name that climbs out of its folder.
    for (const OnlineCarExtra& bad :
         {OnlineCarExtra{"rim_x", kHash, 0x2000001}, OnlineCarExtra{"", kHash, 10},
          OnlineCarExtra{"rim_x", "ABC", 10}, OnlineCarExtra{"../rim", "", 0}}) {
        EXPECT_FALSE(decode_online_car_extra(encode_online_car_extra(bad))) << bad.wheel;
    }
    EXPECT_TRUE(decode_online_car_extra(encode_online_car_extra({"rim_x", kHash, 0x2000000})));
    EXPECT_FALSE(decode_online_car_extra(Bytes(513, 0)));
}

TEST(OnlineCars, TheHostLearnsWhichPackagesARecordNames) {
    OnlineCar mod = with_digest(catalogue());
    mod.kind = OnlineCar::kMod;
    mod.package_hash = kHash;
    mod.package_size = 900;
    mod.livery_hash = kOtherHash;
    mod.livery_size = 50;
    // The flag picks the record format: false reads a car record, true a wheel record. The car's
    // package is listed before its livery, and bytes that do not decode, such as kind 9 below,
    // give an empty list.
    const auto named = record_packages(encode_online_car(mod), false);
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].name, kHash);
    EXPECT_EQ(named[0].size, 900u);
    EXPECT_EQ(named[1].name, kOtherHash);
    EXPECT_TRUE(record_packages(encode_online_car(catalogue()), false).empty());
    EXPECT_TRUE(record_packages(Bytes{1, 9}, false).empty());
    const auto wheel = record_packages(encode_online_car_extra({"rim_x", kHash, 7}), true);
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(wheel[0].size, 7u);
}

}  // namespace
}  // namespace trov::game
