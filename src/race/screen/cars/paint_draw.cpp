/*
 * Turns the facts of a race into one paint index per car. paint_wishes builds two lists in step,
 * the player first: a key with a wished colour id for each car, and a custom paint that must
 * survive. PaintDraw::draw passes the first list to race::assign_paints, or reuses an earlier
 * result, and then lays the second over it. pool_colours stands apart and recovers an event's slot
 * colours from the names of the cars alone.
 */
#include "race/screen/cars/paint_draw.h"

#include <algorithm>

#include "data/database/car_database.h"
#include "game/paints/car_colors.h"
#include "game/paints/custom_paints.h"
#include "sim/event/opponent_pool.h"

namespace trov::race_screen {
namespace {

// Order counts, so the same cars in other seats make a new field. The forced paints are not
// compared: swapping one custom paint for another of the same finish still reuses the cached draw.
bool same_entries(const std::vector<race::PaintEntry>& a, const std::vector<race::PaintEntry>& b) {
    return std::ranges::equal(a, b, [](const race::PaintEntry& x, const race::PaintEntry& y) {
        return x.key == y.key && x.paint == y.paint;
    });
}

/// A paint index becomes a wished colour. A custom paint is kept as it is and draws like the
/// disc paint whose finish it borrows.
void wish_index(const PaintFacts& facts, const std::string& key, std::int32_t index,
                race::PaintEntry& entry, std::int32_t& forced) {
    // With custom paint 70 of finish 3, `forced` becomes 70 and the wish is the colour id at index
    // 3. Without a custom paint list, or when it lacks the index, the index is looked up as it
    // stands.
    if (facts.paints) {
        if (const race::CustomPaint* custom = facts.paints->at(key, index)) {
            forced = index;
            index = custom->finish;
        }
    }
    entry.paint = static_cast<std::int32_t>(facts.colors->id_at(key, index));
}

// The per-opponent lists may be shorter than the field or empty, and null then means that the list
// says nothing of this car.
template <typename T>
const T* at_or_null(const std::vector<T>& list, std::size_t index) {
    return index < list.size() ? &list[index] : nullptr;
}

// The order is the precedence, lowest first: the event pool's colour, the launch's colour id, the
// seat's paint index, the launch's paint index. Moving a step changes which source wins.
void wish_opponent(const PaintFacts& facts, std::size_t j, bool event_field,
                   race::PaintEntry& entry, std::int32_t& forced) {
    if (event_field) {
        entry.paint = race::pool_color_id(*facts.event, static_cast<int>(j));
    }
    // This is already a colour id and needs no lookup. The value 0xFFFFFFFF, which pool_colours
    // gives for none, turns into -1 here.
    if (const std::uint32_t* colour = at_or_null(facts.launch_colors, j)) {
        entry.paint = static_cast<std::int32_t>(*colour);
    }
    if (const std::int32_t* index = at_or_null(facts.seat_paints, j)) {
        wish_index(facts, entry.key, *index, entry, forced);
    }
    // A negative index leaves the wish of the earlier sources standing.
    if (const std::int32_t* index = at_or_null(facts.launch_paints, j); index && *index >= 0) {
        wish_index(facts, entry.key, *index, entry, forced);
    }
}

}  // namespace

PaintWishes paint_wishes(const PaintFacts& facts) {
    PaintWishes wishes;
    race::PaintEntry player{
        race::paint_key(*facts.database, facts.player_label, facts.player_model), -1};
    std::int32_t player_forced = -1;
    // In that demonstration the player's entry keeps -1 for both wish and forced paint.
    if (!facts.demo_own_car) {
        wish_index(facts, player.key, facts.player_paint, player, player_forced);
    }
    wishes.entries.push_back(player);
    wishes.forced.push_back(player_forced);

    // The event's own field keeps the colours that its record gives each slot.
    const bool event_field = facts.event && facts.launch_opponents == facts.event->entries;
    for (std::size_t j = 0; j < facts.opponent_labels.size(); ++j) {
        const std::string& model = j < facts.opponent_models.size() ? facts.opponent_models[j] : "";
        race::PaintEntry entry{race::paint_key(*facts.database, facts.opponent_labels[j], model),
                               -1};
        std::int32_t forced = -1;
        wish_opponent(facts, j, event_field, entry, forced);
        // Both lists grow by one for each car, so opponent j is at j + 1 in each; draw relies on
        // the match.
        wishes.entries.push_back(std::move(entry));
        wishes.forced.push_back(forced);
    }
    return wishes;
}

std::vector<std::uint32_t> pool_colours(const data::Event& event,
                                        const std::vector<std::string>& opponents) {
    // With the slots A, B, A and the opponents A, A, A, the slots chosen are 0, 2 and 0 again: the
    // third finds none free and falls back to the first.
    std::vector<bool> taken(event.entries.size());
    std::vector<std::uint32_t> colours;
    for (const std::string& opponent : opponents) {
        int first = -1;
        int slot = -1;
        for (std::size_t i = 0; i < event.entries.size() && slot < 0; ++i) {
            if (event.entries[i] != opponent) {
                continue;
            }
            first = first < 0 ? static_cast<int>(i) : first;
            slot = taken[i] ? -1 : static_cast<int>(i);
        }
        slot = slot < 0 ? first : slot;
        if (slot >= 0) {
            taken[static_cast<std::size_t>(slot)] = true;
        }
        // A car that the pool lacks still adds an element, so the result lines up with
        // `opponents`.
        colours.push_back(
            static_cast<std::uint32_t>(slot < 0 ? -1 : race::pool_color_id(event, slot)));
    }
    return colours;
}

std::vector<std::int32_t> PaintDraw::draw(const race::CarColors& colors, const PaintWishes& wishes,
                                          GameRandom& shared) {
    std::vector<std::int32_t> paints;
    if (replay_paint_draw_) {
        // The replay has a generator of its own, so neither `shared` nor the kept draw is touched,
        // and the race's own paints can still be reused afterwards.
        GameRandom replay{replay_paint_seed_};
        paint_seed = replay_paint_seed_;
        paints = race::assign_paints(colors, wishes.entries, replay);
        last_source = Source::replay;
    } else if (same_entries(kept_paint_entries, wishes.entries)) {
        paints = kept_paints;
        paint_seed = kept_paint_seed;
        last_source = Source::kept;
    } else {
        // The state has to be noted before assign_paints draws from `shared`, since a replay
        // starts again from this seed.
        paint_seed = shared.state;
        paints = race::assign_paints(colors, wishes.entries, shared);
        kept_paint_entries = wishes.entries;
        // Kept before the forced paints are laid over, so that each later draw applies those of
        // its own wishes.
        kept_paints = paints;
        kept_paint_seed = paint_seed;
        last_source = Source::drawn;
    }
    // A replay request holds for one draw only.
    replay_paint_draw_ = false;
    for (std::size_t i = 0; i < paints.size() && i < wishes.forced.size(); ++i) {
        if (wishes.forced[i] >= 0) {
            paints[i] = wishes.forced[i];
        }
    }
    return paints;
}

void PaintDraw::repeat_replay(std::uint32_t seed) {
    replay_paint_seed_ = seed;
    replay_paint_draw_ = true;
}

const char* paint_source_text(PaintDraw::Source source) {
    switch (source) {
    case PaintDraw::Source::kept:
        return "kept for this race";
    case PaintDraw::Source::replay:
        return "the replay's draw";
    case PaintDraw::Source::drawn:
        break;
    }
    return "drawn";
}

}  // namespace trov::race_screen
