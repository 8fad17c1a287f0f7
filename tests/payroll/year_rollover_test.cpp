/*
 * Tests the roll-over of a company from 2011 to a new folder for 2012, and the register of
 * companies that the new folder is entered in. The fixture sets up employees who differ in whether
 * and how they should be carried over. Snapshots of the old folder before and after show that its
 * data files stay untouched, while results are read back from the new folder's files, the register
 * and the operator's messages. A separate test covers the register's own limits.
 */
#include "payroll/year_rollover.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/journal.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "company/company_register.h"
#include "company/work_context.h"
#include "mocks/scripted_operator.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"

namespace {

using fixture::FixtureCompany;
using fixture::NewEmployee;
namespace fs = std::filesystem;

// The folder's files but its journal, where the roll-over closes December
// (and the lock file it takes for that).
std::map<std::string, std::vector<std::uint8_t>> Snapshot(const fs::path& folder) {
    // Keyed by name, so two snapshots compare equal whatever order the directory is listed in.
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        const fs::path name = e.path().filename();
        if (name == common::kJournalFile || name == "SALARII.LCK") continue;
        files[e.path().filename().string()] = fixture::ReadBytes(e.path());
    }
    return files;
}

// Five employees plus a deleted slot, of whom 1 and 4 alone qualify for the new year. The values
// set for January and December differ on purpose, so a test can tell which month a carried figure
// came from.
class YearRolloverTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp;
    FixtureCompany company{temp.path(), 2011};
    company::WorkContext ctx;
    ScriptedOperator op;
    // Read while the fixture is being constructed, before SetUp changes the root.
    fs::path saved_root = common::InstallationRoot();
    fs::path program = temp.path() / "TP55" / "SAL2010";

    void SetUp() override {
        common::SetInstallationRoot(temp.path());
        fs::create_directories(program);
        common::WriteLinesAtomic(
            program / "ANALIZA.CFG",
            {"   1", std::string("ALFA") + std::string(47, ' ') + "\\SAL2011\\ALFA"});
        // 1 stays; 2 left in November (no December line); 3 leaves in December;
        // 4 part-time with an advance and a dependant; 5 no December line.
        for (int code = 1; code <= 5; ++code) {
            NewEmployee s;
            s.code = code;
            s.surname = "NUME" + std::to_string(code);
            if (code == 2) s.leave = {30, 11, 2011};
            if (code == 3) s.leave = {15, 12, 2011};
            if (code == 4) s.part_time_code = '2';
            const int slot = company.AddEmployee(s);
            company.income(slot).monthly_history.gross(1) = 1500;
            // gross() counts months from 1, while monthly_deductions and month_units are plain
            // arrays from 0: month 12 here and index 11 below are both December.
            company.income(slot).monthly_history.gross(12) = 2500;
            company.employee(slot).monthly_deductions[11].own_units() = 1;
            if (code == 4) {
                auto& d = company.employee(slot).dependants[0];
                d.relationship = '2';
                // January 0.5 against December 1: after the roll-over the new January must show 1,
                // December's value.
                d.month_units[0] = 0.5;
                d.month_units[11] = 1;
            }
            // Without a December line these two have nothing to be carried from; for 5 that is the
            // sole reason, as he has no leaving date.
            if (code == 2 || code == 5) continue;
            payroll::PayrollLine l = FixtureCompany::LineFor(s, 1);
            l.base_salary = 2000;
            l.hours_worked = 100;
            // The advance, like the 100 hours above, belongs to December and must not turn up in
            // the new January.
            l.advance = code == 4 ? 300 : 0;
            l.salary_percent = 1;
            l.part_time_code = code == 4 ? '2' : '0';
            l.contract_code = '0';
            company.AddLine(12, l);
        }
        // An unused slot among the records, which must not reach the new files.
        company.AddDeletedSlot();
        company.Write();
        common::WriteLinesAtomic(company.folder() / "NOMEN.DAT", {"\\SAL2011\\ALFA", "2011", "X"});
        common::WriteLinesAtomic(company.folder() / "LP.DAT", {"   1 SEDIU"});
        ctx.ProgramFolder = program;
        ctx.CompanyFolder = company.folder();
        common::SetDate(ctx.WorkingDate, 31, 12, 2011);
        ctx.WorkingYear = 2011;
        personnel::BuildEmployeeIndex(ctx.CompanyFolder, ctx.EmployeeList, nullptr, op);
    }
    // Runs even after a failed ASSERT, so the root is restored in either case.
    void TearDown() override { common::SetInstallationRoot(saved_root); }
};

TEST_F(YearRolloverTest, CarriesTheDecemberEmployeesIntoTheNewFolderAndLeavesTheOldOneAsItWas) {
    const auto before = Snapshot(company.folder());
    const payroll::RolloverRequest request = payroll::DefaultRolloverRequest(ctx);
    EXPECT_EQ(request.company_name, "ALFA");
    EXPECT_EQ(request.new_year_folder, "\\SAL2012");

    op.answers = {true};  // enter it in the register
    const auto result = payroll::RollOverToNewYear(ctx, request, op);
    ASSERT_TRUE(result) << (op.messages.empty() ? "" : op.messages.back());
    // Employees 1 and 4: 2 left in November, 3 leaves on 15 December and 5 has no December line.
    EXPECT_EQ(result->employees, 2u);
    EXPECT_TRUE(result->registered);
    EXPECT_EQ(Snapshot(company.folder()), before);
    EXPECT_TRUE(result->december_closed);
    EXPECT_TRUE(common::FindClosedMonth(company.folder(), 12));

    const fs::path now = temp.path() / "SAL2012" / "ALFA";
    // The exact size shows that the records are packed together, with no gaps for those left
    // behind and no deleted slot.
    EXPECT_EQ(fs::file_size(now / "VENIT.DAT"), 2 * personnel::kEmployeeRecordSize);
    EXPECT_EQ(fs::file_size(now / "EVIDE.DAT"), 2 * personnel::kEmployeeIncomeRecordSize);
    const auto lines = fixture::ReadLines(now / "STAT01.DAT");
    ASSERT_EQ(lines.size(), 2u);
    // Employee-list order: NUME1, NUME4.
    EXPECT_EQ(lines[0].employee_code.str(), "1");
    EXPECT_EQ(lines[1].employee_code.str(), "4");
    // The worked hours start at the new month's full norm, 168, and not at December's 100; the
    // part-time code '2' of the second line halves it to 84.
    EXPECT_EQ(lines[0].hours_worked, 168);
    EXPECT_EQ(lines[1].hours_worked, 84);
    for (const auto& l : lines) {
        EXPECT_EQ(l.norm_hours, 168);
        EXPECT_EQ(l.advance, 0);
        EXPECT_EQ(l.salary_percent, 0);
        EXPECT_EQ(l.base_salary, 2000);
    }
    personnel::EmployeeRecord e;
    personnel::EmployeeIncomeRecord i;
    // Slot 1 now holds employee 4, who had a later slot in the old folder: slots are given anew.
    personnel::ReadEmployeeSlot(now, 1, e, i);
    EXPECT_EQ(e.employee_code.str(), "4");
    EXPECT_EQ(e.dependants[0].month_units[0], 1);
    EXPECT_EQ(e.monthly_deductions[11].own_units(), 0);
    // January's 1500 is cleared for the new year, but December's 2500 stays in the history.
    EXPECT_EQ(i.monthly_history.gross(1), 0);
    EXPECT_EQ(i.monthly_history.gross(12), 2500);

    // The year changes to 2012 while the first line still names the old folder.
    EXPECT_EQ(common::ReadLines(now / "NOMEN.DAT"),
              (std::vector<std::string>{"\\SAL2011\\ALFA", "2012", "X"}));
    EXPECT_TRUE(fs::exists(now / "LP.DAT"));
    EXPECT_FALSE(fs::exists(now / "DENC.DAT"));
    const auto reg = company::ReadCompanyRegister(program / "ANALIZA.CFG");
    ASSERT_EQ(reg.count, 2);
    EXPECT_EQ(reg.entry(2).path, "\\SAL2012\\ALFA");
    EXPECT_EQ(reg.entry(1).path, "\\SAL2011\\ALFA");

    // Again: the question, then the three files rebuilt; the register gets
    // the entry once more (no duplicate check).
    op.confirmations.clear();
    op.answers = {true, true};  // redo, and enter it again
    const auto again = payroll::RollOverToNewYear(ctx, request, op);
    ASSERT_TRUE(again);
    ASSERT_FALSE(op.confirmations.empty());
    EXPECT_EQ(op.confirmations[0], payroll::kRedoRolloverQuestion);
    // Two lines and not four: the repeated run replaces the file and does not add to it.
    EXPECT_EQ(fixture::ReadLines(now / "STAT01.DAT").size(), 2u);
    EXPECT_EQ(company::ReadCompanyRegister(program / "ANALIZA.CFG").count, 3);
}

// Each refused request must give exactly one message and create nothing: first the folders that
// are not acceptable, then a company whose December file is missing.
TEST_F(YearRolloverTest, RefusalsChangeNothing) {
    const auto before = Snapshot(company.folder());
    const auto register_before = fixture::ReadBytes(program / "ANALIZA.CFG");
    struct Case {
        const char* year_folder;
        const char* name;
        std::string_view message;
    } cases[] = {
        {"\\SAL2011", "ALFA", payroll::kSameFolderMessage},
        {"\\sal2011\\", "alfa", payroll::kSameFolderMessage},
        {"\\SAL2012", "AL*FA", company::kBadFolderMessage},
        {"\\SAL2012", "..", company::kBadFolderMessage},
        {"\\SAL2012\\FOARTE-LUNG-DIRECTOR-DE-LUCRU-PENTRU-ANUL-NOU", "ALFA",
         company::kPathTooLongMessage},
    };
    for (const Case& c : cases) {
        op.messages.clear();
        // The request takes the company name first and the year folder second, the reverse of the
        // order in Case.
        EXPECT_FALSE(payroll::RollOverToNewYear(ctx, {c.name, c.year_folder}, op)) << c.year_folder;
        ASSERT_EQ(op.messages.size(), 1u) << c.year_folder;
        EXPECT_EQ(op.messages[0], c.message) << c.year_folder;
    }
    EXPECT_FALSE(fs::exists(temp.path() / "SAL2012"));

    // From here on the folder names are good, and the missing December file is the one reason left
    // to refuse.
    fs::remove(company.folder() / "STAT12.DAT");
    op.messages.clear();
    EXPECT_FALSE(payroll::RollOverToNewYear(ctx, payroll::DefaultRolloverRequest(ctx), op));
    EXPECT_EQ(op.messages, std::vector<std::string>{std::string(payroll::kNoDecemberMessage)});
    EXPECT_FALSE(fs::exists(temp.path() / "SAL2012"));
    EXPECT_EQ(fixture::ReadBytes(program / "ANALIZA.CFG"), register_before);
    auto after = Snapshot(company.folder());
    after.erase("STAT12.DAT");
    // The test itself removed STAT12.DAT, so it is left out of both sides of the comparison.
    auto expected = before;
    expected.erase("STAT12.DAT");
    EXPECT_EQ(after, expected);
}

// Takes one register file through four states: a count larger than its lines, a refusal by the
// operator, a full list and a path that cannot be read as a file. The steps share that file and
// the queue of answers, so their order matters.
TEST(AddToRegisterTest, LimitsHoldAndAnUnreadableRegisterIsNotReplaced) {
    fixture::TempFolder temp;
    ScriptedOperator op;
    op.answers = {true};
    const fs::path file = temp.path() / "ANALIZA.CFG";
    // A count beyond the lines: the missing entries are written as empty lines.
    common::WriteLinesAtomic(
        file, {"   2", std::string(51, ' ').replace(0, 4, "BETA") + "\\SAL2011\\BETA"});
    ASSERT_TRUE(company::AddToRegister(temp.path(), "ALFA", "\\SAL2012\\ALFA", op));
    const auto lines = common::ReadLines(file);
    // One count line and three entries: BETA, the empty one that fills the gap up to the old count
    // of 2, and ALFA as number 3.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "   3");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "ALFA" + std::string(47, ' ') + "\\SAL2012\\ALFA");

    op.confirmations.clear();
    op.answers.push_back(false);
    // The no just queued answers this call, and the file keeps its four lines.
    EXPECT_FALSE(company::AddToRegister(temp.path(), "ALFA", "\\SAL2012\\ALFA", op));
    EXPECT_EQ(common::ReadLines(file).size(), 4u);

    std::vector<std::string> full = {" 100"};
    // A hundred entries is the limit: the next one is refused with its own message, although a yes
    // is waiting.
    for (int i = 0; i < 100; ++i) full.push_back("X" + std::string(50, ' ') + "\\X");
    common::WriteLinesAtomic(file, full);
    op.messages.clear();
    op.answers.push_back(true);
    EXPECT_FALSE(company::AddToRegister(temp.path(), "ALFA", "\\SAL2012\\ALFA", op));
    EXPECT_EQ(op.messages, std::vector<std::string>{std::string(company::kRegisterFullMessage)});

    fs::remove(file);
    // A directory of that name exists but cannot be opened as a file, which gives a read failure
    // without touching access rights.
    fs::create_directory(file);  // there, but not a file that can be read
    op.messages.clear();
    op.answers.push_back(true);
    EXPECT_FALSE(company::AddToRegister(temp.path(), "ALFA", "\\SAL2012\\ALFA", op));
    ASSERT_EQ(op.messages.size(), 1u);
    // Still a directory, so the failed reading was not taken for an empty register and replaced by
    // a new file.
    EXPECT_TRUE(fs::is_directory(file));
}

}  // namespace
