/*
 * Checks how a company folder's tax table is loaded for a month, adjusted to the period, parsed
 * from text and written back. Loading goes through files: a month without its own IMPnn.DAT gets a
 * copy of IMPOZIT.DAT, and the amounts are converted only in the returned values, so the file
 * keeps its old units. The parser and the formatter are also tested alone, on lists of lines,
 * where no period rule applies. Operator messages are collected by a scripted operator, and each
 * test works in its own temporary folder.
 */
#include "company/tax_table.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "common/errors.h"
#include "common/record_file.h"
#include "mocks/scripted_operator.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using company::TaxTable;

namespace {

// Each line holds its numbers, then a comment starting at column 40. The amounts are in old units,
// ten thousand to one new unit: 6000000.0 is expected as 600 once loaded for 2011.
const std::vector<std::string> kTemplate = {
    "0.16                                    IMPOZIT 16%",
    "2500000  1000000                        DEDUCERI",
    "6000000.0  20220000.0                   SALARII",
    "0.3130  0.363  0.413  0.1050  0.00150   CAS",
    "0.005  0.005                            SOMAJ",
    "0.052  0.055                            SANATATE",
    "0.00                                    ITM",
    "0.0085                                  FNUASS",
    "0.0025                                  GARANTARE",
    "1                                       CHELTUIELI PROFESIONALE",
    "1                                       FOND RISC",
};

// The folder starts empty: a test that needs IMPOZIT.DAT must call WriteTemplate itself, which
// lets the last test run without one.
class TaxTableTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override { folder_ = temp_.path(); }
    void TearDown() override { fs::remove_all(folder_); }
    // Replaces the whole template, so a second call in one test plays the part of a later change
    // to the general rates.
    void WriteTemplate(const std::vector<std::string>& lines = kTemplate) {
        common::WriteLinesAtomic(folder_ / "IMPOZIT.DAT", lines);
    }

    fs::path folder_;
    ScriptedOperator op_;
};

TEST_F(TaxTableTest, MonthFileIsMadeFromTheTemplateOnceAndKeptAfterwards) {
    WriteTemplate();
    const TaxTable march = company::LoadTaxTable(folder_, 3, 2011, op_);
    ASSERT_TRUE(fs::exists(folder_ / "IMP03.DAT"));
    EXPECT_EQ(common::ReadWholeFile(folder_ / "IMP03.DAT"),
              common::ReadWholeFile(folder_ / "IMPOZIT.DAT"));
    // The file still says 6000000.0, as the byte comparison above shows; the division by 10000 is
    // done on the loaded value.
    EXPECT_DOUBLE_EQ(march.minimum_wage, 600);

    std::vector<std::string> changed = kTemplate;
    changed[2] = "6700000.0  20220000.0";
    WriteTemplate(changed);
    // March already has IMP03.DAT, so the new template does not reach it. April has no file yet
    // and is copied from the changed one: 6700000 / 10000 = 670.
    EXPECT_DOUBLE_EQ(company::LoadTaxTable(folder_, 3, 2011, op_).minimum_wage, 600);
    EXPECT_DOUBLE_EQ(company::LoadTaxTable(folder_, 4, 2011, op_).minimum_wage, 670);
    EXPECT_NE(common::ReadWholeFile(folder_ / "IMP03.DAT"),
              common::ReadWholeFile(folder_ / "IMPOZIT.DAT"));

    // An empty month file holds no rates: it is made again.
    common::WriteFileAtomic(folder_ / "IMP05.DAT", "");
    EXPECT_DOUBLE_EQ(company::LoadTaxTable(folder_, 5, 2011, op_).income_tax_rate, 0.16);
    // Copying the template, even over an empty month file, is done without a word to the operator.
    EXPECT_TRUE(op_.messages.empty());
}

TEST_F(TaxTableTest, ValuesOfEveryLine) {
    WriteTemplate();
    const TaxTable t = company::LoadTaxTable(folder_, 1, 2011, op_);
    EXPECT_DOUBLE_EQ(t.income_tax_rate, 0.16);
    EXPECT_DOUBLE_EQ(t.base_deduction, 250);
    EXPECT_DOUBLE_EQ(t.extra_deduction, 100);
    // 20220000.0 in the file, divided by 10000. The rates further down are not amounts and come
    // through unscaled.
    EXPECT_DOUBLE_EQ(t.average_wage, 2022);
    EXPECT_DOUBLE_EQ(t.cas_normal, 0.313);
    EXPECT_DOUBLE_EQ(t.cas_difficult, 0.363);
    EXPECT_DOUBLE_EQ(t.cas_special, 0.413);
    EXPECT_DOUBLE_EQ(t.cas_employee, 0.105);
    EXPECT_DOUBLE_EQ(t.work_accident_risk, 0.0015);
    EXPECT_DOUBLE_EQ(t.unemployment_employer, 0.005);
    EXPECT_DOUBLE_EQ(t.unemployment_employee, 0.005);
    EXPECT_DOUBLE_EQ(t.health_employer, 0.052);
    EXPECT_DOUBLE_EQ(t.health_employee, 0.055);
    EXPECT_DOUBLE_EQ(t.labour_inspection, 0);
    EXPECT_DOUBLE_EQ(t.sick_leave_fund, 0.0085);
    EXPECT_DOUBLE_EQ(t.wage_guarantee_fund, 0.0025);
    EXPECT_EQ(t.professional_expenses_switch, 1);
    EXPECT_EQ(t.owes_risk_fund, 1);
}

TEST_F(TaxTableTest, PeriodRules) {
    // The same stored table is passed for every case, so the rules must leave their argument as it
    // was: after March 2010 has given 250, March 2005 still expects 2500000.
    TaxTable stored;
    stored.base_deduction = 2500000;
    stored.minimum_wage = 6000000;
    stored.average_wage = 15015000;  // 1501.5 new units rounds up
    stored.sick_leave_fund = 0;
    stored.wage_guarantee_fund = 0.0025;
    struct Case {
        int month, year;
        double deduction, minimum, average, sick, guarantee;
    } cases[] = {
        {3, 2010, 250, 600, 1502, 0.0075, 0.0025},
        {3, 2005, 2500000, 6000000, 15015000, 0.0075, 0},
        {6, 2005, 2500000, 6000000, 15015000, 0.0075, 0},
        {7, 2005, 250, 600, 1502, 0.0075, 0},
        {12, 2006, 250, 600, 1502, 0.0075, 0},
        {1, 2007, 250, 600, 1502, 0.0075, 0.0025},
    };
    // The cases sit on both sides of each boundary. Amounts stay in old units through June 2005
    // and are divided from July 2005. The guarantee rate is forced to 0 through December 2006 and
    // kept from January 2007. A stored sick leave rate of 0 becomes 0.0075 in all of them.
    for (const Case& c : cases) {
        const TaxTable t = company::ApplyPeriodRules(stored, c.month, c.year);
        EXPECT_DOUBLE_EQ(t.base_deduction, c.deduction) << c.month << "." << c.year;
        EXPECT_DOUBLE_EQ(t.minimum_wage, c.minimum) << c.month << "." << c.year;
        EXPECT_DOUBLE_EQ(t.average_wage, c.average) << c.month << "." << c.year;
        EXPECT_DOUBLE_EQ(t.sick_leave_fund, c.sick) << c.month << "." << c.year;
        EXPECT_DOUBLE_EQ(t.wage_guarantee_fund, c.guarantee) << c.month << "." << c.year;
    }
    stored.sick_leave_fund = 0.0085;
    // For 2006 even a stored rate that is not zero gives way to 0.0075, while for 2011 the stored
    // 0.0085 stands.
    EXPECT_DOUBLE_EQ(company::ApplyPeriodRules(stored, 1, 2006).sick_leave_fund, 0.0075);
    EXPECT_DOUBLE_EQ(company::ApplyPeriodRules(stored, 1, 2011).sick_leave_fund, 0.0085);
}

TEST_F(TaxTableTest, ShortLinesReadMissingValuesAsZero) {
    // Numbers are taken from the left until the first word that is not one; the rest of the line,
    // digits included, becomes the comment. Empty lines and a missing eleventh line must be
    // accepted too.
    const company::TaxTableFile f = company::ParseTaxTableLines({
        "0.16",
        "2500000 DEDUCERE 100",
        "",
        "0.313  0.363  RISC 0.1",
        "abc 0.005",
        "0.052\t0.055\tSANATATE",
        "16,5",
        "",
        "",
        "   2 (1 FARA CHELTUIELI)",
    });
    const TaxTable& t = f.values;
    EXPECT_DOUBLE_EQ(t.income_tax_rate, 0.16);
    // The parser gives the amount as written; dividing by 10000 belongs to the period rules, which
    // are not applied here.
    EXPECT_DOUBLE_EQ(t.base_deduction, 2500000);
    // The 100 stands after the word DEDUCERE, so it is part of the comment and not a second value.
    EXPECT_DOUBLE_EQ(t.extra_deduction, 0);
    EXPECT_EQ(f.comments[1], "DEDUCERE 100");
    EXPECT_DOUBLE_EQ(t.minimum_wage, 0);
    EXPECT_DOUBLE_EQ(t.cas_difficult, 0.363);
    EXPECT_DOUBLE_EQ(t.cas_special, 0);
    EXPECT_DOUBLE_EQ(t.work_accident_risk, 0);
    EXPECT_EQ(f.comments[3], "RISC 0.1");
    EXPECT_DOUBLE_EQ(t.unemployment_employer, 0);
    EXPECT_DOUBLE_EQ(t.unemployment_employee, 0);
    EXPECT_EQ(f.comments[4], "abc 0.005");
    // Tabs separate values and comment just as spaces do.
    EXPECT_DOUBLE_EQ(t.health_employee, 0.055);
    EXPECT_EQ(f.comments[5], "SANATATE");
    // "16,5" is not taken as a number at all here, so the rate is 0 and not 16.
    EXPECT_DOUBLE_EQ(t.labour_inspection, 0);
    // Leading spaces are skipped, and the bracket ends the numbers, so the 1 behind it stays in
    // the comment.
    EXPECT_EQ(t.professional_expenses_switch, 2);
    EXPECT_EQ(f.comments[9], "(1 FARA CHELTUIELI)");
    EXPECT_EQ(t.owes_risk_fund, 0);  // missing line
}

TEST_F(TaxTableTest, WriterPadsTheNumbersToColumn40AndKeepsComments) {
    const company::TaxTableFile f = company::ParseTaxTableLines(kTemplate);
    const auto lines = company::FormatTaxTableLines(f);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "0.16" + std::string(36, ' ') + "IMPOZIT 16%");
    EXPECT_EQ(lines[1], "2500000  1000000" + std::string(24, ' ') + "DEDUCERI");
    // The longest line: its numbers take 37 characters, so only three spaces remain before column
    // 40.
    EXPECT_EQ(lines[3], "0.3130  0.363  0.413  0.1050  0.00150   CAS");
    EXPECT_EQ(lines[6], "0.0000" + std::string(34, ' ') + "ITM");
    // The labour-inspection rate keeps its four decimals (at two 0.0075 would be 0.01).
    company::TaxTableFile itm = f;
    itm.values.labour_inspection = 0.0075;
    EXPECT_EQ(company::FormatTaxTableLines(itm)[6], "0.0075" + std::string(34, ' ') + "ITM");
    EXPECT_EQ(lines[10], "1" + std::string(39, ' ') + "FOND RISC");

    // Saving twice gives the same file: comments do not move.
    common::WriteLinesAtomic(folder_ / "IMP01.DAT", {"0.16   A", "2 3      B", "x"});
    company::WriteTaxTableFile(folder_ / "IMP01.DAT",
                               company::ReadTaxTableFile(folder_ / "IMP01.DAT"));
    // The hand-written file is not in the writer's layout, so the first save may change it. Only
    // the second save is compared, against the result of the first.
    const std::string once = common::ReadWholeFile(folder_ / "IMP01.DAT");
    company::WriteTaxTableFile(folder_ / "IMP01.DAT",
                               company::ReadTaxTableFile(folder_ / "IMP01.DAT"));
    EXPECT_EQ(common::ReadWholeFile(folder_ / "IMP01.DAT"), once);
    // "2 3" is written with two spaces between the values, which makes 4 characters, and 36 more
    // reach column 40.
    EXPECT_EQ(common::ReadLines(folder_ / "IMP01.DAT")[1], "2  3" + std::string(36, ' ') + "B");
}

TEST_F(TaxTableTest, MissingTemplateEndsTheApplicationWithoutCreatingTheMonth) {
    EXPECT_THROW(company::LoadTaxTable(folder_, 2, 2011, op_), common::ApplicationEnd);
    EXPECT_EQ(op_.messages, std::vector<std::string>{"Nu exista impozitar!!!"});
    EXPECT_FALSE(fs::exists(folder_ / "IMP02.DAT"));

    // An existing month file does not need the template.
    common::WriteLinesAtomic(folder_ / "IMP02.DAT", kTemplate);
    common::CalendarDate date;
    date.day = 28;
    date.month = 2;
    date.year = 2011;
    // The overload with a date takes the month and year from it: February 2011 opens IMP02.DAT and
    // converts 2500000 to 250.
    EXPECT_DOUBLE_EQ(company::LoadTaxTable(folder_, date, op_).base_deduction, 250);
}

}  // namespace
