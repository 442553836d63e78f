/*
 * Builds the Markdown text of the settings page from the config table. config_page() puts the
 * introduction first, then a heading and key table for each section, then one table of the
 * run-time families. Rows keep the order of the config table. The player's own settings play no
 * part, so the text changes only when the table or the wording here does.
 */
#include "core/config/config_page.h"

#include "core/config/config_table.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr std::string_view kIntroduction =
    "# config.ini\n"
    "\n"
    "The player's settings, in `config.ini` in the user data folder. Each key below is a\n"
    "constant in `src/core/config/` that every reader and writer names, so a misspelt key does\n"
    "not compile. This page is written from that table: after a change to it, run\n"
    "`scripts/build release test_core_config` and\n"
    "`ctest --test-dir build/release -R ConfigTable`, and copy the page it writes\n"
    "(`build/release/CONFIG.md`) over this one.\n"
    "\n"
    "A missing key reads as its default. A switch (on/off) is written `on` or `off`; `1` and `0`,\n"
    "which older files hold, read the same, and any other value reads as the default. Where a\n"
    "default differs on phones, the key says so.\n";

/// A table cell: a bar would end the cell.
std::string cell(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Markdown reads a bar after a backslash as plain text, so a meaning that ends in
        // "separated by |." keeps its row at the right number of columns.
        if (c == '|') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

std::string code(std::string_view text) {
    // An empty default gets a word of its own, since two backticks with nothing between them do
    // not make a code span.
    return text.empty() ? std::string("(empty)") : "`" + std::string(text) + "`";
}

/// A family's names, each as code, so that a pattern's <...> shows as it stands.
std::string names(std::string_view keys) {
    std::string out;
    for (const std::string_view name : split(keys, ',')) {
        // The list "lang, lang_<region>" gives two code spans. trim() drops the blank after the
        // comma, which would otherwise land inside the backticks.
        out += (out.empty() ? "" : ", ") + code(trim(name));
    }
    return out;
}

std::string key_rows(const ConfigSection& section) {
    std::string rows = "| Key | Type | Default | What it does |\n|---|---|---|---|\n";
    for (const ConfigKey* key : section.keys) {
        // %s needs a terminated string, which a string_view does not promise, hence the
        // std::string copies; they live until the whole expression ends. code() runs before
        // cell(), so a bar inside the backticks is escaped as well.
        rows += strprintf("| `%s` | %s | %s | %s |\n", std::string(key->name).c_str(),
                          std::string(config_type_name(key->type)).c_str(),
                          cell(code(key->fallback)).c_str(), cell(key->meaning).c_str());
    }
    return rows;
}

std::string section_part(const ConfigSection& section) {
    return strprintf("\n## [%s]\n\n%s\n\n", std::string(section.name).c_str(),
                     std::string(section.meaning).c_str()) +
           key_rows(section);
}

std::string family_part() {
    std::string part =
        "\n## Keys made at run time\n\n"
        "Sections and keys named after a disc, a mod, a car, a player or a saved event. `<...>`\n"
        "stands for any text.\n\n"
        "| Section | Keys | Type | What they hold |\n|---|---|---|---|\n";
    for (const ConfigFamily& family : config_families()) {
        part += strprintf("| `[%s]` | %s | %s | %s |\n", std::string(family.section).c_str(),
                          cell(names(family.keys)).c_str(),
                          std::string(config_type_name(family.type)).c_str(),
                          cell(family.meaning).c_str());
    }
    return part;
}

}  // namespace

std::string config_page() {
    std::string page(kIntroduction);
    for (const ConfigSection& section : config_sections()) {
        page += section_part(section);
    }
    return page + family_part();
}

}  // namespace trov
