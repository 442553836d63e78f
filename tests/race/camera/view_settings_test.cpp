/*
 * Parses small INI texts and checks the view set and camera shake read from their race section,
 * including an empty document.
 */
#include <gtest/gtest.h>

#include "core/documents/ini.h"
#include "race/camera/view_settings.h"

namespace trov::race {
namespace {

TEST(ViewSettings, ReadsTheViewsAndTheShakeInAnyCaseWithTheirDefaults) {
    struct Case {
        const char* text;
        bool console_views;
        bool shake;
    };
    // In the last row neither "other" nor "no" is a recognised value, so both settings keep their
    // defaults; "no" does not turn the shake off.
    const Case cases[] = {
        {"", false, true},
        {"[race]\nviews = ZV3\ncamera_shake = Off\n", true, false},
        {"[race]\nviews = all\ncamera_shake = on\n", false, true},
        {"[race]\nviews = other\ncamera_shake = no\n", false, true},
    };
    for (const Case& c : cases) {
        const ViewSettings read = read_view_settings(IniDocument::parse(c.text));
        EXPECT_EQ(read.console_views, c.console_views) << c.text;
        EXPECT_EQ(read.shake, c.shake) << c.text;
    }
}

}  // namespace
}  // namespace trov::race
