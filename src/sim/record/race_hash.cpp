/*
 * Folds a race's state into 64-bit FNV-1a hashes. One running value passes through the helpers,
 * each of which feeds in its fields in a fixed order. The race hash takes cars, flow, random
 * state, start and particles; the full hash goes on from there with events and records, and the
 * parts hash runs the same helpers separately. Moving, adding or widening a field in a helper that
 * the race hash uses alters the value that records store.
 */
#include "sim/record/race_hash.h"

#include <algorithm>

#include "core/bytes/fnv.h"
#include "sim/car/image/image.h"
#include "sim/program/builtin_tables.h"
#include "sim/race/exact_race.h"

namespace trov::sim::exact {
namespace {

/// The console's running order has this many places, however few cars race.
constexpr std::size_t kMinHashedPlaces = 8;
// Precedes a leaf's fields in the hash. With the shape widened to 16 bits after it, the two take
// up four bytes.
constexpr std::uint16_t kLeafMarker = 0x1EAF;

// The running hash. Each value's result is the seed for the next, so the order of the arguments to
// `add` counts as much as their contents.
struct Hasher {
    std::uint64_t hash = kProgramHashStart;

    /// Each value enters as its little-endian bytes.
    template <typename... T>
    void add(const T&... values) {
        // Padding bytes have no fixed content, so equal objects could hash differently. This
        // refuses types with padding, and plain floats as well.
        static_assert((std::has_unique_object_representations_v<T> && ...));
        ((hash = fnv1a64({reinterpret_cast<const std::uint8_t*>(&values), sizeof values}, hash)),
         ...);
    }
};

void add_car(Hasher& hasher, const Car& car) {
    CarImage image{};
    store_image(car, image.data());
    hasher.add(image);
    // Pending changes enter only while there are some; otherwise the car hashes as its image
    // alone.
    if (car.later.in_use()) {
        hasher.add(car.later);
    }
}

void add_flow(Hasher& hasher, const ExactRace& race) {
    // Two cars still give 8 places and twelve give 12, but never more than `order` holds.
    // `std::clamp` needs `order` to have at least 8 places.
    const std::size_t places = std::clamp(race.cars.size(), kMinHashedPlaces, race.order.size());
    for (const std::int32_t car : std::span(race.order).first(places)) {
        hasher.add(car);
    }
    const RaceFlow& flow = race.flow;
    hasher.add(flow.clock, std::uint32_t{flow.run_on}, flow.result_grade, flow.result_time,
               flow.record_flag);
}

void add_start(Hasher& hasher, const RaceInfoStart& start) {
    hasher.add(start.armed, start.type, start.seconds, start.ticks, start.timer_armed, start.timer);
}

// List heads and links enter too, so the same particles in other slots give another hash. Free
// slots are not skipped: what a removed particle leaves behind counts as well.
void add_particles(Hasher& hasher, const Sparks& pool) {
    hasher.add(pool.active_head, pool.free_head);
    for (int slot = 0; slot < Sparks::kSlots; ++slot) {
        const Spark& spark = pool.slots[slot];
        const Leaf& leaf = pool.leaves[slot];
        hasher.add(spark.next, spark.speed_code);
        if ((pool.leaves_on & 1) && pool.leaf_flags[slot]) {
            hasher.add(kLeafMarker, std::uint16_t{leaf.shape}, leaf.angles, leaf.pos, leaf.vel,
                       leaf.spin, leaf.normal, leaf.plane_d, leaf.shade);
        } else {
            hasher.add(spark.pos, spark.vel, spark.inv_mass, spark.size, spark.normal,
                       spark.plane_d, spark.life, spark.lifetime);
        }
    }
}

void add_events(Hasher& hasher, const ExactRace& race) {
    // The count goes ahead of the items, so that the end of one list cannot be mistaken for the
    // start of the next. The other lists here do the same.
    hasher.add(static_cast<std::uint32_t>(race.events.size()));
    for (const RaceEvent& event : race.events) {
        hasher.add(event.kind, event.car, event.channel, event.lap, event.sector, event.value,
                   event.speed);
    }
    hasher.add(static_cast<std::uint32_t>(race.flow_list.size()));
    for (const PitEvent& event : race.flow_list) {
        hasher.add(event.kind, event.car);
    }
    hasher.add(static_cast<std::uint32_t>(race.flow.recorder_events.size()));
    for (const RecorderEvent& event : race.flow.recorder_events) {
        hasher.add(event.kind, event.restart, event.value, event.extra);
    }
}

void add_entry(Hasher& hasher, const EntryRecords& entry) {
    hasher.add(entry.closed, entry.laps, entry.dropped, entry.total);
    hasher.add(static_cast<std::uint32_t>(entry.lap_times.size()));
    for (const std::uint32_t time : entry.lap_times) {
        hasher.add(time);
    }
    hasher.add(entry.best_sectors, entry.best_lap_time, entry.sectors, entry.last_lap,
               entry.best_record, entry.top_speed);
    hasher.add(static_cast<std::uint32_t>(entry.overflow.size()));
    for (const auto& [slot, time] : entry.overflow) {
        hasher.add(slot, time);
    }
}

void add_records(Hasher& hasher, const RaceFlow& flow) {
    hasher.add(flow.ghost_beaten, flow.record_sectors, flow.record_lap);
    hasher.add(static_cast<std::uint32_t>(flow.entries.size()));
    for (const EntryRecords& entry : flow.entries) {
        add_entry(hasher, entry);
    }
    for (const SectorOrder& order : flow.sector_order) {
        hasher.add(order.times, order.cars, order.lead_lap, order.crossed, order.shown);
    }
}

}  // namespace

// Seeded with the finished race hash, so two races that differ there still differ here when their
// events and records are the same.
std::uint64_t full_race_hash(const ExactRace& race) {
    Hasher hasher{.hash = race_hash(race)};
    add_events(hasher, race);
    add_records(hasher, race.flow);
    return hasher.hash;
}

std::uint64_t race_hash(const ExactRace& race) {
    Hasher hasher;
    for (const Car& car : race.cars) {
        add_car(hasher, car);
    }
    add_flow(hasher, race);
    hasher.add(race.random.state);
    add_start(hasher, race.start);
    // Without spark points or leaves the pool stays out entirely. `race_hash_parts` repeats this
    // condition, and the two must agree.
    if (race.any_spark_points || (race.sparks.leaves_on & 1)) {
        add_particles(hasher, race.sparks);
    }
    return hasher.hash;
}

RaceHashParts race_hash_parts(const ExactRace& race) {
    // A fresh hasher for each part keeps a difference in one car from spreading to the parts after
    // it. A part that adds nothing keeps the start value.
    const auto part = [](auto add) {
        Hasher hasher;
        add(hasher);
        return hasher.hash;
    };
    RaceHashParts parts{
        .flow = part([&](Hasher& h) { add_flow(h, race); }),
        .start = part([&](Hasher& h) { add_start(h, race.start); }),
        .random = part([&](Hasher& h) { h.add(race.random.state); }),
        .particles = part([&](Hasher& h) {
            if (race.any_spark_points || (race.sparks.leaves_on & 1)) {
                add_particles(h, race.sparks);
            }
        }),
        .events = part([&](Hasher& h) { add_events(h, race); }),
        .records = part([&](Hasher& h) { add_records(h, race.flow); }),
    };
    for (const Car& car : race.cars) {
        parts.cars.push_back(part([&](Hasher& h) { add_car(h, car); }));
    }
    return parts;
}

}  // namespace trov::sim::exact
