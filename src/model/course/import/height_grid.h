#pragma once

#include <array>
#include <vector>

#include "core/maths/vec.h"

namespace trov::course {

/// A coarse height for every point of the plane: that of the highest triangle there, else that of
/// the nearest cell that has one.
class HeightGrid {
public:
    using Triangle = std::array<Vec3, 3>;

    /// `triangles` is not empty.
    explicit HeightGrid(const std::vector<Triangle>& triangles);

    float height_at(float x, float z) const;

private:
    int column_of(float x) const;
    int row_of(float z) const;
    void rasterise(const Triangle& triangle);
    /// False when there was nothing to spread.
    bool spread();

    Vec3 origin_;
    float cell_size_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<float> heights_;
    std::vector<bool> filled_;
};

}  // namespace trov::course
