// salarii-cli employees on a fixture company: the grid rows of the month.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/record_file.h"
#include "support/fixture_company.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Sets up three employees who differ in how they stand to February 2011 and reads their rows from
// the printed grid. Files are written by c.Write() before the program starts, since it runs as a
// separate process.
TEST(EmployeesCliTest, GridOfTheMonthWithItsMarks) {
    fixture::TempFolder temp;
    fs::create_directories(temp.path() / "TP55" / "SAL2010");
    fixture::FixtureCompany c(temp.path(), 2011);
    common::WriteFileAtomic(c.folder() / "NOMEN.DAT", "ALFA SRL\r\n2011\r\n");
    fixture::NewEmployee a;
    a.code = 7;
    a.surname = "POP";
    a.first_name = "ANA";
    const int slot = c.AddEmployee(a);
    c.income(slot).monthly_history.vacation_bonus(2) = 50;
    // Copying keeps the first name ANA, which is why all three expected rows show it; code and
    // surname are changed to tell the rows apart.
    fixture::NewEmployee later = a;
    later.code = 8;
    later.surname = "RADU";
    // Hired on 1 April, after the month shown, which the grid marks with X.
    later.hire = {1, 4, 2011};
    c.AddEmployee(later);
    fixture::NewEmployee gone = a;
    gone.code = 9;
    gone.surname = "TOMA";
    // Left on 10 January, before the month shown, which the grid marks with P.
    gone.leave = {10, 1, 2011};
    c.AddEmployee(gone);
    c.AddLine(2, fixture::FixtureCompany::LineFor(a, 3));
    c.Write();

    const fixture::ProgramRun run =
        fixture::RunProgram({SALARII_CLI_PROGRAM, "employees", "--company", c.folder().string(),
                             "--date", "28.02.2011", "--all", "--root", temp.path().string()},
                            temp.path(), {}, true);
    const std::string s = run.out;
    ASSERT_EQ(run.exit_code, 0) << s;
    // The spaces are part of the check, as they fix the column positions.
    EXPECT_NE(s.find("    1      7 POP ANA                            3 DA"), std::string::npos)
        << s;
    EXPECT_NE(s.find("      8 RADU ANA                        X"), std::string::npos) << s;
    EXPECT_NE(s.find("      9 TOMA ANA                        P"), std::string::npos) << s;
    EXPECT_NE(s.find("3 salariati"), std::string::npos) << s;
}

}  // namespace
