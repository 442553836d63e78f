#include "tool/command.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/text/outside_text.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"

namespace trov::tool {

std::vector<Command>& commands() {
    static std::vector<Command> all;
    return all;
}

Registration::Registration(std::initializer_list<Command> rows) {
    commands().insert(commands().end(), rows);
}

bool save(const std::string& path, ByteSpan bytes) {
    if (const std::string_view folder = path_parent(path); !folder.empty()) {
        host_make_dir(std::string(folder));
    }
    if (!write_host_file(path, bytes)) {
        std::fprintf(stderr, "failed to write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool save(const std::string& path, std::string_view text) {
    return save(path, as_bytes(text));
}

bool save_under(const std::string& folder, std::string_view name, ByteSpan bytes) {
    const std::optional<std::string> path = safe_join(folder, name);
    if (!path) {
        std::fprintf(stderr, "refusing to write %s: it lies outside %s\n", shown(name).c_str(),
                     folder.c_str());
        return false;
    }
    return save(*path, bytes);
}

bool save_under(const std::string& folder, std::string_view name, std::string_view text) {
    return save_under(folder, name, as_bytes(text));
}

std::string shown(std::string_view text) {
    constexpr char32_t kNoUtf8 = 0xFFFFFFFF;
    std::string clean;
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        if (utf8::next_valid(text, position, kNoUtf8) == kNoUtf8) {
            append_printf(clean, "\\x%02X", static_cast<unsigned char>(text[start]));
        } else {
            clean += outside_text(text.substr(start, position - start));
        }
    }
    return clean;
}

namespace {

/// " from 0 to 7", " of at least 0", or nothing when any number of the type will do.
std::string range_text(int least, int most) {
    if (most != INT_MAX) {
        return strprintf(" from %d to %d", least, most);
    }
    return least != INT_MIN ? strprintf(" of at least %d", least) : std::string();
}

std::string range_text(double least, double most) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    if (most != kLargest) {
        return strprintf(" from %g to %g", least, most);
    }
    return least != -kLargest ? strprintf(" of at least %g", least) : std::string();
}

[[noreturn]] void refuse_argument(std::string_view what, std::string_view kind,
                                  const std::string& range, std::string_view text) {
    throw FormatError(std::string(what) + " takes " + std::string(kind) + range + ", not \"" +
                      shown(text) + "\"");
}

}  // namespace

int whole_argument(std::string_view text, std::string_view what, int least, int most) {
    const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
    const std::string digits(hexadecimal ? text.substr(2) : text);
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, hexadecimal ? 16 : 10);
    const bool whole = !digits.empty() && end == digits.c_str() + digits.size() &&
                       !std::isspace(static_cast<unsigned char>(digits.front()));
    if (!whole || value < least || value > most) {
        refuse_argument(what, "a whole number", range_text(least, most), text);
    }
    return static_cast<int>(value);
}

double number_argument(std::string_view text, std::string_view what, double least, double most) {
    const std::optional<double> value = parse_double(text);
    const bool plain = !text.empty() && !std::isspace(static_cast<unsigned char>(text.front()));
    if (!plain || !value || *value < least || *value > most) {
        refuse_argument(what, "a number", range_text(least, most), text);
    }
    return *value;
}

const Volume::Entry& need(const Volume& volume, const std::string& path) {
    const Volume::Entry* entry = volume.find(path);
    if (!entry) {
        throw FormatError("not found in ZV3.VOL: " + path);
    }
    return *entry;
}

Bytes read_needed(const Volume& volume, const std::string& path) {
    return volume.read(need(volume, path));
}

}  // namespace trov::tool
