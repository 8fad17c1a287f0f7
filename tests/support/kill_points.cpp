/*
 * Repeats an operation in forked children, killing each one fault point later than the last, until
 * one finishes. With three fault points, children 1 to 3 are killed and the fourth completes.
 * Files are not restored between rounds; the callbacks must do that if needed.
 */
#include "support/kill_points.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/safe_write.h"

namespace fixture {

void ForEachKillPoint(const std::function<void()>& operation,
                      const std::function<void(int step, bool finished)>& after, int limit) {
    for (int step = 1; step <= limit; ++step) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int calls = 0;
            common::SetWriteFaultHook([&](std::string_view) {
                if (++calls == step) ::raise(SIGKILL);
            });
            // _exit keeps the child from flushing or tearing down what it inherited from the test
            // process.
            try {
                operation();
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool finished = WIFEXITED(status);
        // Death by signal is expected; a nonzero exit means the operation threw.
        ASSERT_TRUE(finished ? WEXITSTATUS(status) == 0 : WIFSIGNALED(status))
            << "step " << step << ": the operation failed (status " << status << ")";
        after(step, finished);
        if (finished) return;
    }
    ADD_FAILURE() << "the operation did not get through " << limit << " steps";
}

}  // namespace fixture
