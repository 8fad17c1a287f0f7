/*
 * Checks how a fund declaration is chosen and filed: the parameter text, the program and script of
 * an item, and the files copied for it with their new names. The working month decides the
 * unemployment structure, and that flag then selects the script and the source files. The fiscal
 * code enters file names in two ways, without leading zeros for the health files and with all its
 * digits for the declaration 112.
 */
#include "fiscal/fund_declarations.h"
#include "fiscal/monthly_declaration.h"

#include <gtest/gtest.h>

#include "common/calendar_date.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

common::CalendarDate Date(int day, int month, int year) {
    common::CalendarDate d;
    common::SetDate(d, day, month, year);
    return d;
}

TEST(FundDeclarations, ParameterTextAndTheUnemploymentStructureByMonth) {
    // Date, time, month, year, then the day in two characters.
    EXPECT_EQ(fiscal::DeclarationParameter(Date(5, 3, 2011), 9, 7, 3),
              "05/03/201109:07:03032011 5");
    // A two-digit day fills both characters, so the tail is 08, 2010 and 31 with no space.
    EXPECT_EQ(fiscal::DeclarationParameter(Date(31, 8, 2010), 14, 30, 0),
              "31/08/201014:30:0008201031");
    // The time comes from the clock, so only the length is fixed: 10 for the date, 8 for the time,
    // then 2, 4 and 2.
    EXPECT_EQ(fiscal::DeclarationParameterNow(Date(1, 1, 2011)).size(), 26u);

    // The new structure starts with August 2010. December 2009 and January 2011 catch a comparison
    // of the month number alone, which would get both wrong.
    const std::pair<common::CalendarDate, bool> months[] = {{Date(31, 7, 2010), false},
                                                            {Date(1, 8, 2010), true},
                                                            {Date(31, 12, 2009), false},
                                                            {Date(31, 1, 2011), true}};
    for (const auto& [date, ticked] : months) {
        EXPECT_EQ(fiscal::NewUnemploymentStructure(date), ticked) << date.month << "." << date.year;
    }
    EXPECT_EQ(fiscal::FundDeclarationOf(fiscal::kUnemploymentItem, false).program->default_value,
              "\\TP55\\SAL2010\\SOMAJ.EXE");
    EXPECT_EQ(fiscal::FundDeclarationOf(fiscal::kUnemploymentItem, true).script, "somaj_10.prg");
    // The empty item has no program, so the pointer must be checked before default_value is read
    // through it.
    EXPECT_EQ(fiscal::FundDeclarationOf(fiscal::kEmptyItem, true).program, nullptr);
}

TEST(FundDeclarations, FilesCopiedForEachItem) {
    fixture::TempFolder temp;
    const fs::path common = temp.path() / "TP55" / "SAL2010";
    const fs::path company = temp.path() / "SAL2011" / "ALFA";
    company::CompanySettings settings;
    settings.fiscal_code = "RO00123";
    settings.card_type = '3';
    using Pairs = std::vector<std::pair<fs::path, std::string>>;
    // Settings are captured by reference, so the fiscal code changed further down reaches the
    // later calls.
    auto files = [&](int item, bool new_unemployment) {
        Pairs out;
        for (const fiscal::FilingFile& f : fiscal::FilingFilesOf(
                 item, new_unemployment, common, company, settings, Date(31, 3, 2011))) {
            out.emplace_back(f.source, f.target_name);
        }
        return out;
    };
    EXPECT_EQ(files(fiscal::kPensionItem, true),
              (Pairs{{common / "a11.dbf", "a11.dbf"}, {common / "a12.dbf", "a12.dbf"}}));
    EXPECT_EQ(files(fiscal::kHealthItem, true),
              (Pairs{{common / "anexa3a.dbf", "1a_0311_123.dbf"},
                     {common / "ANEXA3b.dbf", "1b_0311_123.dbf"},
                     {common / "ANEXA3c.dbf", "1c_0311_123.dbf"}}));
    EXPECT_EQ(files(fiscal::kUnemploymentItem, false),
              (Pairs{{common / "cap1.dbf", "cap1.dbf"}, {common / "cap2.dbf", "cap2.dbf"}}));
    EXPECT_EQ(files(fiscal::kUnemploymentItem, true),
              (Pairs{{common / "cap1_10.dbf", "cap1.dbf"}, {common / "cap2_10.dbf", "cap2.dbf"}}));
    // The card type '3' files tret.DBF only with the declaration 112.
    EXPECT_EQ(files(fiscal::kEmptyItem, true), (Pairs{{company / "Tcard.DBF", "Tcard.DBF"}}));
    const Pairs declaration = files(fiscal::kMonthlyDeclarationItem, true);
    ASSERT_EQ(declaration.size(), 5u);
    EXPECT_EQ(declaration[0].second, "D112_00123_2011_03.XML");
    EXPECT_EQ(declaration[4], (std::pair<fs::path, std::string>{company / "tret.DBF", "tret.DBF"}));

    // The number is the first run of digits without its leading zeros. It stays text, as the
    // twenty-digit code does not fit a signed 64-bit integer.
    const std::pair<const char*, const char*> codes[] = {
        {"RO00123", "123"}, {"00123", "123"}, {"R 4567 1", "4567"},
        {"", "0"},          {"000", "0"},     {"12345678901234567890", "12345678901234567890"}};
    for (const auto& [code, number] : codes)
        EXPECT_EQ(fiscal::FiscalCodeNumber(code), number) << code;

    // No file is named from a fiscal code without digits.
    settings.fiscal_code = "x/../../ESCAPED";
    for (const int item : {fiscal::kHealthItem, fiscal::kMonthlyDeclarationItem}) {
        EXPECT_THROW(files(item, true), fiscal::DeclarationError) << item;
    }
    // Pension file names do not contain the fiscal code, so they are still given.
    EXPECT_EQ(files(fiscal::kPensionItem, true).size(), 2u);
}

TEST(FundDeclarations, DeclarationFileNamedFromTheDigitsOfTheFiscalCode) {
    // Digits after a separator count too: ../../12/34 gives 1234, whereas FiscalCodeNumber stops
    // at the first break. A null name marks a code that must throw.
    const std::pair<const char*, const char*> cases[] = {
        {"RO123456", "D112_123456_2011_03.XML"},
        {"00123", "D112_00123_2011_03.XML"},
        {"../../12/34", "D112_1234_2011_03.XML"},
        {"RO\\..\\9", "D112_9_2011_03.XML"},
        {"x/../../ESCAPED", nullptr},
        {"RO", nullptr},
        {"", nullptr},
    };
    for (const auto& [code, name] : cases) {
        if (name) {
            EXPECT_EQ(fiscal::DeclarationFileName(code, Date(31, 3, 2011)), name) << code;
        } else {
            EXPECT_THROW(fiscal::DeclarationFileName(code, Date(31, 3, 2011)),
                         fiscal::DeclarationError)
                << code;
        }
    }
}

}  // namespace
