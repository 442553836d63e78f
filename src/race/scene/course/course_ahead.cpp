/*
 * Builds one course scene on a separate thread and hands it to the caller that asks for the same
 * course. A single static record holds the future together with the key it was started for.
 * Starting fills the record; taking and forgetting move it out under the lock and wait after
 * releasing it. A build that fails with a standard exception still yields a result, only without a
 * scene.
 */
#include "race/scene/course/course_ahead.h"

#include <future>
#include <mutex>
#include <system_error>

#include "core/log/log.h"
#include "disc/vfs.h"

namespace trov::race {
namespace {

struct Key {
    const Vfs* vfs = nullptr;
    std::string path;
    std::string name;
    bool dest_alpha = false;

    bool operator==(const Key&) const = default;
};

// Destroying a future from `std::async` waits for its task, so dropping a Build can block.
struct Build {
    Key key;
    std::future<std::unique_ptr<CourseAhead>> pending;
};

/// The mutex is never held while a build is awaited or destroyed.
struct AheadRecord {
    std::mutex mutex;
    Build build;
};

AheadRecord& record() {
    static AheadRecord one;
    return one;
}

// Moving the future out leaves `pending` invalid, which is what marks the slot as free.
Build take_build() {
    const std::lock_guard lock(record().mutex);
    return std::move(record().build);
}

void warn_not_built(const std::string& name, const std::exception& error) {
    log_message(LogLevel::warning, "Race: course %s not built ahead: %s", name.c_str(),
                error.what());
}

std::unique_ptr<CourseAhead> build(render::GpuContext& context, const Key& key) {
    auto ahead = std::make_unique<CourseAhead>();
    try {
        if (std::optional<Bytes> file = key.vfs->read(key.path)) {
            ahead->file = std::make_shared<const Bytes>(std::move(*file));
            const render::DeferredUploads::Scope deferred(ahead->uploads);
            ahead->scene =
                std::make_unique<CourseScene>(context, *ahead->file, key.name, key.dest_alpha);
        }
    } catch (const std::exception& error) {
        // Uploads gathered before the throw belong to a scene that never came to be, so they are
        // dropped.
        ahead->uploads = {};
        warn_not_built(key.name, error);
    }
    return ahead;
}

}  // namespace

void build_course_ahead(std::shared_ptr<const Vfs> vfs, render::GpuContext& context,
                        std::string path, std::string name, bool dest_alpha) {
    if (!vfs || path.empty()) {
        return;
    }
    const Key key{vfs.get(), std::move(path), std::move(name), dest_alpha};
    // `vfs` is moved into the task among these arguments, whose evaluation order is unspecified,
    // so the pointer is read from `key`. The task's own share keeps the file system alive while it
    // reads.
    start_course_ahead(
        key.vfs, key.path, key.name, dest_alpha,
        [kept_alive = std::move(vfs), &context, key] { return build(context, key); });
}

void start_course_ahead(const Vfs* vfs, std::string path, std::string name, bool dest_alpha,
                        CourseAheadTask task) {
    const std::lock_guard lock(record().mutex);
    Build& current = record().build;
    if (current.pending.valid()) {
        return;
    }
    try {
        current.pending = std::async(std::launch::async, std::move(task));
        // Filled only once the thread has started: if `async` throws, the slot stays free and
        // `name` is still intact for the warning.
        current.key = {vfs, std::move(path), std::move(name), dest_alpha};
    } catch (const std::system_error& error) {
        warn_not_built(name, error);
    }
}

std::unique_ptr<CourseAhead> take_course_ahead(const Vfs* vfs, const std::string& path,
                                               const std::string& name, bool dest_alpha) {
    Build taken = take_build();
    if (!taken.pending.valid()) {
        return nullptr;
    }
    std::unique_ptr<CourseAhead> ahead = taken.pending.get();
    // The wait comes before the comparison, so even a build for another course is finished here.
    return taken.key == Key{vfs, path, name, dest_alpha} ? std::move(ahead) : nullptr;
}

void forget_course_ahead() {
    if (Build taken = take_build(); taken.pending.valid()) {
        taken.pending.wait();
    }
}

}  // namespace trov::race
