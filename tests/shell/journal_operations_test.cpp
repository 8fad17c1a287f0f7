// The journal entry of each change the windows make, through the core
// function the window calls (the commands' own are read back through
// salarii-cli in tests/app/journal_cli_test.cpp); a kill at every step of a
// journaled change; another program's change said at the next opening.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/company_lock.h"
#include "common/file_helpers.h"
#include "common/file_transaction.h"
#include "common/journal.h"
#include "common/nomenclature_editing.h"
#include "common/paths.h"
#include "common/safe_write.h"
#include "common/stale_check.h"
#include "company/operators.h"
#include "company/work_context.h"
#include "mocks/scripted_operator.h"
#include "personnel/employee_files.h"
#include "shell/company_context.h"
#include "support/journal_rows.h"
#include "support/kill_points.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the CR LF written here as it is on every platform, and opening for output
// replaces whatever the file held before.
void WriteText(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";
}

// Builds one journaled company per test in a temporary folder. The tests count on its state:
// VENIT.DAT holds two records, slot 0 being employee 21 and slot 1 employee 22.
class JournalOperationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fixture::JournaledCompany(temp_.path());
        WriteText(folder_ / "IMPOZIT.DAT", {"0.16", "250 100"});
        WriteText(folder_ / "LP.DAT", {"1 CASIERIE"});
        common::SetLockHolderOperator("7 POPESCU ION");
    }
    // Operator and program are set through free functions, not held by the fixture, so they would
    // outlast it. The program is reset here too, although the tests choose it and SetUp does not.
    void TearDown() override {
        common::SetLockHolderOperator("");
        common::SetLockHolderProgram("");
    }

    fixture::TempFolder temp_;
    fs::path folder_;
};

// The cases share one company and run in order, each judged only by the entries added after it
// began. Emptying the company has to stay last, since the first case needs the record in slot 1
// and the last one expects two records to be there.
TEST_F(JournalOperationsTest, EachWindowsChangeIsJournaledWithWhoWhereAndTheValues) {
    struct Case {
        const char* window;  // the program's name the board gives it
        std::function<void(const fs::path&)> make;
        // Compared only when it has text; for the other cases the operation is left unchecked.
        const char* operation;
        fixture::JournalChange change;
    };
    const std::vector<Case> cases = {
        {"salarii, EVIDENTA DE PERSONAL",
         [](const fs::path& folder) {
             // The personnel window's save of an employee's sheet.
             personnel::EmployeeRecord employee;
             personnel::EmployeeIncomeRecord income;
             // Both records are read first, so the save differs from the stored data in the
             // surname alone.
             personnel::ReadEmployeeSlot(folder, 1, employee, income);
             employee.surname = "IONESCU";
             // The operation expected in the journal, PERSONAL, is the one given to the
             // transaction; the save itself names none.
             common::FileTransaction tx(folder, "PERSONAL", 3, "DATELE MARCII 22");
             personnel::SaveEmployeeSlot(folder, 1, employee, income);
             tx.Commit();
         },
         "PERSONAL", "VENIT.DAT", 22, "surname", "NUME22", "IONESCU"},
        {"salarii, INTRODUCERE/MODIFICARE DATE SOCIETATE",
         [](const fs::path& folder) {
             const fs::path nomen = folder / "NOMEN.DAT";
             // The image is taken right before the save, so it matches the file on disk. The
             // journal numbers text lines from 1, so the company's name is LINIA 1.
             common::SaveFilesIfUnchanged(
                 folder, "SOCIETATE", "DATE SOCIETATE", {common::ReadFileImage(nomen)},
                 {{nomen, common::JoinLines({"SC BETA SRL$", "2011", "BUCURESTI"})}});
         },
         "SOCIETATE", "NOMEN.DAT", std::nullopt, "LINIA 1", "SC ALFA SRL$", "SC BETA SRL$"},
        {"salarii, MODIFICARE COEFICIENTI / IMPOZITAR",
         [](const fs::path& folder) {
             const fs::path tax = folder / "IMPOZIT.DAT";
             // Only the first line differs from what SetUp wrote; the second is repeated
             // unchanged, and the change looked for is LINIA 1 from 0.16 to 0.10.
             common::SaveFilesIfUnchanged(folder, "COEFICIENTI", "COEFICIENTI SOCIETATE",
                                          {common::ReadFileImage(tax)},
                                          {{tax, common::JoinLines({"0.10", "250 100"})}});
         },
         "COEFICIENTI", "IMPOZIT.DAT", std::nullopt, "LINIA 1", "0.16", "0.10"},
        {"salarii, LOCURI DE PLATA",
         [](const fs::path& folder) {
             // LP.DAT has one line, so the new one is LINIA 2. It had no earlier value, which the
             // journal shows as (lipsa).
             common::AppendNomenclatureLinesIfUnchanged(common::ReadFileImage(folder / "LP.DAT"),
                                                        {"2 BANCA"});
         },
         "", "LP.DAT", std::nullopt, "LINIA 2", "(lipsa)", "2 BANCA"},
        {"salarii, NOMENCLATOR CASIERI",
         [](const fs::path& folder) {
             company::OperatorsNomenclature operators(folder / "CASIER.DAT");
             company::OperatorRecord r = operators.Load(3);
             r.name = "VASILE";
             // This value is searched for in the whole journal after the loop, where it must not
             // appear.
             r.password = "TAINA";
             r.level = 50;
             operators.Save(r);
         },
         "", "CASIER.DAT", std::nullopt, "name", "", "VASILE"},
        {"salarii, DESCHIDERE SOCIETATE NOUA",
         [](const fs::path& folder) {
             // Emptying the company, both questions answered yes.
             company::WorkContext ctx;
             ctx.CompanyFolder = folder;
             ctx.WorkingMonth = 3;
             ScriptedOperator op;
             op.answers = {true, true};
             // A failed ASSERT leaves only this lambda, not the test; the loop then goes on to
             // check the rows.
             ASSERT_TRUE(shell::CreateEmptyCompanyFiles(ctx, op));
         },
         "GOLIRE", "VENIT.DAT", std::nullopt, "FISIER GOLIT", "2 inregistrari", "0 inregistrari"},
    };
    for (const Case& c : cases) {
        common::SetLockHolderProgram(c.window);
        // Read before the change is made, so that rows of the earlier cases are not counted as
        // this one's.
        const std::int64_t last = fixture::LastJournalEntry(folder_);
        c.make(folder_);
        const std::vector<common::JournalRow> rows = fixture::JournalRowsAfter(folder_, last);
        ASSERT_FALSE(rows.empty()) << c.window;
        // Every row of the change must carry the program and operator, not just the one looked up
        // below.
        for (const common::JournalRow& r : rows) {
            EXPECT_EQ(r.program, c.window);
            EXPECT_EQ(r.operator_name, "7 POPESCU ION") << c.window;
            if (*c.operation) {
                EXPECT_EQ(r.operation, c.operation) << c.window;
            }
        }
        const common::JournalRow* found = fixture::FindJournalChange(rows, c.change);
        // Stops the test here, because found is dereferenced next; the message prints the rows
        // there were.
        ASSERT_NE(found, nullptr) << c.window << ": " << c.change.file << " " << c.change.field
                                  << "\n"
                                  << common::JournalCsv(rows);
        EXPECT_EQ(found->before, c.change.before) << c.window;
        EXPECT_EQ(found->after, c.change.after) << c.window;
    }
    // A password is said to have changed, never shown.
    const std::string csv = common::JournalCsv(common::ReadJournal(folder_, {}));
    // The row reads caption, old value, new value, stored name: the mask stands where the new
    // password would be.
    EXPECT_NE(csv.find(",PAROLA,,***,password"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("TAINA"), std::string::npos) << csv;

    // The operator's code chooses its changes.
    common::JournalFilter mine;
    mine.operator_code = "7";
    // All entries were made as 7 POPESCU ION, so filtering by 7 must drop nothing. Code 8 must
    // then match nothing, which shows that the filter is applied at all.
    EXPECT_EQ(common::ReadJournal(folder_, mine).size(), common::ReadJournal(folder_, {}).size());
    mine.operator_code = "8";
    EXPECT_TRUE(common::ReadJournal(folder_, mine).empty());
}

// A kill at every step of a journaled change (two records in a transaction,
// one record written in place): after the next opening finishes what the
// kill left, the journal has the change's entry exactly when the change
// landed, and never a part of it; nothing is taken for another program's.
TEST_F(JournalOperationsTest, AKillDuringAJournaledChangeLeavesAnEntryExactlyWhenItLanded) {
    // The journal exists before: the change is not its first.
    common::SaveFilesIfUnchanged(folder_, "COEFICIENTI", "COEFICIENTI SOCIETATE",
                                 {common::ReadFileImage(folder_ / "IMPOZIT.DAT")},
                                 {{folder_ / "IMPOZIT.DAT", common::JoinLines({"0.10"})}});
    // The copy is made after the first journaled change, so every restored company already has a
    // journal with that entry in it.
    const fs::path pristine = temp_.path() / "pristine";
    fs::copy(folder_, pristine, fs::copy_options::recursive);
    const fs::path folder = folder_;
    // The change is repeated for each kill point, so it reads the record afresh each time from the
    // restored folder.
    auto rename = [folder](bool in_transaction) {
        common::SetLockHolderProgram("salarii, EVIDENTA DE PERSONAL");
        personnel::EmployeeRecord employee;
        personnel::EmployeeIncomeRecord income;
        personnel::ReadEmployeeSlot(folder, 0, employee, income);
        employee.surname = "IONESCU";
        if (!in_transaction) {
            personnel::SaveEmployeeSlot(folder, 0, employee, income);
            return;
        }
        employee.first_name = "VASILE";
        common::FileTransaction tx(folder, "PERSONAL", 3, "DATELE MARCII 21");
        personnel::SaveEmployeeSlot(folder, 0, employee, income);
        tx.Commit();
    };
    for (const bool in_transaction : {true, false}) {
        // The order matters, since the list is compared as a whole with the journal's rows:
        // surname first, then first_name.
        const std::vector<std::string> fields =
            in_transaction ? std::vector<std::string>{"surname", "first_name"}
                           : std::vector<std::string>{"surname"};
        int landed = 0;
        int lost = 0;
        fixture::ForEachKillPoint(
            [&] { rename(in_transaction); },
            [&](int step, bool finished) {
                const std::string at = (in_transaction ? "transaction, step " : "in place, step ") +
                                       std::to_string(step);
                // Stands for the next opening and must come before the record and journal are
                // read, as a killed step may have left its writes half done.
                common::CompleteInterruptedWrites(folder);
                EXPECT_EQ(common::CheckOutsideChanges(folder), std::nullopt) << at;
                personnel::EmployeeRecord employee;
                personnel::EmployeeIncomeRecord income;
                personnel::ReadEmployeeSlot(folder, 0, employee, income);
                // Tests the start only, so whatever str() returns after the name does not matter.
                const bool changed = employee.surname.str().starts_with("IONESCU");
                if (in_transaction) {
                    // Both names or neither: a new surname beside the old first name would be half
                    // a transaction.
                    EXPECT_EQ(employee.first_name.str().starts_with("VASILE"), changed) << at;
                }
                // A run that was not killed must have landed; a killed one may have gone either
                // way.
                if (finished) {
                    EXPECT_TRUE(changed) << at;
                }
                std::vector<common::JournalRow> rows = common::ReadJournal(folder, {});
                // Drops the IMPOZIT.DAT entry that came with the pristine copy, leaving only rows
                // of the employee file.
                std::erase_if(rows,
                              [](const common::JournalRow& r) { return r.file != "VENIT.DAT"; });
                std::vector<std::string> journaled;
                for (const common::JournalRow& r : rows) {
                    EXPECT_EQ(r.employee, 21) << at;
                    EXPECT_EQ(r.program, "salarii, EVIDENTA DE PERSONAL") << at;
                    journaled.push_back(r.field);
                }
                // Comparing the whole list catches a missing, doubled or partial entry. A landed
                // transaction gives surname and first_name, a lost one gives an empty list.
                EXPECT_EQ(journaled, changed ? fields : std::vector<std::string>{})
                    << at << "\n"
                    << common::JournalCsv(rows);
                // The conditional yields the counter itself, so exactly one of the two goes up.
                ++(changed ? landed : lost);
                // The next kill starts from the company as it was.
                fs::remove_all(folder);
                // The folder has to be removed first: a recursive copy with no overwrite option
                // fails on files already there, and leftovers of the killed step would stay.
                fs::copy(pristine, folder, fs::copy_options::recursive);
            });
        // Without kills on both sides of the landing, the comparison above would prove only half
        // of the rule. The counters start again for each way of writing.
        EXPECT_GT(landed, 0);
        EXPECT_GT(lost, 0);
    }
}

TEST_F(JournalOperationsTest, AnotherProgramsChangeIsSaidAtTheNextOpeningOfTheWindows) {
    // A change through the program starts the journal.
    common::SetLockHolderProgram("salarii, EVIDENTA DE PERSONAL");
    common::SaveFilesIfUnchanged(folder_, "COEFICIENTI", "COEFICIENTI SOCIETATE",
                                 {common::ReadFileImage(folder_ / "IMPOZIT.DAT")},
                                 {{folder_ / "IMPOZIT.DAT", common::JoinLines({"0.10"})}});
    {
        // The old program rewrites a surname in place.
        std::fstream f(folder_ / "VENIT.DAT", std::ios::in | std::ios::out | std::ios::binary);
        // Opening for both reading and writing keeps the rest of the file. One byte is replaced
        // and the length stays the same, so size alone could not reveal the change. The block
        // closes the stream before the company is opened.
        f.seekp(20);
        f.put('Z');
    }
    company::WorkContext ctx;
    ctx.CompanyFolder = folder_;
    ctx.ProgramFolder = common::CommonFolder();
    common::SetDate(ctx.WorkingDate, 31, 3, 2011);
    ctx.WorkingMonth = 3;
    ctx.WorkingYear = 2011;
    ScriptedOperator op;
    shell::LoadCompanyContext(ctx, op, [](company::WorkContext&) {});
    // One message must hold both texts; a warning that does not name the file is not enough.
    const auto said =
        std::find_if(op.messages.begin(), op.messages.end(), [](const std::string& m) {
            return m.find("MODIFICATE IN AFARA PROGRAMULUI") != std::string::npos &&
                   m.find("VENIT.DAT") != std::string::npos;
        });
    EXPECT_NE(said, op.messages.end());
    std::vector<common::JournalRow> rows = common::ReadJournal(folder_, {});
    // Leaves out the entry of the program's own change to IMPOZIT.DAT.
    std::erase_if(rows, [](const common::JournalRow& r) { return r.operation != "EXTERN"; });
    // One row stands for the whole file, with CONTINUT in place of a field name. The size is
    // asserted because rows[0] is read next.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].program, "ALT PROGRAM");
    EXPECT_EQ(rows[0].file, "VENIT.DAT");
    EXPECT_EQ(rows[0].field, "CONTINUT");

    // Said once.
    ScriptedOperator again;
    // A new scripted operator starts with no messages, so the warning from the first opening
    // cannot be found here.
    shell::LoadCompanyContext(ctx, again, [](company::WorkContext&) {});
    EXPECT_TRUE(std::none_of(
        again.messages.begin(), again.messages.end(),
        [](const std::string& m) { return m.find("AFARA PROGRAMULUI") != std::string::npos; }));
}

}  // namespace
