#pragma once

#include <cstdint>
#include <optional>

#include "model/mesh/zvm1.h"

namespace trov::zvm1 {

/// How an animator's value runs, whatever it is that the value moves.
struct Motion {
    std::uint16_t type = 0;  ///< As in Zvm1::Animator.
    float speed = 0;
    float start = 0;
    std::uint16_t first = 0;
    std::uint16_t end = 0;

    static Motion of(const Zvm1::Animator& animator);

    /// Advances `value` and returns the operand word for it: float bits, or a flip's chunk.
    /// Nothing for a type that never moves.
    std::optional<std::uint32_t> step(float& value, float dt) const;

    /// Whether it turns its draws about the x, y or z axis.
    bool turns() const { return type >= Zvm1::Animator::kTurnX && type <= Zvm1::Animator::kTurnZ; }
};

}  // namespace trov::zvm1
