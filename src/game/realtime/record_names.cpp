/*
 * Searches the image for the first run of 30 pointers that all lead to holder names, trying each
 * 4-byte step from the base. The shape of the strings is the only evidence used, so loosening
 * holder_name makes false matches more likely. A candidate is dropped at its first bad entry, and
 * an empty list stands for no match throughout.
 */
#include "game/realtime/record_names.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "disc/files/core_image.h"

namespace trov::game {
namespace {

constexpr std::size_t kTableBytes = 4 * kRecordNames;
// One more than the longest name, so that a 16-character string shows up as too long instead of
// being cut to a valid 15.
constexpr std::size_t kLongestRead = 16;
constexpr std::size_t kShortest = 5;
constexpr std::size_t kLongest = 15;

// The cast is needed because isupper is undefined for negative char values.
bool upper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}

bool letter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

/// Initial, '.', then a surname of letters.
bool holder_name(const std::string& name) {
    if (name.size() < kShortest || name.size() > kLongest) {
        return false;
    }
    // The length test above guarantees that these three characters exist.
    if (!upper(name[0]) || name[1] != '.' || !upper(name[2])) {
        return false;
    }
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (!letter(name[i])) {
            return false;
        }
    }
    return true;
}

class Image {
public:
    explicit Image(const CoreImage& image)
        : image_(image), end_(std::uint64_t{image.base} + image.bytes.size()) {}

    std::uint64_t end() const { return end_; }

    // Has no bounds check: the loop in find_record_names keeps all 30 words of a table inside the
    // image.
    std::uint32_t word(std::uint64_t address) const {
        const std::uint8_t* p = image_.bytes.data() + (address - image_.base);
        return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) |
               static_cast<std::uint32_t>(p[3]) << 24;
    }

    /// Up to `kLongestRead` characters, or none for a pointer outside the image.
    std::optional<std::string> string(std::uint32_t pointer) const {
        if (pointer < image_.base || pointer >= end_) {
            return std::nullopt;
        }
        std::string text;
        for (std::uint64_t at = pointer - image_.base;
             at < image_.bytes.size() && text.size() < kLongestRead && image_.bytes[at] != 0;
             ++at) {
            text += static_cast<char>(image_.bytes[at]);
        }
        return text;
    }

private:
    const CoreImage& image_;
    std::uint64_t end_;
};

std::vector<std::string> names_at(const Image& image, std::uint64_t table) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kRecordNames; ++i) {
        const std::optional<std::string> name = image.string(image.word(table + 4 * i));
        if (!name || !holder_name(*name)) {
            return {};
        }
        names.push_back(*name);
    }
    return names;
}

}  // namespace

std::vector<std::string> find_record_names(const CoreImage& image) {
    const Image memory(image);
    const std::uint64_t base = image.base;
    if (base + kTableBytes > memory.end() || base % 4 != 0) {
        return {};
    }
    // A candidate needs one word beyond its table.
    for (std::uint64_t table = base; table + kTableBytes + 4 <= memory.end(); table += 4) {
        // The pointers take 120 bytes, so an image of 124 bytes has one candidate and one of 120
        // has none.
        std::vector<std::string> names = names_at(memory, table);
        if (!names.empty()) {
            return names;
        }
    }
    return {};
}

}  // namespace trov::game
