/*
 * Collects the contents of a sample disc and writes them out as an image. Registration objects put
 * their functions into one shared, ordered map, and registered_content runs these on a new
 * DiscContent. Files gather in a volume while the program is kept apart, and root_files turns both
 * into the disc's root files at the moment it is called.
 */
#include "sample/disc/content.h"

#include <stdexcept>

#include "core/files/paths.h"
#include "core/text/strings.h"
#include "disc/disc.h"
#include "sample/disc/memory_reader.h"

namespace trov::sample {
namespace {

using Shares = std::multimap<std::pair<Stage, std::string>, std::function<void(DiscContent&)>>;

// A static inside a function is created on first use, so a Registration at namespace scope
// elsewhere can add to it whatever the order of initialisation.
Shares& shares() {
    static Shares all;
    return all;
}

Storage usual_storage(const std::string& path) {
    // Lower-cased first, so that ".PSS" is stored plain too.
    const std::string extension = to_lower(path_extension(path));
    const bool streamed = extension == ".pss" || extension == ".ipu" || extension == ".ads";
    return streamed ? Storage::plain : Storage::gzip;
}

Bytes system_cnf(const Variant& variant) {
    return to_bytes(strprintf("BOOT2 = cdrom0:\\%s;1\r\nVER = %s\r\nVMODE = %s\r\n",
                              variant.serial.c_str(), kSampleVersion,
                              variant.is_pal() ? "PAL" : "NTSC"));
}

}  // namespace

DiscContent::DiscContent(const Variant& disc_variant) : variant(disc_variant) {
    program.add_string("database/paramdb" + variant.region.db_suffix() + ".db");
    program.add_string(variant.region.gcf_path());
}

void DiscContent::add_file(const std::string& path, Bytes bytes, std::optional<Storage> storage) {
    VolumeFile file{std::move(bytes), storage.value_or(usual_storage(path))};
    // emplace leaves an existing entry alone, so the first file is kept when this throws.
    if (!files_.emplace(path, std::move(file)).second) {
        throw std::logic_error(path + " is on the disc twice");
    }
}

ReadFn DiscContent::reader() const {
    return [this](const std::string& path) -> std::optional<Bytes> {
        // These two paths are answered before the file list is searched, and are made afresh on
        // each request, so they show program changes made after the reader was created.
        if (path == "disc/.region") {
            return to_bytes(variant.region.to_text());
        }
        if (path == "disc/.core.zv3") {
            return program.write();
        }
        const auto found = files_.find(path);
        if (found == files_.end()) {
            return std::nullopt;
        }
        return found->second.bytes;
    };
}

IsoFiles DiscContent::root_files() const {
    IsoFiles root;
    root["SYSTEM.CNF"] = system_cnf(variant);
    root["CORE.ZV3"] = program.write();
    root["ZV3.VOL"] = write_volume(files_);
    return root;
}

Bytes DiscContent::image() const {
    return write_iso("TROVALE_SAMPLE", root_files());
}

std::unique_ptr<Disc> DiscContent::open() const {
    return Disc::open(std::make_unique<MemoryReader>(image()));
}

Registration::Registration(std::string name, std::function<void(DiscContent&)> add, Stage stage) {
    shares().emplace(std::pair(stage, std::move(name)), std::move(add));
}

DiscContent registered_content(const Variant& variant) {
    DiscContent content(variant);
    // The key compares stage before name, which puts the base shares ahead of the derived ones.
    for (const auto& [key, add] : shares()) {
        add(content);
    }
    return content;
}

}  // namespace trov::sample
