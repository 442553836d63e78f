/*
 * Keeps a race's course tick by tick and tells where another run parts from it. Each tick adds a
 * full hash and a row of shortened part hashes, and some ticks add pictures of all cars.
 * Comparison decides by the full hashes, then uses the part hashes to find what moved and the
 * pictures to name a car's field. Entry i of the hashes and of the parts belongs to tick i + 1,
 * and all lookups rely on that. Writing and reading go through the same fields in the same order,
 * so they must change together.
 */
#include "tests/pinned/race_trace.h"

#include <array>
#include <memory>

#include "core/bytes/byte_reader.h"
#include "core/bytes/byte_writer.h"
#include "core/bytes/compression.h"
#include "core/bytes/format_error.h"
#include "core/text/strings.h"
#include "sim/race/exact_race.h"
#include "sim/record/race_hash.h"

namespace trov::test {
namespace {

using sim::exact::CarImage;

constexpr std::uint32_t kMagic = 0x544E4950;  // "PINT"
// Reading accepts this number alone, so a change to the layout needs a new one, and the stored
// traces must then be recorded again.
constexpr std::uint32_t kVersion = 3;
constexpr int kCompression = 9;

// Images are plain bytes, so both are loaded back into cars, whose comparison can name the field.
// The result is empty when it finds none.
std::string car_difference(const CarImage& recorded, const CarImage& played) {
    const auto pinned = std::make_unique<sim::exact::Car>();
    const auto now = std::make_unique<sim::exact::Car>();
    sim::exact::load_image(*pinned, recorded.data());
    sim::exact::load_image(*now, played.data());
    return sim::exact::first_difference(*pinned, *now);
}

/// The parts after the cars' in a tick's part hashes, in order.
constexpr std::array<const char*, 6> kOtherParts = {
    "the race's flow (running order, clock or result)",
    "the start",
    "the random generator's state",
    "the sparks and leaves",
    "the step's events",
    "the lap and sector records"};

/// The low half of each part's hash: enough to tell which part moved.
std::vector<std::uint32_t> part_hashes(const sim::exact::ExactRace& race) {
    const sim::exact::RaceHashParts parts = sim::exact::race_hash_parts(race);
    std::vector<std::uint32_t> halves;
    for (const std::uint64_t car : parts.cars) {
        halves.push_back(static_cast<std::uint32_t>(car));
    }
    // This order must match `kOtherParts`, and the cars must come first: `part_at` takes the last
    // six entries for these parts and everything before them for cars.
    for (const std::uint64_t other :
         {parts.flow, parts.start, parts.random, parts.particles, parts.events, parts.records}) {
        halves.push_back(static_cast<std::uint32_t>(other));
    }
    return halves;
}

/// The first car, or else the first other part, whose hash differs; -1 when none does (the
/// difference then lies in the high halves alone).
int first_part(const std::vector<std::uint32_t>& recorded,
               const std::vector<std::uint32_t>& played) {
    for (std::size_t part = 0; part < recorded.size() && part < played.size(); ++part) {
        if (recorded[part] != played[part]) {
            return static_cast<int>(part);
        }
    }
    return -1;
}

/// The first picture at or after `tick` in which `car` differs, with its field.
std::string car_at_or_after(std::uint32_t tick, std::size_t car, const RaceTrace& recorded,
                            const RaceTrace& played) {
    for (std::size_t i = 0; i < recorded.checkpoints.size() && i < played.checkpoints.size(); ++i) {
        const RaceTrace::Checkpoint& pinned = recorded.checkpoints[i];
        const RaceTrace::Checkpoint& now = played.checkpoints[i];
        // Pictures from before the runs parted cannot show the difference. Those at the same index
        // can also be of different ticks, when runs of unequal length each end with a picture of
        // their last tick, and comparing them would mean nothing.
        if (pinned.tick < tick || pinned.tick != now.tick || car >= pinned.cars.size() ||
            car >= now.cars.size()) {
            continue;
        }
        if (const std::string field = car_difference(pinned.cars[car], now.cars[car]);
            !field.empty()) {
            return strprintf("; at tick %u, car %zu: %s", pinned.tick, car, field.c_str());
        }
    }
    // A car can part for a moment, or through what its picture does not hold, such as its
    // pending changes or its driver's own state.
    return strprintf("; no later picture of car %zu differs", car);
}

/// Where the runs part after `tick`: the car and its field, or the other part of the race.
std::string part_at(std::uint32_t tick, const RaceTrace& recorded, const RaceTrace& played) {
    // Ticks count from 1 and rows from 0, so tick 1 is row 0.
    const std::size_t index = tick - 1;
    // A row shorter than the six other parts would make the subtraction for `cars` wrap around to
    // a huge number.
    if (index >= recorded.parts.size() || index >= played.parts.size() ||
        recorded.parts[index].size() < kOtherParts.size()) {
        return "";
    }
    // With six cars a row has 12 entries: part 4 is car 4, while part 8 is 8 - 6 = 2 in
    // `kOtherParts`, the random generator's state.
    const int part = first_part(recorded.parts[index], played.parts[index]);
    const std::size_t cars = recorded.parts[index].size() - kOtherParts.size();
    // The message then gives the tick alone.
    if (part < 0) {
        return "";
    }
    if (static_cast<std::size_t>(part) < cars) {
        const auto car = static_cast<std::size_t>(part);
        return strprintf(", in car %zu", car) + car_at_or_after(tick, car, recorded, played);
    }
    return std::string(", in ") + kOtherParts.at(static_cast<std::size_t>(part) - cars);
}

}  // namespace

// Call this once after each step, with `last` set on the final one only. The tick's number is the
// count of hashes, so the hash has to be added before the number is read.
void RaceTrace::take(const sim::exact::ExactRace& race, bool last) {
    hashes.push_back(sim::exact::full_race_hash(race));
    parts.push_back(part_hashes(race));
    const auto tick = static_cast<std::uint32_t>(hashes.size());
    // The last tick gets a picture even off the interval, so a late difference can still be traced
    // to a field. When it falls on the interval, there is still just one picture.
    if (tick % kCheckpointTicks == 0 || last) {
        Checkpoint& checkpoint = checkpoints.emplace_back(Checkpoint{.tick = tick});
        for (const sim::exact::Car& car : race.cars) {
            CarImage& image = checkpoint.cars.emplace_back();
            sim::exact::store_image(car, image.data());
        }
    }
    if (last) {
        // The running order must hold at least as many entries as there are cars; only that many
        // are kept.
        standings.assign(race.order.begin(), race.order.begin() + race.cars.size());
    }
}

std::string RaceTrace::first_difference(const RaceTrace& played) const {
    // The earliest differing tick comes first, as later ones mostly follow from it. Length is
    // judged only when all shared ticks agree: 2400 recorded ticks against 2399 alike give "the
    // race ran 2399 ticks, not 2400".
    for (std::size_t i = 0; i < hashes.size() && i < played.hashes.size(); ++i) {
        if (hashes[i] != played.hashes[i]) {
            const auto tick = static_cast<std::uint32_t>(i + 1);
            return strprintf("the race hash first differs after tick %u", tick) +
                   part_at(tick, *this, played);
        }
    }
    if (hashes.size() != played.hashes.size()) {
        return strprintf("the race ran %zu ticks, not %zu", played.hashes.size(), hashes.size());
    }
    if (standings != played.standings) {
        return "the standings differ";
    }
    return "";
}

std::string RaceTrace::summary() const {
    std::string text;
    for (const Checkpoint& checkpoint : checkpoints) {
        // The cast is needed because `%llx` takes an unsigned long long, which `std::uint64_t`
        // need not be.
        text += strprintf("tick %u hash %016llx\n", checkpoint.tick,
                          static_cast<unsigned long long>(hashes.at(checkpoint.tick - 1)));
    }
    for (std::size_t place = 0; place < standings.size(); ++place) {
        // Places are printed from 1, while cars keep their index from 0.
        text += strprintf("place %zu car %d\n", place + 1, standings[place]);
    }
    return text;
}

Bytes RaceTrace::serialize() const {
    ByteWriter plain;
    plain.u32(static_cast<std::uint32_t>(hashes.size()));
    for (const std::uint64_t hash : hashes) {
        plain.u64(hash);
    }
    // No count of rows is written: there is one for each hash, which `take` ensures by adding both
    // together.
    for (const std::vector<std::uint32_t>& tick : parts) {
        plain.u32(static_cast<std::uint32_t>(tick.size()));
        for (const std::uint32_t part : tick) {
            plain.u32(part);
        }
    }
    plain.u32(static_cast<std::uint32_t>(checkpoints.size()));
    for (const Checkpoint& checkpoint : checkpoints) {
        plain.u32(checkpoint.tick);
        plain.u32(static_cast<std::uint32_t>(checkpoint.cars.size()));
        for (const CarImage& car : checkpoint.cars) {
            plain.bytes(car);
        }
    }
    plain.u32(static_cast<std::uint32_t>(standings.size()));
    for (const int car : standings) {
        plain.s32(car);
    }
    const Bytes raw = plain.take();
    ByteWriter out;
    out.u32(kMagic);
    out.u32(kVersion);
    // The unpacked size stands outside the compressed data because reading needs it to unpack.
    out.u32(static_cast<std::uint32_t>(raw.size()));
    out.bytes(deflate_zlib(raw, kCompression));
    return out.take();
}

RaceTrace RaceTrace::parse(ByteSpan bytes) {
    ByteReader head(bytes, "pinned trace: cut short");
    // The version is read only once the magic has matched. After both and the size, `head` stands
    // at the start of the compressed data.
    if (head.u32() != kMagic || head.u32() != kVersion) {
        throw FormatError("pinned trace: not one, or of another version");
    }
    const std::uint32_t size = head.u32();
    const Bytes raw = inflate_with(bytes.subspan(head.position()), size, kZlibWindowBits);
    ByteReader in(raw, "pinned trace: cut short");
    RaceTrace trace;
    // The number given to `count` is the least an item takes in bytes: 8 for a hash, 4 for a part
    // or a standing, and 8 for a checkpoint, whose tick and car count come before its images.
    trace.hashes.resize(in.count(8));
    for (std::uint64_t& hash : trace.hashes) {
        hash = in.u64();
    }
    trace.parts.resize(trace.hashes.size());
    for (std::vector<std::uint32_t>& tick : trace.parts) {
        tick.resize(in.count(4));
        for (std::uint32_t& part : tick) {
            part = in.u32();
        }
    }
    trace.checkpoints.resize(in.count(8));
    for (Checkpoint& checkpoint : trace.checkpoints) {
        checkpoint.tick = in.u32();
        checkpoint.cars.resize(in.count(sim::exact::kCarImageSize));
        for (CarImage& car : checkpoint.cars) {
            // Images are stored without a length of their own, so a change of the car image's size
            // changes the format too.
            const ByteSpan image = in.bytes(car.size());
            std::copy(image.begin(), image.end(), car.begin());
        }
    }
    trace.standings.resize(in.count(4));
    for (int& car : trace.standings) {
        car = in.s32();
    }
    return trace;
}

}  // namespace trov::test
