#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace trov::json {

/// A JSON document: a plain tree in which only the member that `kind` names has a meaning.
struct Value {
    enum class Kind : std::int32_t { null, boolean, number, string, array, object };

    Kind kind = Kind::null;
    bool boolean = false;
    double number = 0;
    std::string text;  ///< UTF-8 as read, never checked.
    std::vector<Value> items;
    std::map<std::string, Value, std::less<>> members;

    /// Throws FormatError "JSON: <reason> at byte <position>". Numbers are read as leniently as
    /// strtod reads them, and strings may hold raw control characters.
    static Value parse(std::string_view text);

    static Value of_number(double number);
    static Value of_string(std::string text);
    static Value empty_object();

    /// What is missing reads as null, so lookups can be chained and tested once at the end.
    const Value& operator[](std::size_t index) const;
    const Value& operator[](std::string_view key) const;
    bool has(std::string_view key) const;

    /// For changing what is there; null when it is not.
    Value* member(const std::string& key);
    Value* item(std::size_t index);

    /// `set` first turns any other value into an empty object, `push` into an empty array.
    Value& set(const std::string& key, Value value);
    Value& push(Value value);
    void erase(const std::string& key);

    /// Compact text, with members in key order.
    std::string dump() const;
};

}  // namespace trov::json
