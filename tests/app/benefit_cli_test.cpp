// salarii-cli advances, deductions, tickets and sheets on a demo installation:
// the records they leave, read at their offsets, and the payroll run that
// then deducts the advances and deductions.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/record_codec.h"
#include "common/safe_write.h"
#include "support/all_or_nothing.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

using fixture::ReadText;

namespace fs = std::filesystem;

// Runs salarii-cli as a separate process on a fresh demo installation for each test and judges it
// by its exit code, its output and the bytes it leaves in the company's files. Run covers ordinary
// commands; Launch forks by itself so that it can lower the child's rights, limit its file size or
// kill it. RealAt and CodeOf reread the file at every call, so they see what the last command
// wrote, while Patch prepares a line before a command runs. KillAtSpreadMoments joins Launch with
// folder snapshots to check that interrupted commands can be finished.
class BenefitCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = temp_.path() / "inst";
        std::string out;
        // The company options are left out here because the company does not exist until this
        // command has made it.
        ASSERT_EQ(Run({"demo", root_.string(), "--employees", "4"}, out, false), 0) << out;
        // The company folder is found on disk instead of by name; company_ must be set before any
        // call that uses the default with_company.
        for (const auto& e : fs::directory_iterator(root_ / "SAL2011")) company_ = e.path();
        ASSERT_FALSE(company_.empty());
    }
    // salarii-cli with `args` (and the demo company, March 2011 and the root);
    // returns its exit code, stdout and stderr in `output`.
    int Run(std::vector<std::string> args, std::string& output, bool with_company = true) {
        args.insert(args.begin(), SALARII_CLI_PROGRAM);
        if (with_company) args = fixture::OnCompany(std::move(args), company_, "31.03.2011", root_);
        const fixture::ProgramRun run = fixture::RunProgram(
            args, temp_.path(), {"SALARII_DATA_DIR=" SALARII_SOURCE_DIR "/data"}, true);
        output = run.out;
        return run.exit_code;
    }
    // A real of record n of a company file.
    double RealAt(std::string_view file, std::size_t size, std::size_t n, std::size_t offset) {
        const std::string bytes = ReadText(company_ / std::string(file));
        const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
        // Records count from 0, so the field at offset 402 of record 1 in a file of 668-byte
        // records is read at byte 668 + 402 = 1070.
        return common::GetReal6(common::ConstBytes(p, bytes.size()), size * n + offset);
    }
    std::string CodeOf(std::size_t line) {
        const std::string bytes = ReadText(company_ / "STAT03.DAT");
        const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
        return common::GetTextStr(common::ConstBytes(p, bytes.size()), 668 * line, 6);
    }

    // How Launch starts the program: under a user without privileges over
    // files (nobody, when the tests run as root: the installation is then
    // given to it), with a limit on the size of a file it writes (a disk with
    // no more room), or killed after a while.
    struct Start {
        bool unprivileged = false;
        // RLIM_INFINITY stands for no limit, and Launch then leaves the child's limits as they
        // are.
        rlim_t file_size = RLIM_INFINITY;
        // A negative time means no kill. Zero is a real moment: the signal is sent right after the
        // fork.
        std::chrono::microseconds kill_after{-1};
    };
    int Launch(const std::vector<std::string>& words, const Start& how, std::string& output) {
        std::vector<std::string> args = {SALARII_CLI_PROGRAM};
        args.insert(args.end(), words.begin(), words.end());
        args = fixture::OnCompany(std::move(args), company_, "31.03.2011", root_);
        // The pointers lead into the strings of args, so args must not change from here until the
        // exec.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const fs::path out = temp_.path() / "launch-output.txt";
        // File permissions do not stop root, so a test of refused access must leave root first.
        // Any other user is already bound by them and runs the program as it is.
        const bool as_nobody = how.unprivileged && ::geteuid() == 0;
        if (as_nobody) Chown(root_, 65534);
        const pid_t child = ::fork();
        if (child == 0) {
            // Opened before the change of user, so the child can write its output even where the
            // new user could not create a file.
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int null = ::open("/dev/null", O_RDONLY);
            // Failures of the setup end with 120, 121, 122 or 127, which no test expects from the
            // program. _exit is used so that the child does not run the test program's exit
            // handlers or flush its copied buffers.
            if (fd < 0 || null < 0 || ::dup2(null, 0) < 0 || ::dup2(fd, 1) < 0 ||
                ::dup2(fd, 2) < 0) {
                ::_exit(120);
            }
            ::setenv("SALARII_DATA_DIR", SALARII_SOURCE_DIR "/data", 1);
            if (how.file_size != RLIM_INFINITY) {
                // An ignored signal stays ignored across the exec. Without this the first write
                // past the limit would kill the program instead of giving it an error to handle.
                const rlimit limit{how.file_size, how.file_size};
                ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(121);
            }
            // The order matters: once setuid has given up root, the process may no longer change
            // its groups.
            if (as_nobody &&
                (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                ::_exit(122);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        // The time counts from the fork, so early kills may fall before the program has even
        // started. A child that has already ended waits for waitpid, and the signal then does not
        // change its exit code.
        if (how.kill_after.count() >= 0) {
            ::usleep(static_cast<useconds_t>(how.kill_after.count()));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Undoes the change of owner made before the fork, once the child has ended.
        if (as_nobody) Chown(root_, 0);
        output = ReadText(out);
        // Death by a signal is reported the way a shell does it: SIGKILL, number 9, gives 128 + 9
        // = 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The folder itself is changed first because the iterator yields only what lies below it.
    // lchown changes a link, not the file it points to.
    static void Chown(const fs::path& folder, uid_t id) {
        [[maybe_unused]] int ignored = ::chown(folder.c_str(), id, id);
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            ignored = ::lchown(e.path().c_str(), id, id);
        }
    }
    // Changes record n of a company file: put(record) writes into it.
    void Patch(std::string_view file, std::size_t size, std::size_t n,
               const std::function<void(common::Bytes)>& put) {
        std::string bytes = ReadText(company_ / std::string(file));
        auto* p = reinterpret_cast<std::uint8_t*>(bytes.data());
        // put sees just its own record, so its offsets count from the record's start: record 1 of
        // a 668-byte layout covers bytes 668 to 1335 of the file. The other records are written
        // back as they were read.
        put(common::Bytes(p, bytes.size()).subspan(size * n, size));
        std::ofstream(company_ / std::string(file), std::ios::binary | std::ios::trunc) << bytes;
    }

    // A command killed at spread moments of its run: every company file old
    // or new after each kill, all old or all new once the interrupted writes
    // are finished.
    void KillAtSpreadMoments(const std::vector<std::string>& command) {
        // One undisturbed run supplies both the time to spread the kills over and the files that
        // count as new. The command must therefore write the same bytes at each run from the same
        // start.
        const fixture::FolderFiles old_files = fixture::ReadFolder(company_);
        std::string out;
        const auto started = std::chrono::steady_clock::now();
        ASSERT_EQ(Launch(command, {}, out), 0) << out;
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - started);
        const fixture::FolderFiles made = fixture::ReadFolder(company_);
        // If the command changed nothing, old and new would be the same and the checks below would
        // prove nothing.
        ASSERT_FALSE(made == old_files);
        constexpr int kMoments = 20;
        int killed = 0;
        // Both ends are included, which makes 21 runs: for a command that took 100 ms the kills
        // come at 0, 5, 10 and so on up to 100 ms.
        for (int i = 0; i <= kMoments; ++i) {
            // Each run starts from the old files, whatever the kill before it left behind.
            fixture::RestoreFolder(company_, old_files);
            Start how;
            how.kill_after = took * i / kMoments;
            const int code = Launch(command, how, out);
            const std::string when =
                "killed after " + std::to_string(how.kill_after.count()) + " us";
            // Late kills may find the command already finished; it must then have succeeded.
            if (code == 128 + SIGKILL) {
                ++killed;
            } else {
                EXPECT_EQ(code, 0) << when << ": " << out;
            }
            // Before the interrupted writes are finished, some files may be old and others new,
            // but none may hold anything else.
            const std::string odd =
                fixture::FileNeitherOldNorNew(fixture::ReadFolder(company_, true), old_files, made);
            EXPECT_EQ(odd, "") << when << ": " << odd << " is neither old nor new";
            // From here a mixture is no longer accepted: the whole folder must match one of the
            // two snapshots.
            common::CompleteInterruptedWrites(company_);
            const fixture::FolderFiles after = fixture::ReadFolder(company_);
            EXPECT_TRUE(after == old_files || after == made)
                << when << ", then finished: neither all old ("
                << fixture::Differences(after, old_files) << ") nor all new ("
                << fixture::Differences(after, made) << ")";
        }
        // At least one run must really have been cut short, or the loop would have tested finished
        // commands alone.
        EXPECT_GT(killed, 0);
        // Lets one test try several commands in turn, each from the same starting files.
        fixture::RestoreFolder(company_, old_files);
    }

    fixture::TempFolder temp_;
    fs::path root_;
    fs::path company_;
};

TEST_F(BenefitCliTest, AdvancesAndDeductionsReachTheLinesAndThePayrollRunDeductsThem) {
    std::string out;
    ASSERT_EQ(Run({"compute"}, out), 0) << out;
    // Taken after a first payroll run and before any advance, as the figure the second run is
    // compared with.
    const double rest_before = RealAt("STAT03.DAT", 668, 0, 108);
    const double base = RealAt("STAT03.DAT", 668, 0, 90);

    ASSERT_EQ(Run({"advances", "--percent", "30", "--yes", "--lists"}, out), 0) << out;
    const double advance = RealAt("STAT03.DAT", 668, 0, 96);
    // The advance is rounded to whole units, halves upwards: a base of 1001 gives 300.3 and so
    // 300, a base of 1006 gives 301.8 and so 302.
    EXPECT_EQ(advance, std::floor(base * 0.3 + 0.5));
    // The same amount must reach the employee's history too: 128 + 84 * 11 + 12 is byte 1064 of
    // the first 1832-byte record.
    EXPECT_EQ(RealAt("EVIDE.DAT", 1832, 0, 128 + 84 * 11 + 12), advance);  // history row 11, March
    EXPECT_NE(out.find("AVANS.LST"), std::string::npos);
    EXPECT_NE(ReadText(company_ / "CENAV.LST").find(" TOTAL GENERAL "), std::string::npos);

    // Type 2 of the demo company is not deducted from the taxable base.
    ASSERT_EQ(Run({"deductions", "--set", CodeOf(0) + ":2:100", "--list", "2", "--yes"}, out), 0)
        << out;
    // The reals take six bytes each, so type 2 is the second value from 456, at byte 462.
    EXPECT_EQ(RealAt("STAT03.DAT", 668, 0, 456 + 6), 100);
    EXPECT_NE(out.find("TOTAL 100.00"), std::string::npos);

    ASSERT_EQ(Run({"compute"}, out), 0) << out;
    // Both amounts must come off in full: with 1000 before, an advance of 300 and the deduction of
    // 100, the second run must leave 600, within half a unit.
    EXPECT_NEAR(RealAt("STAT03.DAT", 668, 0, 108), rest_before - advance - 100, 0.5);

    // A deduction type of 40 must be refused with a failing exit code.
    EXPECT_NE(Run({"deductions", "--set", CodeOf(0) + ":40:1", "--yes"}, out), 0);
}

TEST_F(BenefitCliTest, TicketsAreCountedNumberedAndEntered) {
    std::string out;
    ASSERT_EQ(Run({"tickets", "--compute", "--series", "1001", "--enter", "--lists", "--yes"}, out),
              0)
        << out;
    const std::string alte = ReadText(company_ / "ALTE03.DAT");
    ASSERT_GT(alte.size(), 0u);
    // The file must hold whole 672-byte records, since the fields below are read at fixed offsets.
    ASSERT_EQ(alte.size() % 672, 0u);
    const auto* p = reinterpret_cast<const std::uint8_t*>(alte.data());
    const common::ConstBytes b(p, alte.size());
    const double count = common::GetReal6(b, 546);
    EXPECT_GT(count, 0);
    // 8.46 has no exact binary form, hence the small tolerance.
    EXPECT_NEAR(common::GetReal6(b, 606), 8.46, 1e-9);
    EXPECT_FALSE(common::GetTextStr(b, 111, 20).empty());
    EXPECT_NE(out.find("VALOAREA TICHETE"), std::string::npos);

    ASSERT_EQ(Run({"sheets", "--export"}, out), 0) << out;
    const std::string sheet = ReadText(company_ / "PONTAJE.LST");
    EXPECT_NE(sheet.find("FOAIE COLECTIVA DE PREZENTA"), std::string::npos);
    EXPECT_EQ(sheet.find("---"), std::string::npos);
}

// A line without a timesheet keeps its salary percent 0 whatever advance it
// gets: only the timesheet puts an employee into the payroll.
TEST_F(BenefitCliTest, AnAdvanceLeavesALineWithoutTimesheetOutOfThePayroll) {
    // As re-forming leaves a line: no timesheet, no advance.
    Patch("STAT03.DAT", 668, 1, [](common::Bytes line) {
        common::PutReal6(line, 402, 0);
        common::PutReal6(line, 96, 0);
    });
    std::string out;
    ASSERT_EQ(Run({"advances", "--percent", "30", "--yes"}, out), 0) << out;
    // The advance itself is given, which shows that the line was not just skipped; its percent
    // must still be 0.
    EXPECT_GT(RealAt("STAT03.DAT", 668, 1, 96), 0);
    EXPECT_EQ(RealAt("STAT03.DAT", 668, 1, 402), 0);
    ASSERT_EQ(Run({"advances", "--amount", "200", "--place", "1", "--yes"}, out), 0) << out;
    // The reverse case: a line that has its timesheet keeps the percent 1 after a fixed amount.
    EXPECT_EQ(RealAt("STAT03.DAT", 668, 0, 402), 1);
}

// Numbered from 1001, an employee without tickets gets S to S - 1 and the
// next one starts at S.
TEST_F(BenefitCliTest, AnEmployeeWithoutTicketsGetsAnEmptySeries) {
    Patch("STAT03.DAT", 668, 1, [](common::Bytes line) { common::PutI32(line, 68, 0); });  // hours
    std::string out;
    ASSERT_EQ(Run({"tickets", "--compute", "--series", "1001", "--yes"}, out), 0) << out;
    const std::string alte = ReadText(company_ / "ALTE03.DAT");
    // At least three records are needed, so that the employee without tickets is compared with
    // others.
    ASSERT_GE(alte.size(), 3 * 672u);
    const common::ConstBytes b(reinterpret_cast<const std::uint8_t*>(alte.data()), alte.size());
    // The numbers are stored as text. stoi throws on an empty field, so a record without a series
    // fails the test.
    const auto first = [&](std::size_t n) {
        return std::stoi(common::GetTextStr(b, 672 * n + 111, 20));
    };
    const auto last = [&](std::size_t n) {
        return std::stoi(common::GetTextStr(b, 672 * n + 321, 20));
    };
    const std::size_t records = alte.size() / 672;
    std::size_t none = records;
    // One below the first number, so that without any other tickets the expected start would be
    // 1001.
    int highest = 1000;
    for (std::size_t n = 0; n < records; ++n) {
        // The employee is found by code, so the test does not depend on both files having the same
        // order.
        if (common::GetTextStr(b, 672 * n, 6) == CodeOf(1)) {
            none = n;
        } else {
            highest = std::max(highest, last(n));
        }
    }
    ASSERT_LT(none, records);
    EXPECT_EQ(common::GetReal6(b, 672 * none + 546), 0);
    // If the tickets before this employee end at 1020, the record holds 1021 to 1020, which counts
    // as 0 tickets, and the next employee starts at 1021.
    EXPECT_EQ(last(none), first(none) - 1);
    // The counter did not move: the next one starts at S (or S is past the last).
    bool next_at_s = first(none) == highest + 1;
    for (std::size_t n = 0; n < records; ++n)
        next_at_s = next_at_s || (n != none && first(n) == first(none));
    EXPECT_TRUE(next_at_s) << first(none);
}

TEST_F(BenefitCliTest, AFileThatCannotBeWrittenStopsTheCommandWithNothingChanged) {
    std::string out;
    ASSERT_EQ(Run({"compute"}, out), 0) << out;
    const fixture::FolderFiles before = fixture::ReadFolder(company_);
    // Write permission is taken from the owner as well, because Launch makes the unprivileged user
    // the owner of the files.
    fs::permissions(company_ / "EVIDE.DAT",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Start unprivileged;
    unprivileged.unprivileged = true;
    EXPECT_EQ(Launch({"advances", "--percent", "40", "--yes"}, unprivileged, out), 1) << out;
    EXPECT_NE(out.find("EVIDE.DAT: acces interzis"), std::string::npos) << out;
    // Advances also go into STAT03.DAT, so a failure on EVIDE.DAT must leave that file unchanged
    // too.
    EXPECT_EQ(fixture::Differences(fixture::ReadFolder(company_), before), "");
    EXPECT_EQ(Launch({"tickets", "--compute", "--enter", "--yes"}, unprivileged, out), 1) << out;
    EXPECT_NE(out.find("EVIDE.DAT: acces interzis"), std::string::npos) << out;
    EXPECT_EQ(fixture::Differences(fixture::ReadFolder(company_), before), "");
    // Made writable again, so that the failures below come from the size limit and not from the
    // permissions.
    fs::permissions(company_ / "EVIDE.DAT", fs::perms::owner_write, fs::perm_options::add);

    // No room for the copy of EVIDE.DAT (the lines and the tickets fit).
    Start full;
    // One byte short of a full copy: for a file of 7328 bytes the limit is 7327. It holds for root
    // as well, so no change of user is needed.
    full.file_size = fs::file_size(company_ / "EVIDE.DAT") - 1;
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"advances", "--percent", "40", "--yes"},
          {"tickets", "--compute", "--series", "1", "--enter", "--yes"}}) {
        EXPECT_EQ(Launch(command, full, out), 1) << command[0] << ": " << out;
        EXPECT_NE(out.find("EVIDE.DAT: "), std::string::npos) << out;
        EXPECT_EQ(fixture::Differences(fixture::ReadFolder(company_), before), "") << command[0];
    }

    // A wrong item of --set, after a right one: nothing stored.
    EXPECT_EQ(
        Run({"deductions", "--set", CodeOf(0) + ":2:100," + CodeOf(1) + ":99:5", "--yes"}, out), 2);
    // The first item alone would have been stored, so the list must be checked to its end before
    // anything is written. The exit code 2 sets a wrong argument apart from the 1 of a failed
    // file.
    EXPECT_EQ(fixture::Differences(fixture::ReadFolder(company_), before), "");
}

TEST_F(BenefitCliTest, KilledAtAnyMomentEveryFileIsOldOrNew) {
    std::string out;
    // The payroll run belongs to the starting state and is not itself interrupted.
    ASSERT_EQ(Run({"compute"}, out), 0) << out;
    {
        // The checks sit in a shared helper, so the trace is what tells which command failed.
        SCOPED_TRACE("advances");
        KillAtSpreadMoments({"advances", "--percent", "40", "--yes"});
    }
    {
        SCOPED_TRACE("tickets");
        KillAtSpreadMoments({"tickets", "--compute", "--series", "1001", "--enter", "--yes"});
    }
    {
        SCOPED_TRACE("deductions");
        // Two employees in one command, so a kill that stored the first deduction without the
        // second would show as neither all old nor all new.
        KillAtSpreadMoments(
            {"deductions", "--set", CodeOf(0) + ":2:100," + CodeOf(1) + ":1:50", "--yes"});
    }
}

}  // namespace
