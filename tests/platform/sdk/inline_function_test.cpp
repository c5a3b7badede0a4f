/*
 * Checks a function wrapper that can be called, copied, moved and emptied, and that throws
 * std::bad_function_call when called empty. Most of the care goes to captured state: it lasts
 * between calls, is duplicated by a copy and is released once, which the use count of a shared
 * pointer makes visible.
 */
#include "platform/sdk/inline_function.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

using Handler = qw::InlineFunction<int(int), 48>;

TEST(InlineFunction, CallsTheStoredCallableWithItsCaptures) {
    int offset = 5;  // not a constant, so the lambda really stores it
    Handler add = [offset](int x) { return x + offset; };
    ASSERT_TRUE(add);
    EXPECT_EQ(add(2), 7);
}

TEST(InlineFunction, KeepsStateBetweenCalls) {
    Handler counter = [n = 0](int step) mutable { return n += step; };
    counter(1);
    EXPECT_EQ(counter(2), 3);
}

TEST(InlineFunction, EmptyCallIsACheckedError) {
    Handler empty;
    EXPECT_FALSE(empty);
    EXPECT_THROW(empty(1), std::bad_function_call);
    Handler cleared = [](int x) { return x; };
    cleared = nullptr;
    EXPECT_THROW(cleared(1), std::bad_function_call);
}

TEST(InlineFunction, CopiesAreIndependent) {
    Handler original = [n = 0](int step) mutable { return n += step; };
    original(10);
    Handler copy = original;
    // The copy starts from the running total of 10 and counts on alone, so both objects reach 11
    // separately.
    EXPECT_EQ(copy(1), 11);
    EXPECT_EQ(original(1), 11);
}

TEST(InlineFunction, MovingEmptiesTheSourceAndDestroysCapturesOnce) {
    auto token = std::make_shared<int>(42);
    {
        Handler first = [token](int) { return *token; };
        // One count is the local token, the other the capture. A move hands the capture on and
        // leaves 2; a copy makes it 3.
        EXPECT_EQ(token.use_count(), 2);
        Handler second = std::move(first);
        EXPECT_FALSE(first);  // NOLINT: checking the moved-from state on purpose
        EXPECT_EQ(second(0), 42);
        EXPECT_EQ(token.use_count(), 2);
        Handler third;
        third = second;
        EXPECT_EQ(token.use_count(), 3);
        // Assigning destroys the capture third already held and takes over the one in second, so 3
        // drops to 2.
        third = std::move(second);
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);
}

TEST(InlineFunction, HoldsAStringCapture) {
    // A string this long owns heap memory, so copying the wrapper must run the capture's copy
    // constructor; copying raw bytes would free that memory twice.
    const std::string text = "a capture long enough to leave the small string buffer";
    Handler length = [copied = text](int) { return static_cast<int>(copied.size()); };
    Handler copy = length;
    EXPECT_EQ(copy(0), static_cast<int>(text.size()));
}

}  // namespace
