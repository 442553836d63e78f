/*
 * Builds a one-line description of a mod car from its database summary and its mod entry. Maker
 * and name are first turned into UTF-8, then joined unless the name already has the maker in
 * front, and the finished line is cut to length.
 */
#include "mods/screens/loaded_car_line.h"

#include <algorithm>

#include "core/text/strings.h"
#include "data/database/mod_car.h"
#include "data/database/parts.h"
#include "text/codec.h"

namespace trov {
namespace {

constexpr double kPsPerKw = 1.35962;
constexpr std::size_t kLongestLine = 199;

/// Whether the name starts with the maker's name as a whole word, in any letter case.
bool names_its_maker(const std::string& name, const std::string& maker) {
    if (name.size() < maker.size() ||
        !equals_ignore_case(std::string_view(name).substr(0, maker.size()), maker)) {
        return false;
    }
    // The character after the maker must be a space or the end: for maker "Abc", "ABC 5" matches
    // and "Abcd 5" does not.
    return name.size() == maker.size() || name[maker.size()] == ' ';
}

std::string maker_and_name(const data::CarSummary& summary) {
    const std::string maker = text::game_text_to_utf8(summary.maker);
    const std::string name = text::game_text_to_utf8(summary.name);
    if (maker.empty() || names_its_maker(name, maker)) {
        return name;
    }
    return maker + " " + name;
}

}  // namespace

std::string loaded_car_line(const data::CarSummary& summary, const data::ModCar& car) {
    // Power is stored in PS and shown in kW: 136 / 1.35962 is about 100.03, printed as 100.
    std::string text =
        strprintf("%s %u, %s%s %.0f kW %u kg, shell %s", maker_and_name(summary).c_str(),
                  unsigned{summary.year}, summary.drive.c_str(), car.electric ? " EV" : "",
                  summary.power_ps / kPsPerKw, unsigned{summary.weight_kg}, car.donor.c_str());
    text.resize(std::min(text.size(), kLongestLine));
    return text;
}

}  // namespace trov
