/*
 * Checks the leave listings by writing each to a file and reading its lines back. SetUp fills the
 * history and lines of three employees, Index() writes and links them, and ctx then carries the
 * folder, date, settings and lists to the writers. The expected figures follow from the hours and
 * pay set there, so a change in SetUp moves them in several tests.
 */
#include "benefits/leave_listings.h"

#include <gtest/gtest.h>

#include <sstream>

#include "benefits/leave_month_fixture.h"
#include "common/record_file.h"

namespace {

using fixture::NewEmployee;

std::vector<std::string> Lines(const std::filesystem::path& path) {
    return common::ReadLines(path);
}
// The line that starts with `start` after blanks, "" when none.
std::string LineWith(const std::vector<std::string>& lines, std::string_view text) {
    // The first line that holds the text at any position wins, so the text has to be chosen to fit
    // no earlier line.
    for (const std::string& l : lines) {
        if (l.find(text) != std::string::npos) return l;
    }
    return {};
}
// Splitting at blanks makes the checks independent of column widths. An empty column leaves no
// word, and a title such as TOTAL STAT CONCEDII takes three, which shifts the positions after it.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// Three employees at two payment places: 1 and 2 took leave and were sick in
// March, 3 took leave in January only and left the company in May 2010.
class LeaveListingsTest : public LeaveMonthTest {
  protected:
    company::WorkContext ctx;
    std::filesystem::path out;

    void SetUp() override {
        settings.bonus_count[company::kBonusGroupPercentBase] = 2;
        settings.bonus_names[company::kBonusGroupPercentBase][0] = "SPOR VECHIME";
        settings.bonus_names[company::kBonusGroupPercentBase][1] = "SPOR CONDITII";
        // The mark makes the first bonus part of the vacation pay: 3000 x 40 / 168 x 1.25 =
        // 892.86, stored below as 893. The second bonus stays out of it.
        settings.bonus_flag[company::kBonusGroupPercentBase][0] = '*';
        NewEmployee a;
        a.surname = "ALBU";
        // The returned slot finds the income record, while company.line counts the lines of the
        // month in the order they were added.
        const int sa = AddEmployeeWithLine(a, 3000);
        company.line(kMonth, 0).bonus_percent_base = {25, 10};
        auto& ha = company.income(sa).monthly_history;
        // Three days from last year and 21 for this year. With 7 days taken by March, 17 are left.
        company.income(sa).leave_and_seniority = personnel::PackLeaveAndSeniority({3, 21, 0});
        ha.vacation_hours(2) = 16;
        ha.vacation_hours(3) = 40;
        ha.vacation_pay(3) = 893;
        ha.vacation_bonus(3) = 500;
        ha.sick_hours(3) = 40;
        // The fund's 16 hours are part of the 40, not added to them.
        ha.sick_hours_fund(3) = 16;
        ha.sick_pay_rate(3) = 0.75;
        // These are the six months before March. September to December belong to 2010 but sit in
        // the same history under their month numbers. Each month comes to 168 hours, February as
        // 152 worked and 16 of leave.
        for (int m : {9, 10, 11, 12, 1, 2}) {
            ha.gross(m) = 3000;
            ha.hours_worked(m) = m == 2 ? 152 : 168;  // and 16 hours of leave
        }
        // Fits the history: 3000 x 0.75 x 40 / 168 = 535.71, and 214.29 for the fund's 16 hours.
        company.line(kMonth, 0).sick_pay = 536;
        company.line(kMonth, 0).sick_pay_fund = 214;

        NewEmployee b;
        b.code = 2;
        b.surname = "BARBU";
        const int sb = AddEmployeeWithLine(b, 2000);
        company.line(kMonth, 1).payment_place = 2;
        auto& hb = company.income(sb).monthly_history;
        // Sick but without vacation, so he appears in the medical lists only. He has no gross in
        // earlier months.
        hb.sick_hours(3) = 8;
        hb.sick_pay_rate(3) = 0.85;
        company.line(kMonth, 1).sick_pay = 100;
        company.line(kMonth, 1).sick_pay_fund = 100;

        NewEmployee c;
        c.code = 3;
        c.surname = "CIOBANU";
        c.leave = {31, 5, 2010};
        // Has no line in March, only vacation hours in January.
        const int sc = company.AddEmployee(c);
        company.income(sc).monthly_history.vacation_hours(1) = 24;
        // Fills employees, which ctx takes over below, so it has to come first.
        Index();

        ctx.CompanyFolder = company.folder();
        ctx.WorkingMonth = kMonth;
        ctx.WorkingYear = 2011;
        ctx.WorkingDate = date;
        ctx.CompanySettings = settings;
        ctx.EmployeeList = employees;
        ctx.PaymentPlaceList.AddEntry(1, 0, "", "SEDIU", 'C', ' ');
        ctx.PaymentPlaceList.AddEntry(2, 0, "", "PUNCT LUCRU", 'C', ' ');
        out = company.folder() / "OUT.LST";
    }
};

TEST_F(LeaveListingsTest, VacationPayListRowsAndTotals) {
    EXPECT_EQ(benefits::WriteVacationPayList(ctx, {}, out), 1);
    const auto lines = Lines(out);
    EXPECT_NE(LineWith(lines, "  STAT DE PLATA CONCEDII  IN  LUNA Martie 2011"), "");
    EXPECT_NE(LineWith(lines, "Ore etalon:168"), "");
    const std::string head = LineWith(lines, "Incadrare");
    EXPECT_NE(head.find("SPOR VECH"), std::string::npos);
    EXPECT_NE(head.find("CO platit"), std::string::npos);
    // Base typed back from the pay: 893 / 1.25 x 168 / 40; bonuses 25 % and 10 % of it.
    const auto row = Words(LineWith(lines, "ALBU ION"));
    const std::vector<std::string> want = {
        "1",   "1",   "ALBU", "ION", "3000",           "40", "750", "300",
        "893", "500", "1393", "0",   "_______________"};
    EXPECT_EQ(row, want);
    // Only the bonus of the bonus factor adds up.
    const auto total = Words(LineWith(lines, "TOTAL STAT CONCEDII"));
    const std::vector<std::string> want_total = {"TOTAL", "STAT", "CONCEDII", "3000", "40",
                                                 "750",   "893",  "500",      "1393", "0"};
    EXPECT_EQ(total, want_total);

    ctx.CompanySettings.lines_per_page = 60;
    // The scope narrows the list by payment place or by a set of marked codes. ALBU, the only one
    // with vacation pay, is outside both scopes used here.
    const benefits::ListingScope other_place{2, nullptr};
    EXPECT_EQ(benefits::WriteVacationPayList(ctx, other_place, out), 0);
    const std::set<std::int32_t> marked = {2};
    EXPECT_EQ(benefits::WriteVacationPayList(ctx, {-1, &marked}, out), 0);
}

TEST_F(LeaveListingsTest, LeaveSummaryInDaysAndHoursAndOnlyEmployees) {
    // Counts ALBU and CIOBANU. BARBU took no vacation and is not counted.
    EXPECT_EQ(benefits::WriteLeaveSummary(ctx, true, false, out), 2);
    auto lines = Lines(out);
    EXPECT_NE(LineWith(lines, "    - calculul este facut in zile"), "");
    // Code, name, service, last year's days, yearly days, January .. March, total,
    // bonus, left.
    auto row = Words(LineWith(lines, "ALBU"));
    // January is empty and leaves no word, so 2.0 is February (16 hours / 8), 5.0 is March and 7.0
    // the total. Left are 3 + 21 - 7 = 17.
    const std::vector<std::string> want = {"1",   "ALBU", "14/1", "3",   "21",
                                           "2.0", "5.0",  "7.0",  "500", "17.0"};
    EXPECT_EQ(row, want);
    EXPECT_NE(LineWith(lines, "CIOBANU"), "");

    // Left in May of last year: not an employee any more in March (an earlier
    // month number of a later year would have kept him).
    EXPECT_EQ(benefits::WriteLeaveSummary(ctx, false, true, out), 1);
    lines = Lines(out);
    EXPECT_NE(LineWith(lines, "    - calculul este facut in ore"), "");
    EXPECT_EQ(LineWith(lines, "CIOBANU"), "");
    row = Words(LineWith(lines, "ALBU"));
    // The same columns in hours: 40 in March and 16 + 40 = 56 in total.
    EXPECT_EQ(row.at(6), "40");
    EXPECT_EQ(row.at(7), "56");
}

TEST_F(LeaveListingsTest, MedicalBaseListing) {
    const auto records = Records(1);
    const auto base =
        benefits::ComputeMedicalBase(records.income.monthly_history, kMonth, 2011, '0', 168);
    // Six months of 3000 over 21 days each give 18000 / 126 = 142.8571 a day, and times the 21
    // days of March that is 3000 again.
    benefits::WriteMedicalBaseListing(ctx, "1", "ALBU", base, 168, out);
    const auto lines = Lines(out);
    EXPECT_NE(LineWith(lines, "Calcul baza pentru CM pentru marca 1 ALBU"), "");
    EXPECT_EQ(Words(LineWith(lines, "Septembrie")),
              (std::vector<std::string>{"Septembrie", "2010", "3000.00", "21.00"}));
    EXPECT_EQ(Words(LineWith(lines, "Total")),
              (std::vector<std::string>{"Total", "18000.00", "126.00"}));
    EXPECT_NE(LineWith(lines, "Zile etalon in luna 21.00"), "");
    EXPECT_NE(LineWith(lines, "Media zilnica (Mzbci) 142.8571"), "");
    EXPECT_NE(LineWith(lines, "Baza calcul CM =3000.00"), "");
}

TEST_F(LeaveListingsTest, MedicalPayListPlainAndByPaymentPlace) {
    EXPECT_EQ(benefits::WriteMedicalPayList(ctx, {}, false, out), 2);
    auto lines = Lines(out);
    EXPECT_NE(LineWith(lines, "  STAT DE PLATA CONCEDII MEDICALE IN  LUNA Martie 2011"), "");
    EXPECT_NE(LineWith(lines, "Semnatura"), "");
    EXPECT_EQ(Words(LineWith(lines, "ALBU")),
              (std::vector<std::string>{"1", "1", "1", "ALBU", "ION", "3000.00", "40", "16",
                                        "75.00", "536", "214", "______________"}));
    // Hours add up to 40 + 8 and pay to 536 + 100. The base total stays at ALBU's 3000.00, as
    // BARBU has no earlier gross to build one from.
    EXPECT_EQ(Words(LineWith(lines, "TOTAL STAT CONCEDII")),
              (std::vector<std::string>{"TOTAL", "STAT", "CONCEDII", "3000.00", "48", "16", "636",
                                        "314"}));

    // Grouping by payment place drops the signature column and gives each place a heading and a
    // total of its own.
    EXPECT_EQ(benefits::WriteMedicalPayList(ctx, {}, true, out), 2);
    lines = Lines(out);
    EXPECT_EQ(LineWith(lines, "Semnatura"), "");
    EXPECT_NE(LineWith(lines, "LOC PLATA 1 SEDIU"), "");
    EXPECT_NE(LineWith(lines, "LOC PLATA 2 PUNCT LUCRU"), "");
    int group_totals = 0;
    for (const auto& l : lines) group_totals += l.find("TOTAL STAT CONCEDII") != std::string::npos;
    EXPECT_EQ(group_totals, 2);
    // TOTAL GENERAL is one word shorter than TOTAL STAT CONCEDII, so the fund's pay is word 6
    // here: 214 + 100.
    EXPECT_EQ(Words(LineWith(lines, "TOTAL GENERAL")).at(6), "314");
}

}  // namespace
