#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "screens/save_editor/pages/prize_row.h"

namespace trov::game {
struct RaceSeries;
}

namespace trov::save_editor {

class EditorRows;
struct CareerTexts;
struct Notice;
struct OpenSave;

/// The English ordinal of place p + 1, p = 0 being first: "1st", "2nd", "11th", "21st".
std::string ordinal(int place);

/// The Licenses page: every test's medal, and the prize cars that gold medals earn.
class LicensesPage {
public:
    LicensesPage(OpenSave& save, EditorRows& rows, const CareerTexts& texts, Notice& notice)
        : save_(save), rows_(rows), texts_(texts), prizes_(save, rows, texts, notice) {}

    void build_licenses();

private:
    void test_row(int license, int test);

    OpenSave& save_;
    EditorRows& rows_;
    const CareerTexts& texts_;
    PrizeRow prizes_;
};

/// The Races page: the best place of every career race and the title of every championship.
class RacesPage {
public:
    RacesPage(OpenSave& save, EditorRows& rows, const CareerTexts& texts, Notice& notice)
        : save_(save), rows_(rows), texts_(texts), prizes_(save, rows, texts, notice) {}

    void build_races();
    void place_row(std::string label, const std::string& code);

private:
    /// The count of races won, with the rows that win or clear them all.
    void add_whole_career_rows(const std::vector<std::string>& races);
    /// A series' races and its championship, each listed once it has a row.
    void add_series_rows(const game::RaceSeries& series, std::set<std::string>& listed);
    int place_count(const std::string& code);

    OpenSave& save_;
    EditorRows& rows_;
    const CareerTexts& texts_;
    PrizeRow prizes_;
    /// How many places a race offers; a race's rules do not change while the screen is open.
    std::map<std::string, int> place_counts_;
};

/// The Arcade page: the course groups and car levels open.
class ArcadePage {
public:
    ArcadePage(OpenSave& save, EditorRows& rows, const CareerTexts& texts)
        : save_(save), rows_(rows), texts_(texts) {}

    void build_arcade();

private:
    void courses_row();

    OpenSave& save_;
    EditorRows& rows_;
    const CareerTexts& texts_;
};

/// The texts of a best-place row over n places offered and a recorded place (8 for none), and
/// the index that shows it.
struct PlaceChoice {
    std::vector<std::string> texts;
    int index = 0;
};
PlaceChoice place_choice(int offered, int best);

}  // namespace trov::save_editor
