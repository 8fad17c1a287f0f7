/*
 * Checks the settings files, where a key sits somewhere in one line and its value is the whole
 * next line. The first tests pin down ReadIntSetting and ReadTextSetting on raw bytes, above all
 * the difference between a key that is absent and one whose value is empty. The next ones cover
 * the readers that take a company folder and find GEST_SAL.CFG and GEST.CFG in it, and the last
 * covers writing a value and reading it back. The fixture gives each test its own folder, and
 * Write replaces a file there byte for byte.
 */
#include "common/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/calendar_date.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using common::ReadIntSetting;
using common::ReadTextSetting;

class SettingsTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override { folder_ = temp_.path(); }
    void TearDown() override { fs::remove_all(folder_); }

    // Overwrites an existing file, so a loop can reuse one name. Binary mode keeps the line ends
    // as the case spells them, and the stream is closed before the path is returned.
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path folder_;
};

TEST_F(SettingsTest, ReadsTheLineAfterTheFirstLineHoldingTheKey) {
    // The results 42 and 0 mean different things: 42 is the default, given when the key is not
    // found, while 0 means the key was found but no number follows. The key ends in a blank, so
    // "{#1015" and "{#101\r\n" do not match it. In "1\r\n{#101 " the 1 stands before the key and
    // is not taken.
    const struct {
        const char* content;
        int expected;
    } cases[] = {
        {"{#101 \r\n1\r\n{#201 \r\n01.01.2011\r\n", 1},
        {"comentariu\n{#101 \n  7 zile\n", 7},           // LF lines, junk around the value
        {"procent la salariu {#101 activ\r\n1\r\n", 1},  // token inside a longer line
        {"{#101 \r\n3\r\n{#101 \r\n9\r\n", 3},           // twice: the first counts
        {"{#1015\r\n4\r\n", 42},                         // no blank after the digits
        {"{#101\r\n4\r\n", 42},
        {"{#102 \r\n4\r\n", 42},
        {"x\r\n{#101 \r\n", 0},      // key on the last line
        {"x\r\n{#101 ", 0},          // ... without a line end
        {"{#101 \r\n\r\n5\r\n", 0},  // empty value line
        {"{#101 \r\n-3\r\n", -3},
        {"", 42},
        {"1\r\n{#101 ", 0},
        {"{#101 \r\n1", 1},  // value without a final line end
    };
    for (const auto& c : cases) {
        const fs::path file = Write("GEST_SAL.CFG", c.content);
        EXPECT_EQ(ReadIntSetting(file, "{#101 ", 42), c.expected) << c.content;
    }
}

TEST_F(SettingsTest, MissingFileAndEmptyKeyGiveTheDefault) {
    EXPECT_EQ(ReadIntSetting(folder_ / "NIMIC.CFG", "{#101 ", 42), 42);
    EXPECT_EQ(ReadTextSetting(folder_ / "NIMIC.CFG", "{#201 ", "30.07.2010"), "30.07.2010");
    // On Linux a folder can be opened for reading and fails only at the first read, so this is a
    // different path from the missing file above.
    EXPECT_EQ(ReadIntSetting(folder_, "{#101 ", 42), 42) << "a folder is no settings file";
    const fs::path file = Write("GEST.CFG", "5\r\n6\r\n");
    EXPECT_EQ(ReadIntSetting(file, "", 42), 42);
}

TEST_F(SettingsTest, TextValueLosesLeadingBlanksOnly) {
    const fs::path file = Write("GEST_SAL.CFG", "{#201 \r\n  \t01.01.2011 x \r\n{#202 \r\n");
    // The line end goes, but the blank before it stays part of the value.
    EXPECT_EQ(ReadTextSetting(file, "{#201 ", "d"), "01.01.2011 x ");
    // The key is there with nothing after it, so the result is empty and not the default "d".
    EXPECT_EQ(ReadTextSetting(file, "{#202 ", "d"), "");
    EXPECT_EQ(ReadTextSetting(file, "{#203 ", "d"), "d");
}

TEST_F(SettingsTest, CompanySettingsWithoutFilesKeepTheirDefaults) {
    common::CompanyKeySettings settings;
    common::ReadCompanyKeySettings(folder_, settings);
    EXPECT_EQ(settings.allow_salary_percent, 0);
    EXPECT_EQ(settings.default_leave_days, 21);
    EXPECT_EQ(common::FormatDate(settings.rule_cutoff_date), "30.07.2010");
    // packed is year * 10000 + month * 100 + day: 20100000 + 700 + 30.
    EXPECT_EQ(settings.rule_cutoff_date.packed, 20100730);
    EXPECT_EQ(settings.restrict_operator_editing, 0);

    // A missing key leaves whatever the field held.
    Write("GEST_SAL.CFG", "{#102 \r\n25\r\n");
    // The file now holds only {#102, so the 7 must survive the read. Settings reused for a second
    // folder therefore keep the first one's value for this key when it is missing there.
    settings.allow_salary_percent = 7;
    common::ReadCompanyKeySettings(folder_, settings);
    EXPECT_EQ(settings.allow_salary_percent, 7);
    EXPECT_EQ(settings.default_leave_days, 25);
}

TEST_F(SettingsTest, CompanySettingsAreReadFromBothFiles) {
    // Names as copied from Windows, in any case.
    Write("gest_sal.cfg", "{#101 \r\n1\r\n{#102 \r\n23\r\n{#201 \r\n01.01.2011\r\n");
    // On a case-sensitive file system an exact open of GEST.CFG would miss this file. The key
    // {#990 is read from here, the other three from gest_sal.cfg.
    Write("Gest.Cfg", "operatori\r\n{#990 \r\n1\r\n");
    common::CompanyKeySettings settings;
    common::ReadCompanyKeySettings(folder_, settings);
    EXPECT_EQ(settings.allow_salary_percent, 1);
    EXPECT_EQ(settings.default_leave_days, 23);
    EXPECT_EQ(common::FormatDate(settings.rule_cutoff_date), "01.01.2011");
    EXPECT_EQ(settings.restrict_operator_editing, 1);
}

TEST_F(SettingsTest, CutoffDateIsNeverBeforeJuly2010) {
    common::CalendarDate current;
    // The arguments are day, month and year: 1 September 2012.
    common::SetDate(current, 1, 9, 2012);
    // The earliest date accepted is 01.07.2010, but anything before it, or no date at all, becomes
    // 30.07.2010 and not the limit itself. So 15.06.2010 gives 30.07.2010, later than the accepted
    // 01.07.2010. Only a missing key returns the caller's date.
    const struct {
        const char* content;
        const char* expected;
    } cases[] = {
        {"{#201 \r\n15.06.2010\r\n", "30.07.2010"},
        {"{#201 \r\n01.07.2010\r\n", "01.07.2010"},
        {"{#201 \r\n01.01.2011\r\n", "01.01.2011"},
        {"{#201 \r\n31.02.2012\r\n", "29.02.2012"},  // corrected by the parser
        {"{#201 \r\n", "30.07.2010"},                // empty value
        {"{#201 \r\nazi\r\n", "30.07.2010"},
        {"fara cheie\r\n", "01.09.2012"},  // no key: unchanged
    };
    for (const auto& c : cases) {
        Write("GEST_SAL.CFG", c.content);
        EXPECT_EQ(common::FormatDate(common::ReadRuleCutoffDate(folder_, current)), c.expected)
            << c.content;
    }
}

TEST_F(SettingsTest, WriteTextSettingReplacesOrAddsTheValueLine) {
    // In order: the old value line is replaced and the rest kept; a missing key is added at the
    // end with its value; a key on the last line gets its value after it; an empty file receives
    // both lines.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"{#101 \r\n1\r\n{#301 \r\n11111\r\nend\r\n", "{#101 \r\n1\r\n{#301 \r\n12345\r\nend\r\n"},
        {"{#101 \r\n1\r\n", "{#101 \r\n1\r\n{#301 \r\n12345\r\n"},
        {"x {#301 \r\n", "x {#301 \r\n12345\r\n"},
        {"", "{#301 \r\n12345\r\n"},
    };
    for (const auto& c : cases) {
        const fs::path file = Write("GEST_SAL.CFG", c.before);
        common::WriteTextSetting(file, common::kBankClientCodeKey, "12345");
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses keep this from being parsed as the declaration of a function.
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(text, c.after) << c.before;
        EXPECT_EQ(common::ReadBankClientCode(folder_), "12345");
    }
    fs::remove(folder_ / "GEST_SAL.CFG");
    // The file has just been removed, so the write has to create it.
    common::WriteTextSetting(folder_ / "GEST_SAL.CFG", common::kBankClientCodeKey, " 007 ");
    // The blanks on both sides are gone, whereas ReadTextSetting keeps those at the end.
    EXPECT_EQ(common::ReadBankClientCode(folder_), "007");
    // Too short, too long, a letter and a leading blank: a code is exactly five digits.
    for (const char* bad : {"", "1234", "123456", "12a45", " 1234"}) {
        EXPECT_FALSE(common::IsBankClientCode(bad)) << bad;
    }
    // Leading zeros count, so the code has to be handled as text and not as a number.
    EXPECT_TRUE(common::IsBankClientCode("00123"));
}

}  // namespace
