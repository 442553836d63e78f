/*
 * Turns online cars and their wheel extras into bytes and back. A car record holds the version,
 * kind, label, name, paint and a section for its kind, then optionally a 32-byte digest with a
 * tail behind it. Nothing marks where the tail's parts begin: the reader goes by the kind and the
 * bytes that remain, so writer and reader must keep the same fields in the same order. Decoding
 * gives a whole car or none. record_packages decodes a record of either sort to list the packages
 * it names.
 */
#include "game/online/car/online_car_record.h"

#include <algorithm>

#include "disc/mods/mod_wheel.h"
#include "game/online/car/online_car_build.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::game {
namespace {

constexpr std::uint8_t kRecordVersion = 1;
constexpr std::size_t kDigestBytes = 32;
// Stands on the wire for tyre type -1, which an unsigned byte cannot hold.
constexpr std::uint8_t kOwnTires = 255;
constexpr std::int32_t kHighestTire = 11;

// Bits of the extension's flags.
constexpr std::uint8_t kTunedFollows = 0x01;
constexpr std::uint8_t kColorFollows = 0x02;     // catalogue and arcade cars
constexpr std::uint8_t kLiveryFollows = 0x04;    // catalogue and arcade cars
// Mod cars have their own colour and livery bits; the reader refuses a mod car that sets the plain
// ones.
constexpr std::uint8_t kModColorFollows = 0x08;  // mod cars
constexpr std::uint8_t kModLiveryFollows = 0x10;

void write_parts(net::Writer& w, const data::PartIds& parts) {
    for (const std::uint64_t part : parts) {
        w.u64_(part);
    }
}

// The words cross as unsigned 32-bit values and are cast back on reading, so negative settings
// survive: -1 travels as 0xFFFFFFFF.
void write_settings(net::Writer& w, const sim::CarSettings& settings) {
    for (const std::int32_t value : settings.words()) {
        w.u32_(static_cast<std::uint32_t>(value));
    }
}

sim::CarSettings read_settings(net::Reader& r) {
    sim::CarSettings::Words words{};
    for (std::int32_t& value : words) {
        value = static_cast<std::int32_t>(r.u32_());
    }
    return sim::CarSettings::from_words(words);
}

// Must agree with write_extension on what counts: tuning on an arcade car is ignored in both,
// because the reader rejects it.
bool wants_extension(const OnlineCar& car) {
    return car.tires >= 0 || (car.tuned && car.kind != OnlineCar::kArcade) || car.color ||
           package_hash(car.livery_hash);
}

void write_extension(net::Writer& w, const OnlineCar& car) {
    const bool mod = car.kind == OnlineCar::kMod;
    const bool tuned = car.tuned && car.kind != OnlineCar::kArcade;
    const bool livery = package_hash(car.livery_hash);
    std::uint8_t flags = tuned ? kTunedFollows : 0;
    if (car.color) {
        flags |= mod ? kModColorFollows : kColorFollows;
    }
    if (livery) {
        flags |= mod ? kModLiveryFollows : kLiveryFollows;
    }
    // Type 3 is written as 3, and the car's own tyres as 255.
    w.u8_(car.tires >= 0 ? static_cast<std::uint8_t>(car.tires) : kOwnTires);
    w.u8_(flags);
    if (tuned) {
        write_settings(w, *car.tuned);
    }
    // Red goes first: 0x00332211 is sent as 0x11, 0x22, 0x33. The top byte is not sent.
    if (car.color) {
        w.u8_(static_cast<std::uint8_t>(*car.color));
        w.u8_(static_cast<std::uint8_t>(*car.color >> 8));
        w.u8_(static_cast<std::uint8_t>(*car.color >> 16));
    }
    if (livery) {
        w.str(car.livery_hash);
        w.u32_(car.livery_size);
    }
}

void write_after_digest(net::Writer& w, const OnlineCar& car) {
    if (car.kind == OnlineCar::kGarage) {
        // The package fields go together or not at all; for a garage car that is no mod car the
        // record ends at the digest.
        if (!car.package_hash.empty()) {
            w.str(car.package_hash);
            w.u32_(car.package_size);
            w.str(car.donor);
        }
        return;
    }
    const bool extension = wants_extension(car);
    // An empty donor is still written when an extension follows, because the reader takes the
    // first bytes after a mod car's digest as the donor string.
    if (car.kind == OnlineCar::kMod && (!car.donor.empty() || extension)) {
        w.str(car.donor);
    }
    if (extension) {
        write_extension(w, car);
    }
}

bool read_kind_section(net::Reader& r, OnlineCar& car) {
    switch (car.kind) {
    case OnlineCar::kGarage:
        for (std::uint64_t& part : car.parts) {
            part = r.u64_();
        }
        car.settings = read_settings(r);
        // Values in a braced list are evaluated from left to right, so the engine's wear is read
        // before the oil's, as they were written.
        car.condition = {r.f32_(), r.f32_()};
        car.wheel = r.str();
        return r.ok;
    case OnlineCar::kMod:
        car.package_hash = r.str();
        car.package_size = r.u32_();
        // A mod car without a well-formed package hash is refused, since the hash is what names
        // its package.
        return r.ok && package_hash(car.package_hash);
    case OnlineCar::kArcade:
        car.arcade_label = r.str();
        return r.ok && !car.arcade_label.empty();
    default:
        return r.ok;
    }
}

bool read_extension(net::Reader& r, OnlineCar& car) {
    const bool mod = car.kind == OnlineCar::kMod;
    const std::uint8_t tire = r.u8_();
    const std::uint8_t flags = r.u8_();
    // Accepts 0 to 11 and 255; a value between, such as 12, fails the whole record.
    if (!r.ok || (tire > kHighestTire && tire != kOwnTires)) {
        return false;
    }
    car.tires = tire == kOwnTires ? -1 : tire;
    if ((flags & kTunedFollows) != 0) {
        if (car.kind == OnlineCar::kArcade) {
            return false;
        }
        car.tuned = read_settings(r);
    }
    if (mod && (flags & (kColorFollows | kLiveryFollows)) != 0) {
        return false;
    }
    // The same two facts sit in different bits for mod cars, so the kind must be known before the
    // flags are read.
    const bool color = (flags & (mod ? kModColorFollows : kColorFollows)) != 0;
    const bool livery = (flags & (mod ? kModLiveryFollows : kLiveryFollows)) != 0;
    if (color) {
        const std::uint32_t red = r.u8_();
        const std::uint32_t green = r.u8_();
        const std::uint32_t blue = r.u8_();
        car.color = red | (green << 8) | (blue << 16);
    }
    if (livery) {
        car.livery_hash = r.str();
        car.livery_size = r.u32_();
        // An announced livery needs a well-formed hash and a size from 1 to kMaxLiveryPackage, or
        // the car is refused.
        if (!package_hash(car.livery_hash) || car.livery_size < 1 ||
            car.livery_size > kMaxLiveryPackage) {
            return false;
        }
    }
    return r.ok;
}

bool read_after_digest(net::Reader& r, OnlineCar& car) {
    if (car.kind == OnlineCar::kGarage) {
        // Ending right at the digest is valid for a garage car; one more byte means that the hash,
        // size and donor must all follow.
        if (r.remaining() == 0) {
            return true;
        }
        car.package_hash = r.str();
        car.package_size = r.u32_();
        car.donor = r.str();
        return r.ok && package_hash(car.package_hash);
    }
    // The order matters: a mod car's donor is taken off first, and only what is left after it can
    // be an extension.
    if (car.kind == OnlineCar::kMod && r.remaining() > 0) {
        car.donor = r.str();
    }
    if (r.ok && r.remaining() > 0) {
        return read_extension(r, car);
    }
    return r.ok;
}

}  // namespace

// An empty string fails, so this also serves as the test for whether a hash is there at all.
// Upper-case digits fail too.
bool package_hash(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

Bytes encode_online_car(const OnlineCar& car) {
    net::Writer w;
    w.u8_(kRecordVersion);
    w.u8_(car.kind);
    w.str(car.label);
    w.str(car.name);
    w.u8_(car.paint);
    switch (car.kind) {
    case OnlineCar::kGarage:
        write_parts(w, car.parts);
        write_settings(w, car.settings);
        w.f32_(car.condition[0]);
        w.f32_(car.condition[1]);
        w.str(car.wheel);
        break;
    case OnlineCar::kMod:
        w.str(car.package_hash);
        w.u32_(car.package_size);
        break;
    case OnlineCar::kArcade:
        w.str(car.arcade_label);
        break;
    default:
        break;
    }
    // The tail is written only behind a digest. Without one, the tyre choice, tuning, colour,
    // livery and a garage car's package stay out of the record.
    if (car.digest) {
        w.bytes(*car.digest);
        write_after_digest(w, car);
    }
    return std::move(w.buf);
}

std::optional<OnlineCar> decode_online_car(ByteSpan bytes) {
    // The size is checked before any byte is parsed.
    if (bytes.size() > kMaxCarRecordBytes) {
        return std::nullopt;
    }
    net::Reader r(bytes);
    OnlineCar car;
    const std::uint8_t version = r.u8_();
    car.kind = r.u8_();
    // kArcade is the highest kind, so a kind of 4 or more is refused before its section would be
    // read.
    if (!r.ok || version != kRecordVersion || car.kind > OnlineCar::kArcade) {
        return std::nullopt;
    }
    car.label = r.str();
    // The name is cleaned again on arrival, so the printable ASCII rule holds whatever the sender
    // wrote.
    car.name = clean_car_name(r.str());
    car.paint = r.u8_();
    if (!r.ok || !read_kind_section(r, car)) {
        return std::nullopt;
    }
    // With fewer than 32 bytes left, the car is accepted without a digest and those bytes are not
    // looked at.
    if (r.remaining() >= kDigestBytes) {
        const ByteSpan digest = r.bytes(kDigestBytes);
        car.digest.emplace();
        std::copy(digest.begin(), digest.end(), car.digest->begin());
        if (!read_after_digest(r, car)) {
            return std::nullopt;
        }
    }
    // An empty label is refused for every kind, arcade cars included.
    if (!r.ok || car.label.empty()) {
        return std::nullopt;
    }
    return car;
}

Bytes encode_online_car_extra(const OnlineCarExtra& extra) {
    net::Writer w;
    w.u8_(kRecordVersion);
    w.str(extra.wheel);
    w.str(extra.wheel_hash);
    w.u32_(extra.wheel_size);
    return std::move(w.buf);
}

std::optional<OnlineCarExtra> decode_online_car_extra(ByteSpan bytes) {
    if (bytes.size() > kMaxExtraRecordBytes) {
        return std::nullopt;
    }
    net::Reader r(bytes);
    OnlineCarExtra extra;
    const std::uint8_t version = r.u8_();
    extra.wheel = r.str();
    extra.wheel_hash = r.str();
    extra.wheel_size = r.u32_();
    // Read failures and a wrong version are caught together, before any field is judged.
    if (!r.ok || version != kRecordVersion) {
        return std::nullopt;
    }
    if (!extra.wheel.empty() && !valid_wheel_label(extra.wheel)) {
        return std::nullopt;
    }
    // A wheel without a hash passes, and its size is then not checked. A hash needs a wheel label
    // beside it and a size from 1 to kMaxWheelPackage.
    const bool bad_package =
        !extra.wheel_hash.empty() && (extra.wheel.empty() || !package_hash(extra.wheel_hash) ||
                                      extra.wheel_size < 1 || extra.wheel_size > kMaxWheelPackage);
    if (bad_package) {
        return std::nullopt;
    }
    return extra;
}

// A record that fails to decode gives an empty list, the same as one that names no package. A car
// can give two entries, its own package before its livery; an extra gives at most one.
std::vector<net::NamedPackage> record_packages(ByteSpan record, bool extra) {
    std::vector<net::NamedPackage> named;
    if (extra) {
        if (const auto decoded = decode_online_car_extra(record);
            decoded && !decoded->wheel_hash.empty()) {
            named.push_back({decoded->wheel_hash, decoded->wheel_size});
        }
        return named;
    }
    const auto car = decode_online_car(record);
    if (!car) {
        return named;
    }
    if (package_hash(car->package_hash)) {
        named.push_back({car->package_hash, car->package_size});
    }
    if (package_hash(car->livery_hash)) {
        named.push_back({car->livery_hash, car->livery_size});
    }
    return named;
}

}  // namespace trov::game
