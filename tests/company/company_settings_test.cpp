#include "company/company_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "common/record_file.h"
#include "mocks/scripted_operator.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using company::CompanySettings;
using company::CompanySettingsFile;

namespace {

class CompanySettingsTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override {
        folder_ = temp_.path();
        company::SetCompanySettingsFileName(company::kSettingsFileName);
    }
    void TearDown() override {
        company::SetCompanySettingsFileName(company::kSettingsFileName);
        fs::remove_all(folder_);
    }
    void WriteRaw(const std::vector<std::string>& lines) {
        common::WriteLinesAtomic(folder_ / "NOMENSAL.DAT", lines);
    }
    CompanySettings Read() {
        CompanySettings s;
        company::ReadCompanySettings(folder_, s, op_);
        return s;
    }

    fs::path folder_;
    ScriptedOperator op_;
};

TEST_F(CompanySettingsTest, MissingFileIsCreatedFromTheTemplateOnce) {
    const CompanySettings s = Read();
    const auto lines = common::ReadLines(folder_ / "NOMENSAL.DAT");
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[0], "Den.societate");
    EXPECT_EQ(lines[12], "J00/00000/0000");
    EXPECT_EQ(lines[27], "tipsoc,tipcard,tipret");
    EXPECT_EQ(lines[31], "0    Nr. sporuri proc. la tarifar");
    EXPECT_EQ(lines[34], "0    Nr. tipuri retineri (den:16, cont)");
    EXPECT_EQ(lines[38], "Cod judet CAS");
    EXPECT_EQ(lines[39], "Fax");
    EXPECT_EQ(common::ReadWholeFile(folder_ / "NOMENSAL.DAT").substr(0, 15), "Den.societate\r\n");

    EXPECT_EQ(s.company_name, "Den.societate");
    EXPECT_EQ(s.fiscal_code, "Cod");
    EXPECT_EQ(s.fiscal_flag, '0');  // "fiscal" is not 0 or 1
    EXPECT_EQ(s.lines_per_page, 66);
    EXPECT_EQ(s.pay_day, 0);
    EXPECT_EQ(s.bank[3].account, "cont4");
    EXPECT_EQ(s.cas_county_code, "131");
    EXPECT_EQ(s.fax, "Fax");
    EXPECT_TRUE(op_.messages.empty());

    // An existing file is read, not recreated.
    WriteRaw({"SC ALFA SRL"});
    EXPECT_EQ(Read().company_name, "SC ALFA SRL");
    EXPECT_EQ(common::ReadLines(folder_ / "NOMENSAL.DAT").size(), 1u);
}

TEST_F(CompanySettingsTest, FiscalCodeAndFlag) {
    struct Case {
        const char* line;
        const char* code;
        char flag;
    } cases[] = {
        {"RO123456 1", "RO123456", '1'}, {"RO123456 0", "RO123456", '0'},
        {"RO123456", "RO123456", '0'},   {"RO123456 X", "RO123456", '0'},
        {"RO123456 ", "RO123456", '0'},  {"", "", '0'},
    };
    for (const Case& c : cases) {
        CompanySettingsFile f = company::CompanySettingsTemplate();
        f.head[1] = c.line;
        CompanySettings s;
        company::ParseCompanySettings(f, s);
        EXPECT_EQ(s.fiscal_code, c.code) << c.line;
        EXPECT_EQ(s.fiscal_flag, c.flag) << c.line;
    }
}

TEST_F(CompanySettingsTest, TypeCharactersOfLine28) {
    struct Case {
        const char* line;
        char company, card, mode;
    } cases[] = {
        {"1", '1', '0', '0'},   {"115", '1', '1', '5'}, {"210", '0', '1', '0'},
        {"00A", '0', '0', '0'}, {"", '0', '0', '0'},    {"019", '0', '1', '9'},
    };
    for (const Case& c : cases) {
        CompanySettingsFile f = company::CompanySettingsTemplate();
        f.head[27] = c.line;
        CompanySettings s;
        company::ParseCompanySettings(f, s);
        EXPECT_EQ(s.company_type_flag, c.company) << c.line;
        EXPECT_EQ(s.card_type, c.card) << c.line;
        EXPECT_EQ(s.deduction_mode, c.mode) << c.line;
    }
}

TEST_F(CompanySettingsTest, CasCountyCodeFromCountyAndItsOwnLine) {
    struct Case {
        const char* county;
        const char* cas_line;
        const char* expected;
    } cases[] = {
        {"BUCURESTI", "", "411"},    {"BUCURESTI", "52", "411"},
        {"BUCURESTI", "093", "093"}, {"BUCURESTI", "593", "411"},
        {"TIMIS", "", "361"},        {"IASI", "4xx", "4xx"},
        {"ARGES", "", "131"},        {"", "", "131"},
    };
    for (const Case& c : cases) {
        CompanySettingsFile f = company::CompanySettingsTemplate();
        f.head[3] = c.county;
        f.cas_county_line = c.cas_line;
        CompanySettings s;
        company::ParseCompanySettings(f, s);
        EXPECT_EQ(s.cas_county_code, c.expected) << c.county << " / " << c.cas_line;
    }
    // A letter without a code of its own keeps what the last company had.
    CompanySettingsFile f = company::CompanySettingsTemplate();
    f.head[3] = "SIBIU";
    CompanySettings s;
    company::ParseCompanySettings(f, s);
    f.head[3] = "ARGES";
    company::ParseCompanySettings(f, s);
    EXPECT_EQ(s.cas_county_code, "471");
}

TEST_F(CompanySettingsTest, BonusListsFlagsAndTheNineBonusWarning) {
    CompanySettingsFile f = company::CompanySettingsTemplate();
    f.lists[0] = {"*SPOR VECHIME", "SPOR NOAPTE", "x", "SPOR CONDITII"};
    f.lists[1] = {"*ORE SUPLIMENTARE", "ORE NOAPTE", "ORE WEEKEND", "ORE TOXICITATE"};
    f.lists[2] = {"xTICHETE", "*PRIMA"};
    f.lists[3] = {"*SINDICAT        5", "CHIRIE          4282.5"};
    company::WriteCompanySettingsFile(folder_ / "NOMENSAL.DAT", f);

    const CompanySettings s = Read();
    EXPECT_EQ(op_.messages, std::vector<std::string>{"Atentie! S-au depasit max. 9 sporuri"});
    EXPECT_EQ(s.bonus_count, (std::array<int, 3>{4, 4, 2}));
    EXPECT_EQ(s.bonus_names[0][3], "SPOR CONDITII");
    EXPECT_EQ(s.bonus_names[1][3], "ORE TOXICITATE");
    EXPECT_EQ(s.bonus_names[2][1], "*PRIMA");
    EXPECT_EQ(std::string(s.bonus_flag[0].data(), 4), "*   ");
    EXPECT_EQ(std::string(s.bonus_flag[1].data(), 4), "*   ");
    // 'x' marks only fixed-sum bonuses, '*' only the percentage ones.
    EXPECT_EQ(std::string(s.bonus_flag[2].data(), 2), "x ");
    EXPECT_EQ(s.deduction_count, 2);
    EXPECT_EQ(s.deduction_types[0].name, "*SINDICAT        5");
    EXPECT_DOUBLE_EQ(s.deduction_types[0].account, 5);
    EXPECT_DOUBLE_EQ(s.deduction_types[1].account, 4282.5);
    EXPECT_EQ(s.deduction_types[2].name, "");

    // A later read clears the tables before filling them.
    f.lists = {};
    company::WriteCompanySettingsFile(folder_ / "NOMENSAL.DAT", f);
    CompanySettings again = s;
    company::ReadCompanySettings(folder_, again, op_);
    EXPECT_EQ(again.bonus_count, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(again.bonus_names[0][0], "");
    EXPECT_EQ(again.bonus_flag[0][0], ' ');
    EXPECT_EQ(again.deduction_count, 0);
}

TEST_F(CompanySettingsTest, ListsBeyondTheTablesKeepTheLinesAfterThemInPlace) {
    CompanySettingsFile f = company::CompanySettingsTemplate();
    for (int i = 0; i < 12; ++i) f.lists[2].push_back("FIX " + std::to_string(i));
    for (int i = 0; i < 17; ++i)
        f.lists[3].push_back("RET " + std::to_string(i) + "  42" + std::to_string(i));
    f.lists[0] = {std::string(40, 'N')};
    f.phone = "0212223344";
    f.fax = "0212223345";
    company::WriteCompanySettingsFile(folder_ / "NOMENSAL.DAT", f);

    const CompanySettings s = Read();
    EXPECT_EQ(s.bonus_count[2], 9);
    EXPECT_EQ(s.bonus_names[2][9], "FIX 9");
    EXPECT_EQ(s.bonus_names[0][0], std::string(35, 'N'));
    EXPECT_EQ(s.deduction_count, 15);
    EXPECT_EQ(s.deduction_types[14].name, "RET 14  4214");
    EXPECT_EQ(s.phone, "0212223344");
    EXPECT_EQ(s.fax, "0212223345");
    // The file view keeps every line for a faithful rewrite.
    const CompanySettingsFile back = company::ReadCompanySettingsFile(folder_ / "NOMENSAL.DAT");
    EXPECT_EQ(back, f);
}

TEST_F(CompanySettingsTest, ShortFileReadsEmptyTextsAndZeroCounts) {
    WriteRaw({"SC BETA SA$", "RO99 1", "CLUJ-NAPOCA", "CLUJ"});
    CompanySettings s = Read();
    EXPECT_EQ(s.company_name, "SC BETA SA$");
    EXPECT_EQ(company::CompanyNameForHeader(s), "SC BETA SA ");
    EXPECT_EQ(s.county, "CLUJ");
    EXPECT_EQ(s.cas_county_code, "131");
    EXPECT_EQ(s.street, "");
    EXPECT_EQ(s.pay_day, 0);
    EXPECT_EQ(s.lines_per_page, 66);
    EXPECT_EQ(s.bonus_count, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(s.fax, "");
    EXPECT_TRUE(op_.messages.empty());

    // A count larger than the lines left: names read empty within the table.
    std::vector<std::string> lines(31, "x");
    lines[30] = "72";
    lines.push_back("    3    Nr. sporuri proc. la tarifar");
    lines.push_back("SPOR A");
    WriteRaw(lines);
    s = Read();
    EXPECT_EQ(s.lines_per_page, 72);
    EXPECT_EQ(s.bonus_count[0], 3);
    EXPECT_EQ(s.bonus_names[0][0], "SPOR A");
    EXPECT_EQ(s.bonus_names[0][2], "");
    EXPECT_EQ(s.phone, "");
}

TEST_F(CompanySettingsTest, WriterRightAlignsTheCountsAfterTheLabels) {
    CompanySettingsFile f = company::CompanySettingsTemplate();
    f.lists[0] = {"SPOR VECHIME", "SPOR NOAPTE"};
    f.lists[3] = {"SINDICAT         4282"};
    const auto lines = company::FormatCompanySettingsFile(f);
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[31], "    2    Nr. sporuri proc. la tarifar");
    EXPECT_EQ(lines[32], "SPOR VECHIME");
    EXPECT_EQ(lines[34], "    0    Nr. sporuri proc. la ore lucrate");
    EXPECT_EQ(lines[36], "    1     Nr. tipuri retineri (den:16, cont)");
    EXPECT_EQ(lines[37], "SINDICAT         4282");
    EXPECT_EQ(lines[38], "Telefon");
    EXPECT_EQ(lines[42], "Fax");
}

TEST_F(CompanySettingsTest, SettingsFileNameSwitchesOnTheFirstOpenOfTheCompanyWindow) {
    company::NoteStartArgument("ORBIT");
    company::SwitchSettingsFileNameOnFirstOpen();
    EXPECT_EQ(company::CompanySettingsFileName(), "NOMENSAL.DAT");

    company::NoteStartArgument("/an2007");
    EXPECT_EQ(company::CompanySettingsFileName(), "NOMENSAL.DAT");
    company::SwitchSettingsFileNameOnFirstOpen();
    EXPECT_EQ(company::CompanySettingsFileName(), "NOMEN.DAT");

    CompanySettings s;
    company::ReadCompanySettings(folder_, s, op_);
    EXPECT_TRUE(fs::exists(folder_ / "NOMEN.DAT"));
    EXPECT_FALSE(fs::exists(folder_ / "NOMENSAL.DAT"));
}

TEST_F(CompanySettingsTest, CompanyHealthHouseGoesFirstAndTheOtherHousesStay) {
    const fs::path file = folder_ / "CASE.DAT";
    common::WriteLinesAtomic(file,
                             {"   1 AB CAS ALBA              1", "  12 CJ CAS CLUJ             12",
                              "  40 B  CAS BUCURESTI        40"});
    company::WriteCompanyHealthHouse(file, "  12 CJ CAS CLUJ-NAPOCA      12");
    EXPECT_EQ(common::ReadLines(file),
              (std::vector<std::string>{"  12 CJ CAS CLUJ-NAPOCA      12",
                                        "   1 AB CAS ALBA              1",
                                        "  40 B  CAS BUCURESTI        40"}));
    EXPECT_EQ(company::ReadFirstLine(file), "  12 CJ CAS CLUJ-NAPOCA      12");

    // A missing file gets the one line; missing files read as "".
    fs::remove(file);
    EXPECT_EQ(company::ReadFirstLine(file), "");
    company::WriteCompanyHealthHouse(file, "   7 CJAS ALFA");
    EXPECT_EQ(common::ReadLines(file), std::vector<std::string>{"   7 CJAS ALFA"});
}

}  // namespace

TEST(CompanyWindowLines, NumericLinesAsTheWindowShowsAndWritesThem) {
    EXPECT_EQ(company::ShownPayDay("15"), 15);
    EXPECT_EQ(company::ShownPayDay("0"), 20);
    EXPECT_EQ(company::ShownPayDay("32"), 20);
    EXPECT_EQ(company::ShownLinesPerPage("72"), 72);
    EXPECT_EQ(company::ShownLinesPerPage("0"), 60);
    EXPECT_EQ(company::ShownLinesPerPage("-5"), 60);
    EXPECT_EQ(company::TypeDigit("102", 0), 1);
    EXPECT_EQ(company::TypeDigit("102", 2), 2);
    EXPECT_EQ(company::TypeDigit("1", 2), 0);
    EXPECT_EQ(company::PackTypeDigits({1, 12, -1}), "100");
    EXPECT_EQ(company::PackTypeDigits({0, 1, 9}), "019");
}
