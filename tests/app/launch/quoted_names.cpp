/*
 * Collects quoted names by running a regex over each source file except the table's.
 */
#include "tests/app/launch/quoted_names.h"

#include "tests/support/project_paths.h"

namespace trov::test {

std::set<std::string> quoted_names_in_sources(const std::regex& quoted,
                                              const std::filesystem::path& table) {
    const std::filesystem::path src = source_path("src");
    std::set<std::string> names;
    for (const std::filesystem::path& file : source_files("src")) {
        if (file.lexically_relative(src) == table) {
            continue;
        }
        // The match iterator points into this string, so the text needs a name and must live until
        // the loop ends.
        const std::string text = file_text(file);
        for (std::sregex_iterator match(text.begin(), text.end(), quoted), end; match != end;
             ++match) {
            names.insert((*match)[1].str());
        }
    }
    return names;
}

}  // namespace trov::test
