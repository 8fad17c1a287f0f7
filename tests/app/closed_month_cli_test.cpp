// A closed month, from the command line: every change of it is refused with
// the name of who closed it and no byte written, its listings, pay slips and
// declaration are still made, only an administrator reopens it (with a
// reason), and the year roll-over closes December.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/journal.h"
#include "company/operators.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

using fixture::ReadText;
using fixture::WriteText;

namespace fs = std::filesystem;

// Drives salarii-cli as one of two operators and compares snapshots of the files to see what a
// closed month lets through. The fixture leaves March 2011 computed but open, and each of its
// tests closes the month before trying commands on it. On adds the company, date, root and
// operator to a command, and Run passes the environment that goes with that operator, so the two
// must agree. Files covers the whole installation for commands that must change nothing, DataFiles
// just the .DAT files for those that may write listings. The year roll-over test builds its own
// December installation and names no operator.
constexpr const char* kClerk = "SALARII_PASSWORD=ANA";
constexpr const char* kAdministrator = "SALARII_PASSWORD=ION";

// Operator 1 is the administrator and operator 2 the clerk; the tests pass these codes to On as
// text.
class ClosedMonthCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = temp_.path() / "inst";
        std::string out;
        ASSERT_EQ(Run({"demo", root_.string(), "--employees", "4"}, out, {}), 0) << out;
        company_ = root_ / "SAL2011" / "DEMO";
        ASSERT_TRUE(fs::is_directory(company_));
        // An administrator (level 50) and a clerk (level 10).
        std::string operators;
        for (const auto& [code, name, password, level] :
             {std::tuple{1, "POPESCU ION", "ION", 50}, std::tuple{2, "IONESCU ANA", "ANA", 10}}) {
            // Starting from NoOperator gives the fields not set here their values for an empty
            // record.
            company::OperatorRecord op = company::NoOperator();
            op.code = code;
            op.name = name;
            op.password = password;
            op.level = level;
            const auto image = op.Encode();
            // The size is passed explicitly because a record may contain zero bytes, at which a
            // plain C string would end.
            operators.append(reinterpret_cast<const char*>(image.data()), image.size());
        }
        // Must come before the first command that names an operator, which is the payroll run
        // below.
        WriteText(company_ / "CASIER.DAT", operators);
        csv_ = temp_.path() / "avansuri.csv";
        // A heading and one row: an advance of 100 for employee 1. The same file serves the
        // refused imports and the dry run.
        WriteText(csv_, "marca;avans\r\n1;100\r\n");
        // Run by the clerk, so the tests start from a computed month and know that this operator
        // may change it while it is open.
        ASSERT_EQ(Run(On({"payroll"}, "2"), out, {kClerk}), 0) << out;
    }

    // salarii-cli `args`, exit code; stdout with stderr in `output`.
    int Run(std::vector<std::string> args, std::string& output, std::vector<std::string> env) {
        args.insert(args.begin(), SALARII_CLI_PROGRAM);
        env.push_back("SALARII_DATA_DIR=" SALARII_SOURCE_DIR "/data");
        const fixture::ProgramRun run = fixture::RunProgram(args, temp_.path(), env, true);
        output = run.out;
        return run.exit_code;
    }
    // A command on the company's March 2011 as operator `code`.
    std::vector<std::string> On(std::vector<std::string> args, const std::string& code,
                                const std::string& date = "31.03.2011") const {
        // The options go right after the command word and before its own options, so args must not
        // be empty.
        args.insert(args.begin() + 1, {"--company", company_.string(), "--date", date, "--root",
                                       root_.string(), "--operator", code});
        return args;
    }
    // Every file of the installation with its bytes, but the last operator of
    // this computer (written at each login).
    std::map<std::string, std::string> Files() const {
        // The keys are full paths, so a file that appears or disappears shows as well as a changed
        // one.
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(root_)) {
            if (e.path() == root_ / "DATEN" / "CASIER") continue;
            if (e.is_regular_file()) files[e.path().string()] = ReadText(e.path());
        }
        return files;
    }
    // The company's data files (not its listings) with their bytes.
    std::map<std::string, std::string> DataFiles() const {
        // Listings are left out because commands that only read the month may still write them
        // into the company folder.
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(company_)) {
            if (e.path().extension() == ".DAT") {
                files[e.path().filename().string()] = ReadText(e.path());
            }
        }
        return files;
    }

    fixture::TempFolder temp_;
    fs::path root_;
    fs::path company_;
    fs::path csv_;
};

TEST_F(ClosedMonthCliTest, EveryChangeOfAClosedMonthIsRefusedNamingWhoClosedIt) {
    std::string out;
    ASSERT_EQ(Run(On({"close-month"}, "2"), out, {kClerk}), 0) << out;
    EXPECT_NE(out.find("LUNA 03/2011 INCHISA"), std::string::npos) << out;
    const auto closed = common::FindClosedMonth(company_, 3);
    ASSERT_TRUE(closed);
    // The closer is kept as code and name together, the form in which the refusals below must
    // quote it.
    EXPECT_EQ(closed->by, "2 IONESCU ANA");
    // Closing it again changes nothing and says so.
    ASSERT_EQ(Run(On({"close-month"}, "1"), out, {kAdministrator}), 0) << out;
    EXPECT_NE(out.find("ESTE DEJA INCHISA DE 2 IONESCU ANA"), std::string::npos) << out;

    // Each of these must be refused to both operators: an administrator too has to reopen the
    // month first.
    const std::vector<std::vector<std::string>> changes = {
        {"compute"},
        {"payroll"},
        {"payroll", "--liquidation", "--close"},
        {"reform", "--yes"},
        {"advances", "--percent", "10", "--yes"},
        {"advances", "--copy", "--yes"},
        {"advances", "--cancel", "--yes"},
        {"deductions", "--clear", "--yes"},
        {"deductions", "--set", "1:1:50"},
        {"tickets", "--value", "9"},
        {"tickets", "--compute", "--yes"},
        {"tickets", "--enter", "--yes"},
        {"import", "--kind", "avansuri", csv_.string()},
        {"import", "--kind", "pontaj", csv_.string()},
    };
    for (const auto& command : changes) {
        SCOPED_TRACE(command[0] + (command.size() > 1 ? " " + command[1] : ""));
        for (const char* env : {kClerk, kAdministrator}) {
            const auto before = Files();
            // Comparing the pointers is enough here, because the loop runs over the two constants
            // themselves.
            EXPECT_NE(Run(On(command, env == kClerk ? "2" : "1"), out, {env}), 0) << out;
            // A failing exit code alone could have another cause, such as the advances file given
            // to the pontaj import; the message shows that the closed month was the reason.
            EXPECT_NE(out.find("LUNA 03/2011 ESTE INCHISA DE 2 IONESCU ANA"), std::string::npos)
                << out;
            const auto after = Files();
            // The loop finds changed and new files; the comparison of the sizes after it finds
            // removed ones.
            for (const auto& [path, bytes] : after) {
                const auto was = before.find(path);
                EXPECT_TRUE(was != before.end() && was->second == bytes) << path << ": " << out;
            }
            EXPECT_EQ(after.size(), before.size()) << out;
        }
    }

    // The batch of every company leaves a closed month out, as computed already.
    {
        // The batch takes no company, so its options are written out instead of coming from On.
        // Skipping a closed month is not an error: the exit code stays 0.
        const auto before = Files();
        EXPECT_EQ(Run({"headless", "--root", root_.string(), "--date", "31.03.2011", "--operator",
                       "2", "--yes"},
                      out, {kClerk}),
                  0)
            << out;
        EXPECT_NE(out.find("luna 03/2011 inchisa de 2 IONESCU ANA"), std::string::npos) << out;
        EXPECT_TRUE(Files() == before) << out;
    }

    // What only reads the month still works, and changes no data file.
    const fs::path slips = temp_.path() / "slips";
    // Kept outside the installation and created empty, so whatever is in it at the end was written
    // by the payslips command.
    fs::create_directories(slips);
    // The import appears here with --dry-run, which checks the same file that was refused above
    // but writes nothing.
    const std::vector<std::vector<std::string>> readers = {
        {"payslips", "--out", slips.string()},
        {"d112"},
        {"advances", "--lists"},
        {"deductions", "--list", "all"},
        {"tickets", "--lists"},
        {"vacation", "--list", "pay"},
        {"sheets"},
        {"import", "--kind", "avansuri", csv_.string(), "--dry-run"},
    };
    for (const auto& command : readers) {
        SCOPED_TRACE(command[0]);
        const auto before = DataFiles();
        EXPECT_EQ(Run(On(command, "2"), out, {kClerk}), 0) << out;
        // A month file missing may be made, empty (the tickets' ALTE03.DAT).
        for (const auto& [name, bytes] : DataFiles()) {
            const auto was = before.find(name);
            // An existing file must keep its bytes; a new one is compared with an empty string and
            // so must have no content.
            EXPECT_EQ(bytes, was != before.end() ? was->second : std::string()) << name;
        }
    }
    EXPECT_FALSE(fs::is_empty(slips));
}

TEST_F(ClosedMonthCliTest, OnlyAnAdministratorReopensAMonthWithAReason) {
    std::string out;
    ASSERT_EQ(Run(On({"close-month"}, "2"), out, {kClerk}), 0) << out;
    // Taken after the closing, so it already includes what close-month wrote.
    const auto closed = Files();

    // A clerk may not; nor anyone without a reason.
    EXPECT_NE(Run(On({"reopen-month", "--reason", "CORECTIE"}, "2"), out, {kClerk}), 0) << out;
    EXPECT_NE(out.find(company::kReopenRefusedMessage), std::string::npos) << out;
    EXPECT_EQ(Run(On({"reopen-month"}, "1"), out, {kAdministrator}), 2) << out;
    // A reason of blanks counts as none and gets the same exit code 2 as a missing one.
    EXPECT_EQ(Run(On({"reopen-month", "--reason", "  "}, "1"), out, {kAdministrator}), 2) << out;
    // One comparison covers all three failed attempts: together they must have left no trace in
    // the files.
    EXPECT_TRUE(Files() == closed);
    EXPECT_TRUE(common::FindClosedMonth(company_, 3));

    ASSERT_EQ(Run(On({"reopen-month", "--reason", "ORE SUPLIMENTARE UITATE"}, "1"), out,
                  {kAdministrator}),
              0)
        << out;
    // The lookup must no longer find March, although the journal read below still shows that it
    // was closed.
    EXPECT_FALSE(common::FindClosedMonth(company_, 3));
    // A month not closed is not reopened.
    EXPECT_NE(Run(On({"reopen-month", "--reason", "X"}, "1"), out, {kAdministrator}), 0) << out;
    // Open again: the month changes.
    const std::string march = ReadText(company_ / "STAT03.DAT");
    // The clerk, who could not reopen the month, can change it again once the administrator has.
    // The bytes must differ, since an exit code of 0 alone would not prove a write.
    ASSERT_EQ(Run(On({"advances", "--percent", "10", "--yes"}, "2"), out, {kClerk}), 0) << out;
    EXPECT_NE(ReadText(company_ / "STAT03.DAT"), march);

    // The journal has both, with who and why.
    std::vector<common::JournalRow> rows;
    // Other commands may add rows of their own, so just the closing and reopening rows are kept.
    for (const common::JournalRow& r : common::ReadJournal(company_, {})) {
        if (r.operation == "INCHIDERE" || r.operation == "REDESCHIDERE") rows.push_back(r);
    }
    // Exactly two rows also means that the refused attempts, including the one on the month
    // already open, were not recorded as reopenings.
    ASSERT_EQ(rows.size(), 2u);
    // The rows are expected in the order of the events, the closing first.
    EXPECT_EQ(rows[0].operation, "INCHIDERE");
    EXPECT_EQ(rows[0].operator_name, "2 IONESCU ANA");
    EXPECT_EQ(rows[0].after, "INCHISA");
    EXPECT_EQ(rows[1].operation, "REDESCHIDERE");
    EXPECT_EQ(rows[1].operator_name, "1 POPESCU ION");
    // The reason typed by the administrator must be found in the row's description.
    EXPECT_NE(rows[1].description.find("ORE SUPLIMENTARE UITATE"), std::string::npos);
    EXPECT_EQ(rows[1].month, 3);
}

// Does without the fixture because it needs an installation made for December and no operators of
// its own.
TEST(ClosedMonthRolloverCliTest, TheYearRollOverClosesDecember) {
    fixture::TempFolder temp;
    const fs::path root = temp.path() / "inst";
    const std::vector<std::string> env = {"SALARII_DATA_DIR=" SALARII_SOURCE_DIR "/data"};
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), SALARII_CLI_PROGRAM);
        return fixture::RunProgram(args, temp.path(), env, true);
    };
    ASSERT_EQ(run({"demo", root.string(), "--employees", "3", "--date", "31.12.2011"}).exit_code,
              0);
    const fs::path company = root / "SAL2011" / "DEMO";
    // Kept apart from run because the demo and rollover commands take different options.
    const std::vector<std::string> december = {"--company",  company.string(), "--date",
                                               "31.12.2011", "--root",         root.string()};
    auto on_december = [&](std::vector<std::string> args) {
        args.insert(args.end(), december.begin(), december.end());
        return run(args);
    };
    ASSERT_EQ(on_december({"payroll"}).exit_code, 0);
    // Computing the payroll does not close the month, so the closure found later comes from the
    // roll-over.
    EXPECT_FALSE(common::FindClosedMonth(company, 12));

    // --year names the year to open, while the company folder given is still that of 2011.
    const auto rolled = run({"rollover", "--company", company.string(), "--year", "2012", "--yes",
                             "--root", root.string()});
    ASSERT_EQ(rolled.exit_code, 0) << rolled.out;
    EXPECT_NE(rolled.out.find("luna 12/2011 inchisa"), std::string::npos) << rolled.out;
    const auto closed = common::FindClosedMonth(company, 12);
    ASSERT_TRUE(closed);
    // The closure must carry the year that ended, not the 2012 passed to the command.
    EXPECT_EQ(closed->year, 2011);
    // Read after the roll-over, so the comparison below covers just the refused payroll run.
    const std::string lines = ReadText(company / "STAT12.DAT");
    const auto again = on_december({"payroll"});
    EXPECT_NE(again.exit_code, 0);
    // No closer's name is expected here, since the roll-over ran without naming an operator.
    EXPECT_NE(again.out.find("LUNA 12/2011 ESTE INCHISA"), std::string::npos) << again.out;
    EXPECT_EQ(ReadText(company / "STAT12.DAT"), lines);
    // The new year's January is open.
    EXPECT_TRUE(common::ClosedMonths(root / "SAL2012" / "DEMO").empty());
}

}  // namespace
