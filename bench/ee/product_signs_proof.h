#pragma once

namespace trov::ee {

/// `trov_ee_proof product-signs`: that the multiplier's product of an operand with its sign bit
/// flipped is the product with its sign bit flipped, for every pair of exponent fields, of either
/// sign, with mantissas at the multiplier's edges and random ones. The collision's outline takes
/// the products of its corners' mirrored coordinates from one another by this. Returns 0 when
/// every pair agrees.
int product_signs();

}  // namespace trov::ee
