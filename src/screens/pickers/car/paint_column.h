#pragma once

#include <vector>

namespace trov {

class Ui;
struct HitList;
struct PaintInfo;

/// The car picker's column of paint chips left of the turning car, which glides to the
/// highlighted paint. It owns only that glide. Main thread only.
class PaintColumn {
public:
    /// Places the column on a paint at once.
    void jump_to(int paint) { scroll_ = static_cast<float>(paint); }

    /// Draws the list with `highlighted` outlined (in the focus colour unless the focus is
    /// elsewhere), its name and its place, and registers each chip and the arrows as `hit_kind`
    /// with the paint index they select. A garage car's one paint is not a target.
    void draw(Ui& ui, HitList& hits, int hit_kind, const std::vector<PaintInfo>& list,
              int highlighted, bool garage, bool focus_elsewhere);

private:
    float scroll_ = 0;
};

}  // namespace trov
