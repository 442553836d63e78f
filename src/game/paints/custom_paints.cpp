/*
 * Keeps the paints added to each paint key and numbers them on from the key's own paints: with 5
 * own paints, the first added one is number 5. Adding a paint checks it and fills in its finish,
 * colour and name, so lookups can take a stored finish as a valid own paint number. Resolving a
 * number yields what to draw, translated first if the key's paints are drawn over another model.
 * Numbers are worked out from the current own count, so a change in that count shifts the added
 * paints.
 */
#include "game/paints/custom_paints.h"

#include <algorithm>

#include "core/text/strings.h"

namespace trov::race {

// Returns an empty text when the paint can be added.
std::string CustomPaints::objection_to(const CustomPaint& paint) const {
    const std::string& key = paint.model;
    const auto own = static_cast<std::int32_t>(disc_count(key));
    // Refusing a key without paints also ensures that `add` has at least one own paint to choose a
    // finish from.
    if (own == 0) {
        return key.starts_with(kModPaintKeyPrefix)
                   ? "mod car " + key.substr(kModPaintKeyPrefix.size()) + ": not installed"
                   : "model " + key + ": no paints on this disc";
    }
    // An unchosen finish of -1 passes, as `add` picks one afterwards.
    if (paint.finish >= own) {
        return strprintf("finish %d: %s has paints 0 to %d", paint.finish, key.c_str(), own - 1);
    }
    return paint.has_color || paint.textures ? "" : "[livery] color: missing";
}

bool CustomPaints::add(CustomPaint paint, std::string* error, std::int32_t* index) {
    if (const std::string objection = objection_to(paint); !objection.empty()) {
        if (error) {
            *error = objection;
        }
        return false;
    }
    const std::vector<std::uint32_t> own = paint_rgb(paint.model);
    if (paint.finish < 0) {
        // A colour is drawn like the own paint closest to it; a livery without a colour takes the
        // first.
        paint.finish = paint.has_color ? nearest_paint(own, paint.color) : 0;
    }
    if (!paint.has_color) {
        // Needs the finish settled above. `has_color` stays false, so `computed` still gives
        // nothing for this paint.
        paint.color = own[paint.finish];
    }
    if (paint.name.empty()) {
        const std::string& id = paint.livery_id;
        // A livery without a name is called after its folder: "pack/red" gives "red", and an id
        // without a slash is used whole.
        const std::size_t slash = id.find('/');
        paint.name =
            id.empty() ? rgb_text(paint.color) : id.substr(slash == id.npos ? 0 : slash + 1);
    }
    std::vector<CustomPaint>& list = by_key[paint.model];
    // Worked out before the insertion, so the list's size is the new paint's place in it: 5 own
    // paints and 2 added ones give 7.
    if (index) {
        *index = static_cast<std::int32_t>(own.size() + list.size());
    }
    list.push_back(std::move(paint));
    return true;
}

// Counts every paint that `colors` lists for the key, those of a mod car included.
std::size_t CustomPaints::disc_count(std::string_view key) const {
    const std::vector<std::uint32_t>* ids = colors.ids(key);
    return ids ? ids->size() : 0;
}

std::vector<std::uint32_t> CustomPaints::paint_rgb(std::string_view key) const {
    std::vector<std::uint32_t> words;
    if (const std::vector<std::uint32_t>* ids = colors.ids(key)) {
        for (const std::uint32_t id : *ids) {
            words.push_back(colors.rgb(id));
        }
    }
    return words;
}

// The colours of the model that the car is drawn on, or the key's own when it is not drawn over
// another.
std::vector<std::uint32_t> CustomPaints::drawn_rgb(std::string_view key) const {
    const std::vector<std::uint32_t>* ids = colors.drawn_on(key);
    if (!ids) {
        return paint_rgb(key);
    }
    std::vector<std::uint32_t> words;
    for (const std::uint32_t id : *ids) {
        words.push_back(colors.rgb(id));
    }
    return words;
}

// Translates an own paint number into the closest paint of the model drawn on. It returns the
// number unchanged if there is no such model or the number is out of range.
std::int32_t CustomPaints::drawn_variant(std::string_view key, std::int32_t own) const {
    const std::vector<std::uint32_t> words = paint_rgb(key);
    if (!colors.drawn_on(key) || own < 0 || own >= std::ssize(words)) {
        return own;
    }
    return nearest_paint(drawn_rgb(key), words[static_cast<std::size_t>(own)]);
}

// For an own paint of a mod car on another model, pairs the exact colour wanted with the model's
// nearest paint. Any other number gives an empty result.
std::optional<ResolvedPaint> CustomPaints::own_paint_over_another_model(std::string_view key,
                                                                        std::int32_t index) const {
    const std::vector<std::uint32_t> words = paint_rgb(key);
    if (!colors.drawn_on(key) || index < 0 || index >= std::ssize(words)) {
        return std::nullopt;
    }
    const std::int32_t variant = drawn_variant(key, index);
    const std::uint32_t wanted = words[static_cast<std::size_t>(index)];
    return ResolvedPaint{variant, zvm1::ComputedPaint{wanted, variant, drawn_rgb(key)}, nullptr};
}

const std::vector<CustomPaint>& CustomPaints::of(std::string_view key) const {
    // The function returns a reference, so the empty list has to outlive the call.
    static const std::vector<CustomPaint> kNone;
    const auto found = by_key.find(key);
    return found != by_key.end() ? found->second : kNone;
}

// The pointer leads into the stored list, and a later `add` for the same key may move the paints
// and leave it dangling.
const CustomPaint* CustomPaints::at(std::string_view key, std::int32_t index) const {
    const std::vector<CustomPaint>& list = of(key);
    // Subtracted in 64 signed bits, so an own paint's number gives a negative position, and thus
    // null, instead of wrapping.
    const std::int64_t position = index - static_cast<std::int64_t>(disc_count(key));
    return position >= 0 && position < std::ssize(list) ? &list[position] : nullptr;
}

std::optional<zvm1::ComputedPaint> CustomPaints::computed(std::string_view key,
                                                          std::int32_t index) const {
    const CustomPaint* paint = at(key, index);
    if (!paint || !paint->has_color) {
        return std::nullopt;
    }
    return zvm1::ComputedPaint{paint->color, drawn_variant(key, paint->finish), drawn_rgb(key)};
}

std::optional<ResolvedPaint> CustomPaints::resolved(std::string_view key,
                                                    std::int32_t index) const {
    const CustomPaint* paint = at(key, index);
    if (!paint) {
        // The number may still be an own paint of a mod car drawn on another model, which needs a
        // computed colour too.
        return own_paint_over_another_model(key, index);
    }
    // A livery without a colour has an empty computed part, and a plain colour has null textures.
    return ResolvedPaint{drawn_variant(key, paint->finish), computed(key, index), paint->textures};
}

std::int32_t CustomPaints::index_where(
    std::string_view key, const std::function<bool(const CustomPaint&)>& matches) const {
    const std::vector<CustomPaint>& list = of(key);
    const auto found = std::ranges::find_if(list, matches);
    // Puts the own count in front again, the reverse of the subtraction in `at`. The first match
    // wins.
    return found == list.end()
               ? -1
               : static_cast<std::int32_t>(disc_count(key) + (found - list.begin()));
}

std::int32_t CustomPaints::index_of_livery(std::string_view key, std::string_view livery_id) const {
    return index_where(key, [&](const CustomPaint& paint) {
        return paint.textures && paint.livery_id == livery_id;
    });
}

std::int32_t CustomPaints::index_of(std::string_view key, std::uint32_t color,
                                    std::int32_t finish) const {
    return index_where(key, [&](const CustomPaint& paint) {
        // Liveries are left out even when their colour matches. The finish is compared as `add`
        // stored it, so asking for -1 does not find a paint whose finish was filled in.
        return paint.has_color && !paint.textures && paint.color == color && paint.finish == finish;
    });
}

// Counts the added paints of all keys, without the cars' own.
std::size_t CustomPaints::size() const {
    std::size_t count = 0;
    for (const auto& [key, list] : by_key) {
        count += list.size();
    }
    return count;
}

}  // namespace trov::race
