/*
 * Checks the JSON parser and writer against each other, against exact fault messages and against
 * Python's own json module. Parsing gives a tree of values that dump writes back in a compact
 * form, so comparing dumps compares documents. Malformed text throws an error naming the byte
 * where parsing stopped, and nesting is limited to 256 levels.
 */
#include "core/documents/json.h"

#include <gtest/gtest.h>

#include "tests/support/format_error_of.h"
#include "tests/support/process.h"

namespace trov::json {
namespace {

TEST(Json, DumpsWhatItParsed) {
    // The parser takes more than strict JSON: leading zeros, a bare point and a raw tab in a
    // string. A repeated key keeps its last value, and a number too large for a double becomes 0.
    // The pair d83c dfc1 joins as 0x10000 + (0x3c << 10) + 0x3c1 = 0x1F3C1, four bytes of UTF-8.
    const std::pair<const char*, const char*> cases[] = {
        {R"( {"b": 1, "a": [true, false, null, {}], "b": []} )",
         R"({"a":[true,false,null,{}],"b":[]})"},
        {"[007, 1., -.5, 100, 0.1, -0, 1e999]", "[7,1,-0.5,1e+02,0.1,-0,0]"},
        {"\"\t\\n\\\"\\/\"", R"("\u0009\u000a\"/")"},
        {R"("\ud83c\udfc1 \ud83c\u0041")", "\"\xF0\x9F\x8F\x81 \xED\xA0\xBC\x41\""},
        // A low half first, or a high half before what is no low half, each stands for itself.
        {R"("\udc00\udc00")", "\"\xED\xB0\x80\xED\xB0\x80\""},
        {R"("\ud800\ue000")", "\"\xED\xA0\x80\xEE\x80\x80\""},
    };
    for (const auto& [text, dumped] : cases) {
        EXPECT_EQ(Value::parse(text).dump(), dumped);
    }
}

TEST(Json, FaultsNameTheirReasonAndPlace) {
    // The place can lie past the culprit: "[1.2.3]" is read as one run over bytes 1 to 5 before it
    // is judged, so the fault is at byte 6.
    const std::pair<std::string, std::string> cases[] = {
        {"  ", "unexpected end at byte 2"},
        {"[1,]", "unexpected character at byte 3"},
        {"{", "unexpected character at byte 1"},
        {"+1", "unexpected character at byte 0"},
        {"1-2", "bad number at byte 3"},
        {"[1.2.3]", "bad number at byte 6"},
        {"\"a\\", "unterminated string at byte 3"},
        {R"("\x")", "bad escape at byte 3"},
        {R"("\u12g4")", "bad \\u escape at byte 6"},
        {"truex", "trailing data at byte 4"},
        {std::string(257, '['), "nested too deeply at byte 256"},
    };
    for (const auto& fault : cases) {
        EXPECT_EQ(test::format_error_of([&] { Value::parse(fault.first); }),
                  "JSON: " + fault.second);
    }
    // The deepest nesting allowed; the case above with one more bracket fails at that bracket,
    // byte 256.
    EXPECT_NO_THROW(Value::parse(std::string(256, '[') + std::string(256, ']')));
}

TEST(Json, ValuesSideBySideAreNoDeeperThanOne) {
    // Depth counts the values around one, never those before it: a long flat list, or deep
    // lists one after the other, is as deep as its deepest value.
    std::string list = "[";
    for (int i = 0; i < 1000; ++i) {
        list += (i ? ",{\"n\":" : "{\"n\":") + std::to_string(i) + "}";
    }
    list += "]";
    const Value flat = Value::parse(list);
    EXPECT_EQ(flat[999]["n"].number, 999);
    // With the list around it, each of these reaches exactly 256 levels, so a depth not lowered at
    // a closing bracket would fail on the second.
    const std::string deep = std::string(255, '[') + std::string(255, ']');
    EXPECT_NO_THROW(Value::parse("[" + deep + "," + deep + "," + deep + "]"));
}

TEST(Json, BuiltDocumentSurvivesPython) {
    // Starts as a number on purpose: set turns it into an object, and push below turns an empty
    // object into a list.
    Value document = Value::of_number(5);
    document.set("na\"me", Value::of_string("caf\xC3\xA9\n\xF0\x9F\x8F\x81"));
    document.set("laps", Value::empty_object()).push(Value::of_number(1.0 / 3));
    const test::ProcessResult python =
        test::run({"python3", "-c", "import json, sys; print(json.dumps(json.loads(sys.argv[1])))",
                   document.dump()});
    // Python escapes non-ASCII text and adds spaces by default, so this parses another writer's
    // form, surrogate pair included.
    const Value reread = Value::parse(python.out);
    EXPECT_EQ(reread.dump(), document.dump());
    EXPECT_EQ(reread["laps"][0].number, 1.0 / 3);
    // Reading past the end of a list, and a member of what that gives, yields null instead of
    // throwing.
    EXPECT_EQ(reread["laps"][1]["missing"].kind, Value::Kind::null);
}

}  // namespace
}  // namespace trov::json
