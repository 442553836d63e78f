/*
 * Builds a race's opponents from the entry slots of an event record. The slots become labels,
 * entries whose car is missing or not on offer are ruled out, and the rest are picked either by
 * chance or in turn. Both ways pass slot numbers, not labels, to opponents_in, because the slot
 * also finds the colour.
 */
#include "sim/event/opponent_pool.h"

#include <optional>

#include "core/ee/ps2.h"
#include "core/maths/random.h"
#include "data/database/car_database.h"

namespace trov::race {
namespace {

using data::TableId;
using namespace data::event_field;

/// The id that a variant or an arcade car refers to. Any other id stands for itself.
std::uint64_t referred_id(const data::CarDatabase& db, TableId table, std::uint64_t id) {
    const data::RawRecord record = db.raw(table, id);
    const std::size_t at = data::variant_field::kCar;
    // A record too short to hold a reference returns the id unchanged, which lets the same lookup
    // run on ids that are already resolved.
    return fits(record.bytes(), at, sizeof id) ? record.u64(at) : id;
}

/// The first slot from `start` on, going round, that is not taken.
std::optional<std::uint32_t> first_free(const std::vector<bool>& taken, std::uint32_t start) {
    // Each slot is tried once: with five slots and a start of 3 the order is 3, 4, 0, 1, 2. An
    // empty list skips the loop, so there is no division by zero.
    for (std::size_t step = 0; step < taken.size(); ++step) {
        const std::uint32_t slot = (start + step) % taken.size();
        if (!taken[slot]) {
            return slot;
        }
    }
    return std::nullopt;
}

std::vector<std::string> opponents_in(const std::vector<std::uint32_t>& slots,
                                      const std::vector<std::string>& pool,
                                      const data::Event& event,
                                      std::vector<std::uint32_t>* colours) {
    if (colours) {
        colours->clear();
    }
    std::vector<std::string> opponents;
    for (const std::uint32_t slot : slots) {
        opponents.push_back(pool[slot]);
        if (colours) {
            // The list is unsigned, so a missing colour's -1 is stored as 4,294,967,295.
            colours->push_back(pool_color_id(event, slot));
        }
    }
    return opponents;
}

}  // namespace

std::vector<std::string> event_pool(const data::CarDatabase& db, const data::Event& event) {
    std::vector<std::string> pool;
    for (std::size_t slot = 0; slot < kEntrySlots; ++slot) {
        const std::size_t at = kEntries + sizeof(std::uint64_t) * slot;
        if (!fits(event.record, at, sizeof(std::uint64_t)) ||
            read_u64(event.record, at) == data::kNoneId) {
            // Stopping here, not skipping, keeps a label's index equal to its slot number, on
            // which the colour lookup relies. The "?" below holds a nameless entry's place for the
            // same reason.
            break;
        }
        const std::string label = db.names.name(read_u64(event.record, at));
        pool.push_back(label.empty() ? "?" : label);
    }
    return pool;
}

bool pool_entry_available(const data::CarDatabase& db, std::string_view label) {
    // The label is followed in two steps, from arcade car to variant and from variant to car. A
    // step that does not apply leaves the id alone, so a label of any of the three kinds ends at a
    // car id.
    const std::uint64_t variant = referred_id(db, TableId::arcade_car, db::id_hash(label));
    const data::RawRecord car =
        db.raw(TableId::car, referred_id(db, TableId::car_variant, variant));
    // The size is tested first because the region byte can only be read from a record that reaches
    // it; a shorter one counts as unavailable.
    return car.size() > data::car_field::kRegion &&
           data::car_region_offered(car.u8(data::car_field::kRegion), db.language);
}

std::vector<std::uint32_t> draw_pool(GameRandom& random, const std::vector<bool>& excluded,
                                     int count) {
    const auto size = static_cast<float>(excluded.size());
    std::vector<bool> used = excluded;
    std::vector<std::uint32_t> slots;
    for (int i = 0; i < count; ++i) {
        // One value is taken on every pass, even when no fresh slot is left, so the generator
        // advances by `count` whatever is excluded. A value of 0.5 with five slots gives 2.5,
        // which starts the search at slot 2.
        const std::uint32_t start = ps2::to_int(ps2::mul(random.rand01(), size));
        if (const std::optional<std::uint32_t> fresh = first_free(used, start)) {
            used[*fresh] = true;
            slots.push_back(*fresh);
        } else {
            // With no fresh slot left, the search runs again over the exclusions alone, which
            // allows repeats. If every slot is excluded, the drawn one is used anyway.
            slots.push_back(start < excluded.size() ? first_free(excluded, start).value_or(start)
                                                    : start);
        }
    }
    return slots;
}

std::int32_t pool_color_id(const data::Event& event, int slot) {
    // The cast turns a negative slot into a huge number, so this one test rejects both ends.
    if (static_cast<std::size_t>(slot) >= kEntrySlots) {
        return -1;
    }
    const std::size_t at = kEntryColors + sizeof(std::int32_t) * slot;
    return fits(event.record, at, sizeof(std::int32_t)) ? read_s32(event.record, at) : -1;
}

std::vector<std::string> draw_opponents(const data::CarDatabase& db, const data::Event& event,
                                        int count, GameRandom& random,
                                        std::vector<std::uint32_t>* colours) {
    const std::vector<std::string> pool = event_pool(db, event);
    std::vector<bool> excluded;
    for (const std::string& label : pool) {
        excluded.push_back(!pool_entry_available(db, label));
    }
    // An empty pool must ask for no draws: draw_pool would still return a slot for each, and
    // opponents_in would index an empty list.
    return opponents_in(draw_pool(random, excluded, pool.empty() ? 0 : count), pool, event,
                        colours);
}

std::vector<std::string> listed_opponents(const data::CarDatabase& db, const data::Event& event,
                                          int count, std::vector<std::uint32_t>* colours) {
    const std::vector<std::string> pool = event_pool(db, event);
    std::vector<std::uint32_t> available;
    for (std::uint32_t slot = 0; slot < pool.size(); ++slot) {
        if (pool_entry_available(db, pool[slot])) {
            available.push_back(slot);
        }
    }
    std::vector<std::uint32_t> slots;
    for (int i = 0; i < count && !available.empty(); ++i) {
        // Available slots 0, 2 and 5 fill a field of five as 0, 2, 5, 0, 2. The loop's test for an
        // empty list also prevents a division by zero here.
        slots.push_back(available[i % available.size()]);
    }
    return opponents_in(slots, pool, event, colours);
}

}  // namespace trov::race
