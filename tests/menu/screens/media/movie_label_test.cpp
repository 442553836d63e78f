/*
 * Checks the labels made from movie file names, odd names included.
 */
#include <gtest/gtest.h>

#include "menu/screens/media/disc_movies.h"

namespace trov {
namespace {

TEST(MovieLabel, NamesAMovieAfterItsFile) {
    // "_full" is dropped only when something stands before it, and only the last dot starts an
    // ending.
    const std::pair<const char*, const char*> cases[] = {
        {"opening.pss", "Opening"},      {"r_night_run_full.pss", "Night Run (reverse)"},
        {"harbour_full.pss", "Harbour"}, {"_full.pss", " Full"},
        {"ending_a", "Ending A"},        {"two..dots.pss", "Two..dots"},
        {"r_.pss", " (reverse)"},
    };
    for (const auto& [file, label] : cases) {
        EXPECT_EQ(movie_label(file), label) << file;
    }
}

}  // namespace
}  // namespace trov
