#include "tests/pinned/race_trace.h"

#include <memory>

#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/compression.h"
#include "core/format_error.h"
#include "core/strings.h"
#include "sim/race/exact_race.h"
#include "sim/record/race_hash.h"

namespace trov::test {
namespace {

using sim::exact::CarImage;

constexpr std::uint32_t kMagic = 0x544E4950;  // "PINT"
constexpr std::uint32_t kVersion = 1;
constexpr int kCompression = 9;

std::string car_difference(const CarImage& recorded, const CarImage& played) {
    const auto pinned = std::make_unique<sim::exact::Car>();
    const auto now = std::make_unique<sim::exact::Car>();
    sim::exact::load_image(*pinned, recorded.data());
    sim::exact::load_image(*now, played.data());
    return sim::exact::first_difference(*pinned, *now);
}

/// The checkpoint at or after `tick`, at which both runs have every car.
std::string cars_at_or_after(std::uint32_t tick, const RaceTrace& recorded,
                             const RaceTrace& played) {
    for (std::size_t i = 0; i < recorded.checkpoints.size() && i < played.checkpoints.size(); ++i) {
        const RaceTrace::Checkpoint& pinned = recorded.checkpoints[i];
        const RaceTrace::Checkpoint& now = played.checkpoints[i];
        if (pinned.tick < tick || pinned.tick != now.tick) {
            continue;
        }
        for (std::size_t car = 0; car < pinned.cars.size() && car < now.cars.size(); ++car) {
            if (const std::string field = car_difference(pinned.cars[car], now.cars[car]);
                !field.empty()) {
                return strprintf("; at tick %u, car %zu: %s", pinned.tick, car, field.c_str());
            }
        }
        return strprintf(
            "; at tick %u no car differs (the race's flow, start, random state or "
            "particles do)",
            pinned.tick);
    }
    return "";
}

}  // namespace

void RaceTrace::take(const sim::exact::ExactRace& race, bool last) {
    hashes.push_back(sim::exact::race_hash(race));
    const auto tick = static_cast<std::uint32_t>(hashes.size());
    if (tick % kCheckpointTicks == 0 || last) {
        Checkpoint& checkpoint = checkpoints.emplace_back(Checkpoint{.tick = tick});
        for (const sim::exact::Car& car : race.cars) {
            CarImage& image = checkpoint.cars.emplace_back();
            sim::exact::store_image(car, image.data());
        }
    }
    if (last) {
        standings.assign(race.order.begin(), race.order.begin() + race.cars.size());
    }
}

std::string RaceTrace::first_difference(const RaceTrace& played) const {
    for (std::size_t i = 0; i < hashes.size() && i < played.hashes.size(); ++i) {
        if (hashes[i] != played.hashes[i]) {
            const auto tick = static_cast<std::uint32_t>(i + 1);
            return strprintf("the race hash first differs after tick %u", tick) +
                   cars_at_or_after(tick, *this, played);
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
        text += strprintf("tick %u hash %016llx\n", checkpoint.tick,
                          static_cast<unsigned long long>(hashes.at(checkpoint.tick - 1)));
    }
    for (std::size_t place = 0; place < standings.size(); ++place) {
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
    out.u32(static_cast<std::uint32_t>(raw.size()));
    out.bytes(deflate_zlib(raw, kCompression));
    return out.take();
}

RaceTrace RaceTrace::parse(ByteSpan bytes) {
    ByteReader head(bytes, "pinned trace: cut short");
    if (head.u32() != kMagic || head.u32() != kVersion) {
        throw FormatError("pinned trace: not one, or of another version");
    }
    const std::uint32_t size = head.u32();
    const Bytes raw = inflate_with(bytes.subspan(head.position()), size, kZlibWindowBits);
    ByteReader in(raw, "pinned trace: cut short");
    RaceTrace trace;
    trace.hashes.resize(in.count(8));
    for (std::uint64_t& hash : trace.hashes) {
        hash = in.u64();
    }
    trace.checkpoints.resize(in.count(8));
    for (Checkpoint& checkpoint : trace.checkpoints) {
        checkpoint.tick = in.u32();
        checkpoint.cars.resize(in.count(sim::exact::kCarImageSize));
        for (CarImage& car : checkpoint.cars) {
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
