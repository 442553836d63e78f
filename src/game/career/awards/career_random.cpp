/*
 * Three draws that each take one number from the caller's generator and turn it into an index. The
 * two weighted ones add up the weights, scale the draw by that total and walk a running sum until
 * it reaches the draw.
 */
#include "game/career/awards/career_random.h"

#include <array>

#include "core/ee/ps2.h"
#include "core/maths/random.h"

namespace trov::game {
namespace {

constexpr float kTrophyGrowth = 165.333f;
constexpr std::array<float, 10> kTrophyWeights = {400, 350, 250, 450, 2, 160, 1, 500, 25, 120};

}  // namespace

std::int32_t prize_paint_index(int n, std::uint32_t& rng) {
    const float r = GameRandom::rand01(rng);
    const std::int32_t v = ps2::to_int(ps2::add(ps2::mul(static_cast<float>(n), r), 0.5f));
    // A result of n or more falls back to paint 0: with n = 4, a draw of 0.9 gives 4.1, so 4, so
    // 0.
    return static_cast<std::uint32_t>(v) < static_cast<std::uint32_t>(n) ? v : 0;
}

std::int32_t pick_weighted(const std::vector<int>& weights, std::uint32_t& rng) {
    // An empty list still uses up one draw below.
    std::vector<float> each;
    for (const int weight : weights) {
        each.push_back(weight >= 1 ? static_cast<float>(weight) : 1.0f);
    }
    float total = 0;
    for (const float weight : each) {
        total = ps2::add(total, weight);
    }
    const float r = ps2::mul(total, GameRandom::rand01(rng));
    float sum = 0;
    for (std::size_t i = 0; i < each.size(); ++i) {
        sum = ps2::add(each[i], sum);
        if (r <= sum) {
            return static_cast<std::int32_t>(i);
        }
    }
    return 0;
}

std::int32_t pick_trophy_index(float x, std::uint32_t& rng) {
    // At x = 1 this adds about 165 to every weight, so the model of weight 1 goes from 1 chance in
    // 2258 to about 1 in 24.
    float c = ps2::mul(ps2::mul(ps2::mul(x, kTrophyGrowth), x), x);
    if (c < 0) {
        c = 0;
    }
    std::array<float, 10> weights{};
    float total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        weights[i] = ps2::add(kTrophyWeights[i], c);
        total = ps2::add(total, weights[i]);
    }
    const float r = ps2::mul(total, GameRandom::rand01(rng));
    float sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum = ps2::add(sum, weights[i]);
        if (sum >= r) {
            return static_cast<std::int32_t>(i);
        }
    }
    return 0;
}

}  // namespace trov::game
