/*
 * Checks the deductions of a payroll month: storing one amount, clearing a file, copying the month
 * before and writing the lists. A small company is written to a temporary folder and indexed, the
 * operations change its files, and the checks read the stored reals back by offset or compare
 * whole files. In a payroll line the amount of type t lies at 456 + 6 x (t - 1). Questions to the
 * operator take their answers from op.answers in the order they are asked, so the order of calls
 * in a test matters.
 */
#include "benefits/deductions.h"

#include <gtest/gtest.h>

#include "benefit_fixture.h"
#include "common/errors.h"
#include "common/file_transaction.h"
#include "common/numeric.h"
#include "common/record_file.h"
#include "support/all_or_nothing.h"

namespace {

using namespace benefits;
using namespace benefit_test;

// Only as many names are filled as the array holds, but the count is stored as given. That lets a
// test pass -1 or 40 and see how the count is limited.
company::CompanySettings WithTypes(int count) {
    company::CompanySettings s;
    for (int i = 0; i < count && i < static_cast<int>(s.deduction_types.size()); ++i) {
        s.deduction_types[static_cast<std::size_t>(i)].name = "RETINEREA" + std::to_string(i + 1);
    }
    s.deduction_count = count;
    return s;
}

// The count is held between 0 and the size of the type array. Type numbers start at 1, so with
// three types both 0 and 4 give an empty name.
TEST(DeductionTypes, OnlyTheCompanysTypesAreUsed) {
    EXPECT_EQ(DeductionTypeCount(WithTypes(0)), 0);
    EXPECT_EQ(DeductionTypeCount(WithTypes(3)), 3);
    EXPECT_EQ(DeductionTypeCount(WithTypes(-1)), 0);
    const int held = static_cast<int>(company::CompanySettings{}.deduction_types.size());
    EXPECT_EQ(DeductionTypeCount(WithTypes(40)), held);
    EXPECT_EQ(DeductionTypeName(WithTypes(3), 2), "RETINEREA2");
    EXPECT_EQ(DeductionTypeName(WithTypes(3), 0), "");
    EXPECT_EQ(DeductionTypeName(WithTypes(3), 4), "");
}

// March holds three lines, in file order employee 2, employee 1 and a code 9 without an employee.
// February holds one line, of employee 1.
class DeductionsTest : public BenefitTest {
  protected:
    company::CompanySettings settings = WithTypes(3);
    void SetUp() override {
        for (int code = 1; code <= 3; ++code) company.AddEmployee(Hire(code));
        for (int code : {2, 1}) {
            auto l = FixtureCompany::LineFor(Hire(code), 1);
            l.deductions[0] = code * 10;
            company.AddLine(3, l);
        }
        auto unlinked = FixtureCompany::LineFor(Hire(9), 1);  // no such employee
        unlinked.deductions[4] = 77;
        company.AddLine(3, unlinked);
        auto feb = FixtureCompany::LineFor(Hire(1), 1);
        // The other types are emptied so that 120 under type 2 is all that February can hand on to
        // March.
        feb.deductions = {};
        feb.deductions[1] = 120;
        company.AddLine(2, feb);
        // The index is built from the files, so they have to be written first.
        company.Write();
        Index();
    }
    // Reads the file again on each call, so rows loaded after a change show what was stored.
    std::vector<DeductionRow> Rows() { return LoadDeductionRows(company.folder(), 3, employees); }
    fs::path Listing() const { return company.folder() / "XX"; }
};

TEST_F(DeductionsTest, AnAmountIsStoredUnderItsTypeAtOnce) {
    std::vector<DeductionRow> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].code, 1);  // list order: NUME1 first
    EXPECT_EQ(rows[0].amounts[0], 10);
    // StoreDeduction keeps two decimals, as 12.345 stored as 12.35 shows below, so the half in
    // "150,5" is already lost in TextToNumber at the comma.
    ASSERT_TRUE(StoreDeduction(company.folder(), 3, rows[0], 2, 3, common::TextToNumber("150,5")));
    EXPECT_EQ(RealAt(Line(1), 456 + 6), 150);  // employee 1 is line 1, type 2
    EXPECT_EQ(RealAt(Line(1), 456), 10);
    EXPECT_EQ(rows[0].amounts[1], 150);
    ASSERT_TRUE(StoreDeduction(company.folder(), 3, rows[0], 3, 3, 12.345));
    EXPECT_NEAR(RealAt(Line(1), 456 + 12), 12.35, 1e-9);

    // Types run from 1 to the count passed in. Types 0 and 4 of three, and type 1 of none, are
    // refused and must leave the file the same byte for byte.
    const auto before = fixture::ReadBytes(payroll::PayrollFile(company.folder(), 3));
    EXPECT_FALSE(StoreDeduction(company.folder(), 3, rows[0], 0, 3, 5));
    EXPECT_FALSE(StoreDeduction(company.folder(), 3, rows[0], 4, 3, 5));
    EXPECT_FALSE(StoreDeduction(company.folder(), 3, rows[0], 1, 0, 5));  // a company without types
    EXPECT_EQ(fixture::ReadBytes(payroll::PayrollFile(company.folder(), 3)), before);
}

TEST_F(DeductionsTest, ClearingEmptiesEveryLineOfTheFile) {
    // The first call is refused and changes nothing, the second goes through.
    op.answers = {false, true};
    EXPECT_FALSE(ClearDeductions(company.folder(), 3, op));
    EXPECT_EQ(RealAt(Line(2), 456 + 24), 77);
    ASSERT_TRUE(ClearDeductions(company.folder(), 3, op));
    for (std::size_t n = 0; n < 3; ++n) {
        for (std::size_t k = 0; k < 30; ++k) EXPECT_EQ(RealAt(Line(n), 456 + 6 * k), 0) << n;
    }
    EXPECT_EQ(op.messages, (std::vector<std::string>{std::string(kCancelledMessage)}));

    // Rows() still returns two employees, but rows without an amount are not printed or counted.
    const DeductionListTotals t = WriteDeductionList(Listing(), date, Rows(), settings, 0);
    EXPECT_EQ(t.rows, 0u);
    EXPECT_EQ(t.totals, (std::vector<double>{0, 0, 0}));
    const auto lines = common::ReadLines(Listing());
    ASSERT_EQ(lines.size(), 6u);  // title, rule, heading, rule, rule, totals
    EXPECT_EQ(lines[5],
              "Total general incadrare:                                                         "
              "0.00      0.00      0.00");
}

TEST_F(DeductionsTest, CopyingAsksBeforeReplacingTheMonthsAmounts) {
    // The answers serve the refused copy, the accepted copy and the clearing further down.
    op.answers = {false, true, true};
    EXPECT_FALSE(CopyPreviousDeductions(company.folder(), date, employees, op));
    EXPECT_EQ(op.confirmations,
              (std::vector<std::string>{std::string(kReplaceDeductionsQuestion)}));
    EXPECT_EQ(RealAt(Line(1), 456), 10);

    ASSERT_TRUE(CopyPreviousDeductions(company.folder(), date, employees, op));
    // The copy replaces the line's amounts and does not merge them: the 10 under type 1 gives way
    // to February's 0.
    EXPECT_EQ(RealAt(Line(1), 456), 0);
    EXPECT_EQ(RealAt(Line(1), 462), 120);

    // Nothing to replace: no question.
    op.confirmations.clear();
    ClearDeductions(company.folder(), 3, op);
    // Drops the question asked by the clearing, so that only one asked by the copy could be found.
    op.confirmations.clear();
    ASSERT_TRUE(CopyPreviousDeductions(company.folder(), date, employees, op));
    EXPECT_TRUE(op.confirmations.empty());
}

TEST_F(DeductionsTest, JanuaryCopiesDecemberOfThePreviousYearsFolder) {
    FixtureCompany jan_company(temp.path() / "jan", 2011);
    jan_company.AddEmployee(Hire(1));
    jan_company.AddLine(1, FixtureCompany::LineFor(Hire(1), 1));
    jan_company.Write();
    // Both years share one parent folder, which is how January finds December. Only the 2011
    // folder is indexed, and the employee list built there serves to match the December line.
    FixtureCompany last_year(temp.path() / "jan", 2010);
    auto dec = FixtureCompany::LineFor(Hire(1), 1);
    dec.deductions[2] = 33;
    last_year.AddLine(12, dec);
    last_year.Write();
    common::lnom_ob list;
    common::lnom_ob lps;
    personnel::BuildEmployeeIndex(jan_company.folder(), list, nullptr, op);
    payroll::BuildMonthIndex(jan_company.folder(), Date(31, 1, 2011), list, lps);
    ASSERT_TRUE(CopyPreviousDeductions(jan_company.folder(), Date(31, 1, 2011), list, op));
    EXPECT_EQ(RealAt(RecordBytes(payroll::PayrollFile(jan_company.folder(), 1), 668, 0), 456 + 12),
              33);
}

TEST_F(DeductionsTest, ListsOfOneTypeAndOfAllTypes) {
    std::vector<DeductionRow> rows = Rows();
    // rows[1] is employee 2, who now has 20 under type 1 and 45.5 under type 3.
    StoreDeduction(company.folder(), 3, rows[1], 3, 3, 45.5);
    rows = Rows();
    // A type number lists that type alone, so employee 1 without type 3 is left out. The amount
    // column is then headed Retinere.
    DeductionListTotals one = WriteDeductionList(Listing(), date, rows, settings, 3);
    EXPECT_EQ(one.width, 87);
    EXPECT_EQ(one.rows, 1u);
    EXPECT_EQ(one.totals, (std::vector<double>{45.5}));
    auto lines = common::ReadLines(Listing());
    EXPECT_EQ(lines[0], "          Lista retineri in luna Martie 2011");
    EXPECT_EQ(lines[1].size(), 87u);
    EXPECT_EQ(lines[2].substr(0, 18), "Nr.  Marca  Nume s");
    EXPECT_NE(lines[2].find("Retinere"), std::string::npos);

    // Type 0 lists all types with one total each: 10 + 20 = 30, 0 and 45.5.
    DeductionListTotals all = WriteDeductionList(Listing(), date, rows, settings, 0);
    EXPECT_EQ(all.width, 105);
    EXPECT_EQ(all.rows, 2u);
    EXPECT_EQ(all.totals, (std::vector<double>{30, 0, 45.5}));
    lines = common::ReadLines(Listing());
    EXPECT_EQ(lines[1].size(), 105u);
    // Headings are cut to nine characters after a blank, so RETINEREA1 loses its digit.
    EXPECT_NE(lines[2].find(" RETINEREA RETINEREA RETINEREA"), std::string::npos);
    EXPECT_NE(lines[4].find("NUME1 PRENUME"), std::string::npos);
}

TEST_F(DeductionsTest, EveryChangeOfSeveralRecordsIsAllOrNothing) {
    fixture::ExpectEachAllOrNothing(
        company.folder(),
        {
            {"cleared",
             [&] {
                 // Each operation brings its own operator, so its answer does not depend on what
                 // ran before.
                 ScriptedOperator o;
                 o.answers = {true};
                 ASSERT_TRUE(ClearDeductions(company.folder(), 3, o));
             }},
            {"copied",
             [&] {
                 ScriptedOperator o;
                 o.answers = {true};
                 ASSERT_TRUE(CopyPreviousDeductions(company.folder(), date, employees, o));
             }},
            // As `deductions --set 1:2:15,2:3:25` stores them: one transaction.
            {"two set",
             [&] {
                 // Each StoreDeduction changes one record. The transaction around both makes them
                 // a single change, which counts only once Commit is reached.
                 common::FileTransaction tx(company.folder(), "RETINERI", 3,
                                            "RETINERILE LUNII 03/2011");
                 std::vector<DeductionRow> rows = Rows();
                 ASSERT_TRUE(StoreDeduction(company.folder(), 3, rows[0], 2, 3, 15));
                 ASSERT_TRUE(StoreDeduction(company.folder(), 3, rows[1], 3, 3, 25));
                 tx.Commit();
             }},
        });
}

TEST_F(DeductionsTest, APayrollFileThatCannotBeWrittenIsNotCleared) {
    const fixture::FolderFiles before = fixture::ReadFolder(company.folder());
    fs::permissions(payroll::PayrollFile(company.folder(), 3),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // File permissions do not stop a privileged user, so the clearing runs in an unprivileged
    // child, and its exit code and error text are checked here.
    const fixture::ChildRun run = fixture::RunUnprivileged(company.folder(), [&] {
        ScriptedOperator o;
        o.answers = {true};
        ClearDeductions(company.folder(), 3, o);
    });
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.error.find("STAT03.DAT: acces interzis"), std::string::npos) << run.error;
    EXPECT_EQ(fixture::Differences(fixture::ReadFolder(company.folder()), before), "");
}

}  // namespace
