/*
 * Tests a light reference to a callable: calls pass through it, it shares the callable's state,
 * and it can be empty.
 */
#include "core/callback/function_ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trov {
namespace {

int twice(FunctionRef<int(int)> call, int value) {
    return call(call(value));
}

TEST(FunctionRef, CallsTheCallableItRefersToWithItsArgumentsAndGivesItsResult) {
    int calls = 0;
    const auto add_three = [&calls](int value) {
        ++calls;
        return value + 3;
    };
    // 4 becomes 7 and then 10, so the first result really feeds the second call.
    EXPECT_EQ(twice(add_three, 4), 10);
    EXPECT_EQ(calls, 2);
}

TEST(FunctionRef, PassesReferencesThroughAndSeesTheCallablesStateAsItIsNow) {
    struct Collect {
        std::vector<std::string> seen;
        void operator()(std::string& text) {
            seen.push_back(text);
            text += "!";
        }
    };
    Collect collect;
    // The reference points to collect and holds no copy, so collect has to outlive it and the
    // clear() below shows through.
    const FunctionRef<void(std::string&)> call = collect;
    std::string text = "one";
    call(text);
    collect.seen.clear();
    call(text);
    EXPECT_EQ(text, "one!!");
    EXPECT_EQ(collect.seen, std::vector<std::string>{"one!"});
}

TEST(FunctionRef, IsEmptyOnlyWhenMadeByDefault) {
    const FunctionRef<void()> none;
    EXPECT_FALSE(none);
    // A callable that does nothing still counts as present.
    const auto nothing = [] {};
    EXPECT_TRUE(FunctionRef<void()>(nothing));
}

}  // namespace
}  // namespace trov
