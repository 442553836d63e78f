/*
 * Drives the readers of disc images, volumes, program files, zip archives and mod texts with
 * arbitrary bytes held in memory. The binary readers go on past parsing to list, unpack or plan,
 * so that offsets and sizes taken from the input are put to use. The seeds come from a tiny disc's
 * content or from short literals.
 */
#include "core/bytes/compression.h"
#include "disc/archive/mod_plan.h"
#include "disc/archive/zip_writer.h"
#include "disc/disc.h"
#include "disc/files/core_image.h"
#include "disc/mods/mod_wheel.h"
#include "disc/mods/pack_files.h"
#include "fuzz/reader.h"
#include "sample/disc/content.h"
#include "sample/disc/memory_reader.h"

namespace trov::fuzz {
namespace {

using sample::MemoryReader;

/// The whole sample disc would be far too large a seed.
sample::DiscContent small_disc() {
    sample::DiscContent content;
    content.add_file("a/b/packed", Bytes(300, 7));
    content.add_file("a/plain.ads", Bytes(20, 9));
    return content;
}

void read_first_files(const Volume& volume) {
    volume.list_dir("a");
    // The cap of eight bounds the work per input, as a changed table may list a great many files.
    for (std::size_t i = 0; i < volume.entries().size() && i < 8; ++i) {
        volume.read(volume.entries()[i]);
    }
}

void read_image(ByteSpan bytes) {
    read_first_files(Disc::open(std::make_unique<MemoryReader>(to_bytes(bytes)))->volume());
}

void read_volume(ByteSpan bytes) {
    MemoryReader reader(to_bytes(bytes));
    read_first_files(Volume(reader, 0, bytes.size(), "fuzz"));
}

/// Takes the program unpacked, so that changes reach its segments and not just the inflater.
void read_program(ByteSpan bytes) {
    const CoreImage image = CoreImage::decode(sample::pack_program(bytes));
    // When no region is recognised PAL stands in, so the region data is read for such programs
    // too.
    RegionData::of_program(region_of_program(image.bytes).value_or(Region::pal),
                           files_of_program(image.bytes));
}

std::vector<Bytes> unpacked_program(const Disc&) {
    const Bytes file = small_disc().program.write();
    // The written program file has the unpacked size at offset 2 and raw deflate data from offset
    // 6. It is inflated here because read_program packs its input again.
    return {inflate_raw(slice(file, 6), read_u32(file, 2))};
}

void read_zip(ByteSpan bytes) {
    ZipArchive archive(std::make_unique<MemoryReader>(to_bytes(bytes)));
    if (!archive.parse(nullptr)) {
        return;
    }
    for (const ZipArchive::Entry& entry : archive.entries()) {
        archive.read_all(entry, 1 << 16, nullptr);
    }
    plan_mod_install(archive, "fuzz.zip", "no-such-folder", nullptr);
}

std::vector<Bytes> small_zips(const Disc&) {
    // One archive is a mod with its ini and the other a folder of replacement textures with an
    // empty picture, so that plan_mod_install starts from both layouts.
    return {
        write_zip({{"m/mod.ini", to_bytes("[mod]\nname = M\n")}, {"m/cars/a.ini", Bytes(99, 'a')}}),
        write_zip({{"textures/game/replacements/a.png", {}}})};
}

void read_mod_texts(ByteSpan bytes) {
    parse_mod_wheel(as_text(bytes), "mod/wheels/a.ini", "mod", "mod", false);
    texture_pack::key_in_file_name(as_text(bytes));
    texture_pack::pcsx2_lookup_name(as_text(bytes));
    RegionData::from_text(as_text(bytes));
}

std::vector<Bytes> mod_texts(const Disc&) {
    // The seeds are a wheel's ini, a texture's file name and a region text; read_mod_texts hands
    // any of them to the same four parsers.
    return {to_bytes("[wheel]\nbrand = B\nmodel = disc:a\n[shape]\ndepth = 2 ; deep\n"),
            to_bytes("abcdef-1234-r16x8-00002000.png"), to_bytes("eu\ngame=vexlin\ndb=_tw")};
}

const Registration kReaders({
    {"image", read_image, [](const Disc&) { return std::vector<Bytes>{small_disc().image()}; }},
    {"volume", read_volume,
     [](const Disc&) { return std::vector<Bytes>{write_volume(small_disc().files())}; }},
    {"program-file", read_program, unpacked_program},
    {"zip", read_zip, small_zips},
    {"mod-texts", read_mod_texts, mod_texts},
});

}  // namespace
}  // namespace trov::fuzz
