/*
 * Checks the settings that name outside programs, from the text in the settings file to the
 * program handed to the operator. A setting is read or defaulted, split into words, its first word
 * resolved to an existing program, and then started with the remaining words and the caller's
 * arguments. ScriptedOperator records starts and messages, so no program really runs. Each fixture
 * test works under its own temporary installation root.
 */
#include "common/program_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "common/paths.h"
#include "mocks/scripted_operator.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Quotes group characters but do not end a word, so a"b c"d is the single word "ab cd", and an
// empty pair of quotes gives an empty word. No shell is involved: ";rm" and "$HOME" stay literal
// text.
TEST(SplitCommandText, WordsApartByBlanksQuotesKeepBlanks) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"java", {"java"}},
        {"  /opt/jre/bin/java  -Xmx512m\t-Dx=1 ", {"/opt/jre/bin/java", "-Xmx512m", "-Dx=1"}},
        {"\"/opt/my tools/ff.sh\" --an 2011", {"/opt/my tools/ff.sh", "--an", "2011"}},
        {"a\"b c\"d \"\"", {"ab cd", ""}},
        // A shell's signs are plain characters of a word.
        {"prog ;rm -rf $HOME", {"prog", ";rm", "-rf", "$HOME"}},
    };
    for (const Case& c : cases) EXPECT_EQ(common::SplitCommandText(c.text), c.words) << c.text;
}

class ProgramSettingsTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;
    // Initialised when the fixture is built, which is before SetUp replaces the root, so TearDown
    // has the earlier value to restore.
    fs::path saved_root_ = common::InstallationRoot();

    void SetUp() override { common::SetInstallationRoot(temp_.path()); }
    void TearDown() override { common::SetInstallationRoot(saved_root_); }

    // Makes a file that counts as a program: it has the execute permission. The stream is closed
    // by the end of its statement, before the permission is changed.
    fs::path Script(const std::string& name) {
        fs::path p = temp_.path() / name;
        std::ofstream(p) << "#!/bin/sh\n";
        ::chmod(p.c_str(), 0755);
        return p;
    }
};

TEST_F(ProgramSettingsTest, UnsetGivesTheDefaultAndAWrittenValueIsReadBackKeepingOtherLines) {
    EXPECT_EQ(common::ReadProgramSetting(common::kJavaRuntimeSetting), "java");
    EXPECT_EQ(common::ReadProgramSetting(common::kFiscalSheetProgramSetting),
              "\\TP55\\SAL2010\\FF2007.EXE");
    common::WriteProgramSetting(common::kJavaRuntimeSetting, "/opt/jre/bin/java -Xmx1g");
    common::WriteProgramSetting(common::kFiscalSheetProgramSetting, "/opt/ff/ff2007");
    // Writing the same key again replaces its value, and the other setting written in between must
    // survive the rewrite of the file.
    common::WriteProgramSetting(common::kJavaRuntimeSetting, "/usr/bin/java");
    EXPECT_EQ(common::ReadProgramSetting(common::kJavaRuntimeSetting), "/usr/bin/java");
    EXPECT_EQ(common::ReadProgramSetting(common::kFiscalSheetProgramSetting), "/opt/ff/ff2007");
    // The temporary root starts without these folders, so writing a setting also has to create
    // them.
    EXPECT_TRUE(fs::exists(temp_.path() / "TP55" / "SAL2010" / "PROGRAME.CFG"));
}

TEST_F(ProgramSettingsTest, StartsTheProgramWithItsOwnArgumentsThenTheCallers) {
    // The blank in the file name is deliberate: without the quotes in the setting, the program
    // would be split into "ff" and "2007.sh".
    const fs::path tool = Script("ff 2007.sh");
    common::WriteProgramSetting(common::kFiscalSheetProgramSetting,
                                "\"" + tool.string() + "\" --an 2011");
    ScriptedOperator op;
    EXPECT_TRUE(common::StartSettingProgram(op, common::kFiscalSheetProgramSetting, {"X.TXT"}));
    ASSERT_EQ(op.started_programs.size(), 1u);
    EXPECT_EQ(op.started_programs[0].first, tool);
    // The setting's own words come first and the caller's arguments last, with the program itself
    // not repeated among them.
    EXPECT_EQ(op.started_programs[0].second, (std::vector<std::string>{"--an", "2011", "X.TXT"}));
    EXPECT_TRUE(op.messages.empty());
}

// The relative name is resolved against the current folder before the start, and the full path is
// what gets passed on. Both folders hold an executable "ff.sh", so resolving it in the company
// folder would also succeed, but with the wrong file.
TEST_F(ProgramSettingsTest, ARelativeProgramIsTheOneFoundNotOneOfTheFolderItRunsIn) {
    const fs::path tool = Script("ff.sh");
    const fs::path company = temp_.path() / "SOC";
    fs::create_directories(company);
    std::ofstream(company / "ff.sh") << "#!/bin/sh\n";
    ::chmod((company / "ff.sh").c_str(), 0755);
    const fs::path saved_cwd = fs::current_path();
    fs::current_path(temp_.path());
    common::WriteProgramSetting(common::kFiscalSheetProgramSetting, "./ff.sh");
    ScriptedOperator op;
    const bool started =
        common::StartSettingProgram(op, common::kFiscalSheetProgramSetting, {}, company);
    // The current folder belongs to the whole process. It is restored before the checks because a
    // failing ASSERT leaves the test at once.
    fs::current_path(saved_cwd);
    EXPECT_TRUE(started);
    ASSERT_EQ(op.started_programs.size(), 1u);
    // Started in the company folder, "./ff.sh" would be the company's file.
    EXPECT_EQ(op.started_programs[0].first, tool);
}

TEST_F(ProgramSettingsTest, AProgramThatIsNotThereIsNamedWithItsSettingAndNothingStarts) {
    // Four ways to have no program: a DOS path, an absolute path, a bare name, and blanks that
    // give no words at all.
    const std::string missing[] = {"\\TP55\\SAL2010\\FF2007.EXE", "/nu/exista/ff",
                                   "nu-exista-ff-2007", "   "};
    for (const std::string& text : missing) {
        common::WriteProgramSetting(common::kFiscalSheetProgramSetting, text);
        // A new operator for each text, so the count of one message holds for that text alone.
        ScriptedOperator op;
        EXPECT_FALSE(common::StartSettingProgram(op, common::kFiscalSheetProgramSetting, {}));
        EXPECT_TRUE(op.started_programs.empty()) << text;
        ASSERT_EQ(op.messages.size(), 1u) << text;
        EXPECT_NE(op.messages[0].find("PROGRAME.CFG, cheia {#503"), std::string::npos)
            << op.messages[0];
    }
}

// No setting is written, so the default \TP55\SAL2010\FF2007.EXE applies. It has to find the
// lower-case file on disk and pass on that spelling.
TEST_F(ProgramSettingsTest, ADosSettingMapsUnderTheRootWhateverTheCase) {
    fs::create_directories(temp_.path() / "tp55" / "sal2010");
    const fs::path tool = temp_.path() / "tp55" / "sal2010" / "ff2007.exe";
    std::ofstream(tool) << "#!/bin/sh\n";
    ::chmod(tool.c_str(), 0755);
    ScriptedOperator op;
    EXPECT_TRUE(common::StartSettingProgram(op, common::kFiscalSheetProgramSetting, {}));
    ASSERT_EQ(op.started_programs.size(), 1u);
    EXPECT_EQ(op.started_programs[0].first, tool);
}

}  // namespace
