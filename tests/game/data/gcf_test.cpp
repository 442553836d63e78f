// The product configuration: sections of words or named entries, and what a damaged file gives.

#include "game/data/gcf.h"

#include <gtest/gtest.h>

#include "core/bytes/byte_writer.h"
#include "core/bytes/format_error.h"
#include "sample/career/gcf_writer.h"

namespace trov::game {
namespace {

using sample::GcfSection;

Bytes small_config() {
    return sample::write_gcf({
        {0, sample::gcf_raw_words({30, 60}), {}},
        {10, {}, {sample::gcf_value_entry("initial", 5000), sample::gcf_value_entry("wheel", 800)}},
        {4, {}, {sample::gcf_value_entry("G_e_sun_0001", 0)}},
        {10, {}, {sample::gcf_value_entry("initial", 1)}},
    });
}

TEST(Gcf, SectionsEntriesAndValuesReadBackAsWritten) {
    const Gcf gcf = Gcf::parse(small_config());
    ASSERT_EQ(gcf.sections.size(), 4u);
    EXPECT_EQ(gcf.directory.size(), 4u);
    EXPECT_TRUE(gcf.section(0)->entries.empty());
    EXPECT_EQ(gcf.section_u32(0, 0), 30u);
    EXPECT_EQ(gcf.section_u32(0, 4), 60u);
    EXPECT_EQ(gcf.section_u32(7, 0), std::nullopt);
    // The first section of an id answers, in directory order.
    EXPECT_EQ(gcf.value("initial"), 5000);
    EXPECT_EQ(gcf.value("wheel"), 800);
    EXPECT_EQ(gcf.value("oil_change"), std::nullopt);
    const Gcf::Entry* race = gcf.section(4)->find("G_e_sun_0001");
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->u32_at(4), 0u);
    EXPECT_EQ(race->str_at(8), "G_e_sun_0001");
    EXPECT_EQ(race->str_at(race->size), "");
    EXPECT_EQ(gcf.section(4)->find("nothing"), nullptr);
}

TEST(Gcf, MovingKeepsTheEntriesValid) {
    Gcf first = Gcf::parse(small_config());
    const Gcf moved = std::move(first);
    EXPECT_EQ(moved.section(4)->entries.front().str_at(8), "G_e_sun_0001");
    static_assert(!std::is_copy_constructible_v<Gcf>);
}

/// A file with one section at offset 16, whose bytes are given.
Bytes one_section(std::uint32_t id, const Bytes& section) {
    ByteWriter out;
    out.u32(1);
    out.u32(8);
    out.u32(id);
    out.u32(16);
    out.bytes(section);
    return out.take();
}

TEST(Gcf, OddShapesStayReadable) {
    // A second word of 4 makes a raw section, still read by word.
    const Gcf raw = Gcf::parse(one_section(3, sample::gcf_raw_words({2, 4, 0, 0})));
    EXPECT_TRUE(raw.section(3)->entries.empty());
    EXPECT_EQ(raw.section_u32(3, 8), 0u);

    // Entries out of order: one whose successor starts before it reaches the section's end.
    ByteWriter section;
    for (const std::uint32_t word : {2u, 8u, 20u, 16u, 8u, 0u, std::uint32_t{'A'}, 0u}) {
        section.u32(word);
    }
    const Gcf odd = Gcf::parse(one_section(10, section.take()));
    const auto& entries = odd.section(10)->entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].size, 12u);
    EXPECT_EQ(entries[0].name, "");
    EXPECT_EQ(entries[1].size, 16u);
    EXPECT_EQ(entries[1].name, "A");
    EXPECT_EQ(entries[0].str_at(4), "A");

    // A string that runs to the entry's end without a NUL.
    Bytes tail = sample::gcf_words_entry("k", {0x41414141});
    const Gcf::Entry entry{"k", tail.data(), 8};
    EXPECT_EQ(entry.str_at(4), "AAAA");
    EXPECT_EQ(entry.u32_at(6), std::nullopt);
}

TEST(Gcf, AShortValueEntryIsZero) {
    ByteWriter section;
    for (const std::uint32_t word : {1u, 8u, 12u, 4u}) {
        section.u32(word);
    }
    // The entry is the 4-byte word at the section's end; its name offset lies past it.
    const Gcf gcf = Gcf::parse(one_section(10, section.take()));
    EXPECT_EQ(gcf.section(10)->entries.at(0).size, 4u);
    EXPECT_EQ(gcf.value(""), 0);
}

void expect_error(const Bytes& bytes, const char* message) {
    try {
        Gcf::parse(bytes);
        ADD_FAILURE() << "no error for " << message;
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), message);
    }
}

TEST(Gcf, DamagedFilesAreRefused) {
    expect_error({1, 0, 0, 0, 8}, "read past end of buffer");
    ByteWriter many;
    many.u32(257);
    many.u32(8);
    many.zeros(257 * 8);
    expect_error(many.take(), "gcf: bad section table");
    expect_error(sample::gcf_raw_words({2, 8, 0, 0}), "gcf: bad section table");
    // A section with fewer than eight bytes.
    expect_error(one_section(0, sample::gcf_raw_words({1})), "read past end of buffer");
    // An entry that starts past its section.
    expect_error(one_section(4, sample::gcf_raw_words({1, 8, 400})), "gcf: entry out of range");
}

TEST(Gcf, TwoSectionsOfOneIdAnswerByTheFirstThatFits) {
    ByteWriter out;
    out.u32(2);
    out.u32(8);
    out.u32(5);
    out.u32(1000);  // its word lies past the file
    out.u32(5);
    out.u32(24);
    out.u32(77);
    out.u32(0);
    EXPECT_THROW(Gcf::parse(out.data()), FormatError);
    // Read by word only, the lookup skips the record that does not fit.
    Gcf gcf;
    gcf.bytes = out.take();
    gcf.directory = {{5, 1000}, {5, 24}};
    EXPECT_EQ(gcf.section_u32(5, 0), 77u);
}

}  // namespace
}  // namespace trov::game
