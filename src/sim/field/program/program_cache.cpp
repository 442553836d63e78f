/*
 * Decodes the disc's program and keeps the result for later races. Decoding can be started early
 * on another thread; a request for the same disc then waits for that task, while any other request
 * decodes on the spot and remembers the last file by its hash. One mutex guards all of this state.
 * A failed decode is kept as well, as a null pointer with the reason.
 */
#include "sim/field/program/program_cache.h"

#include <future>
#include <mutex>
#include <utility>

#include "core/bytes/content_hash.h"
#include "core/log/log.h"
#include "disc/files/core_image.h"
#include "disc/vfs.h"
#include "sim/field/program/program_choice.h"
#include "sim/program/builtin_tables.h"
#include "sim/program/program_data.h"

namespace trov::race {
namespace {

using sim::exact::ProgramData;

struct Decoded {
    std::shared_ptr<const ProgramData> data;
    std::string error;
};

struct Cache {
    // The same mutex that `race_data_mutex` hands out. It is not recursive, so code that holds it
    // must not call the functions here that lock it.
    std::mutex& mutex = race_data_mutex();

    std::shared_future<Decoded> pending;  ///< Its last copy to go waits for the task.
    // Only compared, to tell whether the task belongs to the disc in use.
    const Volume* pending_disc = nullptr;

    ContentHash on_demand_hash;
    Decoded on_demand;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

Bytes program_file(const Vfs& vfs) {
    return vfs.read("disc/.core.zv3").value_or(Bytes());
}

// Standard exceptions become an error text here, so waiting on the task does not throw them again.
Decoded decode_program(const Bytes& file) {
    try {
        auto data = std::make_shared<const ProgramData>(ProgramData::load(CoreImage::decode(file)));
        log_message(LogLevel::info, "Race: %s physics%s", race_core_name(RaceCore::zv3),
                    race_physics(*data) ? "" : " (this disc's own physics isn't supported yet)");
        return {std::move(data), {}};
    } catch (const std::exception& failure) {
        log_message(LogLevel::warning, "Race: exact physics unavailable: %s", failure.what());
        return {nullptr, failure.what()};
    }
}

// Hands out a copy of the future, so that the caller can wait without holding the mutex. An empty
// one means that nothing was prepared for this disc.
std::shared_future<Decoded> prepared_for(const Vfs& vfs) {
    const std::lock_guard lock(cache().mutex);
    return cache().pending_disc == vfs.volume() ? cache().pending : std::shared_future<Decoded>();
}

// Holds the mutex while decoding, so a second caller waits and then finds the result. The hash is
// stored after a failure too, so an unchanged file is not tried again.
Decoded decode_on_demand(const Vfs& vfs) {
    const std::lock_guard lock(cache().mutex);
    const Bytes file = program_file(vfs);
    if (file.empty()) {
        return {nullptr, "the disc's program (CORE.ZV3) cannot be read"};
    }
    const ContentHash hash = content_hash(file.data(), file.size());
    if (hash != cache().on_demand_hash) {
        cache().on_demand = decode_program(file);
        cache().on_demand_hash = hash;
    }
    return cache().on_demand;
}

}  // namespace

std::mutex& race_data_mutex() {
    static std::mutex mutex;
    return mutex;
}

void prepare_program_data(const Vfs& vfs) {
    Bytes file = program_file(vfs);
    if (file.empty()) {
        return;
    }
    std::shared_future<Decoded> task;
    try {
        task = std::async(std::launch::async, decode_program, std::move(file));
    } catch (const std::system_error&) {
        return;  // Without a thread, the first user decodes it.
    }
    const std::lock_guard lock(cache().mutex);
    cache().pending = std::move(task);
    cache().pending_disc = vfs.volume();
}

// Takes the task out under the mutex but waits after releasing it, so that other users of the
// cache are not held up.
void forget_program_data() {
    std::unique_lock lock(cache().mutex);
    const std::shared_future<Decoded> task = std::exchange(cache().pending, {});
    cache().pending_disc = nullptr;
    lock.unlock();
    if (task.valid()) {
        task.wait();
    }
}

std::shared_ptr<const ProgramData> exact_program_data(const Vfs& vfs, std::string* error) {
    const std::shared_future<Decoded> prepared = prepared_for(vfs);
    // `get` blocks until a prepared task is done. If that task failed, its error is returned and
    // no second attempt is made.
    const Decoded decoded = prepared.valid() ? prepared.get() : decode_on_demand(vfs);
    if (!decoded.data && error) {
        *error = decoded.error;
    }
    return decoded.data;
}

}  // namespace trov::race
