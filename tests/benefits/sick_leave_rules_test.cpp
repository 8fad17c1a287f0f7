// Medical leave from 2018: who pays which day, the rate of an ordinary illness
// by the episode's days from August 2025, and the pay exempt from CASS from 2024.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "benefits/medical_leave.h"
#include "mocks/scripted_operator.h"
#include "support/fixture_date.h"

namespace {

using benefits::MedicalCertificate;

TEST(SickLeaveRules, WhoPaysWhichDay) {
    // The first row of fields is the input, the second the expected split; the three parts add up
    // to the days.
    struct Case {
        int days, month, year;
        int unpaid, employer, fund;
    };
    // In 2011 and in January 2026 the employer pays from the first day, up to five days. In the
    // 2026 cases from February on, the first day is unpaid and the employer's five follow it: 8
    // days split into 1 + 5 + 2, and a single day leaves nothing to pay.
    for (const Case& c : std::vector<Case>{{3, 3, 2011, 0, 3, 0},
                                           {8, 1, 2026, 0, 5, 3},
                                           {8, 2, 2026, 1, 5, 2},
                                           {6, 2, 2026, 1, 5, 0},
                                           {1, 5, 2026, 1, 0, 0},
                                           {0, 5, 2026, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.days) + " days in " + std::to_string(c.month) + "." +
                     std::to_string(c.year));
        const benefits::SickLeaveDays split = benefits::SplitSickLeaveDays(c.days, c.month, c.year);
        EXPECT_EQ(split.unpaid, c.unpaid);
        EXPECT_EQ(split.employer, c.employer);
        EXPECT_EQ(split.fund, c.fund);
    }
}

TEST(SickLeaveRules, OrdinaryIllnessRateByTheEpisodesDays) {
    // The arguments are the episode's days, then day, month and year. The steps change at 8 and at
    // 15 days; an episode dated 31 July 2025 still gets 0.75 whatever its length of 3 days would
    // give later.
    EXPECT_EQ(benefits::OrdinaryIllnessRate(3, 31, 7, 2025), 0.75);
    EXPECT_EQ(benefits::OrdinaryIllnessRate(7, 1, 8, 2025), 0.55);
    EXPECT_EQ(benefits::OrdinaryIllnessRate(8, 1, 8, 2025), 0.65);
    EXPECT_EQ(benefits::OrdinaryIllnessRate(14, 1, 8, 2025), 0.65);
    EXPECT_EQ(benefits::OrdinaryIllnessRate(15, 1, 8, 2025), 0.75);
}

class EpisodeRateTest : public ::testing::Test {
  protected:
    payroll::PayrollLine line;
    personnel::MonthlyHistory history;
    ScriptedOperator op;
    MedicalCertificate c = benefits::NewCertificate("1");
    void Type(int column, std::string_view text) {
        // The context is for working month 9, matching the September dates typed below, with a
        // norm of 168 hours.
        EXPECT_TRUE(benefits::SetCertificateCell(c, column, text, {line, history, 9, 168}, op));
    }
};

TEST_F(EpisodeRateTest, TheCertificatesDatesSetTheRateOfAnOrdinaryIllness) {
    Type(benefits::kColBase, "4200");
    Type(benefits::kColLeaveType, "0");
    Type(benefits::kColSickHours, "40");
    Type(benefits::kColIndemnityCode, "01 Boala o");
    Type(benefits::kColStartDate, "01.09.2025");
    EXPECT_EQ(c.rate, 0.75);  // no end date yet
    Type(benefits::kColEndDate, "05.09.2025");
    // Both end dates count: 1 to 5 September is 5 days. The same rule makes 15 September the
    // fifteenth day and so 0.75 below; leaving out one end would give 14 days and 0.65.
    EXPECT_EQ(c.rate, 0.55);
    EXPECT_EQ(c.pay, 550);  // 0.55 x 4200 x 40 / 168
    Type(benefits::kColEndDate, "12.09.2025");
    EXPECT_EQ(c.rate, 0.65);
    Type(benefits::kColEndDate, "15.09.2025");
    EXPECT_EQ(c.rate, 0.75);
    // Cardiovascular diseases (13) and earlier episodes keep the rate typed.
    Type(benefits::kColRate, "0.75");
    Type(benefits::kColEndDate, "03.09.2025");
    // Typing a date works the rate out again, so the 0.75 typed just before gives way to 0.55 for
    // 3 days.
    EXPECT_EQ(c.rate, 0.55);
    Type(benefits::kColIndemnityCode, "13 Boala c");
    // Typed again because the rate was 0.55 by now; with code 13 the end date that follows must
    // leave it alone.
    Type(benefits::kColRate, "0.75");
    Type(benefits::kColEndDate, "04.09.2025");
    EXPECT_EQ(c.rate, 0.75);
    Type(benefits::kColIndemnityCode, "01 Boala o");
    Type(benefits::kColStartDate, "25.07.2025");
    Type(benefits::kColEndDate, "28.07.2025");
    EXPECT_EQ(c.rate, 0.75);
}

TEST(SickLeaveRules, PayExemptFromCassByCodeAndDate) {
    auto certificate = [](const char* code, const char* start, double pay) {
        MedicalCertificate c = benefits::NewCertificate("1");
        c.indemnity_code = code;
        c.start_date = start;
        c.pay = pay;
        return c;
    };
    // Each pay is twice the one before, so every selection of certificates has a different sum and
    // a wrong total shows which ones were taken.
    const std::vector<MedicalCertificate> month = {certificate("01 Boala o", "02.04.2024", 100),
                                                   certificate("03 Accident", "03.04.2024", 200),
                                                   certificate("08 Sarcina", "04.04.2024", 400),
                                                   certificate("01 Boala o", "15.04.2024", 800),
                                                   certificate("09 Ingriji", "16.04.2024", 1600),
                                                   certificate("07 Carantin", "", 3200)};
    // Before 12 April only the accident (not the maternity); from then every code
    // but 01, 07, 10. A
    // certificate without a start date counts from the month's end.
    EXPECT_EQ(benefits::SickPayExemptFromCass(month, fixture::Date(30, 4, 2024)), 200 + 1600);
    // The date passed in decides whether the exemption exists at all: with a month ending in 2023
    // the sum is 0, even though the certificates carry dates of 2024.
    EXPECT_EQ(benefits::SickPayExemptFromCass(month, fixture::Date(31, 12, 2023)), 0);
    // Without an indemnity code the leave type decides: 1 is maternity (08).
    MedicalCertificate maternity = benefits::NewCertificate("1");
    // With neither code nor start date, the leave type stands in for the code and the month's end,
    // 31 May 2025, for the date; that is after 12 April 2024, so maternity is exempt and all 900
    // count.
    maternity.leave_type = 1;
    maternity.pay = 900;
    EXPECT_EQ(benefits::SickPayExemptFromCass({maternity}, fixture::Date(31, 5, 2025)), 900);
}

}  // namespace
