#pragma once
// The company lock: one lock file in the company folder (SALARII.LCK) that
// every operation writing the company's files holds exclusive for its whole
// duration, and every operation that only reads holds shared, so that two
// programs on one company never mix their updates and a reader never sees a
// month half updated. The lock is the kernel's (an open-file-description
// lock): a killed holder never blocks anybody.
//
//   common::CompanyLock lock(company_folder, common::LockKind::kExclusive, "IMPORT PONTAJ");
//
// A second program waits CompanyLockWait() (5 seconds unless set), then gets
// a CompanyBusyError that says who holds the company (program, operator,
// since when) and has changed nothing. Within one process the lock nests:
// an operation may call others that take it again, and a shared hold becomes
// exclusive for an inner writer (the outer one holding it shared again after).
// Threads of one process exclude each other on one company.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "common/errors.h"

namespace common {

inline constexpr std::string_view kCompanyLockFile = "SALARII.LCK";

enum class LockKind { kShared, kExclusive };

// The company is held by another program beyond the wait.
class CompanyBusyError : public FileError {
  public:
    using FileError::FileError;
};

class CompanyLock {
  public:
    // `what` names the operation for the message another program shows
    // ("RULARE STAT 03/2011"). CompanyBusyError when the lock is not had in
    // time; a folder where the lock file can be neither made nor opened (a
    // read-only copy) is not locked: nothing can be written there anyway.
    CompanyLock(const std::filesystem::path& folder, LockKind kind, std::string_view what = {});
    ~CompanyLock();
    CompanyLock(const CompanyLock&) = delete;
    CompanyLock& operator=(const CompanyLock&) = delete;

  private:
    std::string key_;
    LockKind kind_;
    bool taken_ = false;
};

// True when this thread holds the lock of `folder` at least as `kind`.
bool HoldsCompanyLock(const std::filesystem::path& folder, LockKind kind);
// This thread's hold of the lock of `folder`: a number new at each first
// hold (0 when not held) and what the outermost exclusive hold is for.
std::pair<std::uint64_t, std::string> CompanyLockHold(const std::filesystem::path& folder);

// Who this process is, for the message other programs show: the program with
// its command or window ("salarii-cli import"), and the logged-in operator.
void SetLockHolderProgram(std::string program);
void SetLockHolderOperator(std::string operator_code);
std::string LockHolderProgram();
std::string LockHolderOperator();

// How long a second program waits (5 s; SALARII_LOCK_WAIT_MS overrides it).
void SetCompanyLockWait(std::chrono::milliseconds wait);
std::chrono::milliseconds CompanyLockWait();

// Called at every pause while a lock is waited for (about 20 times a second):
// `holder` says who holds it; `done` true once when the wait ends (had or
// given up). The windows show their wait window with it; empty: nothing shown.
using LockWaitHook = std::function<void(const std::string& holder, bool done)>;
void SetLockWaitHook(LockWaitHook hook);

// Makes the company's (empty) lock file, for a new company folder: from then
// on the lock leaves the folder's list of files as it was. Best effort.
void CreateCompanyLockFile(const std::filesystem::path& folder);

// What the lock file says of the holders other than this process, as the
// busy message names them ("" when none is known).
std::string CompanyLockHolders(const std::filesystem::path& folder);

}  // namespace common
