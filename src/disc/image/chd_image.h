#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/files/reader.h"
#include "disc/image/turn_lock.h"

namespace trov {

/// Makes a compressed CHD image of a DVD or CD read like a plain ISO image: the 2048-byte user
/// sectors of its first track. Any thread may read; readers take turns hunk by hunk. Every
/// failure is a FormatError.
class ChdImage final : public Reader {
public:
    static bool is_chd(Reader& reader);
    static std::unique_ptr<ChdImage> open(std::unique_ptr<File> file);
    ~ChdImage() override;

    std::uint64_t size() const override { return data_size_; }
    const std::string& path() const override { return file_->path(); }
    void read_at(std::uint64_t offset, void* buffer, std::size_t count) override;
    using Reader::read_at;

private:
    struct Cursor;

    struct Slot {
        static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
        std::uint32_t hunk = kEmpty;
        std::uint64_t last_use = 0;
    };

    explicit ChdImage(std::unique_ptr<File> file);
    void read_layout();
    void read_cd_layout();
    /// Call with `turn_` held; the bytes are good until it is released.
    const std::uint8_t* hunk(std::uint32_t number);

    std::unique_ptr<File> file_;
    std::unique_ptr<Cursor> cursor_;
    std::uint64_t data_size_ = 0;
    std::uint64_t logical_bytes_ = 0;
    std::uint32_t hunk_bytes_ = 0;
    std::uint32_t unit_bytes_ = 0;
    std::uint32_t pregap_ = 0;       ///< CD frames stored before the first user sector
    std::uint32_t data_offset_ = 0;  ///< where the user bytes start in a CD frame
    std::vector<Slot> slots_;
    std::vector<std::uint8_t> cache_;
    std::uint64_t use_counter_ = 0;
    TurnLock turn_;
};

}  // namespace trov
