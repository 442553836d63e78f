#pragma once

#include <string_view>

#include "screens/settings/page.h"
#include "tests/app/app_fixture.h"

namespace trov::test {

/// The first row of `rows` with this label, headings passed over; null when there is none.
inline settings::Row* labelled_row(settings::RowList& rows, std::string_view label) {
    for (settings::Row& row : rows.rows) {
        if (row.label == label && row.kind != settings::Row::Kind::Heading) {
            return &row;
        }
    }
    return nullptr;
}

/// Builds settings pages in a running application, and finds their rows by label.
class SettingsPageTest : public AppTest {
protected:
    void SetUp() override { start(); }

    void build(settings::Page& page) {
        tools.rows.clear();
        page.build(*app, tools);
    }
    /// Null when the page has no such row; headings are passed over.
    settings::Row* find(std::string_view label) { return labelled_row(tools.rows, label); }
    settings::Row& row(std::string_view label) {
        settings::Row* found = find(label);
        EXPECT_NE(found, nullptr) << label;
        static settings::Row none;
        return found ? *found : none;
    }
    std::string key(const char* section, const char* name) {
        return saved_config().get(section, name).value_or("(none)");
    }

    settings::Tools tools;
};

}  // namespace trov::test
