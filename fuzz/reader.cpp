/*
 * Gathers the rows of Registration objects into one list, which readers() exposes and find_reader
 * searches in order, so the first of two equal names wins.
 */
#include "fuzz/reader.h"

#include "disc/disc.h"

namespace trov::fuzz {
namespace {

std::vector<Reader>& registry() {
    // Built on first use, so a registration at namespace scope in any source file finds it
    // constructed, whatever the initialization order.
    static std::vector<Reader> all;
    return all;
}

}  // namespace

Registration::Registration(std::initializer_list<Reader> rows) {
    registry().insert(registry().end(), rows);
}

Seeds volume_files(std::string prefix, std::string suffix) {
    return [=](const Disc& disc) {
        std::vector<Bytes> files;
        for (const Volume::Entry& entry : disc.volume().entries()) {
            if (entry.path.starts_with(prefix) && entry.path.ends_with(suffix)) {
                files.push_back(disc.volume().read(entry));
            }
        }
        return files;
    };
}

const std::vector<Reader>& readers() {
    return registry();
}

const Reader* find_reader(std::string_view name) {
    for (const Reader& reader : readers()) {
        if (reader.name == name) {
            // Points into the vector, so a registration that runs later can leave it dangling.
            return &reader;
        }
    }
    return nullptr;
}

}  // namespace trov::fuzz
