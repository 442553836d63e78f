#include "mods/screens/texture_job.h"

#include "core/files/durable_write.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/files/temporary_place.h"
#include "core/log/log.h"
#include "core/sdl/thread_memory.h"
#include "disc/files/volume.h"
#include "disc/vfs.h"
#include "model/texture/dump/dump.h"

namespace trov {
namespace {

std::vector<std::string> files_to_dump(const Vfs& vfs) {
    std::vector<std::string> files;
    if (const Volume* volume = vfs.volume()) {
        for (const Volume::Entry& entry : volume->entries()) {
            if (entry.size != 0 && texture_pack::dump_reads(entry.path)) {
                files.push_back(entry.path);
            }
        }
    }
    return files;
}

}  // namespace

TextureJob::~TextureJob() {
    stop_.store(true);
    if (thread_.joinable()) {
        thread_.join();
    }
}

void TextureJob::start(const Vfs& vfs, std::shared_ptr<const Vfs> owner, std::string folder) {
    thread_ = std::thread([this, &vfs, owner = std::move(owner), folder = std::move(folder)] {
        const SdlThreadMemory released_at_exit;
        run(vfs, folder);
        done_.store(true);
    });
}

void TextureJob::run(const Vfs& vfs, const std::string& folder) {
    const std::vector<std::string> files = files_to_dump(vfs);
    // The pictures gather beside the dump's folder and join it once all are written, in one
    // exchange of names (one by one only where the file system cannot exchange), so a stop, a
    // failure or a kill leaves the folder as it was or with the whole dump.
    const std::string dumps(path_parent(folder));
    host_make_dir(dumps);
    remove_leftover_temporaries(dumps);
    std::string error;
    const std::unique_ptr<TemporaryPlace> staging =
        TemporaryPlace::make(folder, TemporaryPlace::Kind::folder, &error);
    if (!staging) {
        message_ = "Cannot save textures: " + error;
        return;
    }
    texture_pack::Dump dump(staging->path());
    bool ok = true;
    for (std::size_t i = 0; i < files.size() && !stop_.load(); ++i) {
        progress_.store(static_cast<float>(i) / static_cast<float>(files.size()));
        // A file that cannot be read or decoded costs its own textures, not the dump.
        try {
            if (const std::optional<Bytes> bytes = vfs.read(files[i])) {
                dump.add_file(files[i], *bytes, &ok);
            }
        } catch (const std::exception& fault) {
            log_message(LogLevel::warning, "Textures: %s: %s", files[i].c_str(), fault.what());
        }
    }
    if (stop_.load()) {
        message_ = "Stopped saving textures.";
        return;
    }
    complete_ = dump.finish() && ok;
    if (const WriteResult placed = staging->merge_in_place(); !placed) {
        log_message(LogLevel::error, "Textures: %s", placed.reason.c_str());
        complete_ = false;
    }
    message_ = "Saved " + std::to_string(dump.total) + " textures to " + folder +
               (complete_ ? "." : " (some could not be written).");
}

}  // namespace trov
