// How the model programs read their uniform blocks. A driver that builds a program anew for each
// value that a branch tests at a fixed place in a block (Mesa's software Vulkan does, and keeps
// every build) must find no such place: a drawn race grew by megabytes a second.

#include <gmock/gmock.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "render/shaders/shader_code.h"

namespace trov::render {
namespace {

constexpr std::uint32_t kOpConstant = 43;
constexpr std::uint32_t kOpVariable = 59;
constexpr std::uint32_t kOpAccessChain = 65;
constexpr std::uint32_t kOpInBoundsAccessChain = 66;
constexpr std::uint32_t kStorageUniform = 2;
constexpr std::size_t kHeaderWords = 5;

/// Where one access chain into a uniform block leads.
struct BlockPlace {
    std::uint32_t block = 0;  ///< The block's variable.
    std::vector<std::uint32_t> indexes;
    bool fixed = true;  ///< Every index is a constant.
};

/// The places at which a program reads its uniform blocks, chains of chains joined up.
class BlockReads {
public:
    explicit BlockReads(const ShaderCode& code)
        : words_(code.spirv, code.spirv_size / sizeof(std::uint32_t)) {
        for (std::size_t at = kHeaderWords; at < words_.size();) {
            const std::uint32_t count = words_[at] >> 16;
            if (count == 0) {
                break;
            }
            read(words_[at] & 0xFFFFu, words_.subspan(at + 1, count - 1));
            at += count;
        }
    }

    /// The fixed places, as (block, indexes).
    std::set<std::vector<std::uint32_t>> fixed() const {
        std::set<std::vector<std::uint32_t>> places;
        for (const auto& [id, place] : chains_) {
            if (place.fixed) {
                std::vector<std::uint32_t> key{place.block};
                key.insert(key.end(), place.indexes.begin(), place.indexes.end());
                places.insert(key);
            }
        }
        return places;
    }

    std::size_t computed() const {
        std::size_t count = 0;
        for (const auto& [id, place] : chains_) {
            count += place.fixed ? 0 : 1;
        }
        return count;
    }

private:
    void read(std::uint32_t op, std::span<const std::uint32_t> operands) {
        if (op == kOpConstant && operands.size() >= 3) {
            constants_[operands[1]] = operands[2];
        } else if (op == kOpVariable && operands.size() >= 3 && operands[2] == kStorageUniform) {
            chains_[operands[1]] = {operands[1], {}, true};
        } else if ((op == kOpAccessChain || op == kOpInBoundsAccessChain) && operands.size() >= 3) {
            chain(operands[1], operands[2], operands.subspan(3));
        }
    }

    void chain(std::uint32_t id, std::uint32_t base, std::span<const std::uint32_t> indexes) {
        const auto from = chains_.find(base);
        if (from == chains_.end()) {
            return;
        }
        BlockPlace place = from->second;
        for (const std::uint32_t index : indexes) {
            const auto constant = constants_.find(index);
            place.fixed = place.fixed && constant != constants_.end();
            place.indexes.push_back(constant != constants_.end() ? constant->second : ~0u);
        }
        chains_[id] = place;
    }

    std::span<const std::uint32_t> words_;
    std::map<std::uint32_t, std::uint32_t> constants_;
    std::map<std::uint32_t, BlockPlace> chains_;  ///< Includes the block variables themselves.
};

TEST(ShaderBlocks, ModelProgramsReadOnlyTheBlockIndexAtAFixedPlace) {
    const struct {
        const char* name;
        const ShaderCode& code;
    } programs[] = {
        {"model_vert", shaders::model_vert},
        {"model_vert_copy", shaders::model_vert_copy},
        {"model_clip_vert", shaders::model_clip_vert},
        {"model_frag", shaders::model_frag},
        {"model_frag_plain", shaders::model_frag_plain},
        {"model_frag_filter", shaders::model_frag_filter},
        {"model_frag_fx", shaders::model_frag_fx},
        {"model_frag_copy", shaders::model_frag_copy},
        {"model_frag_half", shaders::model_frag_half},
        {"model_frag_resample", shaders::model_frag_resample},
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program.name);
        const BlockReads reads(program.code);
        // The block itself with no index, and the w of the one member that holds the index:
        // fields[0], the member, its component.
        const std::set<std::vector<std::uint32_t>> fixed = reads.fixed();
        std::size_t index_places = 0;
        for (const std::vector<std::uint32_t>& place : fixed) {
            if (place.size() == 1) {
                continue;
            }
            ++index_places;
            ASSERT_EQ(place.size(), 5u);
            EXPECT_THAT(place[1], 0u);
            EXPECT_THAT(place[2], 0u);
            EXPECT_THAT(place[4], 3u);
        }
        EXPECT_EQ(index_places, 1u);
        EXPECT_GT(reads.computed(), 10u);
    }
}

}  // namespace
}  // namespace trov::render
