/*
 * Reads a menu flow file, whose records come in three forms with different field widths. The form
 * is worked out from the first page, and one reader then serves all three by taking the widths
 * from a Layout. Pages lead to item lists, and items to further lists, read by recursion. The
 * signature test has to run first, because it ensures that the first entry of the page table can
 * be read.
 */
#include "menu/files/mbl_file.h"

#include "menu/files/by_name.h"
#include "menu/files/table_reader.h"

namespace trov::menu {
namespace {

constexpr std::uint32_t kPageTable = 8;
constexpr std::uint32_t kNameWidth = 64;

/// The widths that differ between the file's three forms; a field that a form lacks has width 0.
struct Layout {
    std::uint32_t page_size;
    std::uint32_t backdrop_width;
    std::uint32_t slide_layer_width;
    std::uint32_t later_field_width;  ///< Of `back`, `back_action`, `focus_layer` and `action`.
};

// The page sizes follow from the widths, with four bytes for scene and flags: 64 + 4 + 3 * 64 =
// 260, 64 + 4 + 64 = 132 and 64 + 4 + 32 = 100.
constexpr Layout kLayouts[] = {{260, 64, 64, 64}, {132, 64, 32, 0}, {100, 32, 32, 0}};

/// Nothing names the form, but the first page's item table always follows its record directly.
const Layout& detect_layout(ByteSpan bytes) {
    const std::uint64_t first_page = read_u32(bytes, kPageTable);
    for (const Layout& layout : kLayouts) {
        // The record is followed by an eight-byte list reference whose second word is the table's
        // offset. For a first page at 12 in the longest form, `end` is 280 and the word at 276
        // must hold 280. The 64-bit sum cannot wrap.
        const std::uint64_t end = first_page + layout.page_size + 8;
        if (end <= bytes.size() && read_u32(bytes, end - 4) == end) {
            return layout;
        }
    }
    throw FormatError("mbl: unknown page layout");
}

class MblReader {
public:
    explicit MblReader(ByteSpan bytes) : file_(bytes, "mbl"), layout_(detect_layout(bytes)) {}

    MblFile read() {
        return {.legacy = layout_.later_field_width == 0,
                .page_size = layout_.page_size,
                .pages = file_.records(kPageTable, read_u32(file_.bytes(), 0),
                                       [this](std::uint64_t at) { return page(at); })};
    }

private:
    // The readers of single fields move `at` past them.
    std::string str(std::uint64_t& at, std::uint32_t width) {
        // A width of 0 yields an empty string and leaves `at` in place, so the short forms need no
        // branches of their own.
        if (!fits(file_.bytes(), at, width)) {
            file_.fail("string out of range");
        }
        std::string text = read_fixed_string(file_.bytes(), at, width);
        file_.keep(text.size());
        at += width;
        return text;
    }

    std::uint16_t u16(std::uint64_t& at) {
        at += 2;
        return read_u16(file_.bytes(), at - 2);
    }

    MblPage page(std::uint64_t at) {
        // Braced initializers run in the order written, which must be that of the members. The
        // shared cursor depends on it, so MblPage has to declare these fields in the order of the
        // record; the same goes for MblItem below.
        return {.name = str(at, kNameWidth),
                .scene = u16(at),
                .flags = u16(at),
                .backdrop = str(at, layout_.backdrop_width),
                .back = str(at, layout_.later_field_width),
                .back_action = str(at, layout_.later_field_width),
                .items = items(at, 0)};
    }

    std::vector<MblItem> items(std::uint64_t list, int depth) {
        return file_.list(list, [this, depth](std::uint64_t at) { return item(at, depth); });
    }

    MblItem item(std::uint64_t at, int depth) {
        // Stops a list that leads back to itself, which would otherwise recurse without end.
        if (depth > TableReader::kMaxDepth) {
            file_.fail("nesting too deep");
        }
        return {.name = str(at, kNameWidth),
                .slide_layer = str(at, layout_.slide_layer_width),
                .focus_layer = str(at, layout_.later_field_width),
                .action = str(at, layout_.later_field_width),
                .link = str(at, kNameWidth),
                .param = static_cast<std::int16_t>(u16(at)),
                .flags = u16(at),
                .items = items(at, depth + 1)};
    }

    TableReader file_;
    Layout layout_;
};

}  // namespace

bool MblFile::is_mbl(ByteSpan bytes) {
    if (bytes.size() < 12) {
        return false;
    }
    const std::uint32_t page_count = read_u32(bytes, 0);
    // The last word of the file repeats the file's size, so a truncated or padded file is turned
    // away here.
    return read_u32(bytes, 4) == kPageTable && page_count >= 1 &&
           page_count <= TableReader::kMaxPages &&
           read_u32(bytes, bytes.size() - 4) == bytes.size();
}

MblFile MblFile::parse(ByteSpan bytes) {
    if (!is_mbl(bytes)) {
        throw FormatError("not an mbl menu flow file");
    }
    return MblReader(bytes).read();
}

int MblFile::find_page(std::string_view name) const {
    return index_of_name(pages, name);
}

}  // namespace trov::menu
