/*
 * Turns menu pages and their images into three binary forms. Two of them, the page forms, are
 * trees: a record is written with zeros where its pointers go, then each child is appended and its
 * offset patched back into its parent. Offsets count from the start of the buffer, so each call
 * builds its own writer and empties it at the end. The third form is a flat table of names
 * followed by the image sets.
 */
#include "sample/menu/file_writers.h"

#include "core/bytes/byte_writer.h"
#include "core/bytes/compression.h"

namespace trov::sample {
namespace {

constexpr std::size_t kNameWidth = 64;
constexpr std::size_t kSetAlignment = 16;

/// Makes the pointer at `pointer` name whatever is written next.
void point_here(ByteWriter& out, std::size_t pointer) {
    // Pads first, so that the patched offset is the aligned one: at size 405 the pointer gets 408,
    // where the next write lands.
    out.align(4);
    out.patch_u32(pointer, out.size());
}

/// Writes a table of pointers and then the records they name.
template <typename Record, typename Write>
void write_records(ByteWriter& out, const std::vector<Record>& records, Write write) {
    // The whole table is reserved before any record, because a record appends its own children and
    // so has no fixed length. With no records nothing is written here, and a pointer to the table
    // names whatever follows.
    const std::size_t table = out.size();
    out.zeros(4 * records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        point_here(out, table + 4 * i);
        write(records[i]);
    }
}

/// Fills in the count and the table pointer at `list`, and writes the records.
template <typename Record, typename Write>
void write_list(ByteWriter& out, std::size_t list, const std::vector<Record>& records,
                Write write) {
    out.patch_u32(list, records.size());
    point_here(out, list + 4);
    write_records(out, records, write);
}

// `page_size` counts a page's bytes before its item list: 64 + 2 + 2 + 64 + 64 + 64 = 260, 64 + 4
// + 64 = 132, or 64 + 4 + 32 = 100. Changing a field's width breaks that sum.
class MblWriter {
public:
    explicit MblWriter(std::uint32_t page_size) : page_size_(page_size) {}

    Bytes write(const std::vector<menu::MblPage>& pages) {
        out_.u32(pages.size());
        out_.u32(8);
        write_records(out_, pages, [this](const menu::MblPage& page) { write_page(page); });
        // The closing word holds the finished length: after 200 bytes it is 204. It also keeps the
        // table pointer of a last, empty item list inside the file.
        out_.u32(out_.size() + 4);
        return out_.take();
    }

private:
    bool is_long() const { return page_size_ == 260; }

    void write_page(const menu::MblPage& page) {
        out_.fixed_string(page.name, kNameWidth);
        out_.u16(page.scene);
        out_.u16(page.flags);
        out_.fixed_string(page.backdrop, page_size_ == 100 ? 32 : kNameWidth);
        if (is_long()) {
            out_.fixed_string(page.back, kNameWidth);
            out_.fixed_string(page.back_action, kNameWidth);
        }
        write_items(page.items);
    }

    // Items nest: each record ends in a list of its own, and the recursion stops at an item with
    // no children, whose count is 0.
    void write_items(const std::vector<menu::MblItem>& items) {
        out_.zeros(8);
        write_list(out_, out_.size() - 8, items,
                   [this](const menu::MblItem& item) { write_item(item); });
    }

    void write_item(const menu::MblItem& item) {
        out_.fixed_string(item.name, kNameWidth);
        // Both short forms take 32 bytes here, unlike the backdrop, which is that narrow only in
        // the 100 form.
        out_.fixed_string(item.slide_layer, is_long() ? kNameWidth : 32);
        if (is_long()) {
            out_.fixed_string(item.focus_layer, kNameWidth);
            out_.fixed_string(item.action, kNameWidth);
        }
        out_.fixed_string(item.link, kNameWidth);
        out_.s16(item.param);
        out_.u16(item.flags);
        write_items(item.items);
    }

    ByteWriter out_;
    std::uint32_t page_size_;
};

class PmbWriter {
public:
    explicit PmbWriter(std::uint32_t name_width) : name_width_(name_width) {}

    Bytes write(const std::vector<menu::Page>& pages, const std::vector<Bytes>& images) {
        out_.u32(pages.size());
        out_.u32(16);
        out_.u32(images.size());
        out_.u32(0);
        write_records(out_, pages, [this](const menu::Page& page) { write_page(page); });
        // The image table's place is known only once all the pages are out, so the header's last
        // word, at offset 12, is patched here.
        point_here(out_, 12);
        write_images(images);
        out_.zeros(4);  // Even the pointer to an empty table must lie inside the file.
        return out_.take();
    }

private:
    /// A page or a layer: a name and two lists. Returns where the first list is.
    std::size_t write_head(const std::string& name) {
        out_.fixed_string(name, name_width_);
        out_.zeros(16);
        return out_.size() - 16;
    }

    void write_page(const menu::Page& page) {
        const std::size_t lists = write_head(page.name);
        write_elements(lists, page.items);
        write_list(out_, lists + 8, page.layers,
                   [this](const menu::Layer& layer) { write_layer(layer); });
    }

    void write_layer(const menu::Layer& layer) {
        const std::size_t lists = write_head(layer.name);
        write_elements(lists, layer.elements);
        write_elements(lists + 8, layer.widgets);
    }

    void write_elements(std::size_t list, const std::vector<menu::Element>& elements) {
        write_list(out_, list, elements,
                   [this](const menu::Element& element) { write_element(element); });
    }

    // The fixed part ends in five pointers, in the order class name, alternative, image, colours,
    // text. One that stays 0 means the element lacks that piece.
    void write_element(const menu::Element& element) {
        out_.fixed_string(element.name, name_width_);
        out_.u16(element.type);
        out_.u16(element.flags);
        for (const float value : {element.x, element.y, element.z, element.w, element.h}) {
            out_.f32(value);
        }
        const std::size_t references = out_.size();
        out_.zeros(5 * 4);
        if (element.class_name) {
            point_here(out_, references);
            // The class name is reached through two pointers: the slot names this word, and the
            // word names the string right after it, so a word at 400 holds 404.
            out_.u32(out_.size() + 4);
            out_.cstring(*element.class_name);
        }
        if (!element.alts.empty()) {
            // The slot has room for one alternative, so the first is written, as a full element
            // that can carry its own.
            point_here(out_, references + 4);
            write_element(element.alts.front());
        }
        if (element.image) {
            point_here(out_, references + 8);
            // The index is a position in the image table, so the order of `images` must match the
            // one the elements were built with.
            out_.u32(element.image->index);
            out_.write<std::array<Vec2, 4>>(element.image->uv);
        }
        if (element.colors) {
            point_here(out_, references + 12);
            out_.write<std::array<menu::Rgba, 4>>(*element.colors);
        }
        if (element.text) {
            point_here(out_, references + 16);
            write_text(*element.text);
        }
    }

    void write_text(const menu::ElementText& text) {
        out_.u16(text.style);
        out_.u16(text.align);
        out_.write<menu::Rgba>(text.color);
        const std::size_t references = out_.size();
        out_.zeros(8);
        point_here(out_, references);
        out_.cstring(text.text);
        point_here(out_, references + 4);
        out_.cstring(text.font);
    }

    void write_images(const std::vector<Bytes>& images) {
        constexpr std::size_t kLargestPlainImage = 4096;
        std::size_t entry = out_.size();
        out_.zeros(8 * images.size());
        for (const Bytes& image : images) {
            out_.align(kSetAlignment);
            // The size stored is that of the plain set, even where the bytes below are gzipped. A
            // set of exactly 4096 bytes stays plain. The alignment to 16 comes first, which leaves
            // point_here nothing to pad.
            out_.patch_u32(entry, image.size());
            point_here(out_, entry + 4);
            out_.bytes(image.size() > kLargestPlainImage ? deflate_gzip(image, 1) : image);
            entry += 8;
        }
    }

    ByteWriter out_;
    std::uint32_t name_width_;
};

}  // namespace

Bytes write_mbl(const std::vector<menu::MblPage>& pages, std::uint32_t page_size) {
    return MblWriter(page_size).write(pages);
}

Bytes write_pmb(const std::vector<menu::Page>& pages, const std::vector<Bytes>& images,
                std::uint32_t name_width) {
    return PmbWriter(name_width).write(pages, images);
}

Bytes write_imgs(const std::vector<NamedTex1>& images) {
    constexpr std::size_t kEntrySize = 64;
    ByteWriter out;
    out.fixed_string("IMGS", 8);
    out.u32(images.size());
    // Where the first set starts: two images give 16 + 2 * 64 = 144, already a multiple of 16, so
    // the first align adds nothing.
    out.u32(16 + kEntrySize * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.fixed_string(images[i].name, kEntrySize - 4);
        // An entry holds its set's number, not an offset, so the sets below must follow in the
        // same order.
        out.u32(i);
    }
    for (const NamedTex1& image : images) {
        out.align(kSetAlignment);
        out.bytes(image.set);
    }
    return out.take();
}

}  // namespace trov::sample
