/*
 * Exercises medical leave from the income base to the stored results. A base computed over six
 * months of history goes into a new certificate, each cell typed into that certificate reworks its
 * rate, hours and pay, and the save writes fixed-size records and carries the totals to the
 * payroll line and the monthly history. The earlier tests work on values in memory, while those on
 * MedicalEntryTest go through a company folder. There the order matters: employees are added and
 * indexed, an entry is opened, cells are typed, the entry is saved, and the records are read again
 * to see the effect. Refusals and warnings are observed through the messages collected by the
 * scripted operator.
 */
#include "benefits/medical_leave.h"

#include <gtest/gtest.h>

#include <fstream>

#include "benefits/leave_common.h"
#include "benefits/leave_month_fixture.h"
#include "common/errors.h"
#include "common/record_codec.h"
#include "mocks/scripted_operator.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_files.h"
#include "support/all_or_nothing.h"
#include "support/fixture_company.h"

namespace {

using benefits::MedicalCertificate;
using fixture::FixtureCompany;
using fixture::NewEmployee;

// Fills all twelve months with the same figures, so whichever six-month window a test selects sees
// the same income and hours.
personnel::MonthlyHistory SixMonths(double gross, double hours) {
    personnel::MonthlyHistory h;
    for (int m = 1; m <= 12; ++m) {
        h.gross(m) = gross;
        h.hours_worked(m) = hours;
    }
    return h;
}

TEST(MedicalBaseTest, SixMonthsOfFullNorm) {
    // Six months of 168 hours make 1008 hours; at 8 hours a day that is 126 days, and 18000 / 126
    // is 142.8571 once rounded to four decimals. The working month is September, so the window
    // runs from March to August.
    const auto b = benefits::ComputeMedicalBase(SixMonths(3000, 168), 9, 2011, '0', 168);
    EXPECT_EQ(b.gross_sum, 18000);
    EXPECT_EQ(b.days, 126);
    EXPECT_DOUBLE_EQ(b.daily_average, 142.8571);
    EXPECT_DOUBLE_EQ(b.monthly_base, 3000);
    EXPECT_EQ(b.months[0].month, 3);
    EXPECT_EQ(b.months[5].month, 8);
}

// The window wraps over the new year: for March 2011 it starts in September 2010. The history has
// one slot per month and no year, so slots 9 to 12 stand for the previous year here.
TEST(MedicalBaseTest, PeriodOfTheEarlyMonthsStartsInThePreviousYear) {
    personnel::MonthlyHistory h;
    h.gross(9) = 1000;  // last year's September, kept by the roll-over
    h.hours_worked(9) = 80;
    h.vacation_hours(12) = 40;
    h.sick_hours(2) = 16;
    h.gross(3) = 99999;  // the working month is not in the period
    const auto b = benefits::ComputeMedicalBase(h, 3, 2011, '2', 168);  // 4 hours a day
    const int months[] = {9, 10, 11, 12, 1, 2};
    const int years[] = {2010, 2010, 2010, 2010, 2011, 2011};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(b.months[k].month, months[k]);
        EXPECT_EQ(b.months[k].year, years[k]);
    }
    EXPECT_EQ(b.gross_sum, 1000);
    // Worked, vacation and sick hours all count: 80 + 40 + 16 = 136. At 4 hours a day they give 34
    // days, and 1000 / 34 rounds to 29.4118.
    EXPECT_EQ(b.hours_sum, 136);
    EXPECT_EQ(b.days, 34);
    EXPECT_DOUBLE_EQ(b.daily_average, 29.4118);
}

// Old amounts are divided by 10000, so 30000000 becomes 3000. The working month matters as well as
// the month of the income: the window of November 2005 starts in May, before the change, yet its
// amount stays as stored.
TEST(MedicalBaseTest, CurrencyChangeOf2005) {
    const auto h = SixMonths(30000000, 168);
    // September 2005: March .. June in old lei, July and August in new.
    const auto b = benefits::ComputeMedicalBase(h, 9, 2005, '0', 168);
    EXPECT_DOUBLE_EQ(b.months[0].gross, 3000);
    EXPECT_DOUBLE_EQ(b.months[3].gross, 3000);
    EXPECT_DOUBLE_EQ(b.months[4].gross, 30000000);
    // November 2005 and any other year: as stored.
    EXPECT_DOUBLE_EQ(benefits::ComputeMedicalBase(h, 11, 2005, '0', 168).months[0].gross, 30000000);
    EXPECT_DOUBLE_EQ(benefits::ComputeMedicalBase(h, 9, 2006, '0', 168).months[0].gross, 30000000);
}

// With an empty history there are no days to divide by; the average and the base must come out as
// plain zeros, not as infinity or NaN.
TEST(MedicalBaseTest, NoHoursGiveNoAverage) {
    const auto b = benefits::ComputeMedicalBase(personnel::MonthlyHistory{}, 9, 2011, '0', 168);
    EXPECT_EQ(b.daily_average, 0);
    EXPECT_EQ(b.monthly_base, 0);
}

TEST(MedicalBaseTest, NewCertificateCarriesTheRealIncomeForTheDeclaration) {
    const auto b = benefits::ComputeMedicalBase(SixMonths(3000, 168), 9, 2011, '0', 168);
    const MedicalCertificate c = benefits::NewCertificateWithBase("7", b);
    EXPECT_EQ(c.employee_code.str(), "7");
    // -1 marks a certificate that has no record in the file yet; the save replaces it with a
    // record number counted from 0.
    EXPECT_EQ(c.file_position, -1);
    EXPECT_EQ(c.monthly_base, 3000);
    EXPECT_EQ(c.base, 3000);
    EXPECT_EQ(c.base_days, 126);
    // The declaration's income of six months and daily average: 18000 / 126.
    EXPECT_EQ(c.base_rounded, 18000);
    EXPECT_EQ(c.base_days_rounded, 126);
    EXPECT_NEAR(c.base_rounded / c.base_days_rounded, 142.86, 0.005);
    EXPECT_DOUBLE_EQ(c.daily_average, 142.8571);
}

// Type 3 is a gap inside the table and has rate 0, although it normalizes to type 0, whose rate is
// 0.75. The rate therefore has to be looked up from the number as typed, before normalizing, or an
// invalid type would earn pay.
TEST(LeaveTypeTest, RatesAndTypesOutsideTheTable) {
    const std::pair<int, double> rates[] = {{0, 0.75}, {1, 0.85}, {2, 1.00}, {4, 0.85},
                                            {5, 0.75}, {6, 0.75}, {7, 1.00}, {3, 0},
                                            {8, 0},    {-1, 0},   {1000, 0}};
    for (const auto& [type, rate] : rates) {
        EXPECT_DOUBLE_EQ(benefits::RateForLeaveType(type), rate) << type;
    }
    EXPECT_EQ(benefits::NormalizeLeaveType(3), 0);
    EXPECT_EQ(benefits::NormalizeLeaveType(9), 0);
    EXPECT_EQ(benefits::NormalizeLeaveType(6), 6);
}

// A bare number above 1 is read as a percentage and one up to 1 as a fraction, so "1" is the whole
// rate while "1%" is 0.01. Blank text is a valid rate of 0, distinct from the empty result given
// for text that cannot be read or lies outside 0 to 100 percent.
TEST(RateTest, WhatAClerkTypesAndWhatCannotBeARate) {
    const std::pair<const char*, double> rates[] = {
        {"75", 0.75},    {"0.75", 0.75}, {"0,75", 0.75}, {"75%", 0.75}, {" 85 % ", 0.85},
        {"87.5", 0.875}, {"100", 1},     {"1", 1},       {"100%", 1},   {"1%", 0.01},
        {"0", 0},        {"", 0},        {"  ", 0}};
    for (const auto& [text, rate] : rates) {
        const auto read = benefits::ReadRate(text);
        ASSERT_TRUE(read) << text;
        EXPECT_DOUBLE_EQ(*read, rate) << text;
    }
    for (const char* text :
         {"-75", "-0.5", "101", "150%", "abc", "75x", "7 5", "1e2", "%", "0.7.5", "inf", "nan"}) {
        EXPECT_FALSE(benefits::ReadRate(text)) << text;
    }
}

// Cells typed into a certificate of an employee of norm 168.
class CertificateCellTest : public ::testing::Test {
  protected:
    payroll::PayrollLine line;
    personnel::MonthlyHistory history;
    ScriptedOperator op;
    MedicalCertificate c = benefits::NewCertificate("1");
    // Working month 3 with a norm of 168 hours; the pay figures expected below divide by this
    // norm.
    benefits::CertificateContext Ctx() { return {line, history, 3, 168}; }
    // Expects the cell to be accepted. Tests of a refused value call SetCertificateCell directly
    // and check that the certificate kept its old figures.
    void Type(int column, std::string_view text) {
        EXPECT_TRUE(benefits::SetCertificateCell(c, column, text, Ctx(), op)) << column;
    }
};

TEST_F(CertificateCellTest, PayAndFundPayFollowEveryInput) {
    Type(benefits::kColBase, "3000");
    Type(benefits::kColLeaveType, "0");
    EXPECT_EQ(c.rate, 0.75);
    Type(benefits::kColSickHours, "40");
    // Pay is rate x base x hours / norm, rounded to whole lei: 0.75 x 3000 x 40 / 168 = 535.71,
    // hence 536. The fund part uses its own hours in the same way: 16 hours give 214.29, hence
    // 214.
    EXPECT_EQ(c.pay, 536);
    EXPECT_EQ(c.fund_pay, 0);
    Type(benefits::kColFundHours, "16");
    EXPECT_EQ(c.pay, 536);
    EXPECT_EQ(c.fund_pay, 214);
    Type(benefits::kColRate, "1");
    EXPECT_EQ(c.pay, 714);
    EXPECT_EQ(c.fund_pay, 286);
    Type(benefits::kColBase, "1680");
    EXPECT_EQ(c.pay, 400);
    // A percentage is a rate too; what cannot be one changes nothing.
    Type(benefits::kColRate, "75");
    EXPECT_EQ(c.rate, 0.75);
    EXPECT_EQ(c.pay, 300);
    EXPECT_FALSE(benefits::SetCertificateCell(c, benefits::kColRate, "7500", Ctx(), op));
    EXPECT_EQ(op.messages.back(), benefits::kWrongRateMessage);
    EXPECT_EQ(c.rate, 0.75);
    EXPECT_EQ(c.pay, 300);
    Type(benefits::kColRate, "1");
    // A typed pay keeps, and the fund part follows it for the whole-fund types.
    Type(benefits::kColPay, "450");
    EXPECT_EQ(c.pay, 450);
    // The fund part stays at 1680 x 16 / 168 = 160; for type 0 it is not rescaled to the typed
    // 450, which would have given 180.
    EXPECT_EQ(c.fund_pay, 160);
    Type(benefits::kColFundPay, "100");
    EXPECT_EQ(c.fund_pay, 100);
}

TEST_F(CertificateCellTest, TypesTheFundBearsWholeTakeAllHoursAndPay) {
    Type(benefits::kColBase, "3000");
    Type(benefits::kColSickHours, "40");
    // The hours are typed before the type, so choosing the type must itself move all 40 hours to
    // the fund and rework the pay, whatever the previous type left there.
    for (const int type : {1, 4, 5, 6}) {
        Type(benefits::kColLeaveType, std::to_string(type));
        EXPECT_EQ(c.fund_hours, 40) << type;
        EXPECT_EQ(c.fund_pay, c.pay) << type;
        EXPECT_GT(c.pay, 0) << type;
    }
    Type(benefits::kColLeaveType, "1");
    EXPECT_EQ(c.pay, 607);  // 0.85 x 3000 x 40 / 168
    Type(benefits::kColPay, "600");
    EXPECT_EQ(c.fund_pay, 600);
    Type(benefits::kColLeaveType, "3");  // not a type: type 0, rate 0, no pay
    EXPECT_EQ(c.leave_type, 0);
    EXPECT_EQ(c.rate, 0);
    EXPECT_EQ(c.pay, 0);
}

// Insured code 4 puts all the sick hours on the fund even though no leave type was typed. The 160
// hours worked plus 16 sick hours make 176, over the norm of 168: that brings a warning, but the
// cell is still accepted. Negative hours are refused and the old value stays.
TEST_F(CertificateCellTest, InsuredCodesWithFundHoursAndWarnings) {
    line.insured_code = 4.0;
    line.salary_percent = 1;
    line.norm_hours = 168;
    line.hours_worked = 160;
    Type(benefits::kColSickHours, "16");
    EXPECT_EQ(c.fund_hours, 16);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0], benefits::kOverbookedMessage);
    EXPECT_FALSE(benefits::SetCertificateCell(c, benefits::kColSickHours, "-8", Ctx(), op));
    EXPECT_EQ(c.sick_hours, 16);
}

TEST_F(CertificateCellTest, TheFundBearsNoMoreThanTheLeave) {
    Type(benefits::kColBase, "3000");
    Type(benefits::kColLeaveType, "0");
    Type(benefits::kColSickHours, "40");
    // 48 fund hours exceed the 40 hours of leave, so the cell is refused and the fund hours keep
    // their earlier 0.
    EXPECT_FALSE(benefits::SetCertificateCell(c, benefits::kColFundHours, "48", Ctx(), op));
    EXPECT_EQ(op.messages.back(), benefits::kFundHoursOverMessage);
    EXPECT_EQ(c.fund_hours, 0);
    Type(benefits::kColFundHours, "16");
    // A certificate entered in error is voided by clearing its hours: no pay
    // and no fund part are left (the declaration skips it).
    Type(benefits::kColSickHours, "");
    EXPECT_EQ(c.fund_hours, 0);
    EXPECT_EQ(c.pay, 0);
    EXPECT_EQ(c.fund_pay, 0);
}

// Type 0 is a real type, so the stored number cannot tell "not chosen" from "type 0". The rate
// tells them apart: the cell is blank while the rate is 0 and shows "0" once choosing the type has
// set 0.75.
TEST_F(CertificateCellTest, ANewCertificateShowsNoTypeUntilOneSetsItsRate) {
    EXPECT_EQ(benefits::CertificateCellText(c, benefits::kColLeaveType), "");
    Type(benefits::kColLeaveType, "0");
    EXPECT_EQ(benefits::CertificateCellText(c, benefits::kColLeaveType), "0");
    EXPECT_EQ(benefits::CertificateCellText(c, benefits::kColRate), "0.75");
}

// Overlong text is accepted and shortened without an error: 14 characters for the series, 10 for
// the emergency and indemnity codes. A zero pay is shown as a blank cell, any other with two
// decimals.
TEST_F(CertificateCellTest, TextsAreCutToTheirFields) {
    Type(benefits::kColSeries, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(c.series.str(), "ABCDEFGHIJKLMN");
    Type(benefits::kColEmergencyCode, "1234567890123");
    EXPECT_EQ(c.emergency_code.str(), "1234567890");
    Type(benefits::kColIndemnityCode, std::string(benefits::kIndemnityCodes[0]));
    EXPECT_EQ(c.indemnity_code.str(), "01 Boala o");
    Type(benefits::kColPrescribedBy, "2");
    EXPECT_EQ(c.prescribed_by, 2);
    EXPECT_EQ(benefits::CertificateCellText(c, benefits::kColPay), "");
    c.pay = 536;
    EXPECT_EQ(benefits::CertificateCellText(c, benefits::kColPay), "536.00");
}

TEST(CertificateRowsTest, TheThirtyFirstIsRefused) {
    ScriptedOperator op;
    std::vector<MedicalCertificate> rows;
    const benefits::MedicalBase base;
    // ASSERT rather than EXPECT, so that an early refusal ends the test before the check of the
    // thirty-first row loses its meaning.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(benefits::AddCertificate(rows, "1", base, op));
    EXPECT_FALSE(benefits::AddCertificate(rows, "1", base, op));
    EXPECT_EQ(rows.size(), 30u);
    EXPECT_EQ(op.messages.back(), benefits::kTooManyCertificatesMessage);
}

// Employee 1 earned 3000 in each of the six months before, 168 hours at full
// norm; employee 2 has no history.
class MedicalEntryTest : public LeaveMonthTest {
  protected:
    void SetUp() override {
        const int slot = AddEmployeeWithLine(NewEmployee{}, 3000);
        company.income(slot).monthly_history = SixMonths(3000, 168);
        NewEmployee other;
        other.code = 2;
        AddEmployeeWithLine(other, 3000);
        Index();
    }
    // Reads the certificate file and the employee's records anew on each call, so an entry opened
    // after a save starts from what was stored.
    benefits::MedicalEntry Open(int code = 1) {
        const auto file = benefits::ReadMedicalCertificates(company.folder(), kMonth);
        auto e = benefits::OpenMedicalEntry(Records(code), kMonth, 2011, file, op);
        EXPECT_TRUE(e.has_value());
        return *e;
    }
    // The row is reached with at(), so a wrong row number throws instead of touching memory
    // outside the rows.
    void Type(benefits::MedicalEntry& e, std::size_t row, int column, std::string_view text) {
        EXPECT_TRUE(
            benefits::SetCertificateCell(e.rows.at(row), column, text, benefits::ContextOf(e), op));
    }
    std::vector<std::uint8_t> File() const {
        return fixture::ReadBytes(benefits::MedicalCertificateFile(company.folder(), 3));
    }
};

TEST_F(MedicalEntryTest, ACertificateEnteredAsAClerkDoes) {
    auto e = Open();
    ASSERT_EQ(e.rows.size(), 1u);  // none yet: one prepared with the base
    EXPECT_EQ(e.rows[0].monthly_base, 3000);
    Type(e, 0, benefits::kColLeaveType, "0");
    Type(e, 0, benefits::kColSickHours, "40");
    Type(e, 0, benefits::kColFundHours, "16");
    Type(e, 0, benefits::kColSeries, "CCMAJ");
    Type(e, 0, benefits::kColNumber, "123456");
    benefits::SaveMedicalLeave(e, company.folder(), Inputs(), date);

    const auto bytes = File();
    // One certificate takes one record of 296 bytes. A text field takes a length byte plus its
    // full width, so the employee code at 0 with width 6 is followed by the series at 7, and that
    // one, of width 14, by the number at 22.
    ASSERT_EQ(bytes.size(), 296u);
    const common::ConstBytes r(bytes);
    EXPECT_EQ(common::GetTextStr(r, 0, 6), "1");
    EXPECT_EQ(common::GetTextStr(r, 7, 14), "CCMAJ");
    EXPECT_EQ(common::GetTextStr(r, 22, 14), "123456");
    EXPECT_EQ(common::GetI32(r, 172), 40);
    EXPECT_EQ(common::GetI32(r, 176), 16);
    EXPECT_EQ(common::GetI32(r, 180), 0);
    EXPECT_EQ(common::GetI32(r, 192), 0);  // its own record number
    EXPECT_EQ(common::GetReal6(r, 196), 18000);
    EXPECT_EQ(common::GetReal6(r, 202), 126);
    // A six-byte real holds fewer digits than a double, so 142.8571 does not come back exactly and
    // needs a tolerance; whole amounts such as 18000 do.
    EXPECT_NEAR(common::GetReal6(r, 208), 142.8571, 1e-9);
    EXPECT_NEAR(common::GetReal6(r, 228), 0.75, 1e-9);
    EXPECT_EQ(common::GetReal6(r, 234), 3000);
    EXPECT_EQ(common::GetReal6(r, 240), 3000);
    EXPECT_EQ(common::GetReal6(r, 246), 536);
    EXPECT_EQ(common::GetReal6(r, 252), 214);
    EXPECT_EQ(common::GetReal6(r, 258), 126);

    const auto m = Records(1);
    const auto& h = m.income.monthly_history;
    EXPECT_EQ(h.sick_pay(3), 536);
    EXPECT_EQ(h.sick_pay_fund(3), 214);
    EXPECT_EQ(h.sick_hours(3), 40);
    EXPECT_EQ(h.sick_hours_fund(3), 16);
    EXPECT_NEAR(h.sick_pay_rate(3), 0.75, 1e-9);
    EXPECT_EQ(m.line.sick_pay, 536);
    EXPECT_EQ(m.line.sick_pay_fund, 214);
    EXPECT_EQ(m.line.salary_percent, 0);  // only the timesheet puts him into the payroll
}

// The certificate file (made by the save here), the line and the history.
TEST_F(MedicalEntryTest, ASaveIsAllOrNothing) {
    auto typed = Open();
    Type(typed, 0, benefits::kColSickHours, "40");
    // With the file gone, the save has to create it, so undoing a failed save includes leaving no
    // new file behind.
    std::filesystem::remove(benefits::MedicalCertificateFile(company.folder(), kMonth));
    fixture::ExpectAllOrNothing(company.folder(), [&] {
        // Works on a copy because a save changes the entry, setting record numbers and dropping
        // empty rows; every run must start from the same unsaved state.
        auto e = typed;
        benefits::SaveMedicalLeave(e, company.folder(), Inputs(), date);
    });
}

TEST_F(MedicalEntryTest, SavingTwiceKeepsOneRecordAndTwoCertificatesSum) {
    auto e = Open();
    Type(e, 0, benefits::kColLeaveType, "0");
    Type(e, 0, benefits::kColSickHours, "40");
    benefits::SaveMedicalLeave(e, company.folder(), Inputs(), date);
    // The first save put the record number into the row, so the second overwrites that record
    // instead of appending another.
    benefits::SaveMedicalLeave(e, company.folder(), Inputs(), date);
    EXPECT_EQ(File().size(), 296u);

    // Another employee's certificate in between, then a second one of the first.
    auto other = Open(2);
    Type(other, 0, benefits::kColSickHours, "8");
    benefits::SaveMedicalLeave(other, company.folder(), Inputs(), date);
    auto again = Open();
    ASSERT_EQ(again.rows.size(), 1u);
    // Opening picks out the employee's own certificates but keeps their place in the shared file.
    // Employee 2 holds record 1, so the row added next is stored as record 2.
    EXPECT_EQ(again.rows[0].file_position, 0);
    ASSERT_TRUE(benefits::AddCertificate(again.rows, "1", again.base, op));
    Type(again, 1, benefits::kColLeaveType, "1");
    Type(again, 1, benefits::kColSickHours, "16");
    benefits::SaveMedicalLeave(again, company.folder(), Inputs(), date);
    benefits::SaveMedicalLeave(again, company.folder(), Inputs(), date);
    EXPECT_EQ(File().size(), 3 * 296u);
    EXPECT_EQ(again.rows[1].file_position, 2);

    const auto m = Records(1);
    const auto& h = m.income.monthly_history;
    // The second certificate pays 0.85 x 3000 x 16 / 168 = 242.86, hence 243, all borne by the
    // fund as its type is 1. The month holds the sum over the rows, 779, worked out afresh on each
    // save: saving twice does not double it. The rate is not averaged; 0.85 comes from the second
    // certificate.
    EXPECT_EQ(h.sick_pay(3), 536 + 243);
    EXPECT_EQ(h.sick_pay_fund(3), 243);
    EXPECT_EQ(h.sick_hours(3), 56);
    EXPECT_EQ(h.sick_hours_fund(3), 16);
    EXPECT_NEAR(h.sick_pay_rate(3), 0.85, 1e-9);
    EXPECT_EQ(m.line.sick_pay, 779);
}

TEST_F(MedicalEntryTest, AnEmptyPreparedRowIsNotSaved) {
    auto e = Open();
    benefits::SaveMedicalLeave(e, company.folder(), Inputs(), date);
    EXPECT_TRUE(File().empty());
    // The save also removes the untouched row from the entry, so the caller must not go on using
    // row 0 afterwards.
    EXPECT_TRUE(e.rows.empty());
    const auto m = Records(1);
    EXPECT_EQ(m.line.salary_percent, 0);
}

TEST_F(MedicalEntryTest, ARecordNumberHoldingAnotherEmployeeStopsTheSave) {
    auto e = Open();
    Type(e, 0, benefits::kColSickHours, "40");
    benefits::SaveMedicalLeave(e, company.folder(), Inputs(), date);
    auto stale = e;
    // The row still points to record 0, which belongs to employee 1. The write must compare the
    // stored code with the row's before overwriting, and leave the file byte for byte as it was.
    stale.rows[0].employee_code = "2";
    const auto before = File();
    EXPECT_THROW(benefits::WriteMedicalCertificates(company.folder(), 3, stale.rows),
                 common::FileError);
    EXPECT_EQ(File(), before);
}

TEST_F(MedicalEntryTest, AStaleLineWritesNoCertificate) {
    auto e = Open();
    Type(e, 0, benefits::kColSickHours, "40");
    // The line is checked against the employee before anything is written; otherwise the
    // certificate would be stored and the pay would land on the line of employee 2.
    e.records.line_index = 1;  // the other employee's line
    EXPECT_THROW(benefits::SaveMedicalLeave(e, company.folder(), Inputs(), date),
                 common::FileError);
    EXPECT_TRUE(File().empty());
    EXPECT_EQ(Records(2).line.sick_pay, 0);
}

TEST(MedicalCertificateRecordTest, FieldsAtTheirOffsetsAndReservedBytesKept) {
    std::array<std::uint8_t, 296> image{};
    // Distinct values in the last 32 bytes, wrapping at 256 (264 becomes 8), show any byte that is
    // lost or shifted. Bytes 126 and 127 form a one-character text: length 1, then 'X'.
    for (std::size_t i = 264; i < 296; ++i) image[i] = static_cast<std::uint8_t>(i);
    image[126] = 1;
    image[127] = 'X';
    MedicalCertificate c = benefits::DecodeMedicalCertificate(image);
    c.employee_code = "123";
    c.initial_series = "S";
    c.initial_number = "N";
    c.expert_opinion = "AV";
    c.issue_date = "01.03.2011";
    c.start_date = "02.03.2011";
    c.end_date = "06.03.2011";
    c.indemnity_code = "01 Boala o";
    c.disease_code = "123";
    c.emergency_code = "999";
    c.leave_type = 7;
    c.prescribed_by = 3;
    c.file_position = 12;
    c.child_code = "6100101123456";
    c.pay = 1.5;
    const auto out = benefits::EncodeMedicalCertificate(c);
    const common::ConstBytes r(out);
    EXPECT_EQ(common::GetTextStr(r, 0, 6), "123");
    EXPECT_EQ(common::GetTextStr(r, 37, 14), "S");
    EXPECT_EQ(common::GetTextStr(r, 52, 14), "N");
    EXPECT_EQ(common::GetTextStr(r, 67, 14), "AV");
    EXPECT_EQ(common::GetTextStr(r, 82, 10), "01.03.2011");
    EXPECT_EQ(common::GetTextStr(r, 93, 10), "02.03.2011");
    EXPECT_EQ(common::GetTextStr(r, 104, 10), "06.03.2011");
    EXPECT_EQ(common::GetTextStr(r, 115, 10), "01 Boala o");
    EXPECT_EQ(common::GetTextStr(r, 147, 10), "123");
    EXPECT_EQ(common::GetTextStr(r, 158, 13), "999");
    EXPECT_EQ(common::GetI32(r, 180), 7);
    EXPECT_EQ(common::GetI32(r, 184), 3);
    EXPECT_EQ(common::GetI32(r, 192), 12);
    EXPECT_EQ(common::GetTextStr(r, 214, 13), "6100101123456");
    EXPECT_EQ(common::GetReal6(r, 246), 1.5);
    EXPECT_EQ(common::GetTextStr(r, 126, 20), "X");  // reserved, as read
    for (std::size_t i = 264; i < 296; ++i) EXPECT_EQ(out[i], static_cast<std::uint8_t>(i));
    EXPECT_EQ(benefits::DecodeMedicalCertificate(out).child_code.str(), "6100101123456");

    const auto fresh = benefits::EncodeMedicalCertificate(benefits::NewCertificate("5"));
    // An unsaved certificate encodes its record number as -1. The file name carries the month
    // padded to two digits.
    EXPECT_EQ(common::GetI32(fresh, 192), -1);
    EXPECT_EQ(benefits::MedicalCertificateFileName(3), "CO_CM03.DAT");
}

}  // namespace
