/*
 * Replays one operation over a folder many times and compares what it leaves with two snapshots,
 * the files before it and the files after a clean run. A first pass kills the operation at
 * successive points and lets recovery finish; a second makes the file layer throw. Snapshots map
 * names to contents, but the journal of changes is held as a digest of its rows. Its real bytes
 * stay in a static map that reading fills and restoring looks up, so a journal must be read before
 * it can be put back. A separate helper runs an operation in a forked child without root's rights.
 */
#include "support/all_or_nothing.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string_view>

#include "common/company_lock.h"
#include "common/errors.h"
#include "common/journal.h"
#include "common/safe_write.h"
#include "support/kill_points.h"

namespace fixture {

namespace fs = std::filesystem;

namespace {

// Serves both as user id and as group id.
constexpr uid_t kNobody = 65534;

// Markers are left out only of the check made right after a kill; once recovery has run, one still
// there counts as a difference.
bool IsMarker(std::string_view name) {
    return name.starts_with("INTRERUPT.");
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Best effort: the results are dropped. lchown changes a symbolic link itself, so no file outside
// the folder changes owner through a link in it.
void ChownAll(const fs::path& folder, uid_t uid, gid_t gid) {
    [[maybe_unused]] int ignored = ::chown(folder.c_str(), uid, gid);
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        ignored = ::lchown(e.path().c_str(), uid, gid);
    }
}

// The journal's bytes by what it says, the first seen for each.
std::map<std::string, std::string>& JournalImages() {
    static std::map<std::string, std::string> images;
    return images;
}

// The journal by what it says (its bytes hold times and the files' states).
std::string JournalDigest(const fs::path& folder) {
    std::string digest;
    for (const common::JournalRow& r : common::ReadJournal(folder, {})) {
        // The first two columns stay out of the digest, so rows that differ only there compare
        // equal between two runs.
        for (std::size_t c = 2; c < common::JournalColumns().size(); ++c) {
            digest += common::JournalCell(r, c) + "\t";
        }
        digest += "\n";
    }
    // emplace keeps the first bytes seen for a digest, so a restored journal may differ from the
    // one last read, but only in what the digest leaves out.
    JournalImages().emplace(digest, Slurp(folder / common::kJournalFile));
    return digest;
}

}  // namespace

std::string Differences(const FolderFiles& now, const FolderFiles& wanted) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : now) names.insert(name);
    for (const auto& [name, bytes] : wanted) names.insert(name);
    std::string out;
    // If now holds A and B, wanted holds A and C, and A is equal in both, the result is " B C".
    for (const std::string& name : names) {
        const auto a = now.find(name);
        const auto b = wanted.find(name);
        if (a == now.end() || b == wanted.end() || a->second != b->second) out += " " + name;
    }
    return out;
}

FolderFiles ReadFolder(const fs::path& folder, bool company_files_only) {
    FolderFiles files;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const std::string name = e.path().filename().string();
        // SQLite's rollback journal of the journal of changes: undone when it is read.
        if (name == common::kCompanyLockFile || name.ends_with("-journal")) continue;
        if (company_files_only && (IsMarker(name) || common::IsTemporaryName(name))) continue;
        if (name == common::kJournalFile) {
            // A journal without an entry says no more than none.
            const std::string digest = JournalDigest(folder);
            // A journal left out here is deleted by RestoreFolder, as its name is not in the map.
            if (!digest.empty()) files[name] = digest;
            continue;
        }
        files[name] = Slurp(e.path());
    }
    return files;
}

void RestoreFolder(const fs::path& folder, const FolderFiles& files) {
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // A leftover "-journal" file goes too, since ReadFolder never lists one; SQLite could
        // otherwise roll it back into the restored journal.
        if (e.is_regular_file() && name != common::kCompanyLockFile && !files.count(name)) {
            fs::remove(e.path());
        }
    }
    for (const auto& [name, bytes] : files) {
        // For the journal the map holds a digest, which is exchanged here for the real bytes. Text
        // with no known image is written as it stands.
        const auto journal = JournalImages().find(bytes);
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
            << (name == common::kJournalFile && journal != JournalImages().end() ? journal->second
                                                                                 : bytes);
    }
}

std::string FileNeitherOldNorNew(const FolderFiles& now, const FolderFiles& old,
                                 const FolderFiles& made) {
    std::set<std::string> names;
    // Names from all three maps are needed: a file that vanished from now must be checked as well.
    for (const FolderFiles* files : {&now, &old, &made}) {
        for (const auto& [name, bytes] : *files) names.insert(name);
    }
    // Missing on both sides counts as the same. A file the operation creates may thus be absent
    // (as in old) or complete (as in made), while a half-written one matches neither.
    const auto same = [](const FolderFiles& a, const FolderFiles& b, const std::string& name) {
        const auto x = a.find(name);
        const auto y = b.find(name);
        if (x == a.end() || y == b.end()) return x == a.end() && y == b.end();
        return x->second == y->second;
    };
    for (const std::string& name : names) {
        if (!same(now, old, name) && !same(now, made, name)) return name;
    }
    return {};
}

void ExpectEachAllOrNothing(const fs::path& folder, const NamedOperations& operations) {
    for (const auto& [name, operation] : operations) {
        // Puts the operation's name into the failure messages of the checks below.
        SCOPED_TRACE(name);
        ExpectAllOrNothing(folder, operation);
    }
}

void ExpectAllOrNothing(const fs::path& folder, const std::function<void()>& operation) {
    const FolderFiles old_files = ReadFolder(folder);
    ASSERT_NO_THROW(operation());
    const FolderFiles made = ReadFolder(folder);
    // With equal snapshots every later comparison would hold without proving anything.
    ASSERT_FALSE(made == old_files) << "the operation changed nothing";
    RestoreFolder(folder, old_files);

    int ended_old = 0;
    int ended_new = 0;
    // A finished run is compared with made and not restored here; the call after the loop does
    // that.
    ForEachKillPoint(operation, [&](int step, bool finished) {
        const std::string when = "killed at step " + std::to_string(step);
        if (finished) {
            EXPECT_EQ(Differences(ReadFolder(folder), made), "") << "done";
            return;
        }
        // Each file is judged alone at this point, so some may be old and others new. Only after
        // recovery must the whole folder agree on one side.
        const std::string odd = FileNeitherOldNorNew(ReadFolder(folder, true), old_files, made);
        EXPECT_EQ(odd, "") << when << ": " << odd << " is neither old nor new";
        common::CompleteInterruptedWrites(folder);
        const FolderFiles after = ReadFolder(folder);
        if (after == old_files) {
            ++ended_old;
        } else if (after == made) {
            ++ended_new;
        } else {
            ADD_FAILURE() << when << ", then finished: neither all old ("
                          << Differences(after, old_files) << ") nor all new ("
                          << Differences(after, made) << ")";
        }
        RestoreFolder(folder, old_files);
    });
    // Kills before the renames leave it old, kills during them are finished.
    EXPECT_GT(ended_old, 0) << "no step before the renames: the records are written in place";
    EXPECT_GT(ended_new, 0) << "no step after the point of no return";
    RestoreFolder(folder, old_files);

    // Each round fails one point later. With the points append, sync and commit, rounds 1 to 3
    // throw at one of them each, and round 4 throws nothing and ends the test. The limit stops an
    // operation that never gets through.
    for (int step = 1; step <= 500; ++step) {
        int calls = 0;
        bool past = false;
        bool thrown = false;
        common::SetWriteFaultHook([&](std::string_view point) {
            // The steps that can fail (a write, a sync, a rename), up to the
            // last one before the marker lists the renames to do.
            if (past ||
                !(point == "append" || point == "sync" || point == "rename" || point == "commit")) {
                return;
            }
            // Set before the count, so commit itself can still fail but nothing after it does.
            if (point == "commit") past = true;
            if (++calls == step) {
                thrown = true;
                throw common::FileError("EROARE LA SCRIEREA FISIERULUI: disc plin", {});
            }
        });
        bool failed = false;
        try {
            operation();
        } catch (const common::FileError&) {
            failed = true;
        }
        // The hook refers to this round's local variables, so it must be gone before they are.
        common::SetWriteFaultHook({});
        // The step lies beyond the last point that can fail, so the operation ran whole and must
        // give the new files.
        if (!thrown) {
            EXPECT_EQ(Differences(ReadFolder(folder), made), "") << "done";
            RestoreFolder(folder, old_files);
            return;
        }
        EXPECT_TRUE(failed) << "failed at step " << step << " and said nothing";
        // Temporaries and markers are included in this reading, so a failed write must also have
        // cleared up after itself.
        EXPECT_EQ(Differences(ReadFolder(folder), old_files), "") << "failed at step " << step;
        RestoreFolder(folder, old_files);
    }
    ADD_FAILURE() << "the operation did not get through 500 steps";
    RestoreFolder(folder, old_files);
}

ChildRun RunUnprivileged(const fs::path& folder, const std::function<void()>& operation) {
    const bool root = ::geteuid() == 0;
    if (root) ChownAll(folder, kNobody, kNobody);
    int fds[2];
    ChildRun run;
    // Without a pipe nothing is run and the exit code stays -1.
    if (::pipe(fds) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // The groups go first, while the process is still root; after setuid it could no longer
        // change them. Exit code 97 means the rights could not be dropped.
        if (root &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(97);
        }
        // Every path ends in _exit, so the child neither returns into the test run nor flushes
        // output buffers copied from the parent.
        try {
            operation();
        } catch (const common::FileError& e) {
            const std::string text = e.what();
            [[maybe_unused]] ssize_t n = ::write(fds[1], text.data(), text.size());
            ::_exit(1);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    char buffer[4096];
    // Reads until the child's end of the pipe closes, and before waiting for it, so a long text
    // cannot block the child on a full pipe.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        run.error.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by signal 9 gives 137.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Ownership goes to root, whoever owned the files before.
    if (root) ChownAll(folder, 0, 0);
    return run;
}

}  // namespace fixture
