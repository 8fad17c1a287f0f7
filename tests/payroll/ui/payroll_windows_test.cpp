/*
 * Exercises two payroll windows, the timesheet editor Tlista_pontaj and the month's listing window
 * Tlista_stat, against a company folder built afresh for March 2011. A test loads an employee or
 * opens a window, sets fields and calls the exit or click handlers directly or through key events,
 * then compares the widgets with the files on disk and with what the scripted operator was told.
 * The typed values live in the window until the save handler writes them, so checks come in pairs,
 * before and after it. The last tests change the stored records behind an open window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "common/company_lock.h"
#include "common/file_names.h"
#include "common/journal.h"
#include "common/nomenclature.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/safe_write.h"
#include "common/ui/tshelp.h"
#include "company/work_context.h"
#include "mocks/scripted_operator.h"
#include "payroll/month_totals.h"
#include "payroll/payroll_run.h"
#include "payroll/ui/tlista_pontaj.h"
#include "payroll/ui/tlista_stat.h"
#include "personnel/employee_emails.h"
#include "personnel/employee_files.h"
#include "personnel/ui/employee_grid.h"
#include "support/file_stamps.h"
#include "support/fixture_company.h"
#include "support/run_program.h"
#include "support/tax_table_2011.h"
#include "support/text_file.h"
#include "support/ui/keys.h"
#include "support/ui/screenshot.h"
#include "support/ui/test_application.h"

namespace {

namespace fs = std::filesystem;
using fixture::FixtureCompany;
using fixture::Key;
using fixture::Type;
// Sends a key to a widget and gives back the widget that has the focus afterwards, which is how
// the tests below follow the movement from field to field.
constexpr auto After = fixture::FocusAfterKey;

class PayrollWindowsTest : public ::testing::Test {
  protected:
    // Declared before company, because members are initialised in this order and company takes its
    // path from here.
    fixture::TempFolder temp;
    FixtureCompany company{temp.path(), 2011};
    company::WorkContext ctx;
    ScriptedOperator op;

    void SetUp() override {
        fixture::App();
        for (int code : {1, 2}) {
            fixture::NewEmployee person;
            person.code = code;
            person.surname = code == 1 ? "POPESCU" : "IONESCU";
            company.AddEmployee(person);
            payroll::PayrollLine l = FixtureCompany::LineFor(person, 1, 0);
            l.norm_hours = 184;
            l.base_salary = 2000;
            l.hours_worked = 184;
            l.salary_percent = 1;
            l.part_time_code = '0';
            l.contract_code = '0';
            company.AddLine(3, l);
        }
        // The records go to disk here; the index built below reads the company folder, so it has
        // to come after this.
        company.Write();
        std::ofstream(company.folder() / "IMPOZIT.DAT", std::ios::binary) << fixture::kTaxTable2011;
        std::ofstream(company.folder() / "LP.DAT", std::ios::binary)
            << "   1 SEDIU                  641\r\n";
        ctx.CompanyFolder = company.folder();
        ctx.WorkingYear = 2011;
        // The date's month and year, WorkingMonth, WorkingYear and the month given to AddLine must
        // agree on March 2011, since the windows get the month from this context and Lines() reads
        // March's file.
        common::SetDate(ctx.WorkingDate, 31, 3, 2011);
        ctx.WorkingMonth = 3;
        personnel::BuildEmployeeIndex(ctx.CompanyFolder, ctx.EmployeeList, nullptr, op);
        common::LoadCodeList(ctx.CompanyFolder, common::kPaymentPlaceFile, ctx.PaymentPlaceList);
    }
    std::vector<payroll::PayrollLine> Lines() const {
        // Reads the file anew at each call, so a test sees what is stored and not what a window
        // holds in memory.
        return fixture::ReadLines(payroll::PayrollFile(company.folder(), 3));
    }
    // The window shown and active, POPESCU loaded, the focus on TIP CALCUL.
    void OpenOnEmployee(payroll::ui::Tlista_pontaj& w) {
        w.show();
        w.activateWindow();
        // QApplication::focusWidget() gives null while no window of the application is active, so
        // the focus checks depend on this.
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        // GridRowCode and LoadRow count rows from 1, while Qt's currentRow() counts from 0: row 2
        // here is currentRow() 1.
        for (int r = 1; r <= w.list_p->rowCount(); ++r) {
            if (personnel::ui::GridRowCode(w.list_p, r) == 1) w.LoadRow(r, true);
        }
        // Lets the events raised by the load run out, so that a caller can ask for the focus
        // widget at once.
        QApplication::processEvents();
    }
};

// A premium of 500 in Edit8 on a salary of 2000 must give 2500 in Edit11 as soon as the field is
// left, while the stored gross stays 0 until Button6Click. The save also hides the panel, which is
// how the tests recognise that it went through.
TEST_F(PayrollWindowsTest, TimesheetFieldRecalculatesAndSaveWritesTheLine) {
    payroll::ui::Tlista_pontaj w(ctx, op, false);
    ASSERT_FALSE(w.GroupBox1->isVisibleTo(&w));
    EXPECT_EQ(w.Edit22->text().trimmed(), "184");
    // Row 1 is IONESCU (name order); find POPESCU's row.
    int row = -1;
    for (int r = 1; r <= w.list_p->rowCount(); ++r) {
        if (personnel::ui::GridRowCode(w.list_p, r) == 1) row = r;
    }
    // The -1 survives if no row has code 1, and the test then stops before LoadRow gets a row that
    // does not exist.
    ASSERT_GE(row, 0);
    w.LoadRow(row, true);
    ASSERT_TRUE(w.GroupBox1->isVisibleTo(&w));
    EXPECT_EQ(w.Edit11->text(), "2000.00");
    w.Edit8->setText("500");
    // setText moves no focus, so the handler for leaving the field is called by hand; it does the
    // recalculation.
    w.FieldExit(w.Edit8);
    EXPECT_EQ(w.Edit11->text(), "2500.00");  // shown at once
    EXPECT_EQ(Lines().at(0).gross, 0);       // nothing written yet
    fixture::Screenshot(w, "timesheet.png");
    w.Button6Click();
    EXPECT_EQ(Lines().at(0).gross, 2500);
    EXPECT_FALSE(w.GroupBox1->isVisibleTo(&w));

    // 200 hours over a norm of 184: the message, the hours back to 0.
    w.LoadRow(row, true);
    w.Edit3->setText("200");
    w.FieldExit(w.Edit3);
    EXPECT_EQ(op.messages.back(), payroll::kOverNormMessage);
    EXPECT_EQ(w.Edit3->text(), "0");
}

// Leave hours on top of the whole norm: SALVARE warns and saves all the same.
TEST_F(PayrollWindowsTest, TimesheetSaveOverTheNormWarnsAndSaves) {
    // The leave hours go into Edit18 and are added to the hours worked: 184 + 40 + 0 = 224 against
    // a norm of 184. Unlike the 200 hours worked typed in the test above, which are reset to 0,
    // this excess costs a message and is stored.
    payroll::ui::Tlista_pontaj w(ctx, op, false);
    OpenOnEmployee(w);
    w.Edit18->setText("40");
    w.FieldExit(w.Edit18);
    // Counted after FieldExit, so that the one extra message expected below can come from the save
    // alone.
    const std::size_t before = op.messages.size();
    w.Button6Click();
    ASSERT_EQ(op.messages.size(), before + 1);
    EXPECT_EQ(op.messages.back(),
              "Atentie, ati depasit nr. ore etalon: ore lucrate 184 + ore CO 40 + ore CM 0 = 224, "
              "norma 184 (pontajul se salveaza)");
    EXPECT_FALSE(w.GroupBox1->isVisibleTo(&w));  // saved
    personnel::EmployeeRecord e;
    personnel::EmployeeIncomeRecord income;
    // Slot 0 is POPESCU, the first employee added. The vacation hours are read from his yearly
    // income record, not from the payroll line.
    personnel::ReadEmployeeSlot(company.folder(), 0, e, income);
    EXPECT_EQ(income.monthly_history.vacation_hours(3), 40);

    OpenOnEmployee(w);  // back within the norm: no word
    // 184 + 0 + 0 = 184 equals the norm, and reaching it exactly is not an excess.
    w.Edit18->setText("0");
    w.FieldExit(w.Edit18);
    const std::size_t within = op.messages.size();
    w.Button6Click();
    EXPECT_EQ(op.messages.size(), within);
}

// FLUTURASI protected, the messages into a folder: the settings of the
// installation, the addresses beside the employee files.
TEST_F(PayrollWindowsTest, PaySlipsProtectedAndTheirMessagesWrittenIntoAFolder) {
    fixture::TempFolder root;
    // The installation root is shared by the whole process, so the old one is kept and put back
    // for the tests that follow.
    const fs::path old_root = common::InstallationRoot();
    common::SetInstallationRoot(root.path());
    fs::create_directories(root.path() / "TP55" / "SAL2010");
    std::ofstream(root.path() / "TP55" / "SAL2010" / "PROGRAME.CFG")
        << "{#525 \r\nsalarii@firma.ro\r\n";
    // An address for code 1 alone: IONESCU must still get his PDF, but no message, and must be
    // named in the report.
    personnel::WriteEmailAddresses(company.folder(), {{1, "popescu@firma.ro"}});
    payroll::ui::Tlista_stat w(ctx, op, ' ');
    w.CheckBox2->setChecked(true);
    const fs::path outbox = root.path() / "mesaje";
    w.Edit5->setText(QString::fromStdString(outbox.string()));
    op.messages.clear();
    const fs::path pdfs = w.Button15Click();
    // Put back before the first ASSERT, because a failing ASSERT leaves the test at once and would
    // leave the root changed.
    common::SetInstallationRoot(old_root);
    // The folder name ends in the month and the year run together: 03 and 2011 give 032011.
    ASSERT_EQ(pdfs, company.folder() / "FLUTURASI_032011");
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_NE(op.messages[0].find("PAROLA FIECARUI FLUTURAS: DATA NASTERII"), std::string::npos)
        << op.messages[0];
    EXPECT_NE(op.messages[0].find("1 MESAJE SCRISE IN"), std::string::npos) << op.messages[0];
    EXPECT_NE(op.messages[0].find("FARA ADRESA DE E-MAIL (1): 2 IONESCU ION;"), std::string::npos)
        << op.messages[0];
    // An encrypted PDF names its encryption dictionary under /Encrypt in readable text, so a plain
    // search of the file shows the protection without opening it with a password.
    for (const char* name : {"1_POPESCU_ION.pdf", "2_IONESCU_ION.pdf"}) {
        EXPECT_NE(fixture::ReadText(pdfs / name).find("/Encrypt"), std::string::npos) << name;
    }
    // The message file takes the base name of the pay slip it carries, and the attachment keeps
    // the PDF's own name.
    const std::string message = fixture::ReadText(outbox / "1_POPESCU_ION.eml");
    EXPECT_NE(message.find("To: popescu@firma.ro\r\n"), std::string::npos) << message;
    EXPECT_NE(message.find("filename=\"1_POPESCU_ION.pdf\""), std::string::npos);
    EXPECT_FALSE(fs::exists(outbox / "2_IONESCU_ION.eml"));
}

// Building the window already runs the month, which leaves CEN03.DAT and CEN.LST; STAT.LST appears
// when Button1 asks for it. The test then goes through the chart, the PDF pay slips and the
// liquidation mode, chosen by the constructor's last argument.
TEST_F(PayrollWindowsTest, PayrollListsRunOnOpeningAndPrintTheListingAsked) {
    payroll::ui::Tlista_stat w(ctx, op, ' ');
    ASSERT_TRUE(w.month().has_value());
    EXPECT_TRUE(fs::exists(company.folder() / "CEN03.DAT"));
    EXPECT_TRUE(fs::exists(company.folder() / "CEN.LST"));
    // Shows that the file found after the click comes from the click and not from the run on
    // opening.
    EXPECT_FALSE(fs::exists(company.folder() / "STAT.LST"));
    w.Button1->click();
    EXPECT_TRUE(fs::exists(company.folder() / "STAT.LST"));
    EXPECT_EQ(w.last_printed().filename(), "STAT.LST");
    w.Button4->click();
    EXPECT_EQ(w.last_printed().filename(), "FLUT.LST");
    EXPECT_TRUE(w.Button6->isVisibleTo(&w));
    // The month's totals beside the previous month's (none here).
    ASSERT_NE(w.ChartView->chart(), nullptr);
    // value(0) on an empty list gives a null pointer instead of failing, and the cast passes null
    // on, so the ASSERT below catches both a missing series and one of another kind.
    const auto* bars = qobject_cast<QBarSeries*>(w.ChartView->chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    // One bar set stands for one month; with no February data there is nothing to set beside
    // March.
    ASSERT_EQ(bars->count(), 1);
    const auto stored = payroll::StoredMonthTotals(company.folder(), 3);
    ASSERT_TRUE(stored);
    // Position 0 in the set is the gross and position 3 the net, compared with the totals stored
    // by the run and not with fixed amounts.
    EXPECT_EQ(bars->barSets().at(0)->at(0), stored->gross);
    EXPECT_EQ(bars->barSets().at(0)->at(3), stored->net);
    fixture::Screenshot(w, "payroll_lists.png");

    // FLUTURASI PDF: one file per employee of the run, in a folder of its own.
    const fs::path pdfs = w.Button15Click();
    ASSERT_EQ(pdfs, company.folder() / "FLUTURASI_032011");
    // Counting the entries as well as looking for the two names would show a stray third file,
    // which the name checks alone would miss.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(pdfs)) {
        EXPECT_EQ(entry.path().extension(), ".pdf");
        ++count;
    }
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(fs::exists(pdfs / "1_POPESCU_ION.pdf"));
    EXPECT_TRUE(fs::exists(pdfs / "2_IONESCU_ION.pdf"));
    // Both on one sheet, to print.
    EXPECT_EQ(fixture::ReadText(company.folder() / "FLUTURASI_032011.pdf").rfind("%PDF", 0), 0u);

    // The same context opened with 'L' in place of the blank: Button6, visible above, must be
    // hidden here.
    payroll::ui::Tlista_stat l(ctx, op, 'L');
    EXPECT_FALSE(l.Button6->isVisibleTo(&l));  // no centralizer in liquidation mode
    l.Button14->click();
    EXPECT_EQ(l.result(), QDialog::Accepted);
}

// A closed month: the payroll window tells who closed it and computes the
// month for its listings without storing anything; the timesheet's save is
// refused with the same words, nothing written.
TEST_F(PayrollWindowsTest, AClosedMonthPrintsItsListsAndRefusesTheTimesheetSave) {
    { payroll::ui::Tlista_stat run(ctx, op, ' '); }
    // Set before CloseMonth, since the refusals checked below name this operator as the one who
    // closed the month.
    common::SetLockHolderOperator("7 POPESCU ION");
    ASSERT_TRUE(common::CloseMonth(company.folder(), 3, 2011));
    // Gives the contents of the four data files by name, so that two moments can be compared with
    // one ==.
    auto data = [&] {
        std::map<std::string, std::string> files;
        for (const char* name : {"STAT03.DAT", "VENIT.DAT", "EVIDE.DAT", "CEN03.DAT"}) {
            files[name] = fixture::ReadText(company.folder() / name);
        }
        return files;
    };
    // Taken after the first run and after the closing, so any later difference comes from the
    // windows opened below.
    const auto before = data();

    op.messages.clear();
    {
        payroll::ui::Tlista_stat w(ctx, op, ' ');
        ASSERT_FALSE(op.messages.empty());
        // rfind with position 0 tries a match at the start alone, so the result 0 means the
        // message begins with this text.
        EXPECT_EQ(op.messages[0].rfind("LUNA 03/2011 ESTE INCHISA DE 7 POPESCU ION", 0), 0u)
            << op.messages[0];
        // The totals are still computed for a closed month; what must not happen is their being
        // written.
        ASSERT_TRUE(w.month().has_value());
        w.Button1->click();
        EXPECT_TRUE(fs::exists(company.folder() / "STAT.LST"));
        w.Button14->click();  // closing the window runs nothing either
    }
    // Checked after the inner block, so the window's closing and its destructor are covered too.
    EXPECT_EQ(data(), before);

    payroll::ui::Tlista_pontaj t(ctx, op, false);
    OpenOnEmployee(t);
    t.Edit8->setText("500");
    t.FieldExit(t.Edit8);
    // Cleared after FieldExit, so the single message counted below belongs to the save.
    op.messages.clear();
    t.Button6Click();
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].rfind("LUNA 03/2011 ESTE INCHISA DE 7 POPESCU ION", 0), 0u);
    EXPECT_EQ(data(), before);
}

// A marker file left in the company folder stands for a run that began and did not finish. While
// it is there, each of the three export buttons must answer with one message and write no file; a
// repeated run removes it and the exports work again.
TEST_F(PayrollWindowsTest, NoExportAfterAnInterruptedPayrollRunUntilItIsRepeated) {
    std::ofstream(company.folder() / "GEST_SAL.CFG", std::ios::binary) << "{#301 \r\n12345\r\n";
    payroll::ui::Tlista_stat w(ctx, op, ' ');
    ASSERT_TRUE(w.month().has_value());
    // Another program's run of the month killed while the window is open.
    const fs::path marker = common::MarkerFile(company.folder(), "RULARE", 3);
    // Written after the window has opened and run the month, so the buttons must look for the
    // marker when clicked and cannot rely on what was true at opening.
    std::ofstream(marker) << "RULAREA STATULUI LUNII 03/2011\r\n";
    // Each button is paired with the file it should produce, so the same list serves for the
    // refusals and later for the successful exports.
    const std::pair<QPushButton*, const char*> exports[] = {
        {w.Button11, "EXPSAL.XLS"}, {w.Button12, "SCARD.LST"}, {w.Button13, "FCARD.DBF"}};
    for (const auto& [button, file] : exports) {
        op.messages.clear();
        button->click();
        ASSERT_EQ(op.messages.size(), 1u) << file;
        // The text between the brackets is the marker's line without its line end, so the operator
        // learns which run was broken off.
        EXPECT_EQ(op.messages.back(),
                  std::string(common::kInterruptedRunText) + " (RULAREA STATULUI LUNII 03/2011)");
        EXPECT_FALSE(fs::exists(company.folder() / file)) << file;
    }
    // Two further export files, which the loop over the pairs does not look for, must be missing
    // as well.
    EXPECT_FALSE(fs::exists(company.folder() / "EXPSAL.LST"));
    EXPECT_FALSE(fs::exists(company.folder() / "FCARD.XLS"));

    // Closing the window runs the month again: then the exports go out.
    w.Button14->click();
    // The marker's removal shows that closing through Button14 ran the month to its end.
    EXPECT_FALSE(fs::exists(marker));
    payroll::ui::Tlista_stat again(ctx, op, ' ');
    for (const auto& [button, file] : exports) {
        button->click();
        EXPECT_TRUE(fs::exists(company.folder() / file)) << file;
    }
}

}  // namespace

namespace {

// Walks the order of the fields by keyboard. The order is not fixed: it depends on the calculation
// type, on which fields are enabled and on whether the bonus grid is shown, so a change to one of
// these can move the targets checked here.
TEST_F(PayrollWindowsTest, TimesheetEnterAndUpFollowTheEditChain) {
    payroll::ui::Tlista_pontaj w(ctx, op, false);
    OpenOnEmployee(w);
    ASSERT_EQ(QApplication::focusWidget(), w.Edit21);
    // TIP CALCUL goes to the field its type works on, and back to the list.
    struct Case {
        const char* type;
        QWidget* next;
    };
    // Type 2 comes last on purpose: the loop leaves the window on it, and the checks on Edit10 and
    // Edit12 below need Edit11 enabled, as it is for that type.
    for (const Case& c :
         {Case{"0", w.Edit2}, Case{"1", w.Edit16}, Case{"3", w.Edit16}, Case{"2", w.Edit11}}) {
        for (int key : {Qt::Key_Return, Qt::Key_Down}) {
            w.Edit21->setFocus();
            // With the old digit selected, the typed one replaces it; otherwise the two would
            // stand side by side.
            w.Edit21->selectAll();
            Type(w.Edit21, c.type);
            EXPECT_EQ(After(w.Edit21, key), c.next) << c.type;
        }
    }
    EXPECT_EQ(After(w.Edit21, Qt::Key_Up), w.list_p);
    EXPECT_EQ(After(w.Edit21, Qt::Key_Left), w.list_p);
    // Type 2: ALTE VENITURI (no grid) to REALIZAT, and back from the deduction type.
    EXPECT_EQ(After(w.Edit10, Qt::Key_Return), w.Edit11);
    EXPECT_EQ(After(w.Edit12, Qt::Key_Up), w.Edit11);
    // With Edit11 disabled, the chain must step over it in both directions: Edit10 leads to Edit12
    // and Edit12 back to Edit10.
    w.RadioGroup1->button(0)->click();  // type 0: REALIZAT and REST PLATA disabled
    EXPECT_EQ(After(w.Edit10, Qt::Key_Return), w.Edit12);
    EXPECT_EQ(After(w.Edit12, Qt::Key_Up), w.Edit10);
    // Right moves on and Left back as Down and Up do, own targets included.
    EXPECT_EQ(After(w.Edit10, Qt::Key_Right), w.Edit12);
    EXPECT_EQ(After(w.Edit12, Qt::Key_Left), w.Edit10);
    EXPECT_EQ(After(w.Edit3, Qt::Key_Right), w.Edit4);
    EXPECT_EQ(After(w.Edit4, Qt::Key_Left), w.Edit3);
    EXPECT_EQ(After(w.Edit15, Qt::Key_Return), w.Edit17);
    EXPECT_EQ(After(w.Edit17, Qt::Key_Up), w.Edit15);
    EXPECT_EQ(After(w.Edit2, Qt::Key_Up), w.Edit21);
    // The side chains and the end of the chain.
    EXPECT_EQ(After(w.Edit17, Qt::Key_Return), w.Button6);
    EXPECT_EQ(After(w.Edit18, Qt::Key_Return), w.Edit19);
    EXPECT_EQ(After(w.Edit19, Qt::Key_Return), w.Edit23);
    EXPECT_EQ(After(w.Edit23, Qt::Key_Return), w.Edit8);
    EXPECT_EQ(After(w.Edit23, Qt::Key_Up), w.Edit19);
    EXPECT_EQ(After(w.Edit20, Qt::Key_Down), w.Edit12);
    // Escape leaps from the middle of the chain to the save button, while Tab goes its own way to
    // Button7.
    EXPECT_EQ(After(w.Edit9, Qt::Key_Escape), w.Button6);
    EXPECT_EQ(After(w.Edit9, Qt::Key_Tab), w.Button7);
    // The top fields lead to the list.
    for (QLineEdit* top : {w.Edit1, w.Edit22}) {
        for (int key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}) {
            EXPECT_EQ(After(top, key), w.list_p) << key;
        }
    }
}

// Enter in the list opens the employee as a double click does; Down loads the
// next one; the highlight follows him and stays on him after SALVARE.
TEST_F(PayrollWindowsTest, TimesheetListEnterOpensAndTheSelectionFollowsTheEmployee) {
    // Tells moving in the list from opening an employee: Down loads him and keeps the focus on the
    // list, Enter also moves the focus to Edit21. The highlighted row must follow the loaded
    // employee in both cases.
    payroll::ui::Tlista_pontaj w(ctx, op, false);
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    ASSERT_EQ(w.list_p->rowCount(), 2);
    ASSERT_EQ(personnel::ui::GridRowCode(w.list_p, 2), 1);  // POPESCU second, name order
    w.list_p->setFocus();
    // Qt's row 0, which is IONESCU; the Down that follows has to land on row 1, POPESCU.
    w.list_p->setCurrentCell(0, 1);
    Key(w.list_p, Qt::Key_Down);
    EXPECT_EQ(w.list_p->currentRow(), 1);
    EXPECT_TRUE(w.GroupBox1->isVisibleTo(&w));
    // Both surnames have seven letters, so the first seven characters of the label are enough to
    // tell the two apart.
    EXPECT_EQ(w.Label26->text().left(7), "POPESCU");
    EXPECT_EQ(QApplication::focusWidget(), w.list_p);  // loaded, the focus stays
    Key(w.list_p, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.Edit21);
    w.Edit2->setText("2100");
    w.FieldExit(w.Edit2);
    w.Button6Click();
    // Index 0 is the position in the file, where POPESCU is first, although he is on the second
    // row of the grid.
    EXPECT_EQ(Lines()[0].base_salary, 2100);
    EXPECT_EQ(w.list_p->currentRow(), 1);
    // A single selected row proves that the old highlight was cleared and not merely joined by a
    // new one.
    EXPECT_EQ(w.list_p->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(w.list_p->selectionModel()->selectedRows().at(0).row(), 1);
    // A load from the first row moves the highlight there.
    w.LoadRow(1, true);
    EXPECT_EQ(w.list_p->currentRow(), 0);
    EXPECT_EQ(w.Label26->text().left(7), "IONESCU");
    Key(w.Edit21, Qt::Key_Escape);
    Key(w.list_p, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), w.Button1);
}

TEST_F(PayrollWindowsTest, TimesheetLiquidationGoesThroughTheLeavingDate) {
    // The last constructor argument, true here and false in the other tests, opens the window for
    // liquidation. Edit26 then stands between Edit17 and the save button, going forward and back.
    payroll::ui::Tlista_pontaj w(ctx, op, true);
    OpenOnEmployee(w);
    EXPECT_EQ(After(w.Edit17, Qt::Key_Return), w.Edit26);
    EXPECT_EQ(After(w.Edit26, Qt::Key_Return), w.Button6);
    EXPECT_EQ(After(w.Edit26, Qt::Key_Up), w.Edit17);
}

}  // namespace

namespace {

// F1 opens a modal dialog, and the call that sends the key does not return until that dialog
// closes. The work inside it is therefore queued beforehand and runs in the dialog's own event
// loop.
TEST_F(PayrollWindowsTest, TimesheetF1InThePlaceOpensTheLookupAndFillsTheField) {
    payroll::ui::Tlista_pontaj w(ctx, op, false);
    OpenOnEmployee(w);
    w.Edit1->setFocus();
    QApplication::processEvents();
    std::string search;
    // Queued after the last processEvents(), so it cannot fire before the dialog is open.
    QTimer::singleShot(0, [&search] {
        auto* help = qobject_cast<common::ui::Tshelp*>(QApplication::activeModalWidget());
        // If no lookup opened, search stays empty and the comparison with "A" below fails, so the
        // missing dialog is still reported.
        if (!help) return;
        help->FormActivate();
        help->ListBox1->clearSelection();
        search = help->Edit1->text().toStdString();
        for (int row = 0; row < help->ListBox1->count(); ++row) {
            // lines() runs parallel to the rows of the list box, so the code found at an index
            // picks the item at the same index.
            if (help->lines().at(static_cast<std::size_t>(row)).code == 1) {
                help->ListBox1->item(row)->setSelected(true);
            }
        }
        // Ends the dialog's event loop; without it the F1 call would not come back and the test
        // would hang.
        help->Accept();
    });
    Key(w.Edit1, Qt::Key_F1);
    // The window's own focusWidget() is asked because it remembers the focused child even when the
    // window is not the active one.
    EXPECT_EQ(w.focusWidget(), w.list_p);  // on as Enter (the lookup took the activation)
    EXPECT_EQ(search, "A");
    EXPECT_EQ(w.Edit1->text().trimmed(), "1");
    EXPECT_EQ(w.Label2->text().trimmed(), "SEDIU");
    EXPECT_EQ(w.list_p->rowCount(), 2);  // both employees are paid at place 1
}

TEST_F(PayrollWindowsTest, TimesheetGridMovesAlongItsColumnsAndOutOfIt) {
    // Set before the window is built. Two names in this group give the grid two columns, 0 and 1;
    // in the tests that set none, the chain passes from Edit10 straight on without a grid.
    ctx.CompanySettings.bonus_count[company::kBonusGroupPercentHours] = 2;
    ctx.CompanySettings.bonus_names[company::kBonusGroupPercentHours][0].assign("NOAPTE");
    ctx.CompanySettings.bonus_names[company::kBonusGroupPercentHours][1].assign("WEEKEND");
    payroll::ui::Tlista_pontaj w(ctx, op, false);
    OpenOnEmployee(w);
    QTableWidget* grid = w.StringGrid1;
    ASSERT_TRUE(grid->isVisibleTo(&w));
    // Into the grid from ALTE VENITURI, and back from the field after it.
    EXPECT_EQ(After(w.Edit10, Qt::Key_Return), grid);
    EXPECT_EQ(grid->currentColumn(), 0);
    EXPECT_EQ(After(w.Edit12, Qt::Key_Up), grid);  // type 0: REALIZAT disabled
    grid->setCurrentCell(0, 0);
    // Enter inside the grid moves one column on, so the focus stays on the grid and the column has
    // to be checked separately. Leaving happens at the edges: Left from column 0 and Right from
    // column 1.
    EXPECT_EQ(After(grid, Qt::Key_Return), grid);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(After(grid, Qt::Key_Left), grid);
    EXPECT_EQ(grid->currentColumn(), 0);
    EXPECT_EQ(After(grid, Qt::Key_Left), w.Edit10);
    grid->setCurrentCell(0, 1);
    EXPECT_EQ(After(grid, Qt::Key_Up), w.Edit10);
    grid->setCurrentCell(0, 1);
    EXPECT_EQ(After(grid, Qt::Key_Right), w.Edit12);  // from the last column
    EXPECT_EQ(After(grid, Qt::Key_Down), w.Edit12);
    // With type 2 the field after the grid is Edit11 and no longer Edit12, so the same two keys
    // must now lead there.
    w.RadioGroup1->button(2)->click();  // REALIZAT enabled
    grid->setCurrentCell(0, 1);
    EXPECT_EQ(After(grid, Qt::Key_Return), w.Edit11);
    EXPECT_EQ(After(grid, Qt::Key_Down), w.Edit11);
    EXPECT_EQ(After(w.Edit11, Qt::Key_Up), grid);

    // A cell is stored as typed; Delete empties it and stores nothing.
    grid->item(0, 0)->setText("8.5");
    EXPECT_EQ(grid->item(0, 0)->text(), "8.50");
    EXPECT_EQ(w.timesheet().month().line.bonus_hours[0], 8.5);
    grid->setCurrentCell(0, 0);
    // The key must clear the cell to an empty text and not to 0.00, while the hours in the line go
    // back to 0.
    EXPECT_EQ(After(grid, Qt::Key_Delete), grid);
    EXPECT_EQ(grid->item(0, 0)->text(), "");
    EXPECT_EQ(w.timesheet().month().line.bonus_hours[0], 0);
}

}  // namespace

namespace {

// What another program writes while the window is open: the employee's month
// read, changed and written back through the core writers.
void ChangeStored(const company::WorkContext& ctx,
                  const std::function<void(payroll::EmployeeMonth&)>& change) {
    payroll::EmployeeMonth m =
        payroll::ReadEmployeeMonth(ctx.CompanyFolder, ctx.WorkingDate, ctx.EmployeeList, 1);
    change(m);
    personnel::WriteEmployeeSlot(ctx.CompanyFolder, m.slot, m.employee, m.income);
    // Opened for reading and writing to replace one record in place, at the index found when the
    // month was read; the other lines stay as they are.
    common::RecordFile(payroll::PayrollFile(ctx.CompanyFolder, 3), payroll::kPayrollLineSize,
                       common::RecordFile::Mode::kReadWrite)
        .Write(static_cast<std::size_t>(m.line_index), payroll::EncodePayrollLine(m.line));
}

// Changes one of the three stored files per round while the window holds older data. The save must
// compare all three with what it loaded, refuse, show the stored values and forget what was typed;
// a second save then goes through on the fresh data.
TEST_F(PayrollWindowsTest, TimesheetSaveOverAnotherProgramsChangeWritesNothingAndShowsIt) {
    payroll::ui::Tlista_pontaj w(ctx, op, false);
    struct Case {
        const char* file;
        std::function<void(payroll::EmployeeMonth&)> change;
        // Reads the widget at the moment of the call, after the refused save; the lambdas hold the
        // window by reference.
        std::function<QString()> shown;
        const char* expected;
    };
    const Case cases[] = {
        {"STAT03.DAT", [](payroll::EmployeeMonth& m) { m.line.premiums = 555; },
         [&] { return w.Edit8->text(); }, "555.00"},
        {"EVIDE.DAT",
         [](payroll::EmployeeMonth& m) { m.income.monthly_history.other_income(3) = 77; },
         [&] { return w.Edit10->text(); }, "77.00"},
        {"VENIT.DAT", [](payroll::EmployeeMonth& m) { m.employee.first_name = "VASILE"; },
         [&] { return w.Label26->text(); }, "POPESCU VASILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Needed in every round: the second save of the round before hid the panel, and the window
        // must hold the present state before the next change is made behind it.
        OpenOnEmployee(w);
        w.Edit9->setText("100");  // an adjustment typed meanwhile
        w.FieldExit(w.Edit9);
        // Must come after the load and before the save, or there would be no difference between
        // what the window holds and what is stored.
        ChangeStored(ctx, c.change);
        // Taken after the outside change, so that a difference can come from nothing but the
        // refused save.
        const auto before = fixture::FolderStamps(company.folder());
        op.messages.clear();
        w.Button6Click();
        EXPECT_EQ(fixture::FolderStamps(company.folder()), before);  // nothing written
        ASSERT_EQ(op.messages.size(), 1u);
        // The message gives the name as it was loaded: in the VENIT.DAT round the stored first
        // name is already VASILE, yet ION is expected here, while the label below must show
        // VASILE.
        EXPECT_EQ(op.messages[0].rfind("DATELE ANGAJATULUI 1 POPESCU ION AU FOST MODIFICATE DE "
                                       "ALT PROGRAM IN ",
                                       0),
                  0u)
            << op.messages[0];
        EXPECT_NE(op.messages[0].find(c.file), std::string::npos) << op.messages[0];
        // The panel stays, on what is stored now.
        EXPECT_TRUE(w.GroupBox1->isVisibleTo(&w));
        EXPECT_EQ(c.shown(), c.expected);
        // The 100 typed before the save is gone and must be entered again by the operator.
        EXPECT_EQ(w.Edit9->text(), "0.00");
        // Saved again, the other program's change stays.
        w.Button6Click();
        EXPECT_FALSE(w.GroupBox1->isVisibleTo(&w));
    }
    EXPECT_EQ(Lines().at(0).premiums, 555);
    // 2000 + 555 = 2555: the premium from the first round has survived the later saves, and the 77
    // of other income is not part of the gross.
    EXPECT_EQ(Lines().at(0).gross, 2555);

    // A SALVARE that changes nothing writes nothing.
    const auto before = fixture::FolderStamps(company.folder());
    OpenOnEmployee(w);
    w.Button6Click();
    EXPECT_FALSE(w.GroupBox1->isVisibleTo(&w));
    EXPECT_EQ(fixture::FolderStamps(company.folder()), before);
}

// The case as it was met: PONTAJE open on an employee while salarii-cli
// imports a premium for him; SALVARE without typing kept the window's line.
TEST_F(PayrollWindowsTest, TimesheetSaveKeepsAnImportOfTheCommandLine) {
    payroll::ui::Tlista_pontaj w(ctx, op, false);
    // The window has to load the line before the import runs, so that it holds the old premium
    // when it saves.
    OpenOnEmployee(w);
    const fs::path csv = temp.path() / "pontaj.csv";
    // Fields are separated by tabs, with the column names on the first line: code 1 gets a premium
    // of 555.
    std::ofstream(csv) << "MARCA\tPRIME\n1\t555\n";
    fs::create_directories(temp.path() / "TP55" / "SAL2010");  // the installation's common files
    // Runs as a separate process and shares nothing with the window but the files. The date given
    // selects March, the month the window has open.
    const fixture::ProgramRun run = fixture::RunProgram(
        {SALARII_CLI_PROGRAM, "import", "--kind", "pontaj", csv.string(), "--company",
         company.folder().string(), "--date", "31.03.2011", "--root", temp.path().string()},
        temp.path(), {"SALARII_DATA_DIR=" SALARII_SOURCE_DIR "/data"}, true);
    ASSERT_EQ(run.exit_code, 0) << run.out;
    // Makes sure the import really reached the line; otherwise the later checks would say nothing
    // about keeping it.
    ASSERT_EQ(Lines().at(0).premiums, 555);
    // Whatever gross the import left is taken as the reference, so the test needs no fixed amount.
    const double gross = Lines().at(0).gross;
    w.Button6Click();
    EXPECT_EQ(Lines().at(0).premiums, 555);
    EXPECT_EQ(Lines().at(0).gross, gross);
    ASSERT_FALSE(op.messages.empty());
    EXPECT_NE(op.messages.back().find("AU FOST MODIFICATE DE ALT PROGRAM"), std::string::npos);
    EXPECT_EQ(w.Edit8->text(), "555.00");
}

}  // namespace
