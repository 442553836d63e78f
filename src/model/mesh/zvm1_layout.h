/*
 * Gives the byte positions of the header's fields and the sizes of the records they lead to,
 * shared by the code that parses a model and the code that turns it into a source.
 */
#pragma once

// Where things lie in a ZVM1 model. Offsets are from the model's first byte; 0 means absent.

#include <cstddef>
#include <cstdint>

namespace trov::zvm1 {

constexpr std::size_t kSmallestModel = 64;
constexpr std::size_t kWrittenHeaderSize = 80;

// The counts are 16-bit.
constexpr std::size_t kNodeCountField = 16;
constexpr std::size_t kChunkCountField = 18;
constexpr std::size_t kMaterialCountField = 20;
constexpr std::size_t kSlotCountField = 22;
constexpr std::size_t kTextureLodCountField = 24;
constexpr std::size_t kPaintSetCountField = 26;
// From here on the fields are 32-bit offsets.
constexpr std::size_t kProgramsField = 32;
constexpr std::size_t kChunksField = 36;
constexpr std::size_t kMaterialsField = 40;
constexpr std::size_t kSlotsField = 44;
constexpr std::size_t kSpheresField = 48;
constexpr std::size_t kTextureLodsField = 52;
constexpr std::size_t kPaintSetsField = 56;
constexpr std::size_t kAnimatorsField = 60;
// Starts at kSmallestModel, so a header may end before it.
constexpr std::size_t kSkinMatricesField = 64;

constexpr std::size_t kMaterialRecordSize = 80;
constexpr std::size_t kChunkHeaderSize = 16;
constexpr std::size_t kPacketEntrySize = 8;
constexpr std::size_t kQuadword = 16;

constexpr const char* kModelTooLarge = "ZVM1 model too large";

}  // namespace trov::zvm1
