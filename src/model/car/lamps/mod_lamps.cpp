/*
 * Turns a mod's lamp specs into full lamps for the car, and writes full lamps back out as text.
 * Resolving starts from the body's own lists and rebuilds those the mod mentions, filling what a
 * spec leaves out from the nearest donor lamp or from a plain one. Formatting goes the other way
 * through the inverse change of frame and spells out enough that reading it back needs no donor.
 */
#include "model/car/lamps/mod_lamps.h"

#include <cmath>
#include <limits>
#include <tuple>

#include "core/text/strings.h"

namespace trov::race {
namespace {

/// Between the text's frame and the car's, either way.
Vec3 turned_round(Vec3 v) {
    // A half turn about the y axis, which undoes itself when applied twice.
    return {-v.x, v.y, -v.z};
}

Vec3 to_car(Vec3 point, float height) {
    return turned_round(point) - Vec3{0, height, 0};
}

Vec3 to_text(Vec3 point, float height) {
    return turned_round(point) + Vec3{0, height, 0};
}

std::string text(float value) {
    // Nine digits are enough to restore a float exactly. The test for 0 also turns the -0 that a
    // change of sign leaves behind into a plain 0.
    return strprintf("%.9g", value == 0 ? 0.0 : value);
}

std::string text(Vec3 v) {
    return text(v.x) + " " + text(v.y) + " " + text(v.z);
}

LampDef mirrored(LampDef lamp) {
    lamp.point.x = -lamp.point.x;
    lamp.faces.x = -lamp.faces.x;
    lamp.test.x = -lamp.test.x;
    // A true mirror image would negate x instead. This is the same axis pointing the opposite way,
    // and an axis of 1 0 0 stays as it is.
    lamp.across = {lamp.across.x, -lamp.across.y, -lamp.across.z};
    return lamp;
}

/// Each lamp also counts as its twin on the other side.
std::optional<LampDef> nearest_lamp(const std::vector<LampDef>& lamps, Vec3 point) {
    std::optional<LampDef> nearest;
    float least = std::numeric_limits<float>::infinity();
    for (const LampDef& lamp : lamps) {
        for (const LampDef& candidate : {lamp, mirrored(lamp)}) {
            const Vec3 gap = candidate.point - point;
            // On a tie the earlier candidate stays, so a lamp on the centre line is preferred to
            // its own twin.
            if (dot(gap, gap) < least) {
                least = dot(gap, gap);
                nearest = candidate;
            }
        }
    }
    return nearest;
}

/// What a lamp that needs nothing of the donor starts from.
LampDef plain_lamp() {
    LampDef lamp;
    lamp.across = {1, 0, 0};
    lamp.scale = {1, 1};
    lamp.fade = true;
    return lamp;
}

LampDef completed(const LampSpec& spec, const LampDef& base, std::optional<Vec2> list_scale,
                  float height) {
    LampDef lamp = base;
    lamp.point = to_car(spec.point, height);
    // The test point keeps the donor's offset from its lamp.
    lamp.test = lamp.point + (base.test - base.point);
    if (spec.faces) {
        // The text says where the light goes and the record points into the lamp, hence the minus.
        // Text 0 0 1 turns to 0 0 -1 and is stored as 0 0 1; the test point then moves from the
        // lamp toward -z, on the lit side.
        lamp.faces = -turned_round(*spec.faces);
        lamp.test = lamp.point - length(base.test - base.point) * lamp.faces;
        // A horizontal axis at right angles to `faces`: 0 0 1 gives 1 0 0. For a lamp facing
        // straight up or down it shrinks to nothing and cannot be normalized, so the donor's axis
        // stays.
        const Vec3 level{lamp.faces.z, 0, -lamp.faces.x};
        lamp.across = length(level) > 0.001f ? normalize(level) : base.across;
    }
    // Written values come after the ones derived from `faces`, so that they win.
    lamp.across = spec.across ? turned_round(*spec.across) : lamp.across;
    lamp.test = spec.test ? to_car(*spec.test, height) : lamp.test;
    // The lamp's own scale goes first, then the list's, then the donor's.
    lamp.scale = spec.scale.value_or(list_scale.value_or(base.scale));
    lamp.color = spec.color.value_or(base.color);
    lamp.power = spec.power ? *spec.power : base.power;
    lamp.fade = spec.fade.value_or(base.fade);
    lamp.spoiler = spec.spoiler.value_or(base.spoiler);
    if (spec.flash) {
        std::tie(lamp.flash_pattern, lamp.flash_value) = *spec.flash;
    }
    return lamp;
}

/// Tail and brake lamps stand in for each other.
const std::vector<LampDef>& reference_lamps(const LampDefs& body, std::size_t list) {
    // Head lamps have no substitute. The list returned may be empty, and then no donor lamp is
    // found.
    if (list == kHeadLamps || !body[list].empty()) {
        return body[list];
    }
    return body[list == kTailLamps ? kBrakeLamps : kTailLamps];
}

std::string format_lamp(const LampDef& lamp, float height) {
    const auto readable = [](float value) { return std::abs(value) <= kLampCoordinateLimit; };
    std::string out = text(to_text(lamp.point, height));
    out += " faces " + text(-turned_round(lamp.faces));
    out += " across " + text(turned_round(lamp.across));
    // A keyword always follows, so the reader takes both numbers as the scale.
    out += " scale " + text(lamp.scale.x) + " " + text(lamp.scale.y);
    const Vec3 test = to_text(lamp.test, height);
    // The reader rejects coordinates beyond 20, so such a test point is left out and is derived
    // again from the lamp's point on reading.
    if (readable(test.x) && readable(test.y) && readable(test.z)) {
        out += " test " + text(test);
    }
    out += " color " + text(lamp.color);
    out += strprintf(" power %u fade %d", lamp.power, lamp.fade);
    // With `faces`, `color` and `power` written, the reader starts from a plain lamp, whose
    // pattern is 0 and which is not on a spoiler. Those defaults can go unwritten.
    if (lamp.flash_pattern != 0) {
        out += strprintf(" flash %d ", lamp.flash_pattern) + text(lamp.flash_value);
    }
    return lamp.spoiler ? out + " spoiler 1" : out;
}

}  // namespace

LampDefs resolve_lamps(const ModLamps& mod, const LampDefs& body, float height,
                       std::vector<std::string>* warnings) {
    LampDefs defs = body;
    for (std::size_t list = 0; list < kLampLists; ++list) {
        // A mod that gives no brake lamps gets its tail specs here as well, completed with the
        // brake list's scale and donor lamps.
        const bool as_tail = list == kBrakeLamps && !mod.lamps[list];
        const auto& specs = mod.lamps[as_tail ? kTailLamps : list];
        if (!specs) {
            continue;
        }
        defs[list].clear();
        for (const LampSpec& spec : *specs) {
            // Donors come from `body`, not from `defs`, so lists already rebuilt have no influence
            // on later ones.
            const std::optional<LampDef> base =
                spec.faces && spec.color && spec.power
                    ? plain_lamp()
                    : nearest_lamp(reference_lamps(body, list), to_car(spec.point, height));
            if (base) {
                defs[list].push_back(completed(spec, *base, mod.scales[list], height));
            } else if (warnings) {
                warnings->push_back("[lamps] " + std::string(kLampListNames[list]) +
                                    ": the body car has no lamps of this kind; a lamp at " +
                                    text(spec.point) + " needs faces, color and power");
            }
        }
    }
    return defs;
}

std::string format_lamps(const LampDefs& defs, float height) {
    std::string out = "[lamps]\n";
    for (std::size_t list = 0; list < kLampLists; ++list) {
        // An empty list is still written, since a missing key would bring back the donor's lamps.
        out.append(kLampListNames[list]).append(" =");
        const char* lead = " ";
        for (const LampDef& lamp : defs[list]) {
            out += std::exchange(lead, ", ") + format_lamp(lamp, height);
        }
        out += '\n';
    }
    return out;
}

}  // namespace trov::race
