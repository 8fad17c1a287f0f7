// salarii-cli headless over an installation of several companies: the same
// files and the same report whether one company is computed at a time or
// several side by side.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/all_or_nothing.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

namespace fs = std::filesystem;

// The files of every company folder of the installation, by folder.
std::map<std::string, fixture::FolderFiles> Files(const fs::path& root) {
    // Keys look like "SAL2011/DEMOA" and leave out the root, so the maps of two installations in
    // different places can be compared directly. Both year folders must exist, or
    // directory_iterator throws.
    std::map<std::string, fixture::FolderFiles> files;
    for (const char* year : {"SAL2011", "SAL2012"}) {
        for (const auto& e : fs::directory_iterator(root / year)) {
            files[std::string(year) + "/" + e.path().filename().string()] =
                fixture::ReadFolder(e.path());
        }
    }
    return files;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, since an empty one matches at every
// position.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size()) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// The report without its timing line.
std::string WithoutTiming(const std::string& out) {
    // Drops everything from the timing line to the end but keeps the line break before it. Output
    // without such a line comes back whole.
    const std::size_t at = out.find("\ntimp: ");
    return at == std::string::npos ? out : out.substr(0, at + 1);
}

class HeadlessCliTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp;

    fixture::ProgramRun Cli(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {SALARII_CLI_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        return fixture::RunProgram(argv, temp.path(),
                                   {"SALARII_DATA_DIR=" SALARII_SOURCE_DIR "/data"});
    }

    // An installation at `root` with the demo company of March 2011 and the one
    // of February 2012 (a leap year), each copied under three more names, and
    // a register entry whose folder is missing.
    void MakeInstallation(const fs::path& root) {
        // The second demo is made in a folder of its own and its SAL2012 is then copied in beside
        // SAL2011. A failed ASSERT returns from this helper only, not from the test that called
        // it.
        const fs::path demo2012 = temp.path() / "demo2012";
        ASSERT_EQ(Cli({"demo", root.string(), "--employees", "40"}).exit_code, 0);
        ASSERT_EQ(
            Cli({"demo", demo2012.string(), "--employees", "30", "--date", "29.02.2012"}).exit_code,
            0);
        fs::copy(demo2012 / "SAL2012", root / "SAL2012", fs::copy_options::recursive);
        std::string lines;
        int count = 0;
        // Adds one register line, with the path starting at column 51 counted from 0: "SC DEMOA
        // 2011 SRL" has 17 characters and gets 34 spaces. A name may not be longer than 51, or the
        // unsigned subtraction wraps.
        auto add = [&](const std::string& name, const std::string& path) {
            lines += name + std::string(51 - name.size(), ' ') + path + "\r\n";
            ++count;
        };
        for (const char* year : {"2011", "2012"}) {
            const fs::path demo = root / (std::string("SAL") + year) / "DEMO";
            for (const char* copy : {"A", "B", "C"}) {
                fs::copy(demo, demo.parent_path() / (std::string("DEMO") + copy),
                         fs::copy_options::recursive);
                add(std::string("SC DEMO") + copy + " " + year + " SRL",
                    std::string("\\SAL") + year + "\\DEMO" + copy);
            }
            add(std::string("SC DEMO ") + year + " SRL", std::string("\\SAL") + year + "\\DEMO");
        }
        add("SC LIPSA SRL", "\\SAL2011\\LIPSA");
        // The register opens with the number of entries, right-aligned in four columns. Here it is
        // 9: four companies for each of the two years and the one without a folder.
        fixture::WriteText(root / "TP55" / "SAL2010" / "ANALIZA.CFG",
                           std::string(4 - std::to_string(count).size(), ' ') +
                               std::to_string(count) + "\r\n" + lines);
    }
};

TEST_F(HeadlessCliTest, SideBySideTheSameFilesAndReportAsOneAtATime) {
    const fs::path one = temp.path() / "one";
    MakeInstallation(one);
    const fs::path many = temp.path() / "many";
    // Copied before either run, so both start from identical files and any difference comes from
    // the number of jobs.
    fs::copy(one, many, fs::copy_options::recursive);

    const auto single = Cli({"headless", "--root", one.string(), "--jobs", "1"});
    const auto parallel = Cli({"headless", "--root", many.string(), "--jobs", "4"});
    EXPECT_EQ(single.exit_code, 1) << single.out << single.err;  // the missing folder
    EXPECT_EQ(parallel.exit_code, 1) << parallel.out << parallel.err;

    EXPECT_NE(single.out.find("luna 31.03.2011:"), std::string::npos) << single.out;
    EXPECT_NE(single.out.find("luna 29.02.2012:"), std::string::npos) << single.out;
    // Four companies of 40 employees and four of 30 make 160 + 120 = 280. The missing folder is
    // counted as failed and does not stop the other eight.
    EXPECT_NE(
        single.out.find("total: 8 societati calculate, 280 salariati; 1 esuate: SC LIPSA SRL"),
        std::string::npos)
        << single.out;
    // The two runs use different roots, so the paths are made equal first; the timing is dropped
    // because it varies between runs.
    EXPECT_EQ(WithoutTiming(Replaced(parallel.out, many.string(), one.string())),
              WithoutTiming(single.out));
    EXPECT_EQ(Replaced(parallel.err, many.string(), one.string()), single.err);

    const auto files = Files(one);
    // Checked before the comparison, because two installations where nothing was computed would be
    // equal as well.
    EXPECT_TRUE(files.at("SAL2012/DEMOB").count("REZ02.DAT")) << "no results of February 2012";
    EXPECT_TRUE(files.at("SAL2011/DEMOC").count("REZ03.DAT")) << "no results of March 2011";
    EXPECT_EQ(Files(many), files);
}

TEST_F(HeadlessCliTest, JobsOutsideTheirRangeAreAUsageError) {
    const fs::path root = temp.path() / "inst";
    MakeInstallation(root);
    // Zero, a negative number, one that is too large and a word. Each must give exit code 2 and
    // the usage text, distinct from the 1 returned when a company fails.
    for (const char* jobs : {"0", "-2", "257", "doi"}) {
        const auto run = Cli({"headless", "--root", root.string(), "--jobs", jobs});
        EXPECT_EQ(run.exit_code, 2) << jobs << "\n" << run.err;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    }
}

}  // namespace
