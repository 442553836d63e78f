#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trov {

struct IniDocument;

/// The number a text starts with. None when there is no number or it is NaN.
std::optional<float> leading_float(std::string_view text);

/// Typed access to one section of the configuration. The document must outlive the reader.
class SectionReader {
public:
    SectionReader(const IniDocument& doc, std::string section);

    bool has(const std::string& key) const;
    /// The value as written.
    std::string text(const std::string& key, const std::string& fallback = "") const;
    /// The value in lower case.
    std::string word(const std::string& key, const std::string& fallback = "") const;
    /// The value clamped to a range; the fallback when it is missing or not a number.
    float number(const std::string& key, float fallback, float low, float high) const;

private:
    const IniDocument& doc;
    std::string section;
};

/// Writes the keys of one section. The document must outlive the writer.
class SectionWriter {
public:
    SectionWriter(IniDocument& doc, std::string section);

    void text(const std::string& key, const std::string& value);
    /// "on" or "off".
    void flag(const std::string& key, bool on);
    /// With two decimals.
    void number(const std::string& key, float value);

private:
    IniDocument& doc;
    std::string section;
};

/// Removes every section of that name.
void remove_sections(IniDocument& doc, const std::string& name);

}  // namespace trov
