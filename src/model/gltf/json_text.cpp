/*
 * Builds fragments of JSON text directly as strings for callers to concatenate. Every float passes
 * through number, whether it stands alone or in a list, so one place decides precision and the
 * handling of special values. The matrix member brings its own leading comma, so it can follow
 * another member directly.
 */
#include "model/gltf/json_text.h"

#include <bit>
#include <cstdint>
#include <cstdio>

namespace trov::gltf {
namespace {

bool is_identity(const std::array<float, 16>& m) {
    for (std::size_t i = 0; i < 16; ++i) {
        // Indices 0, 5, 10 and 15 are the diagonal. Bits are compared, so a -0 elsewhere makes the
        // matrix count as not identity.
        const std::uint32_t want = i % 5 == 0 ? std::bit_cast<std::uint32_t>(1.0f) : 0;
        if (std::bit_cast<std::uint32_t>(m[i]) != want) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string number(float value) {
    // With the sign masked off, a full exponent means infinity or NaN, which JSON cannot spell.
    if ((std::bit_cast<std::uint32_t>(value) & 0x7FFFFFFFu) >= 0x7F800000u) {
        return "0";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    std::string out = text;
    // The decimal separator of snprintf follows the C locale; a comma would split one number into
    // two list elements.
    for (char& c : out) {
        if (c == ',') {
            c = '.';
        }
    }
    return out;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and be taken for
        // control bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string list(const float* values, int n) {
    std::string out = "[";
    for (int i = 0; i < n; ++i) {
        if (i != 0) {
            out += ',';
        }
        out += number(values[i]);
    }
    return out + ']';
}

std::string join(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) {
            out += ',';
        }
        out += std::to_string(values[i]);
    }
    return out;
}

std::string turned_matrix(const std::array<float, 16>& m) {
    if (is_identity(m)) {
        return "";
    }
    std::array<float, 16> turned{};
    for (std::size_t g = 0; g < 4; ++g) {
        for (std::size_t i = 0; i < 4; ++i) {
            // This is the turn applied on both sides of the matrix. Translation x, m[12], is
            // multiplied by -1 * 1 and flips, while m[0] gets -1 * -1 and stays.
            turned[4 * g + i] = m[4 * g + i] * kTurn[i] * kTurn[g];
        }
    }
    return R"(,"matrix":)" + list(turned.data(), 16);
}

}  // namespace trov::gltf
