// The installation's common files in data/ load with the readers that use them.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <cstdio>
#include <set>

#include "common/nomenclature.h"
#include "common/numeric.h"
#include "common/record_file.h"
#include "company/tax_table.h"
#include "mocks/scripted_operator.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The files are read from the source tree, so a test that needs a working folder copies them out
// first.
const fs::path kData = fs::path(SALARII_SOURCE_DIR) / "data";

TEST(ShippedDataTest, TextFilesEndEveryLineWithCrLf) {
    for (const char* name : {"IMPOZIT.DAT", "CASE.DAT", "LP.DAT", "CODCAEN.DAT", "DENC.DAT",
                             "NUME_COR.TXT", "sarb_leg.txt"}) {
        // The raw bytes are needed here, since the line endings themselves are under test.
        const std::string bytes = common::ReadWholeFile(kData / name);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                // The test for i > 0 comes first so that a line feed at the very start fails
                // instead of reading before the string. The message gives the offset of the first
                // bare line feed.
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << " @" << i;
            }
        }
    }
}

TEST(ShippedDataTest, CoefficientsOf2011) {
    const fixture::TempFolder temp;
    const fs::path folder = temp.path();
    // The loader is given a folder, not a file, so it works on a copy in a temporary one.
    fs::copy_file(kData / "IMPOZIT.DAT", folder / "IMPOZIT.DAT");
    ScriptedOperator op;
    const company::TaxTable t = company::LoadTaxTable(folder, 1, 2011, op);
    // Rates are fractions, not percentages: 0.16 is 16 %, 0.0085 is 0.85 %. The deductions and
    // wages are plain amounts.
    EXPECT_DOUBLE_EQ(t.income_tax_rate, 0.16);
    EXPECT_DOUBLE_EQ(t.base_deduction, 250);
    EXPECT_DOUBLE_EQ(t.extra_deduction, 100);
    EXPECT_DOUBLE_EQ(t.minimum_wage, 670);
    EXPECT_DOUBLE_EQ(t.average_wage, 2022);
    EXPECT_DOUBLE_EQ(t.cas_normal, 0.313);
    EXPECT_DOUBLE_EQ(t.cas_employee, 0.105);
    EXPECT_DOUBLE_EQ(t.unemployment_employer, 0.005);
    EXPECT_DOUBLE_EQ(t.unemployment_employee, 0.005);
    EXPECT_DOUBLE_EQ(t.health_employer, 0.052);
    EXPECT_DOUBLE_EQ(t.health_employee, 0.055);
    EXPECT_DOUBLE_EQ(t.sick_leave_fund, 0.0085);
    EXPECT_DOUBLE_EQ(t.wage_guarantee_fund, 0.0025);
    // Only the sign is checked, so a different positive rate in the file does not break the test.
    EXPECT_GT(t.work_accident_risk, 0);
    EXPECT_EQ(t.owes_risk_fund, 1);
    // Stored exactly as the coefficients window writes it.
    EXPECT_EQ(company::FormatTaxTableLines(company::ReadTaxTableFile(kData / "IMPOZIT.DAT")),
              common::ReadLines(kData / "IMPOZIT.DAT"));
}

TEST(ShippedDataTest, HealthHousesAndPaymentPlaces) {
    common::lnom_ob houses;
    common::LoadCodeList(kData / "CASE.DAT", houses);
    EXPECT_EQ(houses.size(), 44u);  // 41 counties, Bucharest, OPSNAJ, transport
    std::set<std::string> two_letter;
    for (const auto& e : houses) {
        // The declaration takes the house's code from the first two characters of the name.
        ASSERT_GE(e.name().size(), 2u);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(e.name()[0]))) << e.name();
        // The set keeps one copy of each prefix, so two houses with the same first two characters
        // would make it smaller than the list.
        two_letter.insert(e.name().substr(0, 2));
    }
    EXPECT_EQ(two_letter.size(), houses.size());
    ASSERT_NE(houses.FindByCode(40), nullptr);
    // The space counts as the second character, so a one-letter code still gives a two-character
    // prefix.
    EXPECT_EQ(houses.FindByCode(40)->name().substr(0, 2), "B ");
    EXPECT_EQ(houses.FindByCode(12)->name().substr(0, 2), "CJ");

    common::lnom_ob places;
    common::LoadCodeList(kData / "LP.DAT", places);
    ASSERT_GE(places.size(), 3u);
    // The leading blanks are part of the stored code: seven of them and three digits make ten
    // characters.
    EXPECT_EQ(places.FindByCode(1)->ext_code, "       641");
}

TEST(ShippedDataTest, OccupationsHaveSixDigitCodes) {
    common::lnom_ob cor;
    common::LoadCorList(kData / "NUME_COR.TXT", cor);
    // Equal counts show that the loader neither skipped a line nor made two entries of one.
    EXPECT_EQ(cor.size(), common::ReadLines(kData / "NUME_COR.TXT").size());
    for (const auto& e : cor) {
        EXPECT_GE(e.code(), 100000) << e.name();
        EXPECT_LE(e.code(), 999999) << e.name();
        EXPECT_FALSE(e.name().empty());
    }
    ASSERT_NE(cor.FindByCode(331302), nullptr);
    EXPECT_EQ(cor.FindByCode(331302)->name(), "CONTABIL");
}

TEST(ShippedDataTest, AccountingNoteEntriesAndActivityCode) {
    const auto lines = common::ReadLines(kData / "DENC.DAT");
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        char explanation[64] = {};
        int debit = 0, credit = 0, a = -1, b = -1;
        // sscanf returns 5 only if all four numbers and a text that is not empty were read. The
        // width 63 leaves room in the buffer for the closing zero.
        ASSERT_EQ(
            std::sscanf(line.c_str(), "%d %d %d %d %63[^\n]", &debit, &credit, &a, &b, explanation),
            5)
            << line;
        EXPECT_GT(debit, 0) << line;
        EXPECT_GT(credit, 0) << line;
        // The buffer is larger than this limit on purpose of the check: a text of 40 characters is
        // read whole and fails, not cut to fit.
        EXPECT_LE(std::string(explanation).size(), 37u) << line;
    }
    EXPECT_EQ(common::ReadLines(kData / "CODCAEN.DAT").size(), 1u);
}

TEST(ShippedDataTest, LegalHolidays) {
    // Columns 1-2 day, 3-4 month, 11-14 first year, 21-24 last year.
    auto holidays_of = [](int year) {
        // The key sorts by date and fits in one number: 24 April is 4 * 100 + 24 = 424.
        std::set<int> days;  // month * 100 + day
        for (const std::string& line : common::ReadLines(kData / "sarb_leg.txt")) {
            // The lambda returns a value, so ASSERT, which needs a void function, cannot be used.
            // The positions below count from 0: columns 21-24 are substr(20, 4).
            EXPECT_GE(line.size(), 24u) << line;
            const int day = common::TextToInt(line.substr(0, 2));
            const int month = common::TextToInt(line.substr(2, 2));
            const int first = common::TextToInt(line.substr(10, 4));
            const int last = common::TextToInt(line.substr(20, 4));
            EXPECT_TRUE(day >= 1 && day <= 31 && month >= 1 && month <= 12) << line;
            // Both end years are included, so a line with the same first and last year applies to
            // that year alone.
            if (first <= year && year <= last) days.insert(month * 100 + day);
        }
        return days;
    };
    const std::set<int> y2010 = {101, 102, 404, 405, 501, 523, 524, 815, 1201, 1225, 1226};
    const std::set<int> y2011 = {101, 102, 424, 425, 501, 612, 613, 815, 1201, 1225, 1226};
    const std::set<int> y2012 = {101, 102, 415, 416, 501, 603, 604, 815, 1130, 1201, 1225, 1226};
    // Whole sets are compared, so an extra day fails as well as a missing one. The years differ:
    // 404 and 405 belong to 2010 only, and 1130 appears first in 2012.
    EXPECT_EQ(holidays_of(2010), y2010);
    EXPECT_EQ(holidays_of(2011), y2011);
    EXPECT_EQ(holidays_of(2012), y2012);
}

}  // namespace
