// What is left of a text from outside for the screens and the log.

#include "core/text/outside_text.h"

#include <gtest/gtest.h>

#include <utility>

namespace trov {
namespace {

TEST(OutsideText, KeepsWellFormedVisibleTextOnly) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Kai R\xC3\xA4ikk\xC3\xB6nen \xF0\x9F\x8F\x81",
         "Kai R\xC3\xA4ikk\xC3\xB6nen \xF0\x9F\x8F\x81"},
        {"a\xFF\xFE\xC0\xAF\xED\xA0\x80z", "az"},              // invalid, overlong, surrogate
        {"line\nOnline: forged\r\x7F", "lineOnline: forged"},  // C0 and DEL
        {"c1\xC2\x85\xC2\x9B", "c1"},                          // next line, CSI
        {"\xE2\x80\xAEgnp.exe", "gnp.exe"},                    // right-to-left override
        {"a\xE2\x81\xA6"
         "b\xE2\x81\xA9\xE2\x80\x8F",
         "ab"},                                              // isolate, pop, mark
        {"zero\xE2\x80\x8Bwidth\xEF\xBB\xBF", "zerowidth"},  // zero width space, BOM
        {"sep\xE2\x80\xA8"
         "ara\xE2\x80\xA9",
         "separa"},                                      // line and paragraph separators
        {"tag\xF3\xA0\x80\x81\xF3\xA0\x81\x81", "tag"},  // language tags
        {"soft\xC2\xADhyphen", "softhyphen"},
    };
    for (const auto& [text, clean] : cases) {
        EXPECT_EQ(outside_text(text), clean) << testing::PrintToString(std::string(text));
        std::string in_place(text);
        in_place.resize(keep_outside_text(in_place));
        EXPECT_EQ(in_place, clean) << testing::PrintToString(std::string(text));
    }
}

}  // namespace
}  // namespace trov
