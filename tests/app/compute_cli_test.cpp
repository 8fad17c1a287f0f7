// salarii-cli compute on company folders written byte by byte at the record
// offsets, without the project's record types: what another program of the
// installation would have left on disk.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/journal.h"
#include "common/record_codec.h"
#include "support/run_program.h"
#include "support/tax_table_2011.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

using fixture::ReadText;
using fixture::WriteText;

namespace fs = std::filesystem;
using common::Bytes;

// Record sizes in bytes. Each file is a plain run of fixed-size records with no header, so record
// n starts at n times the size and a file's length divided by the size is its record count. The
// tests lean on both: they patch a record at its computed offset and check the results by length
// alone.
constexpr std::size_t kEmployeeSize = 3648;
constexpr std::size_t kIncomeSize = 1832;
constexpr std::size_t kLineSize = 668;
constexpr std::size_t kResultSize = 716;
constexpr std::size_t kOperatorSize = 156;

// One employee as the tests describe him, from which the three builders below make his records.
// Members are filled by position, so a new member goes at the end with a default, or the existing
// brace lists shift.
struct Person {
    int code;
    const char* surname;
    const char* first_name;
    int category;
    double base_salary;
    int hours_worked;
    int dependants = 0;  // counted for March
    const char* salary_card = "";
    // With 0 the employee gets no personal deduction at all, as the MUNTEANU case shows; the cases
    // left at 15 get one as long as the gross is below 3000.
    double deduction_type = 15;
};

void Append(std::string& file, const std::vector<std::uint8_t>& record) {
    file.append(reinterpret_cast<const char*>(record.data()), record.size());
}

// Builds the VENIT.DAT record. It starts as all zero bytes and only the fields these tests need
// are set, so whatever is not written here reads as zero or empty. Text fields are spaced one byte
// wider than their width: 13 characters at 190, the next field at 204.
std::vector<std::uint8_t> EmployeeBytes(const Person& p) {
    std::vector<std::uint8_t> r(kEmployeeSize, 0);
    Bytes b(r);
    // The code is stored as text, not as a number. The same text opens the income and line records
    // of this person, and later the result record.
    common::PutTextStr(b, 0, 6, std::to_string(p.code));
    common::PutTextStr(b, 64, 20, p.salary_card);
    common::PutTextStr(b, 190, 13, "1800101400010");
    common::PutTextStr(b, 204, 20, p.surname);
    common::PutTextStr(b, 225, 20, p.first_name);
    common::PutChar(b, 372, '0');
    common::PutChar(b, 375, '0');
    common::PutI32(b, 376, 1);  // hired 1.1.2010
    common::PutI32(b, 380, 1);
    common::PutI32(b, 384, 2010);
    common::PutI32(b, 388, 0);  // still employed: leave year 1900
    common::PutI32(b, 392, 1);
    common::PutI32(b, 396, 1900);
    for (int d = 0; d < p.dependants; ++d) {
        // Dependants are 130-byte entries from offset 1048, so the 3648-byte record has room for
        // exactly 20: 1048 + 20 x 130 = 3648. A Person with more would run past the end.
        const std::size_t entry = 1048 + 130 * static_cast<std::size_t>(d);
        common::PutTextStr(b, entry, 20, p.surname);
        common::PutTextStr(b, entry + 21, 20, "COPIL");
        // One 6-byte real per month with January at index 0, so March is 56 + 12 = 68 bytes into
        // the entry. Twelve months end at byte 128, where the two flag characters follow.
        common::PutReal6(b, entry + 56 + 6 * 2, 1.0);  // March
        common::PutChar(b, entry + 128, '2');
        common::PutChar(b, entry + 129, '0');
    }
    return r;
}

// Builds the EVIDE.DAT record, again zero except for what is set here.
std::vector<std::uint8_t> IncomeBytes(const Person& p) {
    std::vector<std::uint8_t> r(kIncomeSize, 0);
    Bytes b(r);
    common::PutTextStr(b, 0, 6, std::to_string(p.code));
    // The monthly history is a table of 84-byte rows of 6-byte reals starting at 128. This is row
    // 13, month index 2: 128 + 1092 + 12 = 1232. The damage test below writes to row 12 of the
    // same table.
    common::PutReal6(b, 128 + 84 * 13 + 6 * 2, p.base_salary);  // base salary, March
    common::PutChar(b, 1640, '0');
    common::PutChar(b, 1641, '0');
    common::PutChar(b, 1643, 'A');
    common::PutChar(b, 1644, '0');
    common::PutReal6(b, 1762, 1.0);  // salary coefficient
    return r;
}

// Builds the employee's line in the month file, STAT03.DAT. It holds only the inputs of the
// calculation; the amounts (gross at 102 of the result, tax at 126 of the line and so on) are left
// zero, so a value found there after a run was put there by that run.
std::vector<std::uint8_t> LineBytes(const Person& p) {
    std::vector<std::uint8_t> r(kLineSize, 0);
    Bytes b(r);
    common::PutTextStr(b, 0, 6, std::to_string(p.code));
    common::PutTextStr(b, 14, 20, p.surname);
    common::PutTextStr(b, 35, 20, p.first_name);
    common::PutI32(b, 56, p.category);
    common::PutI32(b, 60, 1);  // payment place
    common::PutI32(b, 64, 0);  // normal calculation
    common::PutI32(b, 68, p.hours_worked);
    // The norm in hours, 23 days x 8. Gross is base salary x hours worked / norm, so 2000 with 92
    // hours gives 1000. The zero-norm test overwrites this field.
    common::PutI32(b, 72, 184);  // March 2011: 23 working days
    common::PutTextStr(b, 76, 13, "1800101400010");
    common::PutReal6(b, 90, p.base_salary);
    common::PutReal6(b, 102, p.deduction_type);
    // A zero here means that no timesheet was entered, and the line is then left out of the
    // calculation. Every line must carry a non-zero value to be computed.
    common::PutReal6(b, 402, 1.0);  // timesheet entered, 100 %
    common::PutChar(b, 666, '0');
    common::PutChar(b, 667, '0');
    return r;
}

// Gives each test its own installation tree under a temporary folder, with one company, ALFA,
// working in 2011. SetUp makes what does not depend on the employees; a test then calls
// WriteCompany before it runs the program. googletest builds a new fixture object for each test,
// so no files carry over between them.
class ComputeCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = temp_.path();
        company_ = root_ / "SAL2011" / "ALFA";
        fs::create_directories(company_);
        fs::create_directories(root_ / "TP55" / "SAL2010");
        // The tax coefficients of the company. The month's own copy, IMP03.DAT, is not written
        // here, so a first run has to start from this template.
        WriteText(company_ / "IMPOZIT.DAT", std::string(fixture::kTaxTable2011));
        // The company's name and its working year, one per line with CRLF ends. The year is the
        // one that a date given to compute is checked against.
        WriteText(company_ / "NOMEN.DAT", "ALFA SRL\r\n2011\r\n");
    }

    void WriteCompany(const std::vector<Person>& people) { WriteCompanyIn(company_, people); }
    // Writes the three employee files for `folder`. Person i becomes record i in each of them, so
    // the three stay aligned. IMPOZIT.DAT and NOMEN.DAT are not written: a company other than ALFA
    // has none until the test adds them.
    void WriteCompanyIn(const fs::path& folder, const std::vector<Person>& people) {
        std::string venit, evide, stat;
        for (const auto& p : people) {
            Append(venit, EmployeeBytes(p));
            Append(evide, IncomeBytes(p));
            Append(stat, LineBytes(p));
        }
        fs::create_directories(folder);
        WriteText(folder / "VENIT.DAT", venit);
        WriteText(folder / "EVIDE.DAT", evide);
        WriteText(folder / "STAT03.DAT", stat);
    }

    // Runs salarii-cli with `args` and --root; returns its exit code, stdout and
    // stderr in `output`.
    int Run(std::vector<std::string> args, std::string& output,
            const std::vector<std::string>& environment = {}) {
        // The program goes in front as argv[0] and --root goes last, so callers pass just the
        // subcommand and its options. Passing --root here as well would give it twice.
        args.insert(args.begin(), SALARII_CLI_PROGRAM);
        args.push_back("--root");
        args.push_back(root_.string());
        const fixture::ProgramRun run = fixture::RunProgram(args, root_, environment, true);
        output = run.out;
        return run.exit_code;
    }

    // salarii-cli started from an argument vector, its output to out.txt.
    pid_t Spawn(std::vector<std::string> args) const {
        args.insert(args.begin(), SALARII_CLI_PROGRAM);
        const std::string out = (root_ / "out.txt").string();
        const pid_t child = ::fork();
        // In the child, stdout and stderr share one descriptor, so both land in out.txt in the
        // order they were written. O_TRUNC empties the file at each start, so it holds the last
        // run only. stdin is /dev/null, so a prompt meets end of file instead of waiting.
        if (child == 0) {
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            const int null = ::open("/dev/null", O_RDONLY);
            ::dup2(null, 0);
            // execv wants a null-terminated array of mutable pointers. They point into the strings
            // of `args`, which must stay alive and unresized until the exec. If the exec fails,
            // _exit(127) ends the child without running the test program's exit handlers a second
            // time.
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        // The caller owns the child and must wait for it. Nothing is added to the arguments, so
        // --root has to be among them when it is wanted.
        return child;
    }
    // Runs the program to its end with exactly these arguments. A child ended by a signal gives
    // -1, which equals none of the exit codes the tests expect, so a crash cannot pass for a
    // refusal.
    int RunArgv(const std::vector<std::string>& args, std::string& output) const {
        int status = 0;
        ::waitpid(Spawn(args), &status, 0);
        output = ReadText(root_ / "out.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The usual command for March 2011 with the results sent to rez.dat in the root, where
    // ResultAt looks. It has no --root because Run adds it.
    std::vector<std::string> ComputeArgs() const {
        return {"compute",    "--company", company_.string(),           "--date",
                "31.03.2011", "--results", (root_ / "rez.dat").string()};
    }
    std::vector<std::string> ComputeArgs(const std::string& option,
                                         const std::string& value) const {
        std::vector<std::string> args = ComputeArgs();
        args.push_back(option);
        args.push_back(value);
        return args;
    }

    // Reads a 6-byte real at `offset` in result record `record`, counted from 0: record 1, offset
    // 102 is byte 716 + 102 = 818. The file is read again on each call, so the value is from the
    // latest run. The record must exist, so check the exit code or the file's size first.
    double ResultAt(int record, std::size_t offset) const {
        const std::string rez = ReadText(root_ / "rez.dat");
        const auto* p = reinterpret_cast<const std::uint8_t*>(rez.data());
        return common::GetReal6(common::ConstBytes(p, rez.size()),
                                kResultSize * static_cast<std::size_t>(record) + offset);
    }

    fixture::TempFolder temp_;
    fs::path root_;
    fs::path company_;
};

TEST_F(ComputeCliTest, WorkedMarch2011Cases) {
    // An employee and the amounts worked out by hand for him. `card` tells which of two result
    // fields must hold the rest to pay; the other one must be 0.
    struct Expected {
        Person person;
        double pension, unemployment, health, personal_deduction, tax, rest;
        bool card;
    };
    // For the first case the deduction is (1 - 0.5) x 250 = 125, up to 130. The contributions 210,
    // 10 and 110 leave 1670, the tax is 16 % of 1670 - 130 = 1540, that is 246.4, rounded to 246,
    // and the rest is 1670 - 246 = 1424. The other cases follow the same steps.
    const std::vector<Expected> cases = {
        // The reference: full month, 2000, no dependants.
        {{1, "POPESCU", "ION", 0, 2000, 184}, 210, 10, 110, 130, 246, 1424, false},
        // Two dependants: (1 - 0.5) x (250 + 2 x 100) = 225, up to 230.
        {{2, "IONESCU", "MARIA", 0, 2000, 184, 2}, 210, 10, 110, 230, 230, 1440, false},
        // Up to 1000 the whole base deduction.
        {{3, "POPA", "ELENA", 0, 1000, 184}, 105, 5, 55, 250, 94, 741, false},
        // Half a month worked of a 2000 salary: the same pay as 1000.
        {{4, "DUMITRU", "GHEORGHE", 0, 2000, 92}, 105, 5, 55, 250, 94, 741, false},
        // From 3000 up no personal deduction.
        {{5, "STAN", "ANDREI", 0, 4000, 184}, 420, 20, 220, 0, 534, 2806, false},
        // Deduction type 0: no personal deduction; paid on card.
        {{6, "MUNTEANU", "ANA", 0, 2000, 184, 0, "RO49AAAA1B31007593840000", 0},
         210,
         10,
         110,
         0,
         267,
         1403,
         true},
    };
    std::vector<Person> people;
    for (const auto& c : cases) people.push_back(c.person);
    WriteCompany(people);

    std::string output;
    ASSERT_EQ(Run(ComputeArgs(), output), 0) << output;
    EXPECT_NE(output.find("6 linii calculate"), std::string::npos) << output;

    const std::string stat = ReadText(company_ / "STAT03.DAT");
    // The month must keep its size: lines are rewritten in place, none added or dropped. Both
    // sizes are asserted, not merely expected, because the loop below reads at offsets that need
    // all records to be there.
    ASSERT_EQ(stat.size(), kLineSize * cases.size());
    ASSERT_EQ(ReadText(root_ / "rez.dat").size(), kResultSize * cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Expected& e = cases[i];
        SCOPED_TRACE(e.person.surname);
        const int r = static_cast<int>(i);
        // The amounts are whole numbers, and 2000 x 92 / 184 is exactly 1000, so they can be
        // compared without a tolerance.
        EXPECT_EQ(ResultAt(r, 102), e.person.base_salary * e.person.hours_worked / 184);
        EXPECT_EQ(ResultAt(r, 126), e.pension);
        EXPECT_EQ(ResultAt(r, 114), e.unemployment);
        EXPECT_EQ(ResultAt(r, 138), e.health);
        EXPECT_EQ(ResultAt(r, 156), e.personal_deduction);
        EXPECT_EQ(ResultAt(r, 180), e.tax);
        // Paid on card, the rest is at 204 and 198 stays 0; paid otherwise, the other way round.
        // Checking both catches an amount written to the two places at once.
        EXPECT_EQ(ResultAt(r, e.card ? 204 : 198), e.rest);
        EXPECT_EQ(ResultAt(r, e.card ? 198 : 204), 0);

        // The line written back at its record number.
        const auto* line = reinterpret_cast<const std::uint8_t*>(stat.data()) + kLineSize * i;
        const common::ConstBytes l(line, kLineSize);
        EXPECT_EQ(common::GetTextStr(l, 0, 6), std::to_string(e.person.code));
        EXPECT_EQ(common::GetReal6(l, 108), e.rest);
        EXPECT_EQ(common::GetReal6(l, 126), e.tax);
        EXPECT_EQ(common::GetReal6(l, 150), e.pension);
        EXPECT_EQ(common::GetReal6(l, 144), e.unemployment);
        EXPECT_EQ(common::GetReal6(l, 132), e.health);
        // The result key is the employee code.
        const std::string rez = ReadText(root_ / "rez.dat");
        EXPECT_EQ(common::GetTextStr(
                      common::ConstBytes(
                          reinterpret_cast<const std::uint8_t*>(rez.data()) + kResultSize * i,
                          kResultSize),
                      0, 6),
                  std::to_string(e.person.code));
    }

    // Computing again changes nothing: the month is stable.
    ASSERT_EQ(Run(ComputeArgs(), output), 0) << output;
    // Byte for byte, so a second run may not add to the amounts of the first one or take its own
    // output as input.
    EXPECT_EQ(ReadText(company_ / "STAT03.DAT"), stat);
}

TEST_F(ComputeCliTest, ZeroNormIsComputedWithBasePayZeroAndReported) {
    Person p{7, "VASILE", "DAN", 0, 2000, 184};
    WriteCompany({p});
    std::string stat = ReadText(company_ / "STAT03.DAT");
    // Sets the norm of the only line to 0 in place. Gross divides by this field, so the run must
    // handle the zero itself: it still ends with 0, names the case in its output and gives a zero
    // base pay and gross.
    common::PutI32(Bytes(reinterpret_cast<std::uint8_t*>(stat.data()), stat.size()), 72, 0);
    WriteText(company_ / "STAT03.DAT", stat);

    std::string output;
    ASSERT_EQ(Run(ComputeArgs(), output), 0) << output;
    EXPECT_NE(output.find("NORMA 0"), std::string::npos) << output;
    EXPECT_EQ(ResultAt(0, 24), 0);   // base pay
    EXPECT_EQ(ResultAt(0, 102), 0);  // gross
}

TEST_F(ComputeCliTest, LinesWithoutATimesheetAreLeftOutAndListed) {
    WriteCompany({{1, "POPESCU", "ION", 0, 2000, 184}, {8, "ANGHEL", "ION", 0, 2000, 184}});
    std::string stat = ReadText(company_ / "STAT03.DAT");
    // Clears the timesheet field of the second line only, at 668 + 402 = 1070.
    common::PutReal6(Bytes(reinterpret_cast<std::uint8_t*>(stat.data()), stat.size()),
                     kLineSize + 402, 0.0);  // no timesheet yet
    WriteText(company_ / "STAT03.DAT", stat);

    std::string output;
    ASSERT_EQ(Run(ComputeArgs(), output), 0) << output;
    EXPECT_NE(output.find("1 linii calculate din 2"), std::string::npos) << output;
    EXPECT_NE(output.find("1 linii fara pontaj"), std::string::npos) << output;
    EXPECT_NE(output.find("marca 8 ANGHEL ION (linia 2)"), std::string::npos) << output;
    // One record and not two: a line left out gets no blank record, so a result's index need not
    // equal its line's index. The next check holds the skipped line to its exact old bytes.
    EXPECT_EQ(ReadText(root_ / "rez.dat").size(), kResultSize);
    EXPECT_EQ(ReadText(company_ / "STAT03.DAT").substr(kLineSize), stat.substr(kLineSize));
}

TEST_F(ComputeCliTest, MissingFilesExitNonZeroWithTheMessage) {
    WriteCompany({{1, "POPESCU", "ION", 0, 2000, 184}});
    std::string output;

    fs::rename(company_ / "STAT03.DAT", company_ / "STAT03.BAK");
    // Lists the folder's paths in sorted order, since directory_iterator gives them in no fixed
    // order and two lists could differ without any change on disk.
    auto names = [&] {
        std::vector<fs::path> found{fs::directory_iterator(company_), fs::directory_iterator()};
        std::sort(found.begin(), found.end());
        return found;
    };
    const auto before = names();
    EXPECT_NE(Run(ComputeArgs(), output), 0);
    EXPECT_NE(output.find("Reformati statul din contextul anterior"), std::string::npos) << output;

    // The message names the file, and the failed run made no file (not the
    // month's copy IMP03.DAT of the coefficients, nor the company's defaults).
    EXPECT_NE(output.find((company_ / "STAT03.DAT").string()), std::string::npos) << output;
    EXPECT_EQ(names(), before);
    // The month has to be back before the next step, or the run would stop on the missing month
    // again and never reach the coefficients.
    fs::rename(company_ / "STAT03.BAK", company_ / "STAT03.DAT");

    // Without the month's copy and without the template there are no coefficients.
    fs::remove(company_ / "IMP03.DAT");
    fs::remove(company_ / "IMPOZIT.DAT");
    EXPECT_NE(Run(ComputeArgs(), output), 0);
    EXPECT_NE(output.find("Nu exista impozitar!!!"), std::string::npos) << output;

    // A company folder that does not exist at all. Only a failure with some message is required
    // here, not its wording.
    EXPECT_NE(
        Run({"compute", "--company", (root_ / "NIMIC").string(), "--date", "31.03.2011"}, output),
        0);
    EXPECT_FALSE(output.empty());
}

TEST_F(ComputeCliTest, ResultsThatCannotBeWrittenOrAnotherYearLeaveTheMonthAsItWas) {
    WriteCompany({{1, "POPESCU", "ION", 0, 2000, 184}});
    const std::string before = ReadText(company_ / "STAT03.DAT");
    // Two targets that cannot be written: one in a folder that does not exist, the other a folder
    // itself. The month must be untouched in both cases, so the program may not save it and only
    // then find out that the results have nowhere to go.
    for (const fs::path& results : {root_ / "NIMIC" / "rez.dat", root_}) {
        std::string output;
        const std::vector<std::string> args = {"compute",       "--company",  company_.string(),
                                               "--date",        "31.03.2011", "--results",
                                               results.string()};
        EXPECT_NE(Run(args, output), 0) << results << "\n" << output;
        EXPECT_NE(output.find(results.string()), std::string::npos) << output;
        EXPECT_EQ(ReadText(company_ / "STAT03.DAT"), before) << results;
    }
}

TEST_F(ComputeCliTest, DateOutsideTheWorkingYearIsRefusedAndNothingComputed) {
    WriteCompany({{1, "POPESCU", "ION", 0, 2000, 184}});
    const std::string before = ReadText(company_ / "STAT03.DAT");
    std::string output;
    // The date is a valid one but in 2012, while NOMEN.DAT says 2011. Exit code 2 is also what a
    // malformed command line gives.
    EXPECT_EQ(Run({"compute", "--company", company_.string(), "--date", "31.03.2012"}, output), 2)
        << output;
    EXPECT_NE(output.find("anul de lucru 2011"), std::string::npos) << output;
    EXPECT_EQ(output.find("linii calculate"), std::string::npos) << output;
    EXPECT_EQ(ReadText(company_ / "STAT03.DAT"), before);
}

TEST_F(ComputeCliTest, HeadlessGoesOnPastACompanyItCannotComputeAndFailsAtTheEnd) {
    // Only ALFA can be computed. It stands last in the list written below, so it is reached only
    // if the failures of BETA and GAMA do not end the run.
    WriteCompany({{1, "POPESCU", "ION", 0, 2000, 184}, {2, "POPA", "ELENA", 0, 1000, 184}});
    // BETA has no coefficients; GAMA's folder is not there.
    const fs::path beta = root_ / "SAL2011" / "BETA";
    WriteCompanyIn(beta, {{1, "STAN", "ANDREI", 0, 4000, 184}});
    WriteText(beta / "NOMEN.DAT", "BETA SRL\r\n2011\r\n");
    const std::string beta_before = ReadText(beta / "STAT03.DAT");
    // One company of the list: the name padded with spaces to 51 characters, then the path with
    // backslashes. \"ALFA SRL\" has 8 characters and gets 43 spaces. A name longer than 51 would
    // make the subtraction wrap round.
    auto line = [](const std::string& name, const std::string& path) {
        return name + std::string(51 - name.size(), ' ') + path + "\r\n";
    };
    WriteText(root_ / "TP55" / "SAL2010" / "ANALIZA.CFG",
              "   3\r\n" + line("BETA SRL", "\\SAL2011\\BETA") +
                  line("GAMA SRL", "\\SAL2011\\GAMA") + line("ALFA SRL", "\\SAL2011\\ALFA"));

    std::string output;
    // 1 although ALFA succeeded: one company that fails is enough for the whole run to report
    // failure. The count of 2 employees and the two records in REZ03.DAT are ALFA's alone.
    EXPECT_EQ(Run({"headless", "--date", "31.03.2011"}, output), 1) << output;
    EXPECT_NE(output.find("BETA SRL: "), std::string::npos) << output;
    EXPECT_NE(output.find("GAMA SRL: "), std::string::npos) << output;
    EXPECT_NE(output.find("2 salariati calculati"), std::string::npos) << output;
    EXPECT_EQ(ReadText(company_ / "REZ03.DAT").size(), 2 * kResultSize);
    EXPECT_EQ(ReadText(beta / "STAT03.DAT"), beta_before);
    EXPECT_FALSE(fs::exists(beta / "REZ03.DAT"));
}

TEST_F(ComputeCliTest, CompanyWithOperatorsRequiresTheirLogin) {
    WriteCompany({{1, "POPESCU", "ION", 0, 2000, 184}});
    // An operator's record: his number as a 6-byte real, then his name and password as text.
    // Having this file in the folder is what makes the company ask for a login.
    std::vector<std::uint8_t> op(kOperatorSize, 0);
    Bytes b(op);
    common::PutReal6(b, 0, 3);
    common::PutTextStr(b, 6, 35, "CONTABIL SEF");
    common::PutTextStr(b, 42, 35, "SECRET");
    common::PutReal6(b, 150, 50);
    std::string casier;
    Append(casier, op);
    WriteText(company_ / "CASIER.DAT", casier);
    const std::string before = ReadText(company_ / "STAT03.DAT");

    std::string output;
    // First no operator is given, then the right operator with a wrong password, which comes
    // through the environment and not the command line. Both must fail and leave the month alone,
    // and the stored password may not show up in the output of the second.
    EXPECT_NE(Run(ComputeArgs(), output), 0) << output;
    EXPECT_NE(Run(ComputeArgs("--operator", "3"), output, {"SALARII_PASSWORD=GRESIT"}), 0)
        << output;
    EXPECT_EQ(output.find("SECRET"), std::string::npos);
    EXPECT_EQ(ReadText(company_ / "STAT03.DAT"), before);

    // The password is given in lower case and stored in upper case, and it must still be accepted.
    // The month has to differ afterwards, which shows that the earlier refusals stopped a
    // calculation that would have changed it.
    ASSERT_EQ(Run(ComputeArgs("--operator", "3"), output, {"SALARII_PASSWORD=secret"}), 0)
        << output;
    EXPECT_NE(ReadText(company_ / "STAT03.DAT"), before);
}

// Every file of the company folder, name -> bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        // The journal of changes holds when each run was: checked by its own tests.
        if (e.path().filename().string().starts_with(common::kJournalFile)) continue;
        // Only regular files are opened. Anything else gets a fixed text, so a FIFO in the folder
        // cannot block the test; its content is not compared, nor is that of a subfolder.
        files[e.path().filename().string()] = e.is_regular_file() ? ReadText(e.path()) : "<dir>";
    }
    return files;
}

// The names of the files added, removed or changed (not their bytes: they are large).
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> names;
    // Finds files that are gone or have other bytes. The second loop then adds only names that
    // were not there before, so a changed file is listed once. With A and B before, and a changed
    // B and a new C after, the result is B, C.
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        if (it == after.end() || it->second != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : after) {
        if (!before.count(name)) names.push_back(name);
    }
    return names;
}

TEST_F(ComputeCliTest, ResultsOverACompanyDataFileAreRefusedAndNothingChanges) {
    WriteCompany({{1, "POPESCU", "ION", 0, 2000, 184}});
    WriteText(root_ / "TP55" / "SAL2010" / "CASE.DAT", "common");
    fs::create_symlink(company_ / "VENIT.DAT", root_ / "link.dat");
    fs::create_hard_link(company_ / "EVIDE.DAT", root_ / "hard.dat");
    const auto before = Snapshot(company_);
    const std::string common_before = ReadText(root_ / "TP55" / "SAL2010" / "CASE.DAT");
    // Comparing path texts would not catch these. They include a name in lower case, the file of a
    // month that does not exist yet, a path through \"..\", a symbolic link, a hard link, whose
    // own name gives nothing away, and a file of the common folder.
    const std::vector<fs::path> targets = {
        company_ / "VENIT.DAT",  company_ / "STAT03.DAT", company_ / "evide.dat",
        company_ / "STAT04.DAT", company_ / "NOMEN.DAT",  company_ / ".." / "ALFA" / "IMP03.DAT",
        root_ / "link.dat",      root_ / "hard.dat",      root_ / "TP55" / "SAL2010" / "CASE.DAT",
    };
    for (const fs::path& target : targets) {
        std::string output;
        EXPECT_NE(RunArgv({"compute", "--company", company_.string(), "--date", "31.03.2011",
                           "--results", target.string(), "--root", root_.string()},
                          output),
                  0)
            << target;
        EXPECT_NE(output.find("ESTE UN FISIER DE DATE AL SOCIETATII"), std::string::npos) << output;
        // The message must repeat the path as it was given, not the file it leads to.
        EXPECT_NE(output.find(target.string()), std::string::npos) << output;
        EXPECT_EQ(Changed(before, Snapshot(company_)), std::vector<std::string>{}) << target;
    }
    EXPECT_EQ(ReadText(root_ / "TP55" / "SAL2010" / "CASE.DAT"), common_before);
}

TEST_F(ComputeCliTest, CommandLinesThatAreNotExactlyRightAreRefused) {
    WriteCompany({{1, "POPESCU", "ION", 0, 2000, 184}});
    const auto before = Snapshot(company_);
    const std::string c = company_.string();
    // Dates must be two-digit day, two-digit month and four-digit year, exist in the calendar and
    // lie in an accepted range of years. An option may come once, a switch takes no value, an
    // option with a value needs one, and stray words are refused. Several subcommands appear
    // because the rules hold for them too. No --root is passed: the refusal has to come from the
    // command line alone.
    const std::vector<std::vector<std::string>> cases = {
        {"compute", "--company", c, "--date", "31.03.1899"},
        {"compute", "--company", c, "--date", "31.03.20110"},
        {"compute", "--company", c, "--date", "31-03-2011"},
        {"compute", "--company", c, "--date", "31.03.2011x"},
        {"compute", "--company", c, "--date", "-1.03.2011"},
        {"compute", "--company", c, "--date", "1.03.2011"},
        {"compute", "--company", c, "--date", "31.04.2011"},
        {"compute", "--company", c, "--date", "29.02.2011"},
        {"compute", "--company", c, "--date", "00.03.2011"},
        {"compute", "--company", c, "--date", "31.03.2091"},
        {"compute", "--company", c, "--date", "31.03." + std::string(5006, '2')},
        {"compute", "--company", c, "--date", "31.03.2011", "--date", "30.04.2011"},
        {"compute", "--company", c, "--company", c, "--date", "31.03.2011"},
        {"compute", "--company", c, "--date", "31.03.2011", "--quiet", "--quiet"},
        {"compute", "--company", c, "--date", "31.03.2011", "extra"},
        {"compute", "--company", c, "--date", "31.03.2011", "--bogus"},
        {"compute", "--company", c, "--date", "31.03.2011", "--quiet=yes"},
        {"compute", "--company", "", "--date", "31.03.2011"},
        {"headless", "stray"},
        {"payroll", "--company", c, "--date", "31.03.2011", "stray"},
        {"payroll", "--company", c, "--date", "31.03.2011", "--sort", "name", "--sort", "code"},
        {"reform", "--company", c, "--date", "30.04.2011", "--bogus"},
        {"employees", "--company", c, "--date", "31.3.2011"},
        {"export", "--company", c, "--date", "31.03.2011", "--date", "31.03.2011"},
        {"card-file", "--company", c, "--date", "31.03.2011", "--transfer-date", "32.03.2011"},
        {"rollover", "--company", c, "--year", "2012", "extra"},
        {"advances", "--company", c, "--date", "31.03.2011", "--lists", "--lists"},
        {"sheets", "--company", c, "--date", "31.03.2011", "--place"},
        {"headless", "--date", "31.02.2011"},
        {"demo", (root_ / "D").string(), (root_ / "E").string()},
        {"demo", (root_ / "D").string(), "--date", "32.01.2011"},
    };
    for (const auto& args : cases) {
        std::string output, joined;
        // Each argument is cut to 40 characters for the failure message, or the date with 5006
        // digits would flood it.
        for (const auto& a : args) joined += a.substr(0, 40) + " ";
        EXPECT_EQ(RunArgv(args, output), 2) << joined << "\n" << output;
        EXPECT_NE(output.find("usage:"), std::string::npos) << joined << "\n" << output;
        EXPECT_EQ(Changed(before, Snapshot(company_)), std::vector<std::string>{}) << joined;
    }
    // The two refused demo commands named these folders, so neither may have been made before the
    // arguments were fully checked.
    EXPECT_FALSE(fs::exists(root_ / "D"));
    EXPECT_FALSE(fs::exists(root_ / "E"));
    std::string output;
    // 2012 is a leap year, so this date exists, unlike 29.02.2011 above. It must get past the
    // command-line check and fail later, with 1 and not 2.
    EXPECT_EQ(RunArgv({"compute", "--company", c, "--date", "29.02.2012", "--root", root_.string()},
                      output),
              1)
        << output;
}

TEST_F(ComputeCliTest, AFifoOrAFolderInPlaceOfADataFileIsRefusedAtOnce) {
    WriteCompany({{1, "POPESCU", "ION", 0, 2000, 184}});
    for (const char* name : {"STAT03.DAT", "VENIT.DAT", "EVIDE.DAT"}) {
        const fs::path file = company_ / name;
        const std::string saved = ReadText(file);
        // The FIFO comes first. Opening one for reading normally blocks until a writer appears,
        // and here none ever does. The remove at the top of the next pass clears the FIFO, and the
        // folder that follows is removed after the loop.
        for (bool fifo : {true, false}) {
            fs::remove(file);
            if (fifo) {
                ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
            } else {
                fs::create_directory(file);
            }
            std::string output;
            // Would hang for ever in open before: the test's own timeout catches that.
            EXPECT_EQ(RunArgv({"compute", "--company", company_.string(), "--date", "31.03.2011",
                               "--root", root_.string()},
                              output),
                      1)
                << name;
            EXPECT_NE(output.find(file.string()), std::string::npos) << output;
            EXPECT_NE(output.find(fifo ? "FIFO" : "director"), std::string::npos) << output;
            // This is the system's text for ENODEV, which says nothing about the cause. The
            // message must say what stands in the file's place.
            EXPECT_EQ(output.find("No such device"), std::string::npos) << output;
        }
        // The original bytes go back so that the next name is tested with the other two files
        // intact; otherwise the run could stop on the wrong one.
        fs::remove_all(file);
        WriteText(file, saved);
    }
}

// salarii-cli compute killed at random moments while it runs: the month and
// the results file are each the old or the new bytes, a mix is marked, and
// the next run completes and clears the mark.
TEST_F(ComputeCliTest, KilledAtAnyMomentEveryFileIsOldOrNew) {
    std::string output;
    ASSERT_EQ(RunArgv({"demo", (root_ / "K").string(), "--employees", "1500"}, output), 0)
        << output;
    const fs::path company = root_ / "K" / "SAL2011" / "DEMO";
    const fs::path month = company / "STAT03.DAT";
    const fs::path results = root_ / "rez.dat";
    // The old month: every line one day short, so that computing changes it.
    std::string old_month = ReadText(month);
    for (std::size_t at = 0; at + kLineSize <= old_month.size(); at += kLineSize) {
        Bytes line(reinterpret_cast<std::uint8_t*>(old_month.data()) + at, kLineSize);
        // Eight hours less at offset 68, but not below 0: 184 becomes 176, and a line with 4 hours
        // becomes 0. The loop above steps by whole records.
        common::PutI32(line, 68, std::max(0, common::GetI32(line, 68) - 8));
    }
    const std::string old_results = "old results";
    WriteText(month, old_month);
    WriteText(results, old_results);
    const std::vector<std::string> args = {
        "compute",   "--company",      company.string(), "--date", "31.03.2011",
        "--results", results.string(), "--quiet",        "--root", (root_ / "K").string()};
    // One undisturbed run gives both its duration, which scales the delays below, and the new
    // bytes that each later file is compared with.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(RunArgv(args, output), 0) << output;
    const auto took = std::chrono::steady_clock::now() - started;
    const std::string new_month = ReadText(month);
    const std::string new_results = ReadText(results);
    ASSERT_NE(new_month, old_month);
    // Taken after a complete run, so it includes the new month. Each attempt must end in exactly
    // this folder, which also means no marker and no temporary file left in it.
    const auto others = Snapshot(company);

    std::mt19937 random(12345);
    // Delays go a quarter beyond the measured time, so that some kills may come after the end: a
    // run of 40000 microseconds gives 0 to 50000. The seed is fixed, but the moments still vary
    // with the measured duration.
    std::uniform_int_distribution<long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(took).count() * 5 / 4);
    int old_seen = 0, new_seen = 0;
    for (int attempt = 0; attempt < 24; ++attempt) {
        // Both files go back to their old bytes and any marker is removed, so what is found after
        // the kill was left by this attempt.
        WriteText(month, old_month);
        WriteText(results, old_results);
        for (const auto& e : fs::directory_iterator(company)) {
            if (e.path().filename().string().starts_with("INTRERUPT.")) fs::remove(e.path());
        }
        // The child may have finished before the kill. It stays a zombie until waitpid, so its
        // process id cannot have passed to another process. Waiting also makes sure that it is
        // gone before the files are read.
        const pid_t child = Spawn(args);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        const std::string now_month = ReadText(month), now_results = ReadText(results);
        ASSERT_TRUE(now_month == old_month || now_month == new_month) << "attempt " << attempt;
        ASSERT_TRUE(now_results == old_results || now_results == new_results)
            << "attempt " << attempt;
        const bool month_new = now_month == new_month, results_new = now_results == new_results;
        old_seen += !month_new;
        new_seen += month_new;
        bool marked = false;
        for (const auto& e : fs::directory_iterator(company)) {
            marked = marked || e.path().filename().string().starts_with("INTRERUPT.");
        }
        // The rule runs one way: one file new and the other old must be marked. A marker with both
        // old or both new is allowed too, since the kill can come just before the first change or
        // just after the last.
        if (month_new != results_new) {
            EXPECT_TRUE(marked) << "attempt " << attempt;
        }

        // The next run says so when marked (the interrupted run finished or
        // found to have changed nothing), completes, and leaves no leftovers.
        ASSERT_EQ(RunArgv(args, output), 0) << output;
        std::size_t said = 0;
        for (std::size_t at = output.find("OPERATIA INTRERUPTA"); at != std::string::npos;
             at = output.find("OPERATIA INTRERUPTA", at + 1)) {
            ++said;
        }
        // The notice must appear exactly once when there was a marker and not at all otherwise, so
        // a clean start may not claim an interruption.
        EXPECT_EQ(said, marked ? 1u : 0u) << output;
        EXPECT_EQ(ReadText(month), new_month);
        EXPECT_EQ(ReadText(results), new_results);
        EXPECT_EQ(Snapshot(company), others) << "attempt " << attempt;
    }
    // A marker left by a run killed between its renames: said once, then cleared.
    WriteText(company / "INTRERUPT.CALCUL.03", "CALCULUL LUNII 03/2011\r\n");
    ASSERT_EQ(RunArgv(args, output), 0) << output;
    const std::string said =
        "ULTIMA RULARE A LUNII A FOST INTRERUPTA: RULATI-O DIN NOU "
        "(CALCULUL LUNII 03/2011)";
    EXPECT_NE(output.find(said), std::string::npos) << output;
    EXPECT_EQ(output.find(said), output.rfind(said)) << output;
    EXPECT_FALSE(fs::exists(company / "INTRERUPT.CALCUL.03"));

    // Not a timing assertion: the kills are spread over the run.
    RecordProperty("old_after_kill", old_seen);
    RecordProperty("new_after_kill", new_seen);
}

// Damaged inputs stop the run before anything is computed or written, with a
// message naming the file, the record and the field.
TEST_F(ComputeCliTest, DamagedInputsStopWithTheFileRecordAndFieldAndChangeNothing) {
    const Person a{1, "POPESCU", "ION", 0, 2000, 184}, b{2, "POPA", "ELENA", 0, 1000, 184};
    std::mt19937 random(7);
    // Bytes from a generator with a fixed seed, so each test run damages the files in the same way
    // and a failure can be repeated.
    auto noise = [&](std::size_t size) {
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        return bytes;
    };
    // One record of a file changed in place.
    auto patch = [](const fs::path& file, std::size_t record, std::size_t size,
                    const std::function<void(Bytes)>& change) {
        std::string bytes = ReadText(file);
        change(Bytes(reinterpret_cast<std::uint8_t*>(bytes.data()) + record * size, size));
        WriteText(file, bytes);
    };
    const std::string tax = std::string(fixture::kTaxTable2011);
    // The first `keep` lines of the table, with their line ends. `keep` may not exceed the number
    // of lines: find would return npos, and adding 1 wraps to 0 and starts again at the top.
    auto tax_lines = [&](std::size_t keep) {
        std::size_t at = 0;
        for (std::size_t n = 0; n < keep; ++n) at = tax.find('\n', at) + 1;
        return tax.substr(0, at);
    };
    // `damage` spoils one file, `file` is the name that must appear as damaged, and `says` lists
    // the texts that must all be in the message. Records are counted from 0 in it, lines of the
    // coefficient files from 1, so record 1 belongs to the employee with code 2.
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string file;
        std::vector<std::string> says;
    } cases[] = {
        {"EVIDE.DAT all 0xFF",
         [&] { WriteText(company_ / "EVIDE.DAT", std::string(2 * kIncomeSize, '\xff')); },
         "EVIDE.DAT",
         {"INREGISTRAREA 0", "MARCA"}},
        {"EVIDE.DAT random",
         [&] { WriteText(company_ / "EVIDE.DAT", noise(2 * kIncomeSize)); },
         "EVIDE.DAT",
         {"INREGISTRAREA 0", "CAMPUL MARCA"}},
        {"EVIDE.DAT history beyond any amount",
         [&] {
             patch(company_ / "EVIDE.DAT", 1, kIncomeSize,
                   [](Bytes r) { common::PutReal6(r, 128 + 84 * 12 + 6 * 2, 1.2e19); });
         },
         "EVIDE.DAT",
         {"INREGISTRAREA 1", "MARCA 2", "ISTORICUL LUNAR", "1.2e+19"}},
        {"IMP03.DAT random",
         [&] { WriteText(company_ / "IMP03.DAT", noise(844)); },
         "IMP03.DAT",
         {"LINIA 1"}},
        {"IMP03.DAT with five lines",
         [&] { WriteText(company_ / "IMP03.DAT", tax_lines(5)); },
         "IMP03.DAT",
         {"LINIA 6", "LIPSESTE"}},
        {"IMPOZIT.DAT with a rate above 1",
         [&] { WriteText(company_ / "IMPOZIT.DAT", "1.6" + tax.substr(tax.find(' '))); },
         "IMPOZIT.DAT",
         {"LINIA 1", "COTA"}},
        {"base salary at the 6-byte real's maximum",
         [&] {
             patch(company_ / "STAT03.DAT", 0, kLineSize,
                   [](Bytes r) { common::PutReal6(r, 90, 1.7e38); });
         },
         "STAT03.DAT",
         {"INREGISTRAREA 0", "MARCA 1", "SALARIUL DE BAZA", "OCTETUL 90"}},
        {"hours worked INT32_MAX",
         [&] {
             patch(company_ / "STAT03.DAT", 1, kLineSize,
                   [](Bytes r) { common::PutI32(r, 68, 2147483647); });
         },
         "STAT03.DAT",
         {"INREGISTRAREA 1", "ORE LUCRATE", "2147483647"}},
        {"a monthly deduction of VENIT.DAT of -3.9e30",
         [&] {
             patch(company_ / "VENIT.DAT", 0, kEmployeeSize,
                   [](Bytes r) { common::PutReal6(r, 400 + 54 * 2, -3.9e30); });
         },
         "VENIT.DAT",
         {"INREGISTRAREA 0", "RETINERI LUNARE"}},
    };
    // Opening the company the first time writes its missing default files:
    // a run that succeeds makes them before the cases.
    WriteCompany({a, b});
    std::string output;
    ASSERT_EQ(Run(ComputeArgs(), output), 0) << output;
    // The successful run above has written its results, and each case checks that this file does
    // not exist.
    fs::remove(root_ / "rez.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The template case needs the month without its own copy yet.
        fs::remove(company_ / "IMP03.DAT");
        WriteText(company_ / "IMPOZIT.DAT", tax);
        // With a month's copy present the template's damage might not be met, so the template case
        // goes without it. The other cases get a good copy, which the IMP03.DAT cases then
        // overwrite.
        if (c.file != "IMPOZIT.DAT") WriteText(company_ / "IMP03.DAT", tax);
        // Rewrites all three employee files, undoing the previous case. The order matters:
        // restore, damage, then take the snapshot, so that the snapshot holds the damaged bytes
        // the run must leave alone.
        WriteCompany({a, b});
        c.damage();
        const auto before = Snapshot(company_);
        EXPECT_EQ(RunArgv({"compute", "--company", company_.string(), "--date", "31.03.2011",
                           "--results", (root_ / "rez.dat").string(), "--root", root_.string()},
                          output),
                  1);
        EXPECT_NE(output.find("DATE DETERIORATE IN " + (company_ / c.file).string()),
                  std::string::npos)
            << output;
        for (const std::string& part : c.says) {
            EXPECT_NE(output.find(part), std::string::npos) << part << " in " << output;
        }
        EXPECT_EQ(Changed(before, Snapshot(company_)), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(root_ / "rez.dat"));
    }
}

TEST_F(ComputeCliTest, LargeLegitimateSalariesCompute) {
    // The counterpart of the damage cases: the limits that refuse 1.2e19 as beyond any amount must
    // still let 9e10 through. A full month is worked, so the gross must equal the salary exactly.
    for (double salary : {250000.0, 50000000.0, 9e10}) {
        WriteCompany({{1, "POPESCU", "ION", 0, salary, 184}});
        std::string output;
        ASSERT_EQ(Run(ComputeArgs(), output), 0) << salary << "\n" << output;
        EXPECT_EQ(ResultAt(0, 102), salary);  // gross
        EXPECT_GT(ResultAt(0, 180), 0);       // tax
    }
}

}  // namespace
