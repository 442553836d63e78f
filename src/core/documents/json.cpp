/*
 * Builds, searches and writes the JSON tree. A lookup that misses, by key, index or kind, gives a
 * reference to one shared null, so a chain of lookups goes on from there. Writing appends to a
 * single string: `write_value` picks the form by kind, and arrays and objects call it back for
 * what they hold.
 */
#include "core/documents/json.h"

#include <cmath>

#include "core/text/strings.h"

namespace trov::json {
namespace {

// Made on first use and kept until the program ends, so a reference to it outlives the tree that
// was searched.
const Value& shared_null() {
    static const Value null;
    return null;
}

/// The text with the fewest digits that reads back as the same number.
std::string number_text(double number) {
    // JSON has no text for infinity or NaN, so these do not read back as the same number.
    if (!std::isfinite(number)) {
        return "0";
    }
    constexpr int kEnoughDigits = 17;
    // 0.25 gives "0.2" at one digit, which reads back differently, then "0.25" at two. Seventeen
    // digits tell any double from its neighbours, so the last round needs no comparison.
    for (int digits = 1;; ++digits) {
        std::string text = strprintf("%.*g", digits, number);
        if (digits == kEnoughDigits || leading_double(text) == number) {
            return text;
        }
    }
}

void write_string(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < ' ') {
            out += strprintf("\\u%04x", c);
        } else if (c == '"' || c == '\\') {
            out += {'\\', c};
        } else {
            out += c;
        }
    }
    out += '"';
}

void write_value(std::string& out, const Value& value);

void write_array(std::string& out, const Value& array) {
    out += '[';
    const char* separator = "";
    for (const Value& item : array.items) {
        out += separator;
        write_value(out, item);
        separator = ",";
    }
    out += ']';
}

void write_object(std::string& out, const Value& object) {
    out += '{';
    const char* separator = "";
    for (const auto& [key, member] : object.members) {
        out += separator;
        write_string(out, key);
        out += ':';
        write_value(out, member);
        separator = ",";
    }
    out += '}';
}

void write_value(std::string& out, const Value& value) {
    switch (value.kind) {
    case Value::Kind::null:
        out += "null";
        break;
    case Value::Kind::boolean:
        out += value.boolean ? "true" : "false";
        break;
    case Value::Kind::number:
        out += number_text(value.number);
        break;
    case Value::Kind::string:
        write_string(out, value.text);
        break;
    case Value::Kind::array:
        write_array(out, value);
        break;
    case Value::Kind::object:
        write_object(out, value);
        break;
    }
}

}  // namespace

Value Value::of_number(double number) {
    return {.kind = Kind::number, .number = number};
}

Value Value::of_string(std::string text) {
    return {.kind = Kind::string, .text = std::move(text)};
}

Value Value::empty_object() {
    return {.kind = Kind::object};
}

const Value& Value::operator[](std::size_t index) const {
    return kind == Kind::array && index < items.size() ? items[index] : shared_null();
}

const Value& Value::operator[](std::string_view key) const {
    return has(key) ? members.find(key)->second : shared_null();
}

bool Value::has(std::string_view key) const {
    return kind == Kind::object && members.contains(key);
}

Value* Value::member(const std::string& key) {
    return has(key) ? &members.at(key) : nullptr;
}

Value* Value::item(std::size_t index) {
    return kind == Kind::array && index < items.size() ? &items[index] : nullptr;
}

// `value` is the call's own object, so one copied from inside this tree survives the reset. A key
// already there gets the new value.
Value& Value::set(const std::string& key, Value value) {
    if (kind != Kind::object) {
        *this = empty_object();
    }
    return members[key] = std::move(value);
}

Value& Value::push(Value value) {
    if (kind != Kind::array) {
        *this = {.kind = Kind::array};
    }
    // The reference holds only until a later push makes the vector move its items.
    return items.emplace_back(std::move(value));
}

void Value::erase(const std::string& key) {
    members.erase(key);
}

std::string Value::dump() const {
    std::string out;
    write_value(out, *this);
    return out;
}

}  // namespace trov::json
