#pragma once

#include <algorithm>

#include "core/files/reader.h"

namespace trov::sample {

/// An image held in memory, for reading back what the writers made.
class MemoryReader final : public Reader {
public:
    explicit MemoryReader(Bytes bytes) : bytes_(std::move(bytes)) {}

    std::uint64_t size() const override { return bytes_.size(); }
    const std::string& path() const override { return path_; }

    void read_at(std::uint64_t offset, void* buffer, std::size_t count) override {
        check_range(offset, count);
        std::copy_n(bytes_.data() + offset, count, static_cast<std::uint8_t*>(buffer));
    }
    using Reader::read_at;

private:
    Bytes bytes_;
    std::string path_ = "memory";
};

}  // namespace trov::sample
