/*
 * Drives the import window through its own handlers against a throwaway demo company and compares
 * the company's folder on disk before and after. Tests queue a CSV path with the scripted
 * operator, let the window check it, then press buttons by calling their handlers. What happened
 * is read from the window's report, its grid cells, its result and the messages the operator
 * collected. The first test also runs the command line program on a twin installation and expects
 * the same files from both.
 */
#include "transfer/ui/timport_fisier.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "common/journal.h"
#include "common/paths.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/radio_group.h"
#include "company/ui/module_registry.h"
#include "demo/demo_import_samples.h"
#include "demo/demo_installation.h"
#include "mocks/scripted_operator.h"
#include "payroll/month_context.h"
#include "personnel/employee_files.h"
#include "shell/company_context.h"
#include "shell/dispatcher.h"
#include "shell/ui/torbit_sal.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/ui/screenshot.h"
#include "support/ui/test_application.h"
#include "transfer/ui/transfer_windows.h"

namespace {

namespace fs = std::filesystem;
using common::ui::GridText;
using transfer::ui::Timport_fisier;

// Maps bare file names to whole contents, so two folders compare equal when names and bytes agree.
// Leaving the path out of the key is what lets company_ be compared with cli_company_, which lies
// under another root. Subfolders are not entered, so a change inside one goes unnoticed.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        // The journal says when: the same changes at another time.
        if (!e.is_regular_file() || e.path().filename() == common::kJournalFile) continue;
        // Binary mode keeps line endings as they are on disk; text mode could hide a difference on
        // Windows.
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                               std::istreambuf_iterator<char>()};
    }
    return files;
}

// The demo installation with its sample files, opened on March 2011 as the
// main window opens it, and a copy of it for the command line.
class TimportFisierTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture::App();
        root_ = temp_.path() / "inst";
        cli_root_ = temp_.path() / "cli";
        auto demo = demo::CreateDemoInstallation(root_, 6, demo::DemoDefaultDate(), op_,
                                                 SALARII_SOURCE_DIR "/data");
        ASSERT_TRUE(demo);
        demo::WriteImportSamples(*demo);
        // Copied once the demo and its samples are complete and before any window works on them.
        // Both trees must start from the same bytes, or the later comparison of their files means
        // nothing.
        fs::copy(root_, cli_root_, fs::copy_options::recursive);
        company_ = demo->company_folder;
        // Rebases the company's path on the copy: root_/A/B becomes cli_root_/A/B.
        cli_company_ = cli_root_ / fs::relative(company_, root_);

        common::SetInstallationRoot(root_);
        ctx_.ProgramFolder = common::CommonFolder();
        ctx_.CompanyFolder = company_;
        // Date, month and year are set separately and have to agree. They also have to match the
        // 31.03.2011 that CliImport passes, or the two imports would work on different months.
        common::SetDate(ctx_.WorkingDate, 31, 3, 2011);
        ctx_.WorkingMonth = 3;
        ctx_.WorkingYear = 2011;
        shell::LoadCompanyContext(ctx_, op_, {});
        // Tests count messages exactly, so whatever loading the company may have said must not be
        // among them.
        op_.messages.clear();
    }

    // The file is named after its kind, and that name is what the window picks the kind from.
    fs::path Sample(const std::string& kind) const { return root_ / "IMPORT" / (kind + ".csv"); }

    // Imports into the twin company: the file may lie under root_, since the company and root
    // arguments decide where the changes go. A gtest ASSERT cannot be used in a function that
    // returns a value, so the exit code is expected here and returned for the caller to assert on.
    int CliImport(const std::string& kind, const fs::path& file) {
        const fixture::ProgramRun run = fixture::RunProgram(
            {SALARII_CLI_PROGRAM, "import", "--kind", kind, file.string(), "--company",
             cli_company_.string(), "--date", "31.03.2011", "--root", cli_root_.string()},
            temp_.path(), {"SALARII_DATA_DIR=" SALARII_SOURCE_DIR "/data"}, true);
        EXPECT_EQ(run.exit_code, 0) << run.out;
        return run.exit_code;
    }

    // The file chosen through the operator's file dialog.
    void Choose(Timport_fisier& w, const fs::path& file) {
        // The answer has to be queued before the click, because the handler asks for the file
        // while it runs.
        op_.chosen_files.push_back(file.string());
        w.Button3Click();
    }

    // Declared first and so destroyed last, after the operator and the context that were used with
    // its folders.
    fixture::TempFolder temp_;
    fs::path root_, cli_root_, company_, cli_company_;
    ScriptedOperator op_;
    company::WorkContext ctx_;
};

TEST_F(TimportFisierTest, PreviewShowsEveryChangeAndOkWritesWhatTheCommandLineWrites) {
    // Every kind the window offers, in its order: the samples import cleanly
    // in it (the leave after the timesheet).
    for (const std::string& kind : transfer::ImportKinds()) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(fs::exists(Sample(kind)));
        const auto before = FilesOf(company_);
        Timport_fisier w(ctx_, op_);
        EXPECT_FALSE(w.Button1->isEnabled());
        Choose(w, Sample(kind));
        // The file's name chose its kind, and the check wrote nothing.
        ASSERT_EQ(w.ChosenKind(), transfer::ImportKindByName(kind));
        EXPECT_EQ(FilesOf(company_), before);
        const auto& changes = w.report().changes;
        ASSERT_TRUE(w.report().errors.empty());
        ASSERT_FALSE(changes.empty());
        ASSERT_EQ(w.StringGrid1->rowCount(), static_cast<int>(changes.size()));
        // Grid rows count from 1 and the vector from 0, so row 1 shows changes[0].
        for (int row = 1; row <= w.StringGrid1->rowCount(); ++row) {
            const transfer::ImportChange& c = changes[static_cast<std::size_t>(row - 1)];
            EXPECT_GE(c.line, 2);
            EXPECT_EQ(GridText(w.StringGrid1, row, Timport_fisier::kLineColumn),
                      std::to_string(c.line));
            EXPECT_EQ(GridText(w.StringGrid1, row, Timport_fisier::kCodeColumn),
                      std::to_string(c.code));
            EXPECT_EQ(GridText(w.StringGrid1, row, Timport_fisier::kNameColumn), c.name);
            EXPECT_EQ(GridText(w.StringGrid1, row, Timport_fisier::kFieldColumn), c.column);
            EXPECT_EQ(GridText(w.StringGrid1, row, Timport_fisier::kBeforeColumn), c.before);
            EXPECT_EQ(GridText(w.StringGrid1, row, Timport_fisier::kAfterColumn), c.after);
        }
        ASSERT_TRUE(w.Button1->isEnabled());
        if (kind == "pontaj") fixture::Screenshot(w, "import_preview.png");
        if (kind == "angajati") fixture::Screenshot(w, "import_new_employees.png");

        w.Button1Click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        ASSERT_EQ(op_.messages.size(), 1u);
        EXPECT_NE(op_.messages.back().find("MODIFICARI SCRISE"), std::string::npos)
            << op_.messages.back();
        // Without this the next kind would find two messages where it asserts one.
        op_.messages.clear();
        // Guards the comparison below, which would also hold if neither program had written
        // anything.
        EXPECT_NE(FilesOf(company_), before);

        ASSERT_EQ(CliImport(kind, Sample(kind)), 0);
        EXPECT_EQ(FilesOf(company_), FilesOf(cli_company_));
    }
}

TEST_F(TimportFisierTest, TheKindIsChosenByTheClerkAndRenuntareWritesNothing) {
    const fs::path file = temp_.path() / "martie.csv";
    fs::copy_file(Sample("pontaj"), file);
    const auto before = FilesOf(company_);
    Timport_fisier w(ctx_, op_);
    Choose(w, file);
    // A name that is no kind: nothing checked until the kind is chosen.
    EXPECT_FALSE(w.ChosenKind());
    EXPECT_FALSE(w.Button1->isEnabled());
    EXPECT_EQ(w.Edit1->text().toStdString(), file.string());

    // Stays -1 when no item has this caption, and the assert then stops the test before a click on
    // a bad index.
    int pontaj = -1;
    for (int i = 0; i < w.RadioGroup1->count(); ++i) {
        if (w.RadioGroup1->ItemText(i) == "PONTAJ") pontaj = i;
    }
    ASSERT_GE(pontaj, 0);
    // Choosing the kind is enough to run the check on the path already entered; no other button is
    // pressed.
    w.RadioGroup1->ClickItem(pontaj);
    EXPECT_TRUE(w.Button1->isEnabled());
    EXPECT_FALSE(w.report().changes.empty());

    // A path being typed is not the file checked: OK waits until it is.
    QTest::keyClicks(w.Edit1, "x");
    EXPECT_FALSE(w.Button1->isEnabled());
    w.Edit1Exit();
    ASSERT_EQ(w.report().errors.size(), 1u);
    EXPECT_EQ(w.report().errors[0].line, 0);
    EXPECT_FALSE(w.Button1->isEnabled());
    w.Edit1->setText(QString::fromStdString(file.string()));
    w.Edit1Exit();
    EXPECT_TRUE(w.Button1->isEnabled());

    // Cancelled while a valid check with changes is pending, the case where something could have
    // been written.
    w.Button2Click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(FilesOf(company_), before);
    EXPECT_TRUE(op_.messages.empty());
}

TEST_F(TimportFisierTest, ABadRowListsTheErrorsAndKeepsOkOffUntilTheFileIsMended) {
    const fs::path file = temp_.path() / "pontaj.csv";
    std::ofstream(file) << "MARCA;ORE_LUCRATE;PRIME\n1;100;10,5\n2;9999;\n3;80;x\n";
    const auto before = FilesOf(company_);
    Timport_fisier w(ctx_, op_);
    Choose(w, file);
    ASSERT_EQ(w.report().errors.size(), 2u);
    ASSERT_EQ(w.StringGrid1->rowCount(), 2);
    EXPECT_EQ(GridText(w.StringGrid1, 1, Timport_fisier::kLineColumn), "3");
    EXPECT_EQ(GridText(w.StringGrid1, 1, Timport_fisier::kErrorColumnColumn), "ORE_LUCRATE");
    EXPECT_EQ(GridText(w.StringGrid1, 2, Timport_fisier::kLineColumn), "4");
    EXPECT_EQ(GridText(w.StringGrid1, 2, Timport_fisier::kErrorColumnColumn), "PRIME");
    EXPECT_EQ(GridText(w.StringGrid1, 2, Timport_fisier::kErrorTextColumn),
              w.report().errors[1].text);
    EXPECT_FALSE(w.Button1->isEnabled());
    fixture::Screenshot(w, "import_errors.png");
    // OK off means off: its handler writes nothing either.
    w.Button1Click();
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(FilesOf(company_), before);

    // Opening the file again truncates it. Hours of 9999 become 99 and x becomes 1; the empty
    // PRIME stays, as it was no error.
    std::ofstream(file) << "MARCA;ORE_LUCRATE;PRIME\n1;100;10,5\n2;99;\n3;80;1\n";
    // Checks the same path again without the file dialog, so no answer is queued for it.
    w.Button4Click();
    EXPECT_TRUE(w.report().errors.empty());
    EXPECT_TRUE(w.Button1->isEnabled());
    EXPECT_EQ(FilesOf(company_), before);
}

TEST_F(TimportFisierTest, ALongFileShowsHowFarItsCheckIs) {
    const fs::path file = temp_.path() / "pontaj.csv";
    std::string csv = "MARCA;ORE_LUCRATE\n";
    for (int code = 1; code <= 150; ++code) csv += std::to_string(code) + ";8\n";
    std::ofstream(file) << csv;
    Timport_fisier w(ctx_, op_);
    Choose(w, file);
    EXPECT_FALSE(w.report().errors.empty());  // codes the demo does not have
    ASSERT_FALSE(op_.waits.empty());
    EXPECT_EQ(op_.waits.front().kind, ScriptedOperator::WaitCall::kShow);
    // The wait is opened with the number of data rows, 150, leaving out the header.
    EXPECT_EQ(op_.waits.front().value, 150);
    // The wait must be closed even though this check ended in errors.
    EXPECT_FALSE(op_.wait_open);
}

TEST_F(TimportFisierTest, TheMenuItemOpensTheWindowOnlyForAMonthWithItsPayroll) {
    shell::ui::Torbit_sal board(ctx_, op_);
    ASSERT_NE(board.MenuItem("IMPORT DIN FISIER"), nullptr);
    transfer::ui::RegisterTransferWindows();
    const company::ui::ModuleFactory* factory = company::ui::FindModuleWindow(0, 2);
    ASSERT_NE(factory, nullptr);
    const company::ModuleEntry* found = shell::FindModule(0, 2);
    ASSERT_NE(found, nullptr);
    const company::ModuleEntry& entry = *found;
    // The window is a temporary that lives until the end of this statement, so it is gone before
    // the month changes.
    EXPECT_NE(dynamic_cast<Timport_fisier*>((*factory)({entry, ctx_, op_, nullptr}).get()),
              nullptr);
    EXPECT_TRUE(op_.messages.empty());

    // Moves the context to April 2011, a month without payroll in the demo. The same factory must
    // now return no window and leave exactly one message saying why.
    common::SetDate(ctx_.WorkingDate, 30, 4, 2011);
    ctx_.WorkingMonth = 4;
    EXPECT_EQ((*factory)({entry, ctx_, op_, nullptr}), nullptr);
    EXPECT_EQ(op_.messages, std::vector<std::string>{std::string(payroll::kNoMonthPayrollMessage)});
}

}  // namespace

TEST_F(TimportFisierTest, AFileErrorOfTheCompanyIsToldAndLeavesOkOff) {
    Timport_fisier w(ctx_, op_);
    Choose(w, Sample("pontaj"));
    ASSERT_TRUE(w.report().errors.empty());
    ASSERT_TRUE(w.Button1->isEnabled());
    // The employee file gone after the check, a folder in its place: it cannot be read.
    const fs::path employees = personnel::EmployeeFile(company_);
    // The assert also proves the file was there, since remove returns false when there is nothing
    // to delete.
    ASSERT_TRUE(fs::remove(employees));
    fs::create_directory(employees);
    // Both the write and the repeated check meet the unreadable file. Each handler has to turn the
    // failure into one message instead of letting an exception out, and leave OK off.
    for (const auto press : {&Timport_fisier::Button1Click, &Timport_fisier::Button4Click}) {
        op_.messages.clear();
        EXPECT_NO_THROW((w.*press)());
        ASSERT_EQ(op_.messages.size(), 1u);
        EXPECT_NE(op_.messages[0].find("NU S-A MODIFICAT NIMIC"), std::string::npos)
            << op_.messages[0];
        EXPECT_FALSE(w.Button1->isEnabled());
        EXPECT_NE(w.result(), QDialog::Accepted);
    }
}

TEST_F(TimportFisierTest, HiresTheCompanyHasAlreadyAreListedAndLeftOut) {
    {
        Timport_fisier first(ctx_, op_);
        Choose(first, Sample("angajati"));
        first.Button1Click();
        ASSERT_EQ(first.result(), QDialog::Accepted);
    }
    op_.messages.clear();
    const auto once = FilesOf(company_);
    Timport_fisier w(ctx_, op_);
    Choose(w, Sample("angajati"));
    ASSERT_TRUE(w.report().errors.empty());
    const auto& skipped = w.report().skipped;
    ASSERT_EQ(skipped.size(), 2u);
    const int rows = w.StringGrid1->rowCount();
    // Changes are listed first and skipped rows after them, so the last grid row belongs to
    // skipped.back().
    ASSERT_EQ(rows, static_cast<int>(w.report().changes.size() + skipped.size()));
    EXPECT_EQ(GridText(w.StringGrid1, rows, Timport_fisier::kAfterColumn),
              std::string(transfer::kAlreadyEmployedText));
    EXPECT_EQ(GridText(w.StringGrid1, rows, Timport_fisier::kCodeColumn),
              std::to_string(skipped.back().code));
    EXPECT_NE(w.Label3->text().toStdString().find("DEJA IN SOCIETATE NU SE IMPORTA"),
              std::string::npos);
    ASSERT_TRUE(w.Button1->isEnabled());
    w.Button1Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_EQ(op_.messages.size(), 1u);
    EXPECT_NE(op_.messages[0].find("2 LINII CU ANGAJATI DEJA IN SOCIETATE"), std::string::npos)
        << op_.messages[0];
    // The second import is accepted but leaves the files as the first one wrote them. The journal
    // may differ, as FilesOf leaves it out.
    EXPECT_EQ(FilesOf(company_), once);
}
