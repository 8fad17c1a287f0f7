/*
 * Checks that WaitWindow, tied to a scope, shows a wait window through its operator, passes
 * progress on and closes it when the scope is left, even by an exception. The scripted operator
 * records these calls in order.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/operator.h"
#include "mocks/scripted_operator.h"

namespace {

using Kind = ScriptedOperator::WaitCall::Kind;

TEST(WaitWindow, ClosedWhenTheWorkThrows) {
    ScriptedOperator op;
    try {
        common::WaitWindow wait(op, "LISTARE", 10);
        wait.Advance(3);
        throw std::runtime_error("disc plin");
    } catch (const std::runtime_error&) {
    }
    ASSERT_EQ(op.waits.size(), 3u);
    EXPECT_EQ(op.waits[0].kind, Kind::kShow);
    EXPECT_EQ(op.waits[0].caption, "LISTARE");
    EXPECT_EQ(op.waits[1].value, 3);
    EXPECT_EQ(op.waits[2].kind, Kind::kClose);
    EXPECT_FALSE(op.wait_open);
}

TEST(WaitWindow, InactiveShowsNothing) {
    ScriptedOperator op;
    {
        // The last argument turns it off: neither progress nor closing reaches the operator.
        common::WaitWindow wait(op, "LISTARE", 10, false);
        wait.Advance(3);
    }
    EXPECT_TRUE(op.waits.empty());
}

}  // namespace
