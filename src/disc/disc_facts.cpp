/*
 * Derives the region, language and key from small text files under "disc/", and finds course files
 * by trying folders in turn. A file that cannot be read counts as empty text, which leads each
 * function to its default.
 */
#include "disc/disc_facts.h"

#include "disc/vfs.h"

namespace trov {
namespace {

std::string text_of(const ReadFn& read, const char* path) {
    // An empty reader is tested for first and is treated like a missing file.
    const std::optional<Bytes> bytes = read ? read(path) : std::nullopt;
    return bytes ? std::string(as_text(*bytes)) : std::string();
}

}  // namespace

RegionData region_data(const ReadFn& read) {
    return RegionData::from_text(text_of(read, "disc/.region")).value_or(RegionData());
}

text::Language language_of(const ReadFn& read) {
    const auto language = text::language_from_code(text_of(read, "disc/.language"));
    return language ? *language : region_data(read).default_language();
}

std::string disc_key_of(const ReadFn& read) {
    const std::string key = text_of(read, "disc/.key");
    return key.empty() ? region_key(region_data(read).region) : key;
}

std::string course_file_path(const Vfs& vfs, std::string_view name) {
    if (std::string own = vfs.region().course_path(name, vfs.language()); vfs.exists(own)) {
        return own;
    }
    // Tried in order, so the plain folder comes before the regional ones. Each `path` is a fresh
    // string, which lets `append` change it in place.
    for (std::string path :
         {"courses/", "courses/US/", "courses/UK/", "courses/EU/", "courses/JP/"}) {
        if (vfs.exists(path.append(name))) {
            return path;
        }
    }
    return {};
}

}  // namespace trov
