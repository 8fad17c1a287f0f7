// salarii-cli statistics --chart: the year's chart as PNG or SVG, drawn by
// salarii-grafic, which salarii-cli starts (salarii-cli itself has no Qt).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

namespace fs = std::filesystem;

TEST(StatisticsChartCliTest, WritesTheYearsChartAsPngOrSvgAndRefusesOtherNames) {
    fixture::TempFolder tmp;
    const std::string cli = SALARII_CLI_PROGRAM;
    const fs::path root = tmp.path() / "demo";
    const auto demo =
        fixture::RunProgram({cli, "demo", root.string(), "--employees", "5"}, tmp.path(), {}, true);
    ASSERT_EQ(demo.exit_code, 0) << demo.out;
    const std::string company = fixture::ReportValue(demo.out, "director:");
    // Options a check adds go last, after the company, date and root that these runs share. The
    // lambda captures by reference, so cli, company, root and tmp must outlive it.
    auto run = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> argv = {cli,      "statistics", "--company", company,
                                         "--date", "31.03.2011", "--root",    root.string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return fixture::RunProgram(argv, tmp.path(), {}, true);
    };
    const fs::path png = tmp.path() / "an.png";
    const auto made = run({"--chart", png.string()});
    ASSERT_EQ(made.exit_code, 0) << made.out;
    EXPECT_NE(made.out.find("1 luni in grafic"), std::string::npos) << made.out;
    // A PNG file opens with the byte 0x89 and then the letters PNG, so the comparison starts at
    // position 1. On an empty file substr(1, 3) would throw, which also fails the test.
    EXPECT_EQ(fixture::ReadText(png).substr(1, 3), "PNG");
    EXPECT_FALSE(fs::exists(fs::path(company) / "STATIST.LST")) << "--chart writes only the chart";

    const fs::path svg = tmp.path() / "loc1.svg";
    const auto place = run({"--chart", svg.string(), "--place", "1"});
    ASSERT_EQ(place.exit_code, 0) << place.out;
    const std::string text = fixture::ReadText(svg);
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("Loc de plata 1"), std::string::npos);

    // Exit code 2 here is a refused command line. The first name ends in neither .png nor .svg;
    // the second run reuses the name that worked above, so its refusal comes from adding
    // --previous-year with the value x.
    EXPECT_EQ(run({"--chart", (tmp.path() / "an.jpg").string()}).exit_code, 2);
    EXPECT_EQ(run({"--chart", png.string(), "--previous-year", "x"}).exit_code, 2);
}

}  // namespace
