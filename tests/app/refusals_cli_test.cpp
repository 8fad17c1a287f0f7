// What salarii-cli refuses before it writes, on a demo installation: a date
// outside the company's working year, an output of a month whose payroll run
// was interrupted, a declaration named from a fiscal code that would lead out
// of the company folder. Each refusal exits non-zero and changes no byte
// anywhere under the installation.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/calendar_date.h"
#include "common/journal.h"
#include "common/paths.h"
#include "common/safe_write.h"
#include "company/work_context.h"
#include "mocks/silent_operator.h"
#include "payroll/payroll_lists.h"
#include "shell/company_context.h"
#include "support/kill_points.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

using fixture::ReadText;
using fixture::WriteText;

namespace fs = std::filesystem;

class RefusalsCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = temp_.path() / "inst";
        std::string out;
        ASSERT_EQ(Run({"demo", root_.string(), "--employees", "4"}, out), 0) << out;
        company_ = root_ / "SAL2011" / "DEMO";
        ASSERT_TRUE(fs::is_directory(company_));
        out_ = temp_.path() / "out";
        fs::create_directories(out_);
        // The bank's client code, so that the card file can be made.
        WriteText(company_ / "GEST_SAL.CFG", "{#301 \r\n12345\r\n");
    }
    // salarii-cli `args` with --root; exit code, and stdout with stderr in `output`.
    int Run(std::vector<std::string> args, std::string& output) {
        args.insert(args.begin(), SALARII_CLI_PROGRAM);
        if (args[1] != "demo") args.insert(args.end(), {"--root", root_.string()});
        const fixture::ProgramRun run = fixture::RunProgram(
            args, temp_.path(), {"SALARII_DATA_DIR=" SALARII_SOURCE_DIR "/data"}, true);
        output = run.out;
        return run.exit_code;
    }
    // A command on the demo company for `date`.
    std::vector<std::string> On(std::vector<std::string> args, const std::string& date) const {
        args.insert(args.begin() + 1, {"--company", company_.string(), "--date", date});
        return args;
    }
    // Every file of the installation and of the output folder, with its bytes.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const fs::path& folder : {root_, out_}) {
            for (const auto& e : fs::recursive_directory_iterator(folder)) {
                // The journal of changes notes what these tests write behind the program.
                if (e.path().filename() == common::kJournalFile) continue;
                if (e.is_regular_file()) files[e.path().string()] = ReadText(e.path());
            }
        }
        return files;
    }
    // The files new, changed or gone since `before`.
    std::vector<std::string> ChangedSince(const std::map<std::string, std::string>& before) const {
        std::vector<std::string> changed;
        const auto after = Files();
        for (const auto& [path, bytes] : after) {
            const auto was = before.find(path);
            if (was == before.end() || was->second != bytes) changed.push_back(path);
        }
        for (const auto& [path, bytes] : before) {
            if (!after.count(path)) changed.push_back(path + " (gone)");
        }
        return changed;
    }
    void SetFiscalCode(const std::string& line) {
        std::string bytes = ReadText(company_ / "NOMENSAL.DAT");
        const std::size_t start = bytes.find("\r\n") + 2;
        bytes.replace(start, bytes.find("\r\n", start) - start, line);
        WriteText(company_ / "NOMENSAL.DAT", bytes);
    }

    fixture::TempFolder temp_;
    fs::path root_;
    fs::path company_;
    fs::path out_;
};

TEST_F(RefusalsCliTest, ADateOutsideTheWorkingYearIsRefusedByEveryCommandThatWrites) {
    const fs::path csv = temp_.path() / "pontaj.csv";
    WriteText(csv, "MARCA;ORE_LUCRATE\n1;100\n");
    const std::string c = company_.string();
    const std::vector<std::vector<std::string>> writers = {
        On({"compute"}, "31.03.2012"),
        On({"payroll"}, "31.03.2012"),
        On({"payroll", "--liquidation"}, "31.03.2010"),
        On({"d112"}, "31.03.2012"),
        On({"d112", "--out", out_.string()}, "31.03.2012"),
        On({"payslips", "--out", out_.string()}, "31.03.2012"),
        On({"export"}, "31.03.2012"),
        On({"card-file", "--transfer-date", "05.04.2012", "--out", out_.string()}, "31.03.2012"),
        On({"reform", "--yes"}, "30.04.2012"),
        On({"advances", "--percent", "40", "--yes"}, "31.03.2012"),
        On({"advances", "--lists"}, "31.03.2012"),
        On({"deductions", "--clear", "--yes"}, "31.03.2012"),
        On({"tickets", "--value", "9"}, "31.03.2012"),
        On({"sheets"}, "31.03.2012"),
        On({"register"}, "31.03.2012"),
        On({"statistics"}, "31.03.2012"),
        On({"import", "--kind", "pontaj", csv.string()}, "31.03.2012"),
        // The preview promises what the import would write.
        On({"import", "--kind", "pontaj", csv.string(), "--dry-run"}, "31.03.2012"),
        {"fiscal-sheets", "--company", c, "--year", "2012"},
        {"rollover", "--company", c, "--year", "2013", "--yes"},
    };
    const auto before = Files();
    for (const auto& args : writers) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::string output;
        EXPECT_EQ(Run(args, output), 2) << output;
        // One line, saying why.
        EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
        EXPECT_NE(output.find("nu este in anul de lucru 2011"), std::string::npos) << output;
        EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
    }

    // A command that only shows what is there keeps taking another year.
    std::string output;
    EXPECT_EQ(Run(On({"employees"}, "31.03.2012"), output), 0) << output;
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
    // The working year's month goes as before.
    EXPECT_EQ(Run(On({"payroll"}, "31.03.2011"), output), 0) << output;
}

TEST_F(RefusalsCliTest, AfterAnInterruptedPayrollRunNothingGoesOutUntilTheRunIsRepeated) {
    std::string output;
    ASSERT_EQ(Run(On({"payroll"}, "31.03.2011"), output), 0) << output;
    // As a payroll run killed before its last rename leaves the month.
    const fs::path marker = common::MarkerFile(company_, "RULARE", 3);
    WriteText(marker, "RULAREA STATULUI LUNII 03/2011\r\n");

    const std::vector<std::vector<std::string>> outputs = {
        On({"card-file", "--transfer-date", "05.04.2011"}, "31.03.2011"),
        On({"card-file", "--transfer-date", "05.04.2011", "--out", out_.string()}, "31.03.2011"),
        On({"export"}, "31.03.2011"),
        On({"d112"}, "31.03.2011"),
        On({"d112", "--out", out_.string()}, "31.03.2011"),
    };
    const auto before = Files();
    for (const auto& args : outputs) {
        SCOPED_TRACE(args[0] + (args.size() > 6 ? " " + args[5] : std::string()));
        EXPECT_EQ(Run(args, output), 1) << output;
        EXPECT_NE(output.find(std::string(common::kInterruptedRunText) +
                              " (RULAREA STATULUI LUNII 03/2011)"),
                  std::string::npos)
            << output;
        EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
    }

    // Another month's run, or an interrupted card file of its own, holds nothing back.
    fs::rename(marker, common::MarkerFile(company_, "RULARE", 2));
    WriteText(common::MarkerFile(company_, "CARD", 3), "FISIERUL DE CARD AL LUNII 03/2011\r\n");
    EXPECT_EQ(Run(outputs[0], output), 0) << output;
    EXPECT_FALSE(fs::exists(common::MarkerFile(company_, "CARD", 3)));

    // The run repeated, every output is made again.
    fs::rename(common::MarkerFile(company_, "RULARE", 2), marker);
    ASSERT_EQ(Run(On({"payroll"}, "31.03.2011"), output), 0) << output;
    EXPECT_FALSE(fs::exists(marker));
    for (const auto& args : outputs) EXPECT_EQ(Run(args, output), 0) << args[0] << "\n" << output;
    EXPECT_TRUE(fs::exists(out_ / "FCARD.DBF"));
    EXPECT_TRUE(fs::exists(company_ / "EXPSAL.XLS"));
}

TEST_F(RefusalsCliTest, APayrollRunKilledAtAnyStepLetsNoBankFileOutOfAMixedMonth) {
    std::string output;
    ASSERT_EQ(Run(On({"payroll"}, "31.03.2011"), output), 0) << output;
    ASSERT_EQ(Run(On({"card-file", "--transfer-date", "05.04.2011"}, "31.03.2011"), output), 0)
        << output;
    const auto card_files = [&] {
        std::vector<std::string> bytes;
        for (const char* name : {"FCARD.DBF", "FCARD.XLS", "SCARD.LST"}) {
            bytes.push_back(ReadText(company_ / name));
        }
        return bytes;
    };
    // An advance entered since: the run to come changes what the bank is paid.
    WriteText(company_ / "avans.csv", "MARCA;AVANS\n1;100\n");
    ASSERT_EQ(
        Run(On({"import", "--kind", "avansuri", (company_ / "avans.csv").string()}, "31.03.2011"),
            output),
        0)
        << output;

    // The run of the command line, in a child killed at one step of its writing after another.
    const auto run = [&] {
        common::SetInstallationRoot(root_);
        mocks::SilentOperator op;
        company::WorkContext ctx;
        ctx.ProgramFolder = common::CommonFolder();
        ctx.CompanyFolder = company_;
        common::SetDate(ctx.WorkingDate, 31, 3, 2011);
        ctx.WorkingMonth = 3;
        ctx.WorkingYear = 2011;
        shell::LoadCompanyContext(ctx, op, {});
        if (!payroll::RunPayrollLists(ctx, op, ctx.WorkingDate, false, {})) std::abort();
    };
    int refused = 0;
    fixture::ForEachKillPoint(run, [&](int step, bool finished) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        const auto before = card_files();
        const int code =
            Run(On({"card-file", "--transfer-date", "05.04.2011"}, "31.03.2011"), output);
        if (code == 0) return;
        // Refused only for the run's own interruption, and then nothing is written.
        EXPECT_FALSE(finished);
        EXPECT_EQ(code, 1) << output;
        EXPECT_NE(output.find(common::kInterruptedRunText), std::string::npos) << output;
        EXPECT_EQ(card_files(), before);
        ++refused;
    });
    EXPECT_GT(refused, 0);
    EXPECT_EQ(Run(On({"card-file", "--transfer-date", "05.04.2011"}, "31.03.2011"), output), 0)
        << output;
}

TEST_F(RefusalsCliTest, TheDeclarationIsNamedFromTheDigitsOfTheFiscalCodeAlone) {
    std::string output;
    ASSERT_EQ(Run(On({"payroll"}, "31.03.2011"), output), 0) << output;
    const struct {
        std::string fiscal_line;  // line 2 of NOMENSAL.DAT
        std::string file;         // "" when refused
    } cases[] = {
        {"RO28456717 1", "D112_28456717_2011_03.XML"},
        {"RO00123 1", "D112_00123_2011_03.XML"},
        {"../../../12/34 1", "D112_1234_2011_03.XML"},
        {"x/../../ESCAPED 1", ""},
        {"RO 1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fiscal_line);
        SetFiscalCode(c.fiscal_line);
        for (const fs::path& folder : {company_, out_}) {
            const auto before = Files();
            std::vector<std::string> args = On({"d112"}, "31.03.2011");
            if (folder == out_) args.insert(args.end(), {"--out", out_.string()});
            const int code = Run(args, output);
            if (c.file.empty()) {
                EXPECT_EQ(code, 1) << output;
                EXPECT_NE(output.find("CODUL FISCAL AL SOCIETATII NU ARE CIFRE"), std::string::npos)
                    << output;
                EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
                continue;
            }
            ASSERT_EQ(code, 0) << output;
            const fs::path xml = folder / c.file;
            EXPECT_NE(output.find(xml.string() + "\n"), std::string::npos) << output;
            EXPECT_TRUE(fs::exists(xml)) << xml;
            // Whatever it wrote is in the folder asked for, and nothing went away.
            for (const fs::path changed : ChangedSince(before)) {
                EXPECT_EQ(changed.parent_path(), folder) << changed;
            }
        }
    }
    // The copy of the fiscal sheets for filing is refused the same way.
    SetFiscalCode("x/../../ESCAPED 1");
    const auto before = Files();
    EXPECT_EQ(Run({"fiscal-sheets", "--company", company_.string(), "--year", "2011", "--mode",
                   "export", "--to-month", "3", "--copy-to", out_.string()},
                  output),
              1)
        << output;
    EXPECT_NE(output.find("CODUL FISCAL AL SOCIETATII NU ARE CIFRE"), std::string::npos) << output;
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
}

}  // namespace
