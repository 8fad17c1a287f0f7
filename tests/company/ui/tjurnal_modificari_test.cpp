/*
 * Checks the window that lists a company's change journal, filters it and exports it as CSV. The
 * rows come from real saves: SetUp changes two employees inside file transactions, each under a
 * different operator, and the window reads what those left behind. Filtering, sorting and export
 * work on one another's result, since the export must hold the rows shown, in the order shown. The
 * lock holder's operator and program are set outside the fixture object, so TearDown has to clear
 * them.
 */
#include "company/ui/tjurnal_modificari.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <filesystem>
#include <string>
#include <vector>

#include "common/company_lock.h"
#include "common/file_transaction.h"
#include "common/journal.h"
#include "mocks/scripted_operator.h"
#include "personnel/employee_files.h"
#include "support/journal_rows.h"
#include "support/temp_folder.h"
#include "support/text_file.h"
#include "support/ui/screenshot.h"
#include "support/ui/test_application.h"

namespace fs = std::filesystem;
using company::ui::Tjurnal_modificari;

namespace {

// Every test starts with four journal rows, two changed fields for each of employees 21 and 22.
class TjurnalModificariTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture::App();
        folder_ = fixture::JournaledCompany(temp_.path());
        // Operator 7 renames employee 21, operator 8 employee 22.
        Rename(0, "7 POPESCU ION", "IONESCU");
        Rename(1, "8 VASILE ANA", "GEORGESCU");
    }
    void TearDown() override {
        common::SetLockHolderOperator("");
        common::SetLockHolderProgram("");
    }
    // The operator and program are set before the transaction so that the journal rows carry them.
    // The record is read first and only two fields are altered, so each call adds exactly two
    // rows.
    void Rename(int slot, const std::string& who, const std::string& surname) {
        common::SetLockHolderOperator(who);
        common::SetLockHolderProgram("salarii, EVIDENTA DE PERSONAL");
        personnel::EmployeeRecord employee;
        personnel::EmployeeIncomeRecord income;
        personnel::ReadEmployeeSlot(folder_, slot, employee, income);
        employee.surname = surname;
        employee.first_name = "X" + surname;
        // Opened before the save and committed after it, so the save falls inside the transaction.
        // The 3 is the month the journal rows are later found under.
        common::FileTransaction tx(folder_, "PERSONAL", 3, "DATELE SALARIATULUI");
        personnel::SaveEmployeeSlot(folder_, slot, employee, income);
        tx.Commit();
    }
    // The grid's cells of column `c`, top to bottom.
    static std::vector<std::string> Column(const Tjurnal_modificari& w, int c) {
        std::vector<std::string> cells;
        for (int r = 0; r < Rows(w); ++r) cells.push_back(Cell(w, r, c));
        return cells;
    }
    // Counts the rows of the view's model, which is what remains after filtering.
    static int Rows(const Tjurnal_modificari& w) { return w.Grid->model()->rowCount(); }
    static std::string Cell(const Tjurnal_modificari& w, int r, int c) {
        return w.Grid->model()->index(r, c).data().toString().toStdString();
    }

    fixture::TempFolder temp_;
    fs::path folder_;
    ScriptedOperator op_;
};

// Positions in JournalColumns(); a column added before them would shift both numbers.
constexpr int kEmployeeColumn = 9;
constexpr int kFieldColumn = 10;

TEST_F(TjurnalModificariTest, ShowsEveryChangeAndFiltersByEmployeeMonthDayAndOperator) {
    Tjurnal_modificari w(folder_, op_);
    ASSERT_EQ(w.Grid->model()->columnCount(), static_cast<int>(common::JournalColumns().size()));
    EXPECT_EQ(w.Grid->model()->headerData(kFieldColumn, Qt::Horizontal).toString(), "CAMP");
    EXPECT_EQ(Rows(w), 4);  // two fields of each employee
    EXPECT_EQ(Cell(w, 0, 3), "salarii, EVIDENTA DE PERSONAL");
    EXPECT_EQ(Cell(w, 0, kEmployeeColumn), "21");          // oldest first
    EXPECT_EQ(Cell(w, 0, kFieldColumn), "NUME SALARIAT");  // surname, under its caption
    fixture::Screenshot(w, "journal.png");

    // An empty string means that this filter is not used; filters that are filled in must all
    // match.
    struct Case {
        const char* employee;
        const char* month;
        const char* since;
        const char* operator_code;
        int rows;
    };
    // Month and day look at different things: the rows belong to 03.2011, yet they also pass
    // "since 01.01.2020", because that one goes by when the change was made. Employee 21 with
    // operator 8 gives 0 rows, as operator 7 made that change.
    for (const Case& c : std::vector<Case>{{"22", "", "", "", 2},
                                           {"", "03.2011", "", "", 4},
                                           {"", "04.2011", "", "", 0},
                                           {"", "03.2010", "", "", 0},
                                           {"", "", "01.01.2020", "7", 2},
                                           {"", "", "31.12.2090", "", 0},
                                           {"21", "", "", "8", 0}}) {
        w.EditEmployee->setText(c.employee);
        w.EditMonth->setText(c.month);
        w.EditSince->setText(c.since);
        w.EditOperator->setText(c.operator_code);
        ASSERT_TRUE(w.ShowClick());
        EXPECT_EQ(Rows(w), c.rows) << c.employee << c.month << c.since << c.operator_code;
        // The count alone could be right with the wrong rows, so the employee column is checked as
        // well.
        if (*c.employee && c.rows > 0) {
            for (const std::string& code : Column(w, kEmployeeColumn)) EXPECT_EQ(code, c.employee);
        }
    }
    EXPECT_TRUE(op_.messages.empty());

    // Enter in a filter shows what it chooses.
    w.EditOperator->clear();
    w.EditEmployee->setText("21");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The event is sent straight to the field, so neither a shown window nor the focus is needed.
    QApplication::sendEvent(w.EditEmployee, &enter);
    EXPECT_EQ(Column(w, kEmployeeColumn), (std::vector<std::string>{"21", "21"}));

    // A filter that is not one is said; the grid keeps what it showed.
    w.EditOperator->clear();
    w.EditSince->clear();
    w.EditMonth->clear();
    w.EditEmployee->setText("22");
    // Gives a known state of two rows, against which the refused filters below are compared.
    ASSERT_TRUE(w.ShowClick());
    for (const char* month : {"13.2011", "3/2011"}) {
        w.EditMonth->setText(month);
        EXPECT_FALSE(w.ShowClick());
        EXPECT_EQ(Rows(w), 2);
    }
    // The faulty month is removed first, so that the next refusal can come only from the date, a
    // 31st of February.
    w.EditMonth->clear();
    w.EditSince->setText("31.02.2011");
    EXPECT_FALSE(w.ShowClick());
    w.EditSince->clear();
    w.EditEmployee->setText("abc");
    EXPECT_FALSE(w.ShowClick());
    // One message for each refusal: two months, one date and one employee.
    EXPECT_EQ(op_.messages.size(), 4u);
}

TEST_F(TjurnalModificariTest, SortsByAHeadingAndExportsTheRowsInTheOrderShown) {
    Tjurnal_modificari w(folder_, op_);
    ASSERT_EQ(Rows(w), 4);
    // A click on a heading sorts by it: MARCA, descending.
    EXPECT_TRUE(w.Grid->isSortingEnabled());
    w.Grid->sortByColumn(kEmployeeColumn, Qt::DescendingOrder);
    EXPECT_EQ(Column(w, kEmployeeColumn), (std::vector<std::string>{"22", "22", "21", "21"}));
    // ShownRows must follow the sorted view and not the journal's own order, in which employee 21
    // comes first.
    const std::vector<common::JournalRow> shown = w.ShownRows();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].employee, 22);
    EXPECT_EQ(shown[3].employee, 21);

    // Cancelled: the dialog gives back the folder it started in, nothing written.
    w.ExportClick();
    ASSERT_EQ(op_.file_requests.size(), 1u);
    EXPECT_EQ(op_.file_requests[0].first, folder_.string());
    EXPECT_EQ(op_.file_requests[0].second, "csv");
    EXPECT_TRUE(op_.messages.empty());

    // The name is given without an extension; the window has to add .csv itself.
    const fs::path file = temp_.path() / "jurnal";
    op_.chosen_files.push_back(file.string());
    w.ExportClick();
    const fs::path written = temp_.path() / "jurnal.csv";
    ASSERT_TRUE(fs::exists(written));
    // Ties the export to the rows captured after sorting, so a file in the journal's own order
    // would fail.
    EXPECT_EQ(fixture::ReadText(written), common::JournalCsv(shown));
    ASSERT_EQ(op_.messages.size(), 1u);
    EXPECT_NE(op_.messages[0].find("jurnal.csv"), std::string::npos);

    // A folder that does not exist: said, nothing written.
    op_.chosen_files.push_back((temp_.path() / "nu" / "este" / "j.csv").string());
    w.ExportClick();
    EXPECT_EQ(op_.messages.size(), 2u);
    // The missing folders must not be created on the way to the refused file.
    EXPECT_FALSE(fs::exists(temp_.path() / "nu"));
}

}  // namespace
