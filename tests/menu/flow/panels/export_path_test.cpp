/*
 * Checks the file name that SavePage::export_path makes: the operation picks the extension, and a
 * name that has one already keeps it.
 */
#include <gtest/gtest.h>

#include "menu/flow/panels/save_page.h"

namespace trov::menu::flow {
namespace {

using Op = SavePage::Op;

TEST(ExportPath, AddsTheFormatsExtensionOnlyToANameWithoutOne) {
    struct Case {
        std::string chosen;
        Op op;
        std::string written;
    };
    const Case cases[] = {
        {"/home/p/career", Op::export_card, "/home/p/career.ps2"},
        {"/home/p/career.psu", Op::export_card, "/home/p/career.psu"},
        {"content://docs/42", Op::export_psu, "content://docs/42"},
        {"/home/p.d/career", Op::export_raw, "/home/p.d/career.raw"},
        {"C:\\saves.x\\card", Op::export_psu, "C:\\saves.x\\card.psu"},
        {"/home/p/.hidden", Op::export_psu, "/home/p/.hidden.psu"},
        {"/home/p/career", Op::copy, "/home/p/career"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SavePage::export_path(c.chosen, c.op), c.written) << c.chosen;
    }
}

}  // namespace
}  // namespace trov::menu::flow
