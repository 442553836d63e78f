/*
 * Settings pass between typed values and the text of one document section. Reads go through
 * `text`, with `word` and `number` built on it, and writes end in `SectionWriter::text`. Reader
 * and writer hold a reference to the document, so changes to it show at once.
 */
#include "input/settings/setting_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/documents/ini.h"
#include "core/text/strings.h"

namespace trov {

std::optional<float> leading_float(std::string_view text) {
    // `strtof` needs a terminated string, which a view does not promise.
    const std::string terminated(text);
    char* end = nullptr;
    const float value = std::strtof(terminated.c_str(), &end);
    // An unmoved `end` means that no digits were read. Trailing text is accepted, so "0.5x" gives
    // 0.5. NaN is refused because clamping would let it through.
    if (end == terminated.c_str() || std::isnan(value)) {
        return std::nullopt;
    }
    return value;
}

SectionReader::SectionReader(const IniDocument& doc, std::string section)
    : doc(doc), section(std::move(section)) {}

bool SectionReader::has(const std::string& key) const {
    return doc.get(section, key).has_value();
}

std::string SectionReader::text(const std::string& key, const std::string& fallback) const {
    return doc.get(section, key).value_or(fallback);
}

std::string SectionReader::word(const std::string& key, const std::string& fallback) const {
    return to_lower(text(key, fallback));
}

float SectionReader::number(const std::string& key, float fallback, float low, float high) const {
    const std::optional<float> value = leading_float(text(key));
    // With a range of 0 to 1, "1.7" gives 1. The fallback is returned as it is, without clamping.
    return value ? std::clamp(*value, low, high) : fallback;
}

SectionWriter::SectionWriter(IniDocument& doc, std::string section)
    : doc(doc), section(std::move(section)) {}

void SectionWriter::text(const std::string& key, const std::string& value) {
    doc.set(section, key, value);
}

void SectionWriter::flag(const std::string& key, bool on) {
    text(key, on ? "on" : "off");
}

void SectionWriter::number(const std::string& key, float value) {
    text(key, strprintf("%.2f", value));
}

void remove_sections(IniDocument& doc, const std::string& name) {
    std::erase_if(doc.sections, [&](const auto& section) { return section.name == name; });
}

}  // namespace trov
