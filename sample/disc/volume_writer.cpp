/*
 * Turns a flat map of paths into a directory tree and writes it as one volume. Offsets aren't
 * known when a node is written, so the writer leaves gaps and patches them: child offsets during
 * the recursion, name offsets once all nodes are out, and sectors and sizes as the contents
 * follow. The list of placed nodes carries each node's offset between these passes, which must run
 * in this order.
 */
#include "sample/disc/volume_writer.h"

#include "core/bytes/byte_writer.h"
#include "core/bytes/compression.h"
#include "core/text/strings.h"
#include "disc/files/volume.h"
#include "disc/image/iso9660.h"

namespace trov::sample {
namespace {

constexpr int kGzipLevel = 4;

struct Node {
    std::map<std::string_view, Node> children;
    const VolumeFile* file = nullptr;
};

// Paths with a common start share nodes: `a/b` and `a/c` create `a` once. The tree points into
// `files`, which must outlive it.
Node tree_of(const VolumeFiles& files) {
    Node root;
    for (const auto& [path, file] : files) {
        Node* node = &root;
        for (const std::string_view name : split(path, '/')) {
            node = &node->children[name];
        }
        node->file = &file;
    }
    return root;
}

/// The nodes come first, then their names, then the files' bytes.
class VolumeWriter {
public:
    Bytes write(const Node& root) {
        out_.u32(Volume::kMagic);
        out_.pad_to(Volume::kHeaderSize);
        // The root starts right after the header, so this offset makes it its own parent.
        write_node("", root, Volume::kHeaderSize);
        write_names();
        out_.patch_u32(Volume::kTocSizeAt, out_.size());
        write_contents();
        return out_.take();
    }

private:
    struct Placed {
        std::size_t offset;
        std::string_view name;
        const VolumeFile* file;
    };

    void write_node(std::string_view name, const Node& node, std::size_t parent) {
        const std::size_t offset = out_.size();
        placed_.push_back({offset, name, node.file});
        if (node.file) {
            const bool compressed = node.file->storage == Storage::gzip;
            out_.u32(compressed ? Volume::kCompressedNode : 0);
            out_.zeros(compressed ? 12 : 8);
            return;
        }
        out_.u32(Volume::kDirectoryNode);
        // The count includes the parent's entry: two children give 3, then the parent's offset and
        // two slots.
        out_.u32(node.children.size() + 1);
        out_.u32(parent);
        std::size_t slot = out_.size();
        out_.zeros(4 * node.children.size());
        for (const auto& [child_name, child] : node.children) {
            out_.patch_u32(slot, out_.size());
            slot += 4;
            write_node(child_name, child, offset);
        }
    }

    void write_names() {
        for (const Placed& node : placed_) {
            // The first word already holds the node's flags, so the name's offset must stay clear
            // of those bits.
            out_.patch_u32(node.offset, read_u32(out_.data(), node.offset) | out_.size());
            for (const char byte : node.name) {
                // Names are stored inverted, `A` (0x41) as 0xBE, and the closing 0xFF is an
                // inverted zero.
                out_.u8(~byte);
            }
            out_.u8(0xFF);
        }
    }

    void write_contents() {
        for (const Placed& node : placed_) {
            if (!node.file) {
                continue;
            }
            out_.align(kSectorSize);
            // Sectors count from the volume's own start.
            out_.patch_u32(node.offset + 4, out_.size() / kSectorSize);
            out_.patch_u32(node.offset + 8, node.file->bytes.size());
            if (node.file->storage == Storage::gzip) {
                const Bytes packed = deflate_gzip(node.file->bytes, kGzipLevel);
                out_.patch_u32(node.offset + 12, packed.size());
                out_.bytes(packed);
            } else {
                out_.bytes(node.file->bytes);
            }
        }
    }

    ByteWriter out_;
    std::vector<Placed> placed_;
};

}  // namespace

Bytes write_volume(const VolumeFiles& files) {
    return VolumeWriter().write(tree_of(files));
}

}  // namespace trov::sample
