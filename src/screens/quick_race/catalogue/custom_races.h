#pragma once

#include <functional>
#include <string>
#include <vector>

namespace trov {

class OpponentGrid;
class Vfs;
struct IniDocument;

/// The custom race being set up: section `quickrace_custom` of the configuration, or a saved race
/// in a section "quickrace_race" + a number. The opponents are the grid's keys in the same section.
struct CustomRace {
    std::string course;
    int laps = 3;  ///< 1..99
    int car = -1;  ///< into the screen's cars
    int paint = 0;
    bool manual = false;
    bool catch_up = false;
    bool fastest_first = false;

    /// `find_car` maps a stored car key to an index, -1 when none.
    void read(const IniDocument& ini, const std::string& section,
              const std::function<int(const std::string&)>& find_car);
    /// `car_key` is the stored key of `car`.
    void write(IniDocument& ini, const std::string& section, const std::string& car_key) const;
};

/// A custom race as the lists show it.
struct CustomSummary {
    std::string section;
    std::string name;  ///< in ASCII
    std::string course;
    std::string car;
    int laps = 3;
    int place = 0;  ///< 0 is pole, at most the number of opponents
    std::vector<std::string> labels;
};

/// The custom races of the configuration as the event list shows them: the one being set up and
/// the saved ones whose course is on the disc. Read again whenever a race is saved or deleted.
class CustomRaces {
public:
    /// Without a disc no saved race is listed.
    void read(const IniDocument& ini, const Vfs* vfs);

    const CustomSummary& current() const { return current_; }
    const std::vector<CustomSummary>& saved() const { return saved_; }
    /// The n-th saved race, counted from 1 as the list's rows count them.
    const CustomSummary& saved_race(int n) const { return saved_[static_cast<std::size_t>(n - 1)]; }

private:
    CustomSummary current_;
    std::vector<CustomSummary> saved_;
};

/// The saved custom races of a configuration. Pure functions over the document; the caller saves
/// the file.
namespace custom_races {

inline constexpr const char* kCurrent = "quickrace_custom";
inline constexpr const char* kSavedPrefix = "quickrace_race";

CustomSummary summary(const IniDocument& ini, const std::string& section);
/// In file order; races without a name or whose course is not on the disc are left out.
std::vector<CustomSummary> saved(const IniDocument& ini, const Vfs& vfs);
/// The section that a race saved under `name` goes to: the last one of that name, else a new one
/// numbered one past the highest.
std::string section_for(const IniDocument& ini, const std::string& name);
/// Removes every section of that name; false when there was none.
bool remove(IniDocument& ini, const std::string& section);

}  // namespace custom_races

}  // namespace trov
