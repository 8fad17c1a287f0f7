// salarii-cli journal on a demo installation: every writing command read back
// from the journal with its file, employee, field and values; the filters,
// the CSV; and a change made by another program reported at the next opening.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/journal.h"
#include "company/operators.h"
#include "support/journal_rows.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the commands as child processes on a demo company of four employees and then reads the
// journal in two ways: through common::ReadJournal for the exact rows, and through the journal
// command for what a user sees. Start() runs any command line, and Run() wraps it with the company
// and the root. Each test has its own installation, so the rows it finds come from its own
// commands.
class JournalCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string out;
        ASSERT_EQ(Start({"demo", root_.string(), "--employees", "4"}, out), 0) << out;
        // The tests work on March 2011, so the demo must have made the lines of that month.
        ASSERT_TRUE(fs::exists(company_ / "STAT03.DAT"));
    }
    // salarii-cli with `words`; exit code, stdout in `out`, stderr in `err`.
    int Start(const std::vector<std::string>& words, std::string& out, std::string* err = nullptr) {
        std::vector<std::string> args = {SALARII_CLI_PROGRAM};
        args.insert(args.end(), words.begin(), words.end());
        // The password in the environment is the one the operator test stores for its operator,
        // which lets that login succeed without a prompt.
        const fixture::ProgramRun run = fixture::RunProgram(
            args, temp_.path(),
            {"SALARII_DATA_DIR=" SALARII_SOURCE_DIR "/data", "SALARII_PASSWORD=TAINA"});
        out = run.out;
        if (err) *err = run.err;
        // Errors are added to the output only after a failure, to show the reason in the test
        // message. After a success the output is stdout alone, which the tests that count lines or
        // split the CSV rely on.
        if (run.exit_code != 0) out += run.err;
        return run.exit_code;
    }
    // COMMAND --company <demo> OPTIONS --root <root>.
    int Run(const std::string& command, std::vector<std::string> options, std::string& out,
            std::string* err = nullptr, const fs::path& company = {}) {
        // An empty company stands for the demo company.
        std::vector<std::string> words = {command, "--company",
                                          (company.empty() ? company_ : company).string()};
        words.insert(words.end(), options.begin(), options.end());
        words.push_back("--root");
        words.push_back(root_.string());
        return Start(words, out, err);
    }
    std::string Import(const std::string& kind) const {
        return (root_ / "IMPORT" / (kind + ".csv")).string();
    }

    // The order of these three matters: members are initialized as declared, and each path is
    // built from the member above it.
    fixture::TempFolder temp_;
    fs::path root_ = temp_.path() / "inst";
    fs::path company_ = root_ / "SAL2011" / "DEMO";
};

TEST_F(JournalCliTest, EveryWritingCommandIsJournaledWithItsFileEmployeeFieldAndValues) {
    struct Case {
        // The first word is the command, and the rest are its options, without the company and the
        // root, which Run() adds.
        std::vector<std::string> command;
        const char* operation;
        // File, employee, field, value before and value after. The rows about a whole file, such
        // as a new one, carry std::nullopt as the employee.
        fixture::JournalChange change;
    };
    const std::string march = "31.03.2011";
    // The order counts, because all cases work on one company. The demo has 4 employees, so the
    // tickets file is made with 4 records. The import of hires then adds two, the first under
    // number 5, and the April file made after it has 6 records. Moving the hires before the
    // tickets would change the expected numbers.
    const std::vector<Case> cases = {
        {{"advances", "--date", march, "--amount", "300", "--yes"},
         "AVANSURI",
         {"STAT03.DAT", 1, "advance", "0", "300"}},
        // A run: one row per employee and file, its key results, not field by field.
        {{"compute", "--date", march, "--quiet"}, "CALCUL", {"STAT03.DAT", 1, "REZULTATE", "", ""}},
        {{"deductions", "--date", march, "--set", "1:2:40", "--yes"},
         "RETINERI",
         {"STAT03.DAT", 1, "deductions[2]", "0", "40"}},
        {{"payroll", "--date", march, "--listings", temp_.path().string()},
         "RULARE",
         {"STAT03.DAT", 1, "REZULTATE", "", ""}},
        {{"import", "--date", march, "--kind", "pontaj", Import("pontaj")},
         "IMPORT",
         {"STAT03.DAT", 2, "premiums", "0", "200.5"}},
        {{"import", "--date", march, "--kind", "concedii", Import("concedii")},
         "IMPORT",
         {"EVIDE.DAT", 2, "monthly_history.vacation_bonus[03]", "0", "150"}},
        {{"import", "--date", march, "--kind", "medicale", Import("medicale")},
         "IMPORT",
         {"CO_CM03.DAT", std::nullopt, "FISIER COMPLETAT", "0 inregistrari", "1 inregistrari"}},
        {{"tickets", "--date", march, "--value", "9", "--compute", "--yes"},
         "TICHETE",
         {"ALTE03.DAT", std::nullopt, "FISIER NOU", "(lipsa)", "4 inregistrari"}},
        {{"import", "--date", march, "--kind", "angajati", Import("angajati")},
         "IMPORT",
         {"STAT03.DAT", 5, "first_name", "", "IOANA"}},
        {{"reform", "--date", "30.04.2011", "--yes"},
         "REFORMARE",
         {"STAT04.DAT", std::nullopt, "FISIER NOU", "(lipsa)", "6 inregistrari"}},
    };
    for (const Case& c : cases) {
        const std::string name = c.command[0] + " " + c.command.back();
        // Remembers the last entry before the command, so the rows checked below are only those
        // this command wrote.
        const std::int64_t last = fixture::LastJournalEntry(company_);
        std::string out;
        ASSERT_EQ(Run(c.command[0], {c.command.begin() + 1, c.command.end()}, out), 0)
            << name << "\n"
            << out;
        const std::vector<common::JournalRow> rows = fixture::JournalRowsAfter(company_, last);
        ASSERT_FALSE(rows.empty()) << name;
        // Every new row must carry the command and the operation, not only the row looked for
        // below.
        for (const common::JournalRow& r : rows) {
            EXPECT_EQ(r.program, "salarii-cli " + c.command[0]) << name;
            EXPECT_EQ(r.operation, c.operation) << name;
        }
        const common::JournalRow* found = fixture::FindJournalChange(rows, c.change);
        ASSERT_NE(found, nullptr) << name << ": " << c.change.file << " " << c.change.field;
        // For these two runs the empty values in the table are not compared. The row must instead
        // sum up its results, with rest_to_pay among them, and no row may be written for the gross
        // field on its own.
        if (std::string(c.operation) == "CALCUL" || std::string(c.operation) == "RULARE") {
            EXPECT_NE(found->after.find("rest_to_pay="), std::string::npos) << found->after;
            EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const common::JournalRow& r) {
                return r.field == "gross";
            }));
        } else {
            EXPECT_EQ(found->before, c.change.before) << name;
            EXPECT_EQ(found->after, c.change.after) << name;
        }
    }

    // The roll-over is journaled in the new year's folder, which it makes.
    for (int m = 5; m <= 12; ++m) {
        std::string out;
        // Day 28 exists in every month, and the zero is added only below 10: 5 gives 28.05.2011
        // and 10 gives 28.10.2011.
        const std::string date =
            "28." + std::string(m < 10 ? "0" : "") + std::to_string(m) + ".2011";
        ASSERT_EQ(Run("reform", {"--date", date, "--yes"}, out), 0) << out;
    }
    std::string out;
    ASSERT_EQ(Run("rollover", {"--year", "2012", "--yes"}, out), 0) << out;
    const std::vector<common::JournalRow> next =
        common::ReadJournal(root_ / "SAL2012" / "DEMO", {});
    ASSERT_FALSE(next.empty());
    for (const common::JournalRow& r : next) {
        EXPECT_EQ(r.program, "salarii-cli rollover");
        EXPECT_EQ(r.operation, "PRELUARE_AN");
    }
    // The 6 records of January are the 4 demo employees and the 2 hires imported above, so the new
    // year took over both.
    EXPECT_TRUE(std::any_of(next.begin(), next.end(), [](const common::JournalRow& r) {
        return r.file == "STAT01.DAT" && r.field == "FISIER NOU" && r.after == "6 inregistrari";
    }));
}

TEST_F(JournalCliTest, TheFiltersTheTableAndTheCsv) {
    std::string out;
    ASSERT_EQ(Run("advances", {"--date", "31.03.2011", "--amount", "300", "--yes"}, out), 0) << out;
    // The option reads employee, deduction, amount: 2:1:25 sets deduction 1 of employee 2 to 25,
    // which is the row looked for in the CSV below.
    ASSERT_EQ(Run("deductions", {"--date", "31.03.2011", "--set", "2:1:25", "--yes"}, out), 0)
        << out;

    ASSERT_EQ(Run("journal", {}, out), 0) << out;
    EXPECT_NE(out.find("DATA"), std::string::npos);
    EXPECT_NE(out.find("salarii-cli advances"), std::string::npos) << out;
    EXPECT_NE(out.find("AVANSURI"), std::string::npos) << out;
    // The field under its caption, not its stored name.
    EXPECT_NE(out.find("ISTORIC 03.AVANS"), std::string::npos) << out;
    EXPECT_EQ(out.find("monthly_history"), std::string::npos) << out;
    EXPECT_NE(out.find("0 -> 300"), std::string::npos) << out;

    ASSERT_EQ(Run("journal", {"--employee", "2", "--csv"}, out), 0) << out;
    std::vector<std::string> lines;
    // Cuts the CSV at its CRLF line ends. Each step goes two characters past the end found, so the
    // final line end adds no empty line.
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find("\r\n", at);
        lines.push_back(out.substr(at, end - at));
        at = end + 2;
    }
    // The heading and at least two changes of employee 2.
    ASSERT_GE(lines.size(), 3u) << out;
    EXPECT_EQ(lines[0].substr(0, 12), "NR,DATA,OPER");
    EXPECT_TRUE(lines[0].ends_with(",CAMP,VALOARE VECHE,VALOARE NOUA,CAMP TEHNIC")) << lines[0];
    // Starts at 1 to leave out the heading, which has no employee number.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].find(",2,"), std::string::npos) << lines[i];  // MARCA 2
    }
    // One and the same line must hold the command, the operation and the change. The caption
    // RETINERE 1 and the stored name deductions[1] stand in separate columns.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("salarii-cli deductions,RETINERI") != std::string::npos &&
               l.ends_with(",RETINERE 1,0,25,deductions[1]");
    })) << out;

    // Another month, another year, a later day, another operator: nothing.
    for (const std::vector<std::string>& filter : {std::vector<std::string>{"--month", "04.2011"},
                                                   {"--month", "03.2012"},
                                                   {"--since", "31.12.2090"},
                                                   {"--operator", "7"}}) {
        ASSERT_EQ(Run("journal", filter, out), 0) << out;
        // With no change to show, the output is a single line.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << filter[0] << "\n" << out;
    }
    // The two filters look at different dates: the month is the one the change belongs to, while
    // the other is the day the change was written. March 2011 together with a start in 2020
    // therefore still finds the rows this test has just made.
    ASSERT_EQ(Run("journal", {"--month", "03.2011", "--since", "01.01.2020"}, out), 0) << out;
    EXPECT_GT(std::count(out.begin(), out.end(), '\n'), 6) << out;

    // Values that cannot be understood end with exit code 2, apart from the 1 of a refused login
    // in the next test.
    EXPECT_EQ(Run("journal", {"--month", "13.2011"}, out), 2) << out;
    EXPECT_EQ(Run("journal", {"--since", "32.01.2011"}, out), 2) << out;
    EXPECT_EQ(Run("journal", {"--employee", "x"}, out), 2) << out;
}

TEST_F(JournalCliTest, TheOperatorLoggedInIsJournaledAndHisCodeChoosesHisChanges) {
    company::OperatorRecord ion = company::NoOperator();
    ion.code = 1;
    ion.name = "ION";
    ion.password = "TAINA";
    ion.level = 50;
    // The operator is written straight into the company's file, before any command that needs to
    // log in.
    company::OperatorsNomenclature(company_ / "CASIER.DAT").Save(ion);

    std::string out;
    // On a writing command --operator is the login itself, whereas on the journal command it is
    // only a filter.
    ASSERT_EQ(Run("advances",
                  {"--date", "31.03.2011", "--amount", "300", "--yes", "--operator", "1"}, out),
              0)
        << out;
    common::JournalFilter mine;
    // The filter takes the code as text, while the rows carry code and name together, as in 1 ION.
    mine.operator_code = "1";
    const std::vector<common::JournalRow> rows = common::ReadJournal(company_, mine);
    ASSERT_FALSE(rows.empty());
    for (const common::JournalRow& r : rows) {
        EXPECT_EQ(r.operator_name, "1 ION");
        EXPECT_EQ(r.program, "salarii-cli advances");
    }
    // Who reads logs in (--login); --operator chooses whose changes are shown.
    EXPECT_EQ(Run("journal", {"--operator", "1", "--csv"}, out), 1) << out;
    // A login with a code that was not stored is refused in the same way.
    EXPECT_EQ(Run("journal", {"--operator", "1", "--csv", "--login", "9"}, out), 1) << out;
    ASSERT_EQ(Run("journal", {"--operator", "1", "--csv", "--login", "1"}, out), 0) << out;
    // One line for each row read above and one for the heading. The count also shows that logging
    // in to read adds no row of its own for this operator.
    EXPECT_EQ(static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')), rows.size() + 1)
        << out;
    EXPECT_NE(out.find(",1 ION,salarii-cli advances,AVANSURI,"), std::string::npos) << out;
}

TEST_F(JournalCliTest, AChangeByAnotherProgramIsSaidAtTheNextOpeningAndJournaled) {
    std::string out;
    std::string err;
    ASSERT_EQ(Run("advances", {"--date", "31.03.2011", "--amount", "300", "--yes"}, out), 0) << out;
    {
        // The old program writes a byte into a line.
        std::fstream f(company_ / "STAT03.DAT", std::ios::in | std::ios::out | std::ios::binary);
        // The file is opened for reading and writing, which keeps its content, and one byte is
        // overwritten in place. Its size stays the same, so the size alone could not give the
        // change away. The inner block closes the file before the next command starts.
        f.seekp(700);
        f.put('7');
    }
    // The command still succeeds: the outside change is a warning on stderr, not an error, and the
    // listing on stdout goes on.
    ASSERT_EQ(Run("employees", {"--date", "31.03.2011"}, out, &err), 0) << out;
    EXPECT_NE(err.find("MODIFICATE IN AFARA PROGRAMULUI"), std::string::npos) << err;
    EXPECT_NE(err.find("STAT03.DAT"), std::string::npos) << err;
    // Said once: the journal knows the file as it is now.
    ASSERT_EQ(Run("journal", {}, out, &err), 0) << out;
    EXPECT_EQ(err.find("AFARA PROGRAMULUI"), std::string::npos) << err;
    const std::vector<common::JournalRow> rows = common::ReadJournal(company_, {});
    ASSERT_FALSE(rows.empty());
    // The newest row is last. It is still the outside change, so neither of the two commands run
    // since has journaled anything after it.
    EXPECT_EQ(rows.back().operation, "EXTERN");
    EXPECT_EQ(rows.back().program, "ALT PROGRAM");
    EXPECT_EQ(rows.back().file, "STAT03.DAT");

    // The journal command itself says it when it opens the company first.
    {
        std::fstream f(company_ / "EVIDE.DAT", std::ios::in | std::ios::out | std::ios::binary);
        // A second file is changed this time, so the warning checked below cannot be a repeat of
        // the one about STAT03.DAT.
        f.seekp(10);
        f.put('9');
    }
    ASSERT_EQ(Run("journal", {}, out, &err), 0) << out;
    EXPECT_NE(err.find("AFARA PROGRAMULUI"), std::string::npos) << err;
    // The name of the file in the warning is what ties it to this second change.
    EXPECT_NE(err.find("EVIDE.DAT"), std::string::npos) << err;
    EXPECT_NE(out.find("ALT PROGRAM"), std::string::npos) << out;
}

}  // namespace
