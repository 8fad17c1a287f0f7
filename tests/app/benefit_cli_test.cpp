// salarii-cli advances, deductions, tickets and sheets on a demo installation:
// the records they leave, read at their offsets, and the payroll run that
// then deducts the advances and deductions.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/record_codec.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

using fixture::ReadText;

namespace fs = std::filesystem;

class BenefitCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = temp_.path() / "inst";
        std::string out;
        ASSERT_EQ(Run({"demo", root_.string(), "--employees", "4"}, out, false), 0) << out;
        for (const auto& e : fs::directory_iterator(root_ / "SAL2011")) company_ = e.path();
        ASSERT_FALSE(company_.empty());
    }
    // salarii-cli with `args` (and the demo company, March 2011 and the root);
    // returns its exit code, stdout and stderr in `output`.
    int Run(std::vector<std::string> args, std::string& output, bool with_company = true) {
        args.insert(args.begin(), SALARII_CLI_PROGRAM);
        if (with_company) {
            for (const std::string& a : {std::string("--company"), company_.string(),
                                         std::string("--date"), std::string("31.03.2011"),
                                         std::string("--root"), root_.string()}) {
                args.push_back(a);
            }
        }
        const fixture::ProgramRun run = fixture::RunProgram(
            args, temp_.path(), {"SALARII_DATA_DIR=" SALARII_SOURCE_DIR "/data"}, true);
        output = run.out;
        return run.exit_code;
    }
    // A real of record n of a company file.
    double RealAt(std::string_view file, std::size_t size, std::size_t n, std::size_t offset) {
        const std::string bytes = ReadText(company_ / std::string(file));
        const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
        return common::GetReal6(common::ConstBytes(p, bytes.size()), size * n + offset);
    }
    std::string CodeOf(std::size_t line) {
        const std::string bytes = ReadText(company_ / "STAT03.DAT");
        const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
        return common::GetTextStr(common::ConstBytes(p, bytes.size()), 668 * line, 6);
    }

    fixture::TempFolder temp_;
    fs::path root_;
    fs::path company_;
};

TEST_F(BenefitCliTest, AdvancesAndDeductionsReachTheLinesAndThePayrollRunDeductsThem) {
    std::string out;
    ASSERT_EQ(Run({"compute"}, out), 0) << out;
    const double rest_before = RealAt("STAT03.DAT", 668, 0, 108);
    const double base = RealAt("STAT03.DAT", 668, 0, 90);

    ASSERT_EQ(Run({"advances", "--percent", "30", "--yes", "--lists"}, out), 0) << out;
    const double advance = RealAt("STAT03.DAT", 668, 0, 96);
    EXPECT_EQ(advance, std::floor(base * 0.3 + 0.5));
    EXPECT_EQ(RealAt("EVIDE.DAT", 1832, 0, 128 + 84 * 11 + 12), advance);  // history row 11, March
    EXPECT_NE(out.find("AVANS.LST"), std::string::npos);
    EXPECT_NE(ReadText(company_ / "CENAV.LST").find(" TOTAL GENERAL "), std::string::npos);

    // Type 2 of the demo company is not deducted from the taxable base.
    ASSERT_EQ(Run({"deductions", "--set", CodeOf(0) + ":2:100", "--list", "2", "--yes"}, out), 0) << out;
    EXPECT_EQ(RealAt("STAT03.DAT", 668, 0, 456 + 6), 100);
    EXPECT_NE(out.find("TOTAL 100.00"), std::string::npos);

    ASSERT_EQ(Run({"compute"}, out), 0) << out;
    EXPECT_NEAR(RealAt("STAT03.DAT", 668, 0, 108), rest_before - advance - 100, 0.5);

    EXPECT_NE(Run({"deductions", "--set", CodeOf(0) + ":40:1", "--yes"}, out), 0);
}

TEST_F(BenefitCliTest, TicketsAreCountedNumberedAndEntered) {
    std::string out;
    ASSERT_EQ(Run({"tickets", "--compute", "--series", "1001", "--enter", "--lists", "--yes"}, out), 0) << out;
    const std::string alte = ReadText(company_ / "ALTE03.DAT");
    ASSERT_GT(alte.size(), 0u);
    ASSERT_EQ(alte.size() % 672, 0u);
    const auto* p = reinterpret_cast<const std::uint8_t*>(alte.data());
    const common::ConstBytes b(p, alte.size());
    const double count = common::GetReal6(b, 546);
    EXPECT_GT(count, 0);
    EXPECT_NEAR(common::GetReal6(b, 606), 8.46, 1e-9);
    EXPECT_FALSE(common::GetTextStr(b, 111, 20).empty());
    EXPECT_NE(out.find("VALOAREA TICHETE"), std::string::npos);

    ASSERT_EQ(Run({"sheets", "--export"}, out), 0) << out;
    const std::string sheet = ReadText(company_ / "PONTAJE.LST");
    EXPECT_NE(sheet.find("FOAIE COLECTIVA DE PREZENTA"), std::string::npos);
    EXPECT_EQ(sheet.find("---"), std::string::npos);
}

}  // namespace
