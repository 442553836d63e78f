/*
 * Parses a menu layout into pages, layers and elements, and checks its table of embedded pictures.
 * The page tree is read first with wide names and, if that fails, again with narrow ones; the
 * image table does not depend on the width. References are file offsets, followed recursively
 * where an element has an alternate form. Picture data stays in the file until image_data extracts
 * it, so that call needs the same bytes that were parsed.
 */
#include "menu/files/pmb_file.h"

#include <algorithm>

#include "core/bytes/byte_reader.h"
#include "core/bytes/compression.h"
#include "menu/files/by_name.h"
#include "menu/files/table_reader.h"

namespace trov::menu {
namespace {

constexpr std::uint32_t kPageTable = 16;
constexpr std::uint32_t kImageEntrySize = 8;
constexpr std::uint32_t kMaxClassLength = 256;
constexpr std::uint32_t kMaxTextLength = 4096;
constexpr std::uint32_t kMaxFontLength = 256;

/// Deflate cannot do better than about 1032 to 1; the slack covers the gzip header and trailer.
constexpr std::uint64_t kMostInflation = 1032;
constexpr std::uint64_t kGzipSlack = 64;

/// Reads the pages on the assumption that names are `name_width` bytes wide.
class PageReader {
public:
    PageReader(ByteSpan bytes, std::uint32_t name_width)
        : file_(bytes, "pmb"), name_width_(name_width) {}

    std::vector<Page> read() {
        std::vector<Page> pages = file_.records(kPageTable, read_u32(file_.bytes(), 0),
                                                [this](std::uint64_t at) { return page(at); });
        // A wrong width may still yield offsets that can be followed, so the names of pages and
        // layers are tested as well. A control character there rejects the whole attempt; names of
        // elements are not looked at.
        for (const Page& page : pages) {
            check_name(page.name);
            for (const Layer& layer : page.layers) {
                check_name(layer.name);
            }
        }
        return pages;
    }

private:
    void check_name(std::string_view name) const {
        // The character is taken as unsigned because bytes from 0x80 up, which the game's encoding
        // may use, would be negative as signed chars and count as control characters.
        if (std::ranges::any_of(name, [](unsigned char c) { return c < ' '; })) {
            file_.fail("implausible names");
        }
    }

    /// A string may be ended by the end of the file.
    std::string str(std::uint64_t at, std::uint64_t max_length) {
        const std::uint64_t size = file_.bytes().size();
        // Must precede the subtraction below, which would wrap for an offset past the end. With 10
        // bytes left and a limit of 256, at most 10 are read.
        if (at >= size) {
            file_.fail("string out of range");
        }
        std::string text = read_fixed_string(file_.bytes(), at, std::min(max_length, size - at));
        file_.keep(text.size());
        return text;
    }

    Page page(std::uint64_t at) {
        const auto read_layer = [this](std::uint64_t offset) { return layer(offset); };
        // Each list reference takes eight bytes: with 64-byte names the items' is at 64 and the
        // layers' at 72. Here `at` stays at the start of the record, unlike in a reader that
        // advances a cursor.
        return {.name = str(at, name_width_),
                .items = elements(at + name_width_),
                .layers = file_.list(at + name_width_ + 8, read_layer)};
    }

    Layer layer(std::uint64_t at) {
        return {.name = str(at, name_width_),
                .elements = elements(at + name_width_),
                .widgets = elements(at + name_width_ + 8)};
    }

    std::vector<Element> elements(std::uint64_t list) {
        return file_.list(list, [this](std::uint64_t at) { return element(at, 0); });
    }

    Element element(std::uint64_t at, int depth) {
        // Only alternates raise the depth. One that refers back to an element above it would
        // recurse without end but for this limit.
        if (depth > TableReader::kMaxDepth) {
            file_.fail("element nesting too deep");
        }
        ByteReader in(file_.bytes());
        // The seek in `type` places the cursor, and the fields after it are read in sequence, so
        // their order here is that of the record. With 64-byte names they end at 88, where the
        // five references start, and the record ends at 108.
        Element element{.name = str(at, name_width_),
                        .type = in.seek(at + name_width_).u16(),
                        .flags = in.u16(),
                        .x = in.f32(),
                        .y = in.f32(),
                        .z = in.f32(),
                        .w = in.f32(),
                        .h = in.f32(),
                        .offset = at};
        read_parts(element, in.position(), depth);
        return element;
    }

    /// The five references that end an element's record; 0 leaves a part out.
    void read_parts(Element& element, std::uint64_t references, int depth) {
        // The class name lies behind two references: the record leads to a word, and that word to
        // the string.
        if (const std::uint64_t at = file_.ptr(references)) {
            element.class_name = str(file_.ptr(at), kMaxClassLength);
        }
        if (const std::uint64_t at = file_.ptr(references + 4)) {
            // The alternate is a single element that does not come through file_.list, so its size
            // is passed to file_ here.
            file_.keep(sizeof(Element));
            element.alts.push_back(this->element(at, depth + 1));
        }
        if (const std::uint64_t at = file_.ptr(references + 8)) {
            element.image = {.index = read_u32(file_.bytes(), at),
                             .uv = read_le<std::array<Vec2, 4>>(file_.bytes(), at + 4)};
        }
        if (const std::uint64_t at = file_.ptr(references + 12)) {
            // Four colours stand one after another, four bytes each, in the order that
            // Element::colors documents.
            element.colors = {color(at), color(at + 4), color(at + 8), color(at + 12)};
        }
        if (const std::uint64_t at = file_.ptr(references + 16)) {
            element.text = text(at);
        }
    }

    Rgba color(std::uint64_t at) const {
        if (!fits(file_.bytes(), at, sizeof(Rgba))) {
            file_.fail("color out of range");
        }
        return read_le<Rgba>(file_.bytes(), at);
    }

    ElementText text(std::uint64_t at) {
        // The record takes 16 bytes: style at 0, alignment at 2, colour at 4, then the references
        // to the text at 8 and the font at 12.
        return {.style = read_u16(file_.bytes(), at),
                .align = read_u16(file_.bytes(), at + 2),
                .color = color(at + 4),
                .text = referenced_str(at + 8, kMaxTextLength),
                .font = referenced_str(at + 12, kMaxFontLength)};
    }

    std::string referenced_str(std::uint64_t reference, std::uint32_t max_length) {
        const std::uint64_t at = file_.ptr(reference);
        // A reference of 0 means that there is no string, and it reads as an empty one.
        return at == 0 ? std::string() : str(at, max_length);
    }

    TableReader file_;
    std::uint32_t name_width_;
};

/// Nothing in the file says how wide its names are; only the right width parses.
PmbFile read_pages(ByteSpan bytes) {
    // A FormatError from the first attempt just means that the width was wrong. Each attempt has
    // its own reader, so nothing from the failed one carries over; an error from the second
    // reaches the caller.
    try {
        return {.name_width = 64, .pages = PageReader(bytes, 64).read()};
    } catch (const FormatError&) {
        return {.name_width = 32, .pages = PageReader(bytes, 32).read()};
    }
}

std::vector<PmbImage> read_image_table(ByteSpan bytes) {
    const std::uint64_t count = read_u32(bytes, 8);
    const std::uint64_t table = read_u32(bytes, 12);
    // The count is held in 64 bits, so the product cannot wrap. Both tests come before the vector
    // is allocated, which keeps a damaged count from asking for a huge one.
    if (count > TableReader::kMaxCount || !fits(bytes, table, count * kImageEntrySize)) {
        throw FormatError("pmb: bad image table");
    }
    ByteReader in(slice(bytes, table));
    std::vector<PmbImage> images(count);
    for (PmbImage& image : images) {
        image.size = in.u32();
        image.offset = in.u32();
        // Four bytes are enough for the magic tests below. The stated size is not tested here,
        // because for a gzip picture it is the inflated size and says nothing about the room taken
        // in the file.
        if (!fits(bytes, image.offset, 4)) {
            throw FormatError("pmb: image offset out of range");
        }
        image.gzip = has_magic(bytes, "\x1F\x8B", image.offset);
        if (!image.gzip && !has_magic(bytes, "Tex1", image.offset)) {
            throw FormatError("pmb: unknown image data");
        }
    }
    return images;
}

}  // namespace

bool PmbFile::is_pmb(ByteSpan bytes) {
    // A file without pages passes, as only the upper limit is tested. The word at 12 is the offset
    // of the image table.
    return bytes.size() >= kPageTable && read_u32(bytes, 4) == kPageTable &&
           read_u32(bytes, 0) <= TableReader::kMaxPages && read_u32(bytes, 12) <= bytes.size();
}

PmbFile PmbFile::parse(ByteSpan bytes) {
    if (!is_pmb(bytes)) {
        throw FormatError("not a pmb menu layout");
    }
    PmbFile file = read_pages(bytes);
    file.images = read_image_table(bytes);
    return file;
}

int PmbFile::find_page(std::string_view name) const {
    return index_of_name(pages, name);
}

Bytes PmbFile::image_data(ByteSpan bytes, std::size_t index) const {
    const PmbImage& image = images.at(index);
    if (image.gzip) {
        // A stated size that the stream cannot reach is refused before anything is allocated.
        const std::uint64_t stream = bytes.size() - image.offset;
        // The table does not give the compressed length, so all bytes up to the end of the file
        // count as the stream: 1000 of them allow a stated size of up to 1,032,064.
        if (image.size > stream * kMostInflation + kGzipSlack) {
            throw FormatError("pmb: image size out of range");
        }
        return inflate_gzip(slice(bytes, image.offset), image.size);
    }
    // For a picture stored as it is, the size is its extent in the file, and this is where that
    // extent is checked.
    if (!fits(bytes, image.offset, image.size)) {
        throw FormatError("pmb: image truncated");
    }
    return to_bytes(slice(bytes, image.offset, image.size));
}

const Layer* find_layer(const std::vector<Layer>& layers, std::string_view name) {
    return find_by_name(layers, name);
}

const Element* find_element(const Layer& layer, std::string_view name) {
    return find_by_name(layer.elements, name);
}

const Element* find_widget_in_any_layer(const Page& page, std::string_view name) {
    // If several layers have a widget of this name, the first layer in page order wins. The result
    // points into `page` and is valid only as long as the page's layers are neither changed nor
    // destroyed.
    for (const Layer& layer : page.layers) {
        if (const Element* widget = find_by_name(layer.widgets, name)) {
            return widget;
        }
    }
    return nullptr;
}

}  // namespace trov::menu
