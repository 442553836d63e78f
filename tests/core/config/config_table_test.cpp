#include "core/config/config_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/config/config_page.h"
#include "tests/support/project_paths.h"

namespace trov {
namespace {

namespace fs = std::filesystem;

using Key = std::pair<std::string, std::string>;

/// Sections of the other ini documents the sources read: SYSTEM.CNF, a mod's mod.ini, a mod
/// car's maker record, a mod course's description, a livery and an exported camera file.
const std::set<std::string> kOtherDocuments = {"",       "mod",    "maker",
                                               "course", "livery", "trov_cameras"};

/// The file's own constants of a name, such as `constexpr const char* kSection = "video";`.
std::map<std::string, std::string> named_texts(const std::string& text) {
    const std::regex constant(R"re(\b(k[A-Z]\w*)\s*=\s*"([^"]*)")re");
    std::map<std::string, std::string> names;
    for (std::sregex_iterator match(text.begin(), text.end(), constant), end; match != end;
         ++match) {
        names.emplace((*match)[1].str(), (*match)[2].str());
    }
    return names;
}

/// Calls `take` with the path and the text of each file of src/core/config.
void each_config_file(const std::function<void(const fs::path&, const std::string&)>& take) {
    for (const fs::directory_entry& entry :
         fs::directory_iterator(test::source_path("src/core/config"))) {
        take(entry.path(), test::file_text(entry.path()));
    }
}

/// The matches of `part` in `text`, in the order they stand; they point into `text`.
std::vector<std::smatch> matches_in(const std::string& text, const std::regex& part) {
    return {std::sregex_iterator(text.begin(), text.end(), part), std::sregex_iterator()};
}

/// Each section of the table by the name that another file gives its constant, such as
/// `config::video::kSection`: the namespaces of src/core/config that name their section once.
std::map<std::string, std::string> qualified_sections() {
    const std::regex part(R"re(namespace trov::(config::\w+) \{|kSection = "([^"]*)")re");
    std::map<std::string, std::string> sections;
    each_config_file([&](const fs::path&, const std::string& text) {
        std::string space;
        for (const std::smatch& match : matches_in(text, part)) {
            if (match[1].matched) {
                space = match[1].str();
            } else if (!space.empty()) {
                sections.emplace(space + "::kSection", match[2].str());
            }
        }
    });
    return sections;
}

/// A section's constant named from another file, as `config::video::kSection` or with `trov::`.
std::optional<std::string> qualified_section(std::string_view argument) {
    static const std::map<std::string, std::string> sections = qualified_sections();
    if (argument.starts_with("trov::")) {
        argument.remove_prefix(std::string_view("trov::").size());
    }
    const auto found = sections.find(std::string(argument));
    return found == sections.end() ? std::nullopt : std::optional(found->second);
}

/// A quoted text, a constant of the file that holds one, or a section's constant of the table.
std::optional<std::string> literal(const std::string& argument,
                                   const std::map<std::string, std::string>& names) {
    if (argument.front() == '"') {
        return argument.substr(1, argument.size() - 2);
    }
    if (argument.find("::") != std::string::npos) {
        return qualified_section(argument);
    }
    const auto found = names.find(argument);
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

/// The verbs of an ini document that name a section and a key, and the helpers (ini_paths.h, the
/// platform's folder access) that do so after the document.
constexpr std::string_view kMemberVerbs[] = {"get(",   "get_or(", "set(",          "set_on(",
                                             "is_on(", "remove(", "reserve_value("};
constexpr std::string_view kPathVerbs[] = {"path_value(", "set_path_value(",
                                           "restore_folder_access("};

/// The section and the key of a call that starts at `at`, when both are quoted texts or
/// constants of the file.
std::optional<Key> named_key(const std::string& text, std::size_t at, bool path_call,
                             const std::map<std::string, std::string>& names) {
    static const std::regex member(
        R"re(\(\s*("[A-Za-z_0-9.]*"|(?:\w+::)*k[A-Z]\w*)\s*,\s*("[A-Za-z_0-9.]*"|k[A-Z]\w*)\s*[,)])re");
    static const std::regex path(
        R"re(\(\s*\w+\s*,\s*("[A-Za-z_0-9.]*"|(?:\w+::)*k[A-Z]\w*)\s*,\s*("[A-Za-z_0-9.]*"|k[A-Z]\w*)\s*[,)])re");
    constexpr std::size_t kLongestCall = 200;
    const std::string call = text.substr(at, kLongestCall);
    std::smatch match;
    if (!std::regex_search(call, match, path_call ? path : member,
                           std::regex_constants::match_continuous)) {
        return std::nullopt;
    }
    const auto section = literal(match[1].str(), names);
    const auto key = literal(match[2].str(), names);
    return section && key ? std::optional(Key{*section, *key}) : std::nullopt;
}

/// The key of a call that starts at `at` when the call gives its section by a variable, such as a
/// saved race's section, and its key by a quoted text or a constant of the file.
std::optional<std::string> key_after_a_variable(const std::string& text, std::size_t at,
                                                bool path_call,
                                                const std::map<std::string, std::string>& names) {
    static const std::regex member(
        R"re(\(\s*(?!k[A-Z])[a-z_][\w.]*(?:\(\))?\s*,\s*("[A-Za-z_0-9.]*"|k[A-Z]\w*)\s*[,)])re");
    static const std::regex path(
        R"re(\(\s*\w+\s*,\s*(?!k[A-Z])[a-z_][\w.]*(?:\(\))?\s*,\s*("[A-Za-z_0-9.]*"|k[A-Z]\w*)\s*[,)])re");
    constexpr std::size_t kLongestCall = 200;
    const std::string call = text.substr(at, kLongestCall);
    std::smatch match;
    if (!std::regex_search(call, match, path_call ? path : member,
                           std::regex_constants::match_continuous)) {
        return std::nullopt;
    }
    return literal(match[1].str(), names);
}

/// Whether the arguments that start at `at` start with a quoted text or a constant, the constant
/// perhaps named with its namespace.
bool starts_with_a_name(const std::string& text, std::size_t at) {
    static const std::regex qualified(R"re((?:\w+::)+k[A-Z])re");
    const std::size_t first = text.find_first_not_of(" \n", at + 1);
    if (first == std::string::npos) {
        return false;
    }
    return text[first] == '"' || text[first] == 'k' ||
           std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(),
                             qualified, std::regex_constants::match_continuous);
}

/// Where each call of `verb` starts its arguments, for a member call (after "." or "->") or a
/// plain one.
std::vector<std::size_t> calls_of(const std::string& text, std::string_view verb, bool member) {
    std::vector<std::size_t> starts;
    for (std::size_t at = text.find(verb); at != std::string::npos; at = text.find(verb, at + 1)) {
        const char before = at > 0 ? text[at - 1] : ' ';
        const bool after_member = before == '.' || before == '>';
        const bool plain = !std::isalnum(static_cast<unsigned char>(before)) && before != '_';
        if (member ? after_member : plain) {
            starts.push_back(at + verb.size() - 1);
        }
    }
    return starts;
}

/// The keys that the sources name by their text in calls of an ini document's verbs, each with
/// the file that names it. The table itself names keys by their text, but as constants, not in
/// calls.
struct NamedKeys {
    std::map<Key, std::string> fixed;  ///< Both the section and the key by their text.
    std::map<std::string, std::string> in_made_sections;  ///< The section by a variable.
};

NamedKeys scan_sources() {
    const fs::path src = test::source_path("src");
    NamedKeys keys;
    for (const fs::path& file : test::source_files("src")) {
        const std::string text = test::file_text(file);
        // Read only for a file with a call that may name a key: a regex over every file is slow.
        std::optional<std::map<std::string, std::string>> names;
        const auto scan = [&](std::string_view verb, bool member) {
            for (const std::size_t at : calls_of(text, verb, member)) {
                if (!names) {
                    names = named_texts(text);
                }
                const std::string where = file.lexically_relative(src).string();
                if (const auto key = key_after_a_variable(text, at, !member, *names)) {
                    keys.in_made_sections.emplace(*key, where);
                    continue;
                }
                if (member && !starts_with_a_name(text, at)) {
                    continue;
                }
                if (const std::optional<Key> key = named_key(text, at, !member, *names)) {
                    keys.fixed.emplace(*key, where);
                }
            }
        };
        for (const std::string_view verb : kMemberVerbs) {
            scan(verb, true);
        }
        for (const std::string_view verb : kPathVerbs) {
            scan(verb, false);
        }
    }
    return keys;
}

/// The scan of the sources, made once for the tests that read it.
const NamedKeys& keys_in_sources() {
    static const NamedKeys keys = scan_sources();
    return keys;
}

TEST(ConfigTable, SourcesNameTheKeysOfConfigIniThroughTheTable) {
    const std::map<Key, std::string>& named = keys_in_sources().fixed;
    ASSERT_THAT(named, testing::Contains(testing::Key(Key{"", "BOOT2"})))
        << "the scan of the sources missed SYSTEM.CNF's boot line";
    ASSERT_EQ(qualified_section("config::video::kSection"), "video")
        << "the scan of src/core/config missed the sections' constants";
    for (const auto& [key, file] : named) {
        if (kOtherDocuments.contains(key.first)) {
            continue;
        }
        ADD_FAILURE() << file << " names [" << key.first << "] " << key.second
                      << (config_table_holds(key.first, key.second)
                              ? " by its text: name it through its constant"
                              : ", which is missing from the table")
                      << " in src/core/config";
    }
}

/// A key of a section made at run time, such as a saved race's, is listed in one of the table's
/// families; so is a key whose section the code holds in a variable.
TEST(ConfigTable, KeysOfSectionsGivenByAVariableAreInAFamily) {
    const std::map<std::string, std::string>& named = keys_in_sources().in_made_sections;
    ASSERT_THAT(named, testing::Contains(testing::Key("grid_order")))
        << "the scan of the sources missed the keys of the quick race's saved races";
    // A family whose keys are any text at all, such as a mod's folder, lists no key by name.
    const auto lists = [](const ConfigFamily& family, const std::string& key) {
        const bool any_key = family.keys.starts_with('<') && family.keys.ends_with('>') &&
                             family.keys.find(',') == std::string_view::npos;
        return !any_key && names_key(family, key);
    };
    for (const auto& [key, file] : named) {
        const bool listed = std::ranges::any_of(
            config_families(), [&](const ConfigFamily& family) { return lists(family, key); });
        EXPECT_TRUE(listed) << file << " names the key " << key
                            << " in a section it holds in a variable, and no family of the "
                               "table in src/core/config names that key";
    }
}

/// Every key constant defined under src/core/config, by its section and key, with the constant's
/// name and file. A namespace of keys names its section once, as kSection, or each key its own.
std::map<Key, std::string> defined_key_constants() {
    const std::regex part(
        R"re(namespace trov::config::\w+ \{|kSection = "([^"]*)"|)re"
        R"re(inline constexpr ConfigKey (\w+)\{\s*(kSection|"[^"]*")\s*,\s*"([^"]*)")re");
    std::map<Key, std::string> defined;
    each_config_file([&](const fs::path& file, const std::string& text) {
        std::string section;
        for (const std::smatch& match : matches_in(text, part)) {
            if (match[1].matched) {
                section = match[1].str();
            } else if (match[2].matched) {
                const std::string named = match[3].str();
                const std::string in = named == "kSection" ? section : literal(named, {}).value();
                defined.emplace(Key{in, match[4].str()},
                                match[2].str() + " in " + file.filename().string());
            } else {
                section.clear();
            }
        }
    });
    return defined;
}

TEST(ConfigTable, ListsEveryKeyConstantOnceInItsOwnSection) {
    std::set<Key> listed;
    for (const ConfigSection& section : config_sections()) {
        for (const ConfigKey* key : section.keys) {
            EXPECT_EQ(key->section, section.name) << key->name;
            EXPECT_TRUE(listed.emplace(key->section, key->name).second)
                << "[" << key->section << "] " << key->name << " is listed twice";
            if (key->type == ConfigType::on_off) {
                EXPECT_THAT(key->fallback, testing::AnyOf("on", "off")) << key->name;
            }
            EXPECT_FALSE(key->meaning.empty()) << key->name;
        }
    }
    const std::map<Key, std::string> defined = defined_key_constants();
    EXPECT_GE(defined.size(), listed.size()) << "the scan of src/core/config missed key constants";
    for (const auto& [key, constant] : defined) {
        EXPECT_TRUE(listed.contains(key)) << "[" << key.first << "] " << key.second << " ("
                                          << constant << ") is not in its section's list";
    }
}

/// A key constant defined anywhere but among the sections of src/core/config is in no section's
/// list, so neither the table's checks nor its page see it.
TEST(ConfigTable, KeyConstantsAreDefinedOnlyAmongTheSections) {
    const fs::path src = test::source_path("src");
    const std::regex definition(R"re(\bConfigKey\s+(\w+)\s*[{=(])re");
    std::size_t in_sections = 0;
    for (const fs::path& file : test::source_files("src")) {
        const std::string text = test::file_text(file);
        if (text.find("ConfigKey") == std::string::npos) {
            continue;
        }
        const fs::path where = file.lexically_relative(src);
        for (const std::smatch& match : matches_in(text, definition)) {
            if (where.parent_path() == "core/config") {
                ++in_sections;
                continue;
            }
            ADD_FAILURE() << "src/" << where.string() << " defines the key constant "
                          << match[1].str()
                          << ": define it with its section's keys in src/core/config";
        }
    }
    EXPECT_GE(in_sections, defined_key_constants().size())
        << "the scan of the sources missed the key constants of src/core/config";
}

TEST(ConfigTable, ThePageIsTheTable) {
    const std::string page = config_page();
    const std::string in_tree = test::file_text(test::source_path("docs/dev/CONFIG.md"));
    if (in_tree != page) {
        std::ofstream(test::program_path("CONFIG.md"), std::ios::binary) << page;
    }
    EXPECT_TRUE(in_tree == page) << "docs/dev/CONFIG.md differs from the table: copy "
                                 << test::program_path("CONFIG.md") << " over it";
}

TEST(ConfigTable, FamiliesMatchTheirPatterns) {
    const ConfigFamily mods{"mods.<disc>", "<mod folder>", ConfigType::on_off, "."};
    const ConfigFamily players{"player<n>", "controller, race", ConfigType::text, "."};
    struct Case {
        const ConfigFamily* family;
        std::string_view section;
        std::string_view key;
        bool held;
    };
    const Case cases[] = {
        {&mods, "mods.SLUS-20001", "rally_pack", true}, {&mods, "mods.", "rally_pack", false},
        {&mods, "mods", "rally_pack", false},           {&players, "player2", "race", true},
        {&players, "player2", "racing", false},         {&players, "layer2", "controller", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holds(*c.family, c.section, c.key), c.held) << c.section << " " << c.key;
    }
}

}  // namespace
}  // namespace trov
