/*
 * Builds the Licenses page: the prize car row, two rows that set every test at once, and a medal
 * row for each of the eight tests of six licenses. Each medal row reads its result from the save's
 * flat list of licenses and writes through set_license_medal(), which also looks after the best
 * time. The two bulk rows report the change to the save themselves.
 */
#include <array>
#include <cmath>

#include "game/career/zv_mode.h"
#include "game/saves/career_edits.h"
#include "game/state/career_texts.h"
#include "game/titles/event_titles.h"
#include "screens/save_editor/pages/career_texts.h"
#include "screens/save_editor/pages/result_pages.h"
#include "screens/save_editor/rows/editor_rows.h"
#include "screens/save_editor/rows/open_save.h"

namespace trov::save_editor {
namespace {

constexpr int kLicenses = 6;
constexpr int kTests = 8;
constexpr std::int32_t kGold = 0;
constexpr std::int32_t kNoMedal = -1;

// Indexed by license number, so the order must match the order of the results in the save.
constexpr std::array<const char*, kLicenses> kLicenseTitles{
    "B License", "A License", "IB License", "IA License", "S License", "R License (rally)"};
/// The medal stored for each choice: none, bronze, silver, gold.
constexpr std::array<std::int32_t, 4> kMedals{-1, 2, 1, 0};

// The inverse of kMedals: medals count down from gold at 0, choices count up from "No medal" at 0.
// Silver is medal 1 and choice 2; a value outside 0 to 2 shows as "No medal".
int medal_choice(std::int32_t medal) {
    switch (medal) {
    case 0:
        return 3;
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}

}  // namespace

void LicensesPage::build_licenses() {
    prizes_.prize_row();
    OpenSave& save = save_;
    rows_.action("Gold in every test",
                 "Every license test won with gold; Receive prize cars then gives the licenses' "
                 "prize cars.",
                 {}, [&save] {
                     game::set_every_license_medal(*save.mode, kGold);
                     save.changed();
                 });
    rows_.action("Clear every test",
                 "Every license test back to no medal: the licenses are not held.", {}, [&save] {
                     game::set_every_license_medal(*save.mode, kNoMedal);
                     save.changed();
                 });
    for (int license = 0; license < kLicenses; ++license) {
        std::string title = kLicenseTitles[static_cast<std::size_t>(license)];
        // Asked of the license logic on every build, so the mark follows the medals.
        if (save_.mode->licenses.license_held(license)) {
            title += "  - held";
        }
        rows_.heading(std::move(title));
        for (int test = 0; test < kTests; ++test) {
            test_row(license, test);
        }
    }
}

void LicensesPage::test_row(int license, int test) {
    game::ZvMode& mode = *save_.mode;
    const std::string code = game::license_test_code(mode, license, test);
    std::string label = game::license_test_label(code);
    // The title is optional; a test without one keeps just its label.
    if (const auto title = texts_.titles.find(code); title != texts_.titles.end()) {
        label += "  " + title->second;
    }
    // Results lie license by license, eight to each: license 2, test 3 is entry 2 * 8 + 3 = 19.
    const game::LicenseResult& result =
        mode.state.licenses[static_cast<std::size_t>(license * kTests + test)];
    std::vector<std::string> texts{"No medal", "Bronze", "Silver", "Gold"};
    const int index = medal_choice(result.medal);
    // A time of 0 or less adds nothing. Otherwise the time, in seconds, is added to the current
    // medal's text only: 75.5 is formatted from 75500 ms.
    if (result.time > 0) {
        const auto ms = static_cast<std::uint32_t>(std::lround(result.time * 1000));
        texts[static_cast<std::size_t>(index)] += "   " + game::format_time_ms(ms);
    }
    rows_.choice(std::move(label),
                 "The test's medal. Its best time becomes the medal's limit unless the time it has "
                 "earns that medal.",
                 std::move(texts), index, [&mode, license, test](int choice) {
                     game::set_license_medal(mode, license, test,
                                             kMedals[static_cast<std::size_t>(choice)]);
                 });
}

}  // namespace trov::save_editor
