/*
 * Checks the parsers for menu flow, page layouts, image sets and font specs. The binary formats
 * are tested in two ways: a file made by the sample writers must read back with the same values,
 * and the same file with one word overwritten must fail with an exact message. The patched offsets
 * follow the layout the writers produce, so a change there moves them too. Font specs are plain
 * text and are compared field by field.
 */
#include <gtest/gtest.h>

#include "core/bytes/byte_writer.h"
#include "menu/files/font_spec.h"
#include "menu/files/imgs.h"
#include "sample/kit/texture_set.h"
#include "sample/menu/file_writers.h"
#include "sample/menu/layout.h"
#include "tests/support/format_error_of.h"

namespace trov::menu {
namespace {

using test::format_error_of;

// Takes the bytes by value, so the good file stays intact and each fault is tested alone.
Bytes patched(Bytes bytes, std::size_t offset, std::uint32_t value) {
    store_le<std::uint32_t>(bytes, offset, value);
    return bytes;
}

std::string mbl_error(const Bytes& bytes) {
    return format_error_of([&] { MblFile::parse(bytes); });
}

std::string pmb_error(const Bytes& bytes) {
    return format_error_of([&] { PmbFile::parse(bytes); });
}

// Nearly every field has a value of its own, so that two swapped fields show up. The two bytes of
// the flags differ as well, and "b" is nested to exercise the child items.
const std::vector<MblPage> kFlow = {
    {"top",
     2,
     0x0102,
     "sky",
     "home",
     "leave",
     {{"a", "slide", "lit", "go", "next", -3, 4, {{"b"}}}}},
    {"next"},
};

TEST(Mbl, ReadsEachOfTheThreeForms) {
    for (const std::uint32_t page_size : {260u, 132u, 100u}) {
        const Bytes bytes = sample::write_mbl(kFlow, page_size);
        const MblFile file = MblFile::parse(bytes);
        // The two shorter page forms count as legacy, and four of the strings come back empty from
        // them.
        const bool legacy = page_size != 260;
        EXPECT_EQ(file.page_size, page_size);
        EXPECT_EQ(file.legacy, legacy);
        EXPECT_EQ(file.find_page("next"), 1);

        const MblPage& page = file.pages[0];
        const MblItem& item = page.items.at(0);
        EXPECT_EQ(std::tie(page.scene, page.flags, page.backdrop), std::tuple(2, 0x0102, "sky"));
        EXPECT_EQ(page.back + page.back_action + item.focus_layer + item.action,
                  legacy ? "" : "homeleavelitgo");
        EXPECT_EQ(std::tie(item.slide_layer, item.link, item.param, item.items.at(0).name),
                  std::tuple("slide", "next", -3, "b"));

        // The item table directly follows the page record: the count, a pointer to the table, then
        // the first entry, at 8. The link is stored inside the item record, at 96 in the legacy
        // forms and at 256 in the full one.
        const std::size_t item_record = read_u32(bytes, 16 + page_size + 8);
        EXPECT_EQ(read_cstring(bytes, item_record + (legacy ? 96 : 256)), "next");
    }
}

TEST(Mbl, NamesItsFaults) {
    const Bytes good = sample::write_mbl(kFlow);
    constexpr std::size_t kItemCount = 16 + 260;
    // The last word of the file holds the file's own length.
    EXPECT_EQ(mbl_error(patched(good, good.size() - 4, 0)), "not an mbl menu flow file");
    EXPECT_EQ(mbl_error(patched(good, kItemCount + 4, 0)), "mbl: unknown page layout");
    // The word at 12 points to the second page. The file size is one past the end; 8 less is
    // inside the file, but leaves no room for the page's name.
    EXPECT_EQ(mbl_error(patched(good, 12, good.size())), "mbl: pointer out of range");
    EXPECT_EQ(mbl_error(patched(good, 12, good.size() - 8)), "mbl: string out of range");
    EXPECT_EQ(mbl_error(patched(good, kItemCount, 100001)), "mbl: bad count");

    const std::uint32_t item = read_u32(good, kItemCount + 8);
    // An item record is 332 bytes long with its child table right behind it, so this makes the
    // item its own child.
    EXPECT_EQ(mbl_error(patched(good, item + 332, item)), "mbl: nesting too deep");
}

// Three levels of 2000 entries, with all entries of a level pointing to one shared record, fit
// into about 25 KB but would expand to 2000 * 2000 * 2000 items at the deepest level. Parsing has
// to give up before it builds them.
TEST(Mbl, SharedRecordsCannotExpandWithoutBound) {
    constexpr std::uint32_t kFanOut = 2000;
    constexpr std::uint32_t kTable = 12 + 268;
    ByteWriter out;
    // Keeps the header and the page record of a one-page file; the tables built below take the
    // place of the rest.
    out.bytes(slice(sample::write_mbl({{"top"}}), 0, kTable));
    out.patch_u32(kTable - 8, kFanOut);
    for (int depth = 0; depth < 3; ++depth) {
        const std::uint32_t item = out.size() + 4 * kFanOut;
        for (std::uint32_t i = 0; i < kFanOut; ++i) {
            out.u32(item);
        }
        // A record is 324 zero bytes, the child count and the child pointer. The pointer leads to
        // just behind itself, where the next round puts its table. The last level has no children.
        out.zeros(324);
        out.u32(depth < 2 ? kFanOut : 0);
        out.u32(out.size() + 4);
    }
    // The closing length word, without which the file would be refused before its items are read.
    out.u32(out.size() + 4);
    EXPECT_EQ(mbl_error(out.data()), "mbl: bad count");
}

/// The item's name lies where a reader that assumes wide names looks for a count.
std::vector<Page> full_page() {
    Element item =
        sample::fill("item_with_a_long_name", {1, 2, 3, 4}, {1, 2, 3, 4}, {5, 6, 7, 8}, 9);
    item.class_name = "blink";
    item.image = {.index = 1, .uv = {{{0, 0.25f}, {1, 0}, {1, 1}, {0, 1}}}};
    item.alts = {sample::label("lit", {}, "Go", {"sw_20"}, 0)};
    // The same element is both the page's item and a widget of its layer; one test reads it from
    // the layer, the other from the page.
    return {{"top", {item}, {{"defaultLayer", {sample::blank("bg", {})}, {item}}}}};
}

TEST(Pmb, ReadsBothNameWidthsAndBothKindsOfImage) {
    // The 2x2 picture is stored as it is and the 64x64 one gzipped, and image_data must return the
    // original bytes for both.
    const std::vector<Bytes> images = {sample::texture_set_of({sample::Picture(2, 2)}),
                                       sample::texture_set_of({sample::Picture(64, 64)})};
    for (const std::uint32_t width : {64u, 32u}) {
        const Bytes bytes = sample::write_pmb(full_page(), images, width);
        const PmbFile file = PmbFile::parse(bytes);
        EXPECT_EQ(file.name_width, width);

        const Element& item = file.pages.at(0).layers.at(0).widgets.at(0);
        EXPECT_EQ(item.box(), (Box{1, 2, 3, 4}));
        EXPECT_EQ(read_f32(bytes, item.offset + width + 12), 9) << "depth lies between y and w";
        EXPECT_EQ(item.class_name, "blink");
        EXPECT_EQ(item.image->uv[0].y, 0.25f);
        EXPECT_EQ(item.colors->back(), (Rgba{1, 2, 3, 4}));
        EXPECT_EQ(item.alts.at(0).text->text + item.alts.at(0).text->font, "Gosw_20");
        EXPECT_FALSE(item.text);

        EXPECT_EQ(std::pair(file.images[0].gzip, file.images[1].gzip), std::pair(false, true));
        EXPECT_EQ(file.image_data(bytes, 0), images[0]);
        EXPECT_EQ(file.image_data(bytes, 1), images[1]);
    }
}

TEST(Pmb, NamesItsFaults) {
    const Bytes good =
        sample::write_pmb(full_page(), {sample::texture_set_of({sample::Picture(64, 64)})}, 32);
    // Offsets within an element depend on the name width, hence the 32 in the file written above
    // and in the sums below.
    const std::uint32_t item = PmbFile::parse(good).pages[0].items[0].offset;
    const std::uint32_t images = read_u32(good, 12);
    EXPECT_EQ(pmb_error(patched(good, 4, 8)), "not a pmb menu layout");
    EXPECT_EQ(pmb_error(patched(good, read_u32(good, 16), '\t')), "pmb: implausible names");
    // The element's list of alternatives is pointed back at the element itself.
    EXPECT_EQ(pmb_error(patched(good, item + 32 + 28, item)), "pmb: element nesting too deep");
    EXPECT_EQ(pmb_error(patched(good, item + 32 + 36, good.size() - 6)), "pmb: color out of range");
    EXPECT_EQ(pmb_error(patched(good, 8, 100000)), "pmb: bad image table");
    EXPECT_EQ(pmb_error(patched(good, images + 4, good.size())), "pmb: image offset out of range");
    // Offset 0 lies inside the file, but what is found there is the header and not a picture.
    EXPECT_EQ(pmb_error(patched(good, images + 4, 0)), "pmb: unknown image data");

    const Bytes boastful = patched(good, images, UINT32_MAX);
    EXPECT_EQ(format_error_of([&] { PmbFile::parse(boastful).image_data(boastful, 0); }),
              "pmb: image size out of range");
    // One byte more than the picture really unpacks to, so the data itself is sound and only the
    // length check can fail.
    const Bytes short_of_it = patched(good, images, read_u32(good, images) + 1);
    EXPECT_EQ(format_error_of([&] { PmbFile::parse(short_of_it).image_data(short_of_it, 0); }),
              "inflate failed or size mismatch");
}

TEST(Imgs, FindsAndDecodesPicturesAndNamesItsFaults) {
    const std::uint32_t red = sample::rgb(0xFF0000);
    const Bytes good =
        sample::write_imgs({{"dot", sample::texture_set_of({sample::Picture(2, 2)})},
                            {"bar", sample::texture_set_of({sample::Picture(6, 1, red)})}});
    const Imgs imgs = Imgs::parse(good);
    // Names are matched by case, and -1 means not found.
    EXPECT_EQ(imgs.find("Bar"), -1);
    EXPECT_EQ(imgs.decode(good, imgs.find("bar")).rgba, std::vector(6, red));

    // Each row is an offset, the value written there and the message. The word at 8 appears twice
    // because 3 and 32 fail different checks. In the last row, 2 is the first index past the two
    // entries.
    const std::tuple<std::size_t, std::uint32_t, const char*> faults[] = {
        {0, 0, "not an IMGS image set"},  {8, 3, "IMGS header out of range"},
        {8, 32, "IMGS: bad entry size"},  {144, 0, "IMGS: missing Tex1 set"},
        {156, 31, "IMGS: bad Tex1 size"}, {76, 2, "IMGS: entry index out of range"},
    };
    for (const auto& [offset, value, message] : faults) {
        const Bytes damaged = patched(good, offset, value);
        EXPECT_EQ(format_error_of([&] { Imgs::parse(damaged); }), message);
    }
}

TEST(FontSpec, ReadsBothForms) {
    // In the # form the size comes from the digits after the underscore and the scales are
    // percentages, a single one serving both axes. A size of 0 becomes 16 and a number of -3
    // becomes 0. In the | form everything before the first bar is the name, even * and #, and the
    // size is taken from h without its sign, so h-24 gives 24. An h without digits leaves the
    // default, and the 12 in the name isn't used.
    const std::pair<const char*, FontSpec> cases[] = {
        {"sw_24#2*150,120", {"sw_24", 2, 24, 1.5f, 1.2f}},
        {"plain_0#-3*50", {"plain_0", 0, 16, 0.5f, 0.5f}},
        {"a_x#", {"a_x"}},
        {"a*1#|w9|h-24", {"a*1#", 0, 24}},
        {"a_12|h", {"a_12"}},
    };
    const auto fields = [](const FontSpec& spec) {
        return std::tuple(spec.name, spec.number, spec.size, spec.scale_x, spec.scale_y);
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(fields(FontSpec::parse(text)), fields(expected));
    }
}

}  // namespace
}  // namespace trov::menu
