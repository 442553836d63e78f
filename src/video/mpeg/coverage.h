#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trov::video {

/// Which macroblocks of the picture being decoded a slice has reached, so that a picture whose
/// slices are missing is known for what it is. One per decoder.
class MacroblockCoverage {
public:
    /// A new picture of `columns` by `rows` macroblocks, none reached yet.
    void begin(int columns, int rows) {
        columns_ = columns;
        reached_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
        count_ = 0;
    }

    /// The caller keeps `column` and `row` inside the picture.
    void reach(int column, int row) {
        std::uint8_t& reached = reached_[static_cast<std::size_t>(row) * columns_ + column];
        count_ += reached == 0 ? 1 : 0;
        reached = 1;
    }

    std::size_t total() const { return reached_.size(); }
    std::size_t missing() const { return reached_.size() - count_; }

private:
    int columns_ = 0;
    std::vector<std::uint8_t> reached_;
    std::size_t count_ = 0;
};

}  // namespace trov::video
