/*
 * Checks the lock on a company folder between processes, between threads and between nested holds
 * in one thread. A forked child plays the other program, and a pipe makes the parent wait until
 * the child has the lock, so no test depends on timing for that. The wait for a busy lock is a
 * setting of the whole process, shortened before each test and put back after it.
 */
#include "common/company_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/temp_folder.h"

namespace fs = std::filesystem;
using common::CompanyBusyError;
using common::CompanyLock;
using common::LockKind;

namespace {

// A child process that takes the lock, says so through a pipe and holds it
// until killed.
class Holder {
  public:
    Holder(const fs::path& folder, LockKind kind) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        // The child never leaves this constructor, otherwise it would run the rest of the tests a
        // second time.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            // Set in the child after the fork, so the names belong to the holder's process and the
            // parent can find them in its busy message.
            common::SetLockHolderProgram("salarii-cli import");
            common::SetLockHolderOperator("7");
            // Taken before the byte is written: the byte tells the parent that the lock is held.
            CompanyLock lock(folder, kind, "IMPORT PONTAJ");
            [[maybe_unused]] ssize_t n = ::write(fds[1], "x", 1);
            // pause() returns after a handled signal, hence the loop. SIGKILL runs no destructors,
            // so the lock is given up by the kernel and not by CompanyLock.
            for (;;) ::pause();
        }
        ::close(fds[1]);
        char c;
        // Blocks until the child writes. The parent has closed its own writing end, so a child
        // that dies early ends the read instead of hanging it.
        [[maybe_unused]] ssize_t n = ::read(fds[0], &c, 1);
        ::close(fds[0]);
    }
    ~Holder() { Kill(); }
    // May be called by a test and again by the destructor. The check on pid_ makes the second call
    // do nothing, and it matters because kill() with -1 would signal every process it may reach.
    // waitpid() makes sure the child is gone before the test goes on.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
};

// What the kernel says to another open of the lock file asking to read.
bool KernelAllowsReading(const fs::path& folder) {
    // An open file description lock belongs to one open of the file, so this new open conflicts
    // with the lock even inside the process that holds it.
    const int fd = ::open((folder / common::kCompanyLockFile).c_str(), O_RDONLY);
    // Zeroing also sets l_pid to 0, which the F_OFD commands require, and l_start to the first
    // byte.
    struct flock fl {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_len = 1;
    // F_OFD_GETLK takes no lock. It sets l_type to F_UNLCK if the lock asked for could be had.
    const bool allowed = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type == F_UNLCK;
    ::close(fd);
    return allowed;
}

class CompanyLockTest : public ::testing::Test {
  protected:
    void SetUp() override { common::SetCompanyLockWait(std::chrono::milliseconds(300)); }
    void TearDown() override { common::SetCompanyLockWait(std::chrono::milliseconds(5000)); }
    fixture::TempFolder temp_;
};

TEST_F(CompanyLockTest, ASecondWriterStopsNamingTheHolderAndAKilledHolderBlocksNobody) {
    Holder holder(temp_.path(), LockKind::kExclusive);
    const auto start = std::chrono::steady_clock::now();
    try {
        CompanyLock lock(temp_.path(), LockKind::kExclusive, "RULARE STAT");
        FAIL() << "the lock was had while another process held it";
    } catch (const CompanyBusyError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("ESTE FOLOSITA DE ALT PROGRAM"), std::string::npos) << what;
        EXPECT_NE(what.find("salarii-cli import - IMPORT PONTAJ, operator 7"), std::string::npos)
            << what;
        EXPECT_NE(what.find("NU S-A MODIFICAT NIMIC"), std::string::npos) << what;
    }
    // Shows that the writer waited before giving up. The bound is 250 ms, a little under the 300
    // set in SetUp.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    // A reader waits for the writer too.
    EXPECT_THROW(CompanyLock(temp_.path(), LockKind::kShared), CompanyBusyError);

    holder.Kill();
    CompanyLock lock(temp_.path(), LockKind::kExclusive);
    EXPECT_TRUE(common::HoldsCompanyLock(temp_.path(), LockKind::kExclusive));
}

TEST_F(CompanyLockTest, ReadersShareAndKeepWritersOut) {
    Holder reader(temp_.path(), LockKind::kShared);
    { CompanyLock second_reader(temp_.path(), LockKind::kShared); }
    try {
        CompanyLock writer(temp_.path(), LockKind::kExclusive);
        FAIL() << "a writer got in beside a reader";
    } catch (const CompanyBusyError& e) {
        // The holder is named as a reader in the message.
        EXPECT_NE(std::string(e.what()).find("citire"), std::string::npos) << e.what();
    }
}

TEST_F(CompanyLockTest, NestedHoldsOfOneProcessUpgradeAndGiveBack) {
    {
        CompanyLock outer(temp_.path(), LockKind::kShared);
        EXPECT_FALSE(common::HoldsCompanyLock(temp_.path(), LockKind::kExclusive));
        {
            // The thread already holds the lock as shared and now turns it into an exclusive one,
            // without being blocked by its own outer hold. The two inner holds end in reverse
            // order, and after the last of them the lock is shared again.
            CompanyLock inner(temp_.path(), LockKind::kExclusive);
            CompanyLock again(temp_.path(), LockKind::kExclusive);
            EXPECT_TRUE(common::HoldsCompanyLock(temp_.path(), LockKind::kExclusive));
            // Another program may not even read while the inner writer holds it.
            EXPECT_FALSE(KernelAllowsReading(temp_.path()));
        }
        // Shared again: another program reads beside us.
        EXPECT_FALSE(common::HoldsCompanyLock(temp_.path(), LockKind::kExclusive));
        EXPECT_TRUE(KernelAllowsReading(temp_.path()));
    }
    EXPECT_FALSE(common::HoldsCompanyLock(temp_.path(), LockKind::kShared));
    // Nobody holds it: the lock file is empty again.
    EXPECT_EQ(fs::file_size(temp_.path() / common::kCompanyLockFile), 0u);
}

TEST_F(CompanyLockTest, ThreadsOfOneProcessExcludeEachOther) {
    CompanyLock mine(temp_.path(), LockKind::kExclusive);
    bool busy = false;
    std::thread other([&] {
        // Caught inside the thread, as an exception leaving it would end the whole program.
        try {
            CompanyLock theirs(temp_.path(), LockKind::kShared);
        } catch (const CompanyBusyError&) {
            busy = true;
        }
    });
    other.join();
    // Read after join(), so the two threads never touch busy at the same time.
    EXPECT_TRUE(busy);
}

// No exception is thrown for such a folder, and it is not created either.
TEST_F(CompanyLockTest, AFolderThatCannotHoldTheLockFileIsNotLocked) {
    const fs::path missing = temp_.path() / "NU_EXISTA";
    CompanyLock lock(missing, LockKind::kExclusive);
    EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
