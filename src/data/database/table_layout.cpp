/*
 * Works out which table sits at each position of an archive from the records themselves. The
 * answer starts as the usual order; record sizes then pick out, beyond the first kPieceTableCount
 * tables, one course table, one event table and two pairs whose members share a size. The ids that
 * other records hold decide which member of each pair is which, and counts that do not fit leave
 * the usual order in place.
 */
#include "data/database/table_layout.h"

#include <unordered_set>

#include "data/database/records.h"

namespace trov::data {
namespace {

using Positions = std::vector<std::size_t>;

// Positions come back in ascending order, so a pair starts with its lower position first, and that
// order stands on a tie. Starting at kPieceTableCount keeps an earlier table of the same size out
// of the counts.
Positions positions_of_size(std::span<const db::Table> tables, std::size_t record_size) {
    Positions positions;
    for (std::size_t position = kPieceTableCount; position < kTableCount; ++position) {
        if (tables[position].record_size == record_size) {
            positions.push_back(position);
        }
    }
    return positions;
}

/// The ids that the records of some tables hold in `count` consecutive fields.
std::vector<std::uint64_t> references(std::span<const db::Table> tables, const Positions& positions,
                                      std::size_t offset, std::size_t count) {
    std::vector<std::uint64_t> ids;
    for (const std::size_t position : positions) {
        for (const ByteSpan record : tables[position].records) {
            for (std::size_t i = 0; i < count; ++i) {
                ids.push_back(read_u64(record, offset + sizeof(std::uint64_t) * i));
            }
        }
    }
    return ids;
}

/// Puts first the one of two tables that more of `ids` point into; a tie changes nothing.
void most_referenced_first(std::span<const db::Table> tables, Positions& pair,
                           const std::vector<std::uint64_t>& ids) {
    // A table's own ids are the first field of its records. Repeated ids count each time: 7, 7, 9
    // against a table holding only 7 scores 2.
    const auto hits = [&](std::size_t position) {
        const std::vector<std::uint64_t> own = references(tables, {position}, 0, 1);
        const std::unordered_set<std::uint64_t> known(own.begin(), own.end());
        std::size_t count = 0;
        for (const std::uint64_t id : ids) {
            count += known.count(id);
        }
        return count;
    };
    if (hits(pair[0]) < hits(pair[1])) {
        std::swap(pair[0], pair[1]);
    }
}

}  // namespace

TableLayout table_layout(std::span<const db::Table> tables) {
    TableLayout layout;
    for (std::size_t position = 0; position < kTableCount; ++position) {
        layout[position] = static_cast<TableId>(position);
    }
    // This must come before the size searches, which index up to kTableCount.
    if (tables.size() != kTableCount) {
        return layout;
    }
    const Positions courses = positions_of_size(tables, course_field::kSize);
    const Positions events = positions_of_size(tables, event_field::kSize);
    Positions cars = positions_of_size(tables, car_field::kSize);
    Positions variants = positions_of_size(tables, variant_field::kSize);
    if (courses.size() != 1 || events.size() != 1 || cars.size() != 2 || variants.size() != 2) {
        return layout;
    }
    // Both variant tables are read together, because which of them is which is not settled until
    // the next step.
    most_referenced_first(tables, cars, references(tables, variants, variant_field::kCar, 1));
    most_referenced_first(
        tables, variants,
        references(tables, events, event_field::kEntries, event_field::kEntrySlots));
    layout[cars[0]] = TableId::car;
    layout[cars[1]] = TableId::regulation;
    layout[variants[0]] = TableId::car_variant;
    layout[variants[1]] = TableId::arcade_car;
    layout[events[0]] = TableId::event;
    layout[courses[0]] = TableId::course;
    return layout;
}

}  // namespace trov::data
