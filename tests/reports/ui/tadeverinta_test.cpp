/*
 * Drives the certificate window the way an operator does: text goes into its edit fields, their
 * exit handlers run, buttons are clicked, and the grid, the labels and the last result are read
 * back. The company data are in place before a window is built, because the grid is expected to be
 * full straight after construction. The chosen employee is the state that links the steps: Enter
 * or a double click in the grid sets it, Button1 uses it, and making a certificate or changing the
 * place clears it.
 */
#include "reports/ui/tadeverinta.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTableWidget>
#include <cstdlib>

#include "common/paths.h"
#include "common/report_file.h"
#include "common/ui/grid_helpers.h"
#include "personnel/ui/employee_grid.h"
#include "reports/reports_fixture.h"
#include "support/ui/demo_company.h"
#include "support/ui/keys.h"
#include "support/ui/test_application.h"

namespace {

namespace fs = std::filesystem;
using common::ui::GridText;
using fixture::Key;
using personnel::ui::GridRowCode;

class TadeverintaTest : public ReportsTest {
  protected:
    // Taken while the fixture object is constructed, so before SetUp() moves the root to the
    // temporary folder. TearDown() puts this value back, because the root outlives a single test.
    fs::path saved_root = common::InstallationRoot();

    void SetUp() override {
        fixture::App();
        common::SetListPrinterProgram("\\NONE\\NOPRINT.EXE");
        common::SetInstallationRoot(temp.path());
    }
    void TearDown() override { common::SetInstallationRoot(saved_root); }

    // Grid rows count from 1 here: row 0 is the heading line, whose column 4 reads STAT, and
    // rowCount() does not include it. The loop therefore runs up to and including rowCount().
    static std::vector<std::int32_t> Codes(const QTableWidget* grid) {
        std::vector<std::int32_t> out;
        for (int row = 1; row <= grid->rowCount(); ++row) out.push_back(GridRowCode(grid, row));
        return out;
    }
};

TEST_F(TadeverintaTest, GridOfThePlaceSearchesAndTheChosenEmployee) {
    AddStaff();
    Add(fixture::Hire(4), 1, '0', 1000, 168, kMonths + 1);  // no line in the month
    RunMonths();
    reports::ui::Tadeverinta w(ctx, op);
    ASSERT_EQ(Codes(w.list_p), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(GridText(w.list_p, 0, 4), "STAT");
    EXPECT_EQ(GridText(w.list_p, 2, 4), "DA");
    EXPECT_EQ(GridText(w.list_p, 4, 3), "*");
    EXPECT_EQ(GridText(w.list_p, 4, 4), " ");

    w.Edit1->setText("2");
    // Setting the text does not run the handler, so the test calls it directly, as leaving the
    // field would.
    w.Edit1Exit();
    EXPECT_EQ(w.Label2->text(), "PUNCT LUCRU");
    EXPECT_EQ(Codes(w.list_p), (std::vector<std::int32_t>{2}));
    w.Edit1->setText("9");  // no such place: all of them
    w.Edit1Exit();
    EXPECT_EQ(w.Edit1->text(), "-1");
    EXPECT_EQ(w.Label2->text(), "TOATE LOCURILE DE PLATA");
    EXPECT_EQ(Codes(w.list_p).size(), 4u);

    // Enter in the code search: the cursor on the employee, the focus in the grid.
    w.show();
    w.activateWindow();
    // QApplication::focusWidget() answers only for an active window, so the window is shown and
    // activated, and the pending events are processed, before the focus is checked.
    QApplication::setActiveWindow(&w);
    w.Edit3->setFocus();
    QApplication::processEvents();
    w.Edit3->setText("3");
    Key(w.Edit3, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(GridRowCode(w.list_p, common::ui::CurrentGridRow(w.list_p)), 3);
    EXPECT_EQ(QApplication::focusWidget(), w.list_p);
    w.Edit4->setText("nume2");
    w.Edit4Exit();
    EXPECT_EQ(GridRowCode(w.list_p, common::ui::CurrentGridRow(w.list_p)), 2);
    EXPECT_EQ(w.SelectedEmployee(), -1);  // a search only moves the cursor
    Key(w.list_p, Qt::Key_Return);
    EXPECT_EQ(w.SelectedEmployee(), 2);
    EXPECT_EQ(w.Label5->text(), "2 NUME2 ION");
    // This asks the window for its own focus widget, which does not depend on the window being
    // active.
    EXPECT_EQ(w.focusWidget(), w.Button1);

    w.Button1->click();
    ASSERT_EQ(w.LastCertificate().months.size(), 3u);  // no previous-year folder
    for (const auto& m : w.LastCertificate().months) EXPECT_EQ(m.code, 2);
    EXPECT_EQ(w.SelectedEmployee(), -1);
    EXPECT_EQ(w.Label5->text(), "TOTI ANGAJATII");

    // An employee without a line in the month gets no certificate.
    w.list_pDblClick(4);
    // Employee 4 is in the grid but has no payroll line in March, so the click leaves a message
    // and an empty file list, and the choice is cleared just as after a success.
    w.Button1->click();
    EXPECT_TRUE(w.LastCertificate().files.empty());
    EXPECT_EQ(op.messages.back(), "MARCA 4 NU ARE STAT DE PLATA IN LUNA 03.2011");
    EXPECT_EQ(w.SelectedEmployee(), -1);

    // A new place drops the chosen employee.
    w.list_pDblClick(1);
    EXPECT_EQ(w.SelectedEmployee(), 1);
    w.Edit1->setText("1");
    w.Edit1Exit();
    EXPECT_EQ(w.SelectedEmployee(), -1);
    // Place 1 holds employees 1 and 3, and place 2 holds employee 2. Employee 4, without a line in
    // the month, shows up only when all places are listed.
    EXPECT_EQ(Codes(w.list_p), (std::vector<std::int32_t>{1, 3}));
}

TEST_F(TadeverintaTest, TypedPreviousYearFolderIsNormalisedAndRead) {
    // A second company under the same temporary root, one year back and in a folder other than the
    // default one, so its data can be reached only through the typed folder.
    fixture::FixtureCompany old{temp.path(), kYear - 1, "VECHI"};
    const fixture::NewEmployee person = fixture::Hire(1);
    old.AddEmployee(person);
    old.AddLine(12, Line(person, 1, '0', 2500, 168));
    company::WorkContext old_ctx;
    OpenAndRun(old, old_ctx, kYear - 1, 12, 12);
    AddStaff();
    RunMonths();

    reports::ui::Tadeverinta w(ctx, op);
    EXPECT_EQ(w.Edit2->text(), "\\SAL2010\\ALFA\\");  // the company's own, as a DOS text
    // A leading blank, a blank after the separator, lower case and no closing backslash: the exit
    // handler has to mend each of these.
    w.Edit2->setText(" \\sal2010\\ vechi");
    w.Edit2Exit();
    EXPECT_EQ(w.Edit2->text(), "\\SAL2010\\VECHI\\");
    EXPECT_EQ(w.PreviousYearFolder().lexically_normal(), old.folder().lexically_normal());
    w.Button1->click();
    int old_months = 0;
    // The comparison adds 1 for a month of the previous year and 0 for others. The old company has
    // a line in December only, so the sum is 1.
    for (const auto& m : w.LastCertificate().months) old_months += m.year == kYear - 1;
    EXPECT_EQ(old_months, 1);

    // A blank text is not kept as a folder; the field returns to the company's default.
    w.Edit2->setText(" ");
    w.Edit2Exit();
    EXPECT_EQ(w.Edit2->text(), "\\SAL2010\\ALFA\\");
}

TEST_F(TadeverintaTest, TickedBoxListsTheCertificates) {
    SickInFebruary(16);
    AddCertificate(2, 1, 5, 16, 16, 210, 210);
    reports::ui::Tadeverinta w(ctx, op);
    // The box starts unticked, so this first list comes from the months' history, where the leave
    // type is 0. The same click with the box ticked reads the certificates and shows type 5.
    w.Button4->click();
    ASSERT_EQ(w.LastMedicalLeave().rows.size(), 2u);
    EXPECT_EQ(w.LastMedicalLeave().rows[0].leave_type, 0);  // the history's month
    w.CheckBox1->setChecked(true);
    w.Button4->click();
    ASSERT_EQ(w.LastMedicalLeave().rows.size(), 2u);
    EXPECT_EQ(w.LastMedicalLeave().rows[0].leave_type, 5);
    EXPECT_EQ(w.LastMedicalLeave().rows[0].sick_pay, 210);
}

// The demo company's month: every employee listed with his line. With
// SALARII_SCREENSHOT_DIR set (under xvfb-run) the window is saved as shown.
TEST_F(TadeverintaTest, DemoCompanyListsEveryEmployeeOfTheMonth) {
    fixture::DemoCompany demo;
    reports::ui::Tadeverinta w(demo.ctx, demo.op);
    // Fatal on a mismatch, so an empty or short grid cannot pass the loop below by giving it fewer
    // rows to check.
    ASSERT_EQ(w.list_p->rowCount(), demo.installation().employees);
    for (int row = 1; row <= w.list_p->rowCount(); ++row) {
        EXPECT_EQ(GridText(w.list_p, row, 4), "DA") << row;
    }
    // getenv() gives null when the variable is not set, and the window is then neither shown nor
    // saved.
    if (const char* folder = std::getenv("SALARII_SCREENSHOT_DIR")) {
        common::ui::SetCurrentGridRow(w.list_p, 3);
        w.list_pDblClick(3);
        w.show();
        QApplication::processEvents();
        w.grab().save(QString::fromStdString((fs::path(folder) / "certificates.png").string()));
    }
}

}  // namespace
