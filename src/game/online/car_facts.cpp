/*
 * Picks the class a car races in and words it for a list, both in the same order: an arcade class
 * wins, an unrated car has none, dirt makes the rest rally cars, and otherwise weight decides.
 */
#include "game/online/car_facts.h"

#include "core/text/strings.h"
#include "game/online/classes/car_classes.h"

namespace trov::game {

int car_class(const CarFacts& facts, bool dirt) {
    if (facts.arcade_class != 0) {
        return facts.arcade_class;
    }
    if (!facts.rated) {
        return 0;
    }
    return dirt ? kRallyClass : facts.weight_class;
}

std::string car_class_text(const CarFacts& facts, bool dirt) {
    if (facts.arcade_class != 0) {
        return std::string(arcade_class_name(facts.arcade_class)) + ", class list";
    }
    if (!facts.rated) {
        return {};
    }
    if (dirt) {
        return std::string(arcade_class_name(kRallyClass)) + ", dirt course";
    }
    // Matches car_class, which returns 0 here too.
    if (facts.weight_class == 0) {
        return {};
    }
    return strprintf("%s, %.1f kg/PS", arcade_class_name(facts.weight_class),
                     static_cast<double>(facts.kg_per_ps));
}

}  // namespace trov::game
