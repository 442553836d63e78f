// A quotient read only through a function of it: `use(a / b)`.
#pragma once

#include <cstdint>

#include "core/ee/float.h"

namespace trov::ee {

/// The plain truncated quotient of `a / b`, and whether the divider may end one unit of its last
/// place above it, as it can where the remainder lies near the divisor. Where `open` is false,
/// `plain` is `div(a, b)`. Defined beside `div`.
struct PlainQuotient {
    std::uint32_t plain;
    bool open;
};

PlainQuotient plain_quotient(std::uint32_t a, std::uint32_t b);

/// The quotient the divider gives where it does not give `plain`: one unit above in the fraction,
/// under the same sign and exponent, so that a fraction of all ones goes to none.
constexpr std::uint32_t quotient_above(std::uint32_t plain) {
    return (plain & ~kFractionMask) | ((plain + 1) & kFractionMask);
}

/// `use(a / b)`, bit for bit. Where the divider's last bit is open, `use` takes both quotients
/// that it can give, and where the two results are the same, so is the divider's: its model runs
/// only where they differ. For a quotient that is only compared, clamped or added to a larger
/// value, whose last bit rarely shows in what is made of it. `Same` tells two results alike.
template <typename Use, typename Same>
auto with_quotient(F a, F b, Use use, Same same) {
    const PlainQuotient q = plain_quotient(a.bits, b.bits);
    const auto low = use(bits(q.plain));
    if (!q.open) {
        return low;
    }
    const auto high = use(bits(quotient_above(q.plain)));
    if (same(low, high)) {
        return low;
    }
    return div(a.bits, b.bits) == q.plain ? low : high;
}

/// The same for a `use` that gives a value, alike where the patterns are.
template <typename Use>
F with_quotient(F a, F b, Use use) {
    return with_quotient(a, b, use, [](F x, F y) { return x.bits == y.bits; });
}

}  // namespace trov::ee
