// salarii-cli payslips on the demo month: one PDF of one page per employee of
// FLUT.LST, holding the slip's name and rest to pay, and nothing written into
// the company's files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

using fixture::ReadText;

namespace fs = std::filesystem;

std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \r") - a + 1);
}

struct Slip {
    std::string name;
    std::string rest;
};

// FLUT.LST's slips by code: "Marca CODE   NAME ... Loc plata", "Rest de plata :  AMOUNT".
std::map<std::string, Slip> SlipsOf(const std::string& listing) {
    std::map<std::string, Slip> slips;
    std::istringstream in(listing);
    std::string code;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Marca ", 0) == 0) {
            code = Trim(line.substr(6, 7));
            slips[code].name = Trim(line.substr(13, 21));
        } else if (line.rfind("Rest de plata", 0) == 0 && !code.empty()) {
            slips[code].rest = Trim(line.substr(30));
        }
    }
    return slips;
}

TEST(PaySlipsCliTest, DemoMonthGivesOnePdfPageEachWithNameAndRestToPay) {
    fixture::TempFolder tmp;
    const std::string cli = SALARII_CLI_PROGRAM;
    const fs::path root = tmp.path() / "demo";
    const auto demo = fixture::RunProgram({cli, "demo", root.string(), "--employees", "6"},
                                          tmp.path(), {}, true);
    ASSERT_EQ(demo.exit_code, 0) << demo.out;
    const std::string company = fixture::ReportValue(demo.out, "director:");
    ASSERT_FALSE(company.empty()) << demo.out;
    const std::vector<std::string> at = {"--company", company, "--date", "31.03.2011", "--root",
                                         root.string()};
    auto with = [&](std::vector<std::string> argv) {
        argv.insert(argv.end(), at.begin(), at.end());
        return argv;
    };

    const fs::path out = tmp.path() / "fluturasi";
    const auto made = fixture::RunProgram(with({cli, "payslips", "--out", out.string()}),
                                          tmp.path(), {}, true);
    ASSERT_EQ(made.exit_code, 0) << made.out;
    EXPECT_FALSE(fs::exists(fs::path(company) / "FLUT.LST")) << "payslips writes no listing";

    const fs::path listings = tmp.path() / "listari";
    fs::create_directories(listings);
    const auto run = fixture::RunProgram(with({cli, "payroll", "--listings", listings.string()}),
                                         tmp.path(), {}, true);
    ASSERT_EQ(run.exit_code, 0) << run.out;
    const std::map<std::string, Slip> slips = SlipsOf(ReadText(listings / "FLUT.LST"));
    ASSERT_FALSE(slips.empty());

    std::map<std::string, fs::path> pdfs;
    for (const auto& entry : fs::directory_iterator(out)) {
        const std::string file = entry.path().filename().string();
        ASSERT_TRUE(file.ends_with(".pdf")) << file;
        pdfs[file.substr(0, file.find('_'))] = entry.path();
        EXPECT_EQ(ReadText(entry.path()).rfind("%PDF", 0), 0u) << file;
    }
    ASSERT_EQ(pdfs.size(), slips.size()) << made.out;

    const bool text_tools = fixture::OnPath("pdftotext") && fixture::OnPath("pdfinfo");
    if (!text_tools) GTEST_LOG_(INFO) << "pdftotext/pdfinfo missing: PDF text not checked";
    for (const auto& [code, slip] : slips) {
        ASSERT_TRUE(pdfs.count(code)) << code;
        const fs::path& pdf = pdfs[code];
        std::string expected_name = slip.name;
        std::replace(expected_name.begin(), expected_name.end(), ' ', '_');
        EXPECT_EQ(pdf.filename().string(), code + "_" + expected_name + ".pdf");
        if (!text_tools) continue;
        const auto info = fixture::RunProgram({"pdfinfo", pdf.string()}, tmp.path());
        const std::size_t pages = info.out.find("Pages:");
        ASSERT_NE(pages, std::string::npos) << info.out;
        EXPECT_EQ(Trim(info.out.substr(pages + 6, info.out.find('\n', pages) - pages - 6)), "1")
            << info.out;
        const auto text = fixture::RunProgram({"pdftotext", "-layout", pdf.string(), "-"},
                                              tmp.path());
        EXPECT_NE(text.out.find(slip.name), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("Rest de plata"), std::string::npos) << text.out;
        EXPECT_NE(text.out.find(slip.rest), std::string::npos) << slip.rest << "\n" << text.out;
    }
}

TEST(PaySlipsCliTest, RequiresTheOutputFolder) {
    fixture::TempFolder tmp;
    const auto run = fixture::RunProgram(
        {SALARII_CLI_PROGRAM, "payslips", "--company", tmp.path().string(), "--date", "31.03.2011"},
        tmp.path(), {}, true);
    EXPECT_EQ(run.exit_code, 2) << run.out;
}

}  // namespace
