/*
 * Runs the computation of a whole month and checks which payroll lines it writes and which it
 * leaves byte for byte as they were. The tests describe a company in memory, write it with Open,
 * which also builds the employee list, and then compute March 2011 through a callback that reports
 * every computed line. Comparing the raw month file before and after shows stray writes that
 * decoded fields could hide. The remaining tests make the run fail, through employee files changed
 * behind the list or a lock held elsewhere, and expect the month file untouched.
 */
#include "payroll/month_compute.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/record_codec.h"
#include "common/record_file.h"
#include "company/work_context.h"
#include "mocks/scripted_operator.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"
#include "support/tax_table_2011.h"

namespace {

using fixture::FixtureCompany;
using fixture::NewEmployee;
using fixture::ReadBytes;
namespace fs = std::filesystem;

using fixture::Hire;

payroll::PayrollLine Line(int code) {
    payroll::PayrollLine l = FixtureCompany::LineFor(Hire(code), 1);
    l.base_salary = 2000;
    l.hours_worked = 168;
    l.salary_percent = 1;
    l.part_time_code = '0';  // set, so that opening the month rewrites nothing
    l.contract_code = '0';
    return l;
}

// March 2011 of a company whose employee list is built as the company is opened.
class MonthComputeTest : public ::testing::Test {
  protected:
    // Has to precede company, which is built inside this folder.
    fixture::TempFolder temp;
    FixtureCompany company{temp.path(), 2011};
    company::WorkContext ctx;
    ScriptedOperator op;
    common::CalendarDate date;

    void SetUp() override { common::SetDate(date, 31, 3, 2011); }
    // The wait limit is global to the process; putting it back here keeps a shortened one from
    // reaching later tests, even when a test stops early.
    void TearDown() override { common::SetFileWaitLimit(std::chrono::milliseconds(2000)); }

    // Files first, then the employee list read from them. What a test changes on disk after this
    // call makes the list out of date.
    void Open() {
        company.Write();
        std::ofstream(company.folder() / "IMPOZIT.DAT", std::ios::binary) << fixture::kTaxTable2011;
        ctx.CompanyFolder = company.folder();
        ctx.WorkingYear = 2011;
        personnel::BuildEmployeeIndex(ctx.CompanyFolder, ctx.EmployeeList, nullptr, op);
    }
    fs::path Stat() const { return payroll::PayrollFile(company.folder(), 3); }
    // Returns the indexes of the computed lines in the order in which the callback received them.
    std::vector<std::int32_t> Compute() {
        std::vector<std::int32_t> seen;
        payroll::ComputeMonth(
            ctx, op, date, [&](const payroll::ComputedLine& c) { seen.push_back(c.line_index); });
        return seen;
    }
};

TEST_F(MonthComputeTest, EachLinkedLineIsComputedOnceAndNoOtherLineIsWritten) {
    company.AddEmployee(Hire(1));
    company.AddEmployee(Hire(2));
    company.AddLine(3, Line(1));  // 0: an earlier line of 1
    company.AddLine(3, Line(2));  // 1
    company.AddLine(3, Line(9));  // 2: nobody's
    company.AddLine(3, Line(1));  // 3: the line of 1
    Open();
    const auto before = ReadBytes(Stat());

    EXPECT_EQ(Compute(), (std::vector<std::int32_t>{1, 3}));
    const auto lines = fixture::ReadLines(Stat());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_GT(lines[1].gross, 0);
    EXPECT_GT(lines[3].gross, 0);
    const auto after = ReadBytes(Stat());
    // Compares the two skipped lines as raw records, each cut out of the file at n *
    // kPayrollLineSize.
    for (std::size_t n : {0, 2}) {
        EXPECT_TRUE(std::equal(before.begin() + n * payroll::kPayrollLineSize,
                               before.begin() + (n + 1) * payroll::kPayrollLineSize,
                               after.begin() + n * payroll::kPayrollLineSize))
            << "line " << n;
    }
}

// A line without a timesheet (salary percent 0) is left out as the payroll
// run leaves it out: a percent-of-base bonus alone would give it a gross.
TEST_F(MonthComputeTest, ALineWithSalaryPercentZeroIsLeftAsItIsAndNamed) {
    company.AddEmployee(Hire(1));
    company.AddEmployee(Hire(2));
    company.AddLine(3, Line(1));
    payroll::PayrollLine untimed = Line(2);
    untimed.salary_percent = 0;
    untimed.bonus_percent_base[0] = 25;
    company.AddLine(3, untimed);
    Open();
    // Declares one percent-of-base bonus, so that the 25 set on the line would count: 25 percent
    // of a base of 2000 is 500, and a gross of 0 then proves that the line was skipped.
    ctx.CompanySettings.bonus_count[company::kBonusGroupPercentBase] = 1;
    const auto before = ReadBytes(Stat());

    std::vector<std::int32_t> seen;
    const auto stats = payroll::ComputeMonth(
        ctx, op, date, [&](const payroll::ComputedLine& c) { seen.push_back(c.employee_code); });
    ASSERT_TRUE(stats);
    EXPECT_EQ(seen, std::vector<std::int32_t>{1});
    EXPECT_EQ(stats->computed, 1u);
    ASSERT_EQ(stats->left_out.size(), 1u);
    EXPECT_EQ(stats->left_out[0].line_index, 1);
    EXPECT_EQ(stats->left_out[0].employee_code, 2);
    EXPECT_EQ(stats->left_out[0].name, untimed.surname.str() + " " + untimed.first_name.str());
    const auto after = ReadBytes(Stat());
    // From the second record to the end of the file: the line left out is the last one.
    EXPECT_TRUE(std::equal(before.begin() + payroll::kPayrollLineSize, before.end(),
                           after.begin() + payroll::kPayrollLineSize));
    EXPECT_EQ(fixture::ReadLines(Stat())[1].gross, 0);
}

// The employee list is older than the files: another program changed them
// after the company was opened. Nothing is computed against the wrong records.
TEST_F(MonthComputeTest, EmployeeFilesChangedSinceTheListStopTheRunWithTheMonthAsItWas) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> change;
        const char* file;
    } cases[] = {
        {"the last slot cut from EVIDE.DAT",
         [](const fs::path& folder) {
             const fs::path evide = personnel::IncomeFile(folder);
             // Leaves a file of whole records, but with slot 0 alone, while the list still places
             // employee 2 in slot 1.
             fs::resize_file(evide, fs::file_size(evide) - personnel::kEmployeeIncomeRecordSize);
         },
         "EVIDE.DAT"},
        {"slot 1 of VENIT.DAT now another employee's",
         [](const fs::path& folder) {
             auto venit = ReadBytes(personnel::EmployeeFile(folder));
             // Overwrites the employee code, the first 6 bytes of the second record, so slot 1 no
             // longer belongs to employee 2.
             common::PutTextStr(common::Bytes(venit.data() + personnel::kEmployeeRecordSize,
                                              personnel::kEmployeeRecordSize),
                                0, 6, "77");
             fixture::WriteBytes(personnel::EmployeeFile(folder), venit);
         },
         "VENIT.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh company for each case, so that the damage done by the first does not carry over
        // to the second.
        company = FixtureCompany(temp.path(), 2011, std::string("F") + c.file);
        company.AddEmployee(Hire(1));
        company.AddEmployee(Hire(2));
        company.AddLine(3, Line(1));
        company.AddLine(3, Line(2));
        Open();
        // Must follow Open: the list has to be built from the files as they were before the
        // change.
        c.change(company.folder());
        const auto before = ReadBytes(Stat());
        // Caught by hand instead of with EXPECT_THROW, because the file named by the error and its
        // text are checked too.
        try {
            Compute();
            ADD_FAILURE() << "computed";
        } catch (const common::FileError& e) {
            EXPECT_EQ(e.file().filename(), c.file) << e.what();
            EXPECT_NE(std::string(e.what()).find("MARCII 2"), std::string::npos) << e.what();
        }
        // Employee 1's records are intact, yet that line must stay uncomputed as well: the run
        // writes the whole month or nothing.
        EXPECT_EQ(ReadBytes(Stat()), before);
    }
}

TEST_F(MonthComputeTest, AMonthFileHeldByAnotherProgramIsLeftAsItWas) {
    company.AddEmployee(Hire(1));
    company.AddLine(3, Line(1));
    Open();
    const auto before = ReadBytes(Stat());
    // Shortened so that the test does not sit out the normal limit of 2000 ms.
    common::SetFileWaitLimit(std::chrono::milliseconds(100));

    // A reader elsewhere: the index is read, the write-back cannot wait for ever.
    const int other = ::open(Stat().c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    // A shared lock admits other readers but keeps out an exclusive one. flock locks belong to the
    // open file, so this descriptor conflicts with the program's own even within one process.
    ASSERT_EQ(::flock(other, LOCK_SH), 0);
    EXPECT_THROW(Compute(), common::FileError);
    EXPECT_EQ(ReadBytes(Stat()), before);

    ::close(other);
    // Closing the descriptor released the lock, so the same call now succeeds with nothing else
    // changed.
    EXPECT_EQ(Compute(), (std::vector<std::int32_t>{0}));
    EXPECT_NE(ReadBytes(Stat()), before);
}

}  // namespace
