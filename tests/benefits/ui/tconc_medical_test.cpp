/*
 * Drives the medical leave window through entry, saving, reopening and listing, and checks what
 * ends up in the grid, in the certificate file and in the employee's payroll records. The shared
 * fixture gives employee 1 a full earnings history and employee 2 none, since the pay base comes
 * from earlier months. A test opens an employee from the list, fills a certificate row and saves;
 * until that save the certificate file stays empty. Expected sums follow from rate x monthly base
 * x hours / 168.
 */
#include "benefits/ui/tconc_medical.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include "benefits/medical_certificate.h"
#include "benefits/ui/leave_window_fixture.h"
#include "common/record_codec.h"
#include "common/ui/field_conventions.h"
#include "common/ui/grid_helpers.h"
#include "personnel/ui/employee_grid.h"
#include "support/ui/cell_typing.h"

namespace {

using benefits::ui::Tconc_medical;

// Every month gets the same figures, so whichever six are taken the sums are 6 x 3000 = 18000 and
// 6 x 168 hours, or 126 days of 8 hours.
personnel::MonthlyHistory SixMonths() {
    personnel::MonthlyHistory h;
    for (int m = 1; m <= 12; ++m) {
        h.gross(m) = 3000;
        h.hours_worked(m) = 168;
    }
    return h;
}

// Employee 1 earned 3000 in each of the six months before, at full norm.
class TconcMedicalTest : public LeaveWindowTest {
  protected:
    // The 128 hours worked and the 40 sick hours typed later make up the norm of 168. OpenContext
    // comes last because it indexes the company and copies the list into the context.
    void SetUp() override {
        const int slot = AddEmployeeWithLine(fixture::NewEmployee{}, 3000);
        company.income(slot).monthly_history = SixMonths();
        company.line(kMonth, 0).hours_worked = 128;
        company.line(kMonth, 0).salary_percent = 1;
        fixture::NewEmployee other;
        other.code = 2;
        other.surname = "ZAHARIA";
        AddEmployeeWithLine(other, 2000);
        OpenContext();
    }
    static int Row(const Tconc_medical& w, std::int32_t code) { return RowOf(w.list_p, code); }
    // Rows count from 1 here, as in the window's own lists, and are turned into Qt's count from 0.
    static void Type(Tconc_medical& w, int row, int column, const char* text) {
        w.list_c->item(row - 1, column)->setText(text);  // stored as the cell is left
    }
    static QString Cell(const Tconc_medical& w, int row, int column) {
        return w.list_c->item(row - 1, column)->text();
    }
    std::vector<std::uint8_t> File() const {
        return fixture::ReadBytes(benefits::MedicalCertificateFile(company.folder(), kMonth));
    }
    // The leave type is chosen before the hours, so that the rate is already set when the pay is
    // worked out. The 16 fund hours are part of the 40 sick hours, not an addition to them.
    void EnterCertificate(Tconc_medical& w) {
        w.list_pOpen(Row(w, 1));
        ASSERT_TRUE(w.GroupBox1->isVisibleTo(&w));
        w.RadioGroup3Click(0);  // C.M. incapacitate temporara
        Type(w, 1, benefits::kColSickHours, "40");
        Type(w, 1, benefits::kColFundHours, "16");
        Type(w, 1, benefits::kColSeries, "CCMAJ");
        Type(w, 1, benefits::kColNumber, "1234567");
        w.RadioGroup1Click(0);
        w.RadioGroup2Click(0);
    }
};

TEST_F(TconcMedicalTest, ACertificateEnteredAndSaved) {
    Tconc_medical w(ctx, op);
    ASSERT_TRUE(w.HasEmployees());
    EXPECT_EQ(w.windowTitle(), "SALARII - CALCUL CONCEDII MEDICALE");
    // Opening the window already creates the month's file, though it holds no certificate yet.
    EXPECT_TRUE(
        std::filesystem::exists(benefits::MedicalCertificateFile(company.folder(), kMonth)));
    EnterCertificate(w);
    EXPECT_EQ(w.list_c->rowCount(), 1);
    EXPECT_EQ(Cell(w, 1, benefits::kColMonthlyBase), "3000.00");
    EXPECT_EQ(Cell(w, 1, benefits::kColRate), "0.75");
    // 0.75 x 3000 x 40 / 168 = 535.71, shown as 536. The fund's part uses its own 16 hours:
    // 214.29, shown as 214.
    EXPECT_EQ(Cell(w, 1, benefits::kColPay), "536.00");
    EXPECT_EQ(Cell(w, 1, benefits::kColFundPay), "214.00");
    EXPECT_EQ(Cell(w, 1, benefits::kColIndemnityCode), "01 Boala o");
    EXPECT_EQ(w.LabelNorm->text(), "ORE NORMATE.LUNA 168");
    // The base calculation of the new certificate is ready for LISTARE.
    EXPECT_TRUE(std::filesystem::exists(company.folder() / "CM.LST"));
    w.Button6Click();
    // Saving closes the certificate group and marks the employee's row in the list.
    EXPECT_FALSE(w.GroupBox1->isVisibleTo(&w));
    EXPECT_EQ(common::ui::GridText(w.list_p, Row(w, 1), 4), "DA");

    const auto bytes = File();
    // One certificate is one record of 296 bytes, and the checks below fix its layout by offset.
    // Moving a field would make files already written unreadable.
    ASSERT_EQ(bytes.size(), 296u);
    const common::ConstBytes r(bytes);
    EXPECT_EQ(common::GetTextStr(r, 0, 6), "1");
    EXPECT_EQ(common::GetTextStr(r, 7, 14), "CCMAJ");
    EXPECT_EQ(common::GetTextStr(r, 22, 14), "1234567");
    EXPECT_EQ(common::GetTextStr(r, 115, 10), "01 Boala o");
    EXPECT_EQ(common::GetI32(r, 172), 40);
    EXPECT_EQ(common::GetI32(r, 176), 16);
    EXPECT_EQ(common::GetI32(r, 184), 1);
    EXPECT_EQ(common::GetI32(r, 192), 0);
    // The six months' earnings and days behind the base: 18000 / 126 x 21 days gives the 3000
    // checked next.
    EXPECT_EQ(common::GetReal6(r, 196), 18000);
    EXPECT_EQ(common::GetReal6(r, 202), 126);
    EXPECT_EQ(common::GetReal6(r, 234), 3000);
    EXPECT_EQ(common::GetReal6(r, 240), 3000);
    EXPECT_EQ(common::GetReal6(r, 246), 536);
    EXPECT_EQ(common::GetReal6(r, 252), 214);

    const auto m = Records(1);
    // Saving also carries the sums to the payroll line and the hours to the month's history, so
    // the file and the records have to agree.
    EXPECT_EQ(m.line.sick_pay, 536);
    EXPECT_EQ(m.line.sick_pay_fund, 214);
    EXPECT_EQ(m.income.monthly_history.sick_hours(kMonth), 40);
    EXPECT_EQ(m.income.monthly_history.sick_hours_fund(kMonth), 16);
}

// Typed with the keyboard: the type sets its rate as the radio button does, a
// rate is read as a clerk writes it, and what cannot be a rate is refused.
TEST_F(TconcMedicalTest, TypeAndRateTypedInTheGrid) {
    using fixture::LeaveCell;
    Tconc_medical w(ctx, op);
    // The typing helpers send real key events, so the window must be shown and active first.
    ASSERT_TRUE(fixture::ShowActive(w));
    w.list_pOpen(Row(w, 1));
    EXPECT_EQ(Cell(w, 1, benefits::kColLeaveType), "");  // no type chosen yet
    EXPECT_EQ(w.LabelBase->text().toStdString(), benefits::kMedicalBaseFromHistory);
    fixture::TypeIntoCell(w.list_c, 1, benefits::kColLeaveType, "0", LeaveCell::kEnter);
    EXPECT_EQ(Cell(w, 1, benefits::kColRate), "0.75");
    EXPECT_TRUE(w.RadioGroup3->findChildren<QRadioButton*>().at(0)->isChecked());
    fixture::TypeIntoCell(w.list_c, 1, benefits::kColSickHours, "40", LeaveCell::kEnter);
    EXPECT_EQ(Cell(w, 1, benefits::kColPay), "536.00");  // 0.75 x 3000 x 40 / 168

    // All three spellings mean 0.85, and the pay follows at once: 0.85 x 3000 x 40 / 168 = 607.14,
    // shown as 607.
    for (const char* rate : {"85", "0,85", "85%"}) {
        fixture::TypeIntoCell(w.list_c, 1, benefits::kColRate, rate, LeaveCell::kEnter);
        EXPECT_EQ(Cell(w, 1, benefits::kColRate), "0.85") << rate;
        EXPECT_EQ(Cell(w, 1, benefits::kColPay), "607.00") << rate;
    }
    // A negative rate, one above 100 % and plain text are each refused with one message, and the
    // former 0.85 stays. The messages are cleared every round so that the count belongs to one
    // entry.
    for (const char* rate : {"-75", "175", "abc"}) {
        op.messages.clear();
        fixture::TypeIntoCell(w.list_c, 1, benefits::kColRate, rate, LeaveCell::kEnter);
        ASSERT_EQ(op.messages.size(), 1u) << rate;
        EXPECT_EQ(op.messages[0], benefits::kWrongRateMessage);
        EXPECT_EQ(Cell(w, 1, benefits::kColRate), "0.85") << rate;
    }
    w.Button6Click();
    EXPECT_EQ(Records(1).line.sick_pay, 607);
}

TEST_F(TconcMedicalTest, AnEmployeeWithoutEarlierMonthsIsToldWhatToType) {
    Tconc_medical w(ctx, op);
    // Without earlier earnings the base stays blank instead of 0, and the label asks for it to be
    // typed.
    w.list_pOpen(Row(w, 2));  // no history
    EXPECT_EQ(Cell(w, 1, benefits::kColMonthlyBase), "");
    EXPECT_EQ(w.LabelBase->text().toStdString(), benefits::kMedicalBaseToType);
}

TEST_F(TconcMedicalTest, SavingTwiceLeavesOneRecordAndASecondIsAppended) {
    Tconc_medical w(ctx, op);
    EnterCertificate(w);
    w.Button6Click();
    w.list_pOpen(Row(w, 1));
    ASSERT_EQ(w.list_c->rowCount(), 1);
    EXPECT_EQ(Cell(w, 1, benefits::kColSeries), "CCMAJ");
    // The choices of the saved certificate are shown checked.
    for (QGroupBox* g : {w.RadioGroup3, w.RadioGroup1, w.RadioGroup2}) {
        EXPECT_TRUE(g->findChildren<QRadioButton*>().at(0)->isChecked())
            << g->title().toStdString();
    }
    // Saving a reopened certificate must rewrite its record in place; appending it would double
    // the file to 592 bytes.
    w.Button6Click();
    EXPECT_EQ(File().size(), 296u);

    w.list_pOpen(Row(w, 1));
    w.Button8Click();
    ASSERT_EQ(w.list_c->rowCount(), 2);
    // The type applies to the current row, so the new second row, index 1 in Qt's count, has to be
    // selected first.
    w.list_c->setCurrentCell(1, 1);
    w.RadioGroup3Click(1);  // sarcina si lehuzie: the fund bears it all
    // With this type the fund hours follow the sick hours, so both pays are equal: 0.85 x 3000 x
    // 16 / 168 = 242.86, shown as 243.
    Type(w, 2, benefits::kColSickHours, "16");
    EXPECT_EQ(Cell(w, 2, benefits::kColFundHours), "16");
    EXPECT_EQ(Cell(w, 2, benefits::kColPay), "243.00");
    EXPECT_EQ(Cell(w, 2, benefits::kColFundPay), "243.00");
    w.Button6Click();
    EXPECT_EQ(File().size(), 2 * 296u);
    // The payroll line holds the sum of the employee's certificates, not just the last one saved.
    EXPECT_EQ(Records(1).line.sick_pay, 536 + 243);
}

TEST_F(TconcMedicalTest, LeavingTheGroupWithoutSavingWritesNothing) {
    Tconc_medical w(ctx, op);
    EnterCertificate(w);
    // Leaving by this button drops what was typed, in the file as well as in the payroll line.
    w.Button7Click();
    EXPECT_TRUE(File().empty());
    EXPECT_EQ(Records(1).line.sick_pay, 0);
    // An empty prepared certificate is not saved either.
    w.list_pOpen(Row(w, 2));
    w.Button6Click();
    EXPECT_TRUE(File().empty());
}

TEST_F(TconcMedicalTest, PayListsAreWrittenAndHandedToThePrinter) {
    Tconc_medical w(ctx, op);
    EnterCertificate(w);
    w.Button6Click();
    w.Button4Click();
    const auto lines = common::ReadLines(company.folder() / "CML.LST");
    bool found = false;
    for (const auto& l : lines) found |= l.find("POPESCU ION") != std::string::npos;
    EXPECT_TRUE(found);
    EXPECT_FALSE(op.started_programs.empty());
}

}  // namespace
