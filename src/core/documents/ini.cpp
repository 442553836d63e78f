/*
 * Parses config text into a list of named sections, looks entries up and edits them, and writes
 * the list back as text. parse goes through the lines once, keeping a current section that each
 * header switches; load and save wrap parse and serialize with file access. Lookups are linear
 * searches that stop at the first match, so with duplicate keys the earliest entry counts.
 */
#include "core/documents/ini.h"

#include <algorithm>
#include <unordered_map>

#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/text/strings.h"

namespace trov {
namespace {

using Entry = std::pair<std::string, std::string>;

// Only the first character is tested, so a comment can't follow a value: "a = 1 # x" stores "1 #
// x".
bool is_blank_or_comment(std::string_view trimmed) {
    return trimmed.empty() || trimmed.front() == '#' || trimmed.front() == ';';
}

// The line must not be empty, because front() is called on it; parse drops blank lines first. "[
// race ] ; note" gives "race", while "[a]b = 1" is no header, because text follows the bracket,
// and parse then stores it under the key "[a]b".
std::optional<std::string_view> header_name(std::string_view line) {
    const std::size_t close = line.find(']');
    if (line.front() != '[' || close == std::string_view::npos ||
        !is_blank_or_comment(trim(line.substr(close + 1)))) {
        return std::nullopt;
    }
    return trim(line.substr(1, close - 1));
}

// The breaks are replaced before the real line end is added, so one call always yields one line.
void append_line(std::string& text, std::string line) {
    std::ranges::replace(line, '\r', ' ');
    std::ranges::replace(line, '\n', ' ');
    text.append(line).push_back('\n');
}

/// The sections of a document being parsed, by name, so that a file of many sections is read
/// in one pass instead of a search of every section for each header. Indices, because the
/// list moves as it grows.
class SectionIndex {
public:
    using Section = IniDocument::Section;

    // The size before the push is the index the new section will take: with two sections present,
    // a new name is mapped to 2 and lands there, while a known name keeps its old index. This
    // holds only if each call gets the same list and nothing else adds to it or reorders it.
    Section& get_or_add(std::vector<Section>& sections, std::string_view name) {
        const auto [found, added] = positions.try_emplace(std::string(name), sections.size());
        if (added) {
            sections.push_back(Section{std::string(name)});
        }
        return sections[found->second];
    }

private:
    std::unordered_map<std::string, std::size_t> positions;
};

}  // namespace

std::optional<std::string> IniDocument::Section::get(std::string_view key) const {
    const auto entry = std::ranges::find(entries, key, &Entry::first);
    return entry != entries.end() ? std::optional(entry->second) : std::nullopt;
}

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument document;
    SectionIndex index;
    // The unnamed section is created first, so entries ahead of any header have a place to go.
    Section* section = &index.get_or_add(document.sections, "");
    for (const std::string_view raw_line : split(text, '\n')) {
        const std::string_view line = trim(raw_line);
        if (is_blank_or_comment(line)) {
            continue;
        }
        if (const std::optional<std::string_view> name = header_name(line)) {
            // Adding a section may move the list, so the pointer is taken afresh at each header. A
            // repeated header continues the earlier section instead of making a second one.
            section = &index.get_or_add(document.sections, *name);
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            // The split is at the first equals sign, so "a = b=c" gives the key "a" and the value
            // "b=c". Duplicate keys are kept.
            section->entries.emplace_back(trim(line.substr(0, equals)),
                                          trim(line.substr(equals + 1)));
        }
    }
    return document;
}

std::optional<IniDocument> IniDocument::load(const std::string& path, std::string* refusal) {
    const HostRead read = read_bounded_host_file(path, kLargestFile);
    if (!read.bytes && !read.missing && refusal) {
        *refusal = read.reason;
    }
    return read.bytes ? std::optional(parse(as_text(*read.bytes))) : std::nullopt;
}

// The unnamed section is written without a header, so its entries read back correctly only while
// it stands first, where parse puts it.
std::string IniDocument::serialize() const {
    std::string text;
    for (const Section& section : sections) {
        if (!section.name.empty()) {
            append_line(text, "[" + section.name + "]");
        } else if (section.entries.empty()) {
            continue;
        }
        for (const auto& [key, value] : section.entries) {
            append_line(text, key + " = " + value);
        }
        text += '\n';
    }
    return text;
}

bool IniDocument::save(const std::string& path) const {
    return write_host_text(path, serialize());
}

const IniDocument::Section* IniDocument::find(std::string_view section) const {
    const auto found = std::ranges::find(sections, section, &Section::name);
    return found != sections.end() ? &*found : nullptr;
}

IniDocument::Section& IniDocument::get_or_add(std::string_view section) {
    const auto found = std::ranges::find(sections, section, &Section::name);
    return found != sections.end() ? *found : sections.emplace_back(Section{std::string(section)});
}

std::optional<std::string> IniDocument::get(std::string_view section, std::string_view key) const {
    const Section* found = find(section);
    return found ? found->get(key) : std::nullopt;
}

// A stored empty value is returned as it is; the fallback stands in only for a missing entry.
std::string IniDocument::get_or(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    return get(section, key).value_or(std::string(fallback));
}

// Unlike the ConfigKey overload, this one gives false for "1" and for any unknown word, even when
// the fallback is true.
bool IniDocument::is_on(std::string_view section, std::string_view key, bool fallback) const {
    const std::optional<std::string> value = get(section, key);
    return value ? equals_ignore_case(*value, "on") : fallback;
}

void IniDocument::set_on(std::string_view section, std::string_view key, bool on) {
    set(section, key, on ? "on" : "off");
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    std::vector<Entry>& entries = get_or_add(section).entries;
    const auto entry = std::ranges::find(entries, key, &Entry::first);
    if (entry != entries.end()) {
        // Assigning into the existing string reuses its capacity, which is what makes
        // reserve_value useful.
        entry->second = value;
    } else {
        entries.emplace_back(key, value);
    }
}

void IniDocument::reserve_value(std::string_view section, std::string_view key, std::size_t bytes) {
    // Searches directly instead of calling get_or_add, which would create a missing section.
    const auto found = std::ranges::find(sections, section, &Section::name);
    if (found == sections.end()) {
        return;
    }
    const auto entry = std::ranges::find(found->entries, key, &Entry::first);
    if (entry != found->entries.end()) {
        entry->second.reserve(bytes);
    }
}

void IniDocument::remove(std::string_view section, std::string_view key) {
    // The check keeps get_or_add from creating a section just to remove something from it. Every
    // duplicate has to go, or get would then find the next one.
    if (find(section)) {
        std::erase_if(get_or_add(section).entries,
                      [key](const Entry& entry) { return entry.first == key; });
    }
}

}  // namespace trov
