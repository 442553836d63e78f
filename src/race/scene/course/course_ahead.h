#pragma once

#include <functional>
#include <memory>
#include <string>

#include "race/scene/course/course_scene.h"
#include "render/gpu/uploads/uploader.h"

// The scene of the next race's course, built on a thread of its own while the menus play their
// transition. The process has at most one such build. All four calls are for the main thread.

namespace trov {
class Vfs;
}

namespace trov::race {

struct CourseAhead {
    std::shared_ptr<const Bytes> file;   ///< Null when it could not be read.
    std::unique_ptr<CourseScene> scene;  ///< Null when the build failed.
    render::DeferredUploads uploads;     ///< To be run before the scene is drawn.
};

using CourseAheadTask = std::function<std::unique_ptr<CourseAhead>()>;

/// Does nothing without a file system or a path, or while an earlier build has not been taken.
/// `context` must live until the build is taken or forgotten.
void build_course_ahead(std::shared_ptr<const Vfs> vfs, render::GpuContext& context,
                        std::string path, std::string name, bool dest_alpha);

/// Runs `task` as the build for that course.
void start_course_ahead(const Vfs* vfs, std::string path, std::string name, bool dest_alpha,
                        CourseAheadTask task);

/// Waits for the build. Null when there is none, or when it was for something else, which is then
/// dropped.
std::unique_ptr<CourseAhead> take_course_ahead(const Vfs* vfs, const std::string& path,
                                               const std::string& name, bool dest_alpha);

/// Waits for the build and drops it: before the disc closes or its mods change.
void forget_course_ahead();

}  // namespace trov::race
