// salarii-cli employees on a fixture company: the grid rows of the month.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/record_file.h"
#include "support/fixture_company.h"

namespace {

namespace fs = std::filesystem;

TEST(EmployeesCliTest, GridOfTheMonthWithItsMarks) {
    fixture::TempFolder temp;
    fs::create_directories(temp.path() / "TP55" / "SAL2010");
    fixture::FixtureCompany c(temp.path(), 2011);
    common::WriteFileAtomic(c.folder() / "NOMEN.DAT", "ALFA SRL\r\n2011\r\n");
    fixture::EmployeeSpec a;
    a.code = 7;
    a.surname = "POP";
    a.first_name = "ANA";
    const int slot = c.AddEmployee(a);
    c.income(slot).monthly_history.vacation_bonus(2) = 50;
    fixture::EmployeeSpec later = a;
    later.code = 8;
    later.surname = "RADU";
    later.hire = {1, 4, 2011};
    c.AddEmployee(later);
    fixture::EmployeeSpec gone = a;
    gone.code = 9;
    gone.surname = "TOMA";
    gone.leave = {10, 1, 2011};
    c.AddEmployee(gone);
    c.AddLine(2, fixture::FixtureCompany::LineFor(a, 3));
    c.Write();

    const fs::path out = temp.path() / "out.txt";
    const std::string cmd = std::string(SALARII_BINARY_DIR "/salarii-cli employees --company '") +
                            c.folder().string() + "' --date 28.02.2011 --all --root '" +
                            temp.path().string() + "' >'" + out.string() + "' 2>&1 </dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_EQ(WEXITSTATUS(status), 0) << text.str();
    const std::string s = text.str();
    EXPECT_NE(s.find("    1      7 POP ANA                            3 DA"), std::string::npos) << s;
    EXPECT_NE(s.find("      8 RADU ANA                        X"), std::string::npos) << s;
    EXPECT_NE(s.find("      9 TOMA ANA                        P"), std::string::npos) << s;
    EXPECT_NE(s.find("3 salariati"), std::string::npos) << s;
}

}  // namespace
