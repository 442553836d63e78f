#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "disc/disc.h"
#include "disc/vfs.h"
#include "sample/course/courses.h"
#include "tests/support/project_paths.h"
#include "video/movie/course_previews.h"
#include "video/movie/movie.h"

namespace trov::video {
namespace {

int frames_of(Movie& movie) {
    Frame frame;
    int frames = 0;
    while (movie.next_frame(frame)) {
        ++frames;
    }
    return frames;
}

// The theater shows a movie's length before it has played: with sound it is the sound's length,
// without it the file's size over the stated bit rate, which must then describe the movie.
TEST(SampleMovies, EachKnowsItsLengthBeforeItPlays) {
    for (const std::string& path :
         {test::sample_disc_path(), test::sample_disc_path("sample-pal.iso")}) {
        const std::unique_ptr<Disc> disc = Disc::open(path);
        const Vfs vfs(&disc->volume());
        for (const std::string& name : vfs.list_dir("stream")) {
            if (!name.ends_with(".pss")) {
                continue;
            }
            const std::unique_ptr<Movie> movie = open_movie(vfs, "stream/" + name);
            const double estimated = movie->info.estimated_seconds();
            const double played = frames_of(*movie) / movie->info.fps;
            EXPECT_GT(estimated, played * 0.9) << path << " " << name;
            EXPECT_LT(estimated, played * 1.25) << path << " " << name;
        }
    }
}

/// A licence course shows the still of the course it is cut from: "L_paddock1" that of "paddock".
std::string still_of(const std::string& course) {
    if (!course.starts_with("L_")) {
        return course;
    }
    std::string base = course.substr(2);
    while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) {
        base.pop_back();
    }
    return base;
}

TEST(SampleMovies, EveryCourseHasItsStill) {
    for (const std::string& path :
         {test::sample_disc_path(), test::sample_disc_path("sample-pal.iso")}) {
        const std::unique_ptr<Disc> disc = Disc::open(path);
        const Vfs vfs(&disc->volume());
        CoursePreviews previews;
        ASSERT_TRUE(previews.load(vfs)) << path;
        for (const sample::CourseSpec& course : sample::sample_courses()) {
            EXPECT_NE(previews.image(still_of(course.name), false), nullptr)
                << path << " " << course.name;
        }
    }
}

}  // namespace
}  // namespace trov::video
