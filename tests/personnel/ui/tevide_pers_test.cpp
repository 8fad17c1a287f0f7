/*
 * Drives the personnel window and its two sheets against a company folder written for each test,
 * then reads the files back to see what was stored. The usual path is text set in a field, the
 * matching exit method, which checks it and moves it into the working copy, and a button that
 * saves the records. The scripted operator records messages and questions and supplies the
 * answers, while run_modal is replaced by a function that fills in the dialog as a user would.
 * Refusals are often proved by comparing file bytes or stamps before and after. The last tests
 * build the sheets directly on records in memory.
 */
#include "personnel/ui/tevide_pers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <fstream>
#include <functional>

#include "common/nomenclature.h"
#include "common/record_codec.h"
#include "common/record_file.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/radio_group.h"
#include "common/ui/tnomenclator.h"
#include "company/ui/module_registry.h"
#include "mocks/scripted_operator.h"
#include "payroll/payroll_file.h"
#include "payroll/personnel_month_lines.h"
#include "personnel/employee_emails.h"
#include "personnel/employee_files.h"
#include "personnel/personnel_register.h"
#include "personnel/ui/employee_grid.h"
#include "personnel/ui/personnel_windows.h"
#include "personnel/ui/tfisa_fisc.h"
#include "personnel/ui/tfisa_pers.h"
#include "shell/dispatcher.h"
#include "support/file_stamps.h"
#include "support/fixture_company.h"
#include "support/fixture_date.h"
#include "support/ui/test_application.h"

namespace {

namespace fs = std::filesystem;
using personnel::ui::Tevide_pers;
using personnel::ui::Tfisa_fisc;
using personnel::ui::Tfisa_pers;

// March 2011: two employees with lines at place 1.
class TevidePersTest : public ::testing::Test {
  protected:
    // The order matters: the files are written first, the context is pointed at them, and the
    // employee index is built from that folder. Each test opens its window afterwards, because the
    // constructor already fills the grid and loads an employee.
    void SetUp() override {
        fixture::App();
        fixture::FixtureCompany c(temp_.path(), 2011);
        for (int code : {1, 2}) {
            fixture::NewEmployee s;
            s.code = code;
            s.surname = code == 1 ? "POPESCU" : "ANTON";
            c.AddEmployee(s);
            payroll::PayrollLine line = fixture::FixtureCompany::LineFor(s, 1, 0);
            // The salary tells the employees apart: 1000 for code 1, 2000 for code 2.
            line.base_salary = 1000 * code;
            c.AddLine(3, line);
            c.AddLine(1, line);  // no February file
        }
        c.Write();
        ctx_.CompanyFolder = c.folder();
        ctx_.WorkingDate = fixture::Date(31, 3, 2011);
        ctx_.WorkingMonth = 3;
        ctx_.WorkingYear = 2011;
        personnel::BuildEmployeeIndex(ctx_.CompanyFolder, ctx_.EmployeeList, nullptr, op_);
        ctx_.PaymentPlaceList.InitList('X', "", "", 'C');
        // Both employees' lines refer to place 1, so it needs an entry here for Edit4 to find its
        // name.
        ctx_.PaymentPlaceList.AddEntry(1, -1, "       641", "SEDIU", 'C', ' ');
    }
    std::vector<std::uint8_t> Venit() {
        return fixture::ReadBytes(ctx_.CompanyFolder / "VENIT.DAT");
    }
    // Stands for typing and then leaving the field: setText moves no focus, so the exit method is
    // called by hand.
    void Type(QLineEdit* field, const char* text, void (Tevide_pers::*exit)(), Tevide_pers& w) {
        field->setText(QString::fromUtf8(text));
        (w.*exit)();
    }

    fixture::TempFolder temp_;
    company::WorkContext ctx_;
    payroll::PayrollMonthLines lines_;
    ScriptedOperator op_;
};

TEST_F(TevidePersTest, OpensOnTheFirstEmployeeOfTheList) {
    Tevide_pers w(ctx_, lines_, op_);
    EXPECT_EQ(w.list_p->rowCount(), 2);
    EXPECT_EQ(personnel::ui::GridRowCode(w.list_p, 1), 2);  // ANTON first, name order
    EXPECT_EQ(w.Edit1->text(), "ANTON");
    EXPECT_EQ(w.Edit6->text().trimmed(), "2000.00");
    EXPECT_EQ(w.LabelDate->text(), "DATA DE LUCRU 31.03.2011");
    EXPECT_FALSE(w.edit_mode());
    // Edit10 takes the code of a new employee, so it stays hidden while existing ones are looked
    // at.
    EXPECT_TRUE(w.Edit10->isHidden());
    w.Edit8->setText("1");
    // Edit8 goes to an employee by code, not by grid row: 1 is POPESCU, who stands in row 2.
    w.Edit8Exit();
    EXPECT_EQ(w.Edit1->text(), "POPESCU");
}

TEST_F(TevidePersTest, EmailAddressIsKeptBesideTheRecordsAndAWrongOneIsRefused) {
    Tevide_pers w(ctx_, lines_, op_);  // on ANTON, code 2
    w.Button8Click();
    ASSERT_TRUE(w.edit_mode());
    w.EditEmail->setText("Anton@Example.RO ");
    w.EditEmailExit();
    EXPECT_EQ(w.EditEmail->text(), "anton@example.ro");
    // Two addresses in one would mail the slip to both.
    w.EditEmail->setText("anton@example.ro, sef@example.ro");
    // EditEmailExit is not called for this text, so the refusal comes from the check the save
    // makes itself.
    w.Button7Click();
    ASSERT_FALSE(op_.messages.empty());
    EXPECT_EQ(op_.messages.back(), "ADRESA DE E-MAIL GRESITA: anton@example.ro, sef@example.ro");
    EXPECT_TRUE(w.edit_mode());
    EXPECT_FALSE(fs::exists(ctx_.CompanyFolder / "EMAILS.TXT"));

    op_.messages.clear();
    w.EditEmail->setText("anton@example.ro");
    w.Button7Click();
    // The streamed at(0) is evaluated only when the check fails, so it does not throw on an empty
    // list.
    EXPECT_TRUE(op_.messages.empty()) << op_.messages.at(0);
    EXPECT_FALSE(w.edit_mode());
    const personnel::EmailAddresses stored = personnel::ReadEmailAddresses(ctx_.CompanyFolder);
    ASSERT_EQ(stored.size(), 1u);
    // The addresses are keyed by employee code, here 2, not by slot or grid row.
    EXPECT_EQ(stored.at(2), "anton@example.ro");
    // Going to the other employee and back shows that the field is emptied for someone without an
    // address and filled again from what was stored, not left over from the typing.
    w.Edit8->setText("1");
    w.Edit8Exit();
    EXPECT_EQ(w.EditEmail->text(), "");
    w.Edit8->setText("2");
    w.Edit8Exit();
    EXPECT_EQ(w.EditEmail->text(), "anton@example.ro");
}

TEST_F(TevidePersTest, NewEmployeeSavedIntoTheMonth) {
    Tevide_pers w(ctx_, lines_, op_);
    w.Button2Click();
    EXPECT_TRUE(w.edit_mode());
    // Codes 1 and 2 are taken, so the first code offered is 3.
    EXPECT_EQ(w.Edit10->text(), "3");
    // A code taken or out of range gives the next free code.
    Type(w.Edit10, "1", &Tevide_pers::Edit10Exit, w);
    EXPECT_EQ(op_.messages.back(), personnel::kCodeExistsMessage);
    EXPECT_EQ(w.Edit10->text(), "3");
    Type(w.Edit10, "1234567", &Tevide_pers::Edit10Exit, w);
    EXPECT_EQ(op_.messages.back(), personnel::kCodeOutOfRangeMessage);
    EXPECT_EQ(w.Edit10->text(), "3");
    op_.messages.clear();

    Type(w.Edit1, "ionescu", &Tevide_pers::Edit1Exit, w);
    Type(w.Edit2, "maria", &Tevide_pers::Edit2Exit, w);
    Type(w.Edit3, "1900200000074", &Tevide_pers::Edit3Exit, w);
    EXPECT_TRUE(op_.messages.empty());
    // Only the last digit differs from the number accepted above. In a personal code it is a check
    // digit: 1*2 + 9*7 + 2*4 + 7*9 = 136, and 136 mod 11 = 4, so an ending of 4 passes and 5 does
    // not.
    Type(w.Edit3, "1900200000075", &Tevide_pers::Edit3Exit, w);
    EXPECT_EQ(op_.messages.back(), "Cod numeric personal eronat");
    EXPECT_EQ(w.working_copy().employee.personal_code.str(), "1900200000075");  // kept
    Type(w.Edit6, "2500", &Tevide_pers::Edit6Exit, w);
    Type(w.Edit4, "1", &Tevide_pers::Edit4Exit, w);
    EXPECT_EQ(w.Label3->text(), "SEDIU");
    Type(w.Edit13, "1234567890123456789012345", &Tevide_pers::Edit13Exit, w);
    EXPECT_EQ(w.Edit13->text(), "1234567890123456789012345");

    // With the earlier months: refused, nothing written.
    const auto before = Venit();
    w.Button5Click();
    EXPECT_EQ(op_.messages.back(), "Intrati in luna in care s-a angajat");
    EXPECT_EQ(Venit(), before);

    op_.messages.clear();
    // The working copy still holds the personal code with the wrong last digit, yet the save gives
    // no message: that check warns at the field and does not block the save.
    w.Button7Click();
    EXPECT_TRUE(op_.messages.empty()) << op_.messages.at(0);
    EXPECT_FALSE(w.edit_mode());
    EXPECT_EQ(w.list_p->rowCount(), 3);
    // By name IONESCU would stand second, but the saved employee is added at the end of the grid,
    // in row 3.
    EXPECT_EQ(personnel::ui::GridRowCode(w.list_p, 3), 3);
    const auto venit = Venit();
    ASSERT_EQ(venit.size(), 3 * personnel::kEmployeeRecordSize);
    // The new record is appended after the two existing ones, so it is slot 2, at byte 2 *
    // kEmployeeRecordSize.
    common::ConstBytes slot(venit.data() + 2 * personnel::kEmployeeRecordSize,
                            personnel::kEmployeeRecordSize);
    EXPECT_EQ(common::GetTextStr(slot, personnel::EmployeeRecord::kSurname, 20), "IONESCU");
    // The 25 characters typed do not fit one field: the first 20 are stored here and the last 5 in
    // the tail, so both are needed to get the number back.
    EXPECT_EQ(common::GetTextStr(slot, personnel::EmployeeRecord::kSalaryCard, 20),
              "12345678901234567890");
    EXPECT_EQ(common::GetTextStr(slot, personnel::EmployeeRecord::kSalaryCardTail, 8), "12345");
    const auto lines = fixture::ReadLines(ctx_.CompanyFolder / "STAT03.DAT");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].employee_code.str(), "3");
    EXPECT_EQ(lines[2].base_salary, 2500);
    EXPECT_EQ(lines[2].payment_place, 1);
}

// The hire date is asked (the first of the month offered, only a real date
// not after the month taken) and the health house is the company's.
TEST_F(TevidePersTest, NewEmployeeAsksTheHireDateAndTakesTheCompanysHealthHouse) {
    // Each line is the code right-aligned in ten columns, a space and the name. The list has to be
    // loaded before the window opens a new employee, which takes its health house name from it.
    std::ofstream(ctx_.CompanyFolder / "CASE.DAT", std::ios::binary)
        << "        23 CAS ILFOV\r\n        40 CAS MUN.BUCURESTI\r\n";
    common::LoadCodeList(ctx_.CompanyFolder, "CASE.DAT", ctx_.HealthHouseList);
    Tevide_pers w(ctx_, lines_, op_);
    w.Button2Click();
    EXPECT_FALSE(w.Edit18->isHidden());
    EXPECT_EQ(w.Edit18->text(), "01.03.2011");
    EXPECT_EQ(w.Edit16->text(), "23");
    EXPECT_EQ(w.Edit17->text(), "CAS ILFOV");
    // A day April does not have, a word, and nothing at all: each gives exactly one message and
    // puts the former date back in the field. The messages are cleared in every round so that the
    // count belongs to one input.
    for (const char* typed : {"31.04.2011", "ieri", ""}) {
        op_.messages.clear();
        Type(w.Edit18, typed, &Tevide_pers::Edit18Exit, w);
        ASSERT_EQ(op_.messages.size(), 1u) << typed;
        EXPECT_EQ(op_.messages[0], personnel::kHireDateWrongMessage) << typed;
        EXPECT_EQ(w.Edit18->text(), "01.03.2011") << typed;
    }
    // A later month is taken with a warning: no line in this one.
    op_.messages.clear();
    Type(w.Edit18, "01.04.2011", &Tevide_pers::Edit18Exit, w);
    EXPECT_EQ(op_.messages.at(0), personnel::kHireDateAfterMonthMessage);
    EXPECT_EQ(w.working_copy().employee.hire_date, (personnel::EmployeeDate{1, 4, 2011}));
    op_.messages.clear();
    // Back to a date inside March, so that the save below adds the employee without a warning. The
    // short form is completed: 15.3.11 becomes 15.03.2011.
    Type(w.Edit18, "15.3.11", &Tevide_pers::Edit18Exit, w);
    EXPECT_TRUE(op_.messages.empty());
    EXPECT_EQ(w.Edit18->text(), "15.03.2011");
    Type(w.Edit1, "ionescu", &Tevide_pers::Edit1Exit, w);
    Type(w.Edit4, "1", &Tevide_pers::Edit4Exit, w);
    w.Button7Click();
    ASSERT_TRUE(op_.messages.empty()) << op_.messages.at(0);
    const auto venit = Venit();
    ASSERT_EQ(venit.size(), 3 * personnel::kEmployeeRecordSize);
    const personnel::EmployeeRecord saved = personnel::DecodeEmployeeRecord(common::ConstBytes(
        venit.data() + 2 * personnel::kEmployeeRecordSize, personnel::kEmployeeRecordSize));
    EXPECT_EQ(saved.hire_date, (personnel::EmployeeDate{15, 3, 2011}));
    // An employee already saved shows no hire date field (the register data has it).
    w.ListEnter();
    EXPECT_TRUE(w.Edit18->isHidden());
}

TEST_F(TevidePersTest, CodesMissingFromTheirLists) {
    Tevide_pers w(ctx_, lines_, op_);
    w.ListEnter();
    w.run_modal = [](QDialog&) { return 0; };  // the lookup closed without a choice
    // A letter is not a code, so the exit turns to the lookup window; closed without a choice, it
    // leaves place 1 in the line and puts 1 back in the field.
    Type(w.Edit4, "S", &Tevide_pers::Edit4Exit, w);
    EXPECT_EQ(w.working_copy().line.payment_place, 1);  // kept
    EXPECT_EQ(w.Edit4->text(), "1");
    // A number missing from the list, not created: kept without a name.
    w.Edit21->setText("VECHE");
    w.Edit21Exit();
    // The answer is queued before the exit runs, because the question is asked and answered inside
    // that call.
    op_.answers.push_back(false);
    Type(w.Edit20, "999", &Tevide_pers::Edit20Exit, w);
    EXPECT_EQ(op_.confirmations.back(), personnel::kCreateCodeQuestion);
    EXPECT_EQ(w.working_copy().employee.occupation_code.str(), "999");
    EXPECT_EQ(w.working_copy().employee.occupation_name.str(), "");
    EXPECT_TRUE(w.Edit21->text().isEmpty());
    // Created through the new-element window.
    w.run_modal = [](QDialog& d) {
        // The cast to a reference throws if some other dialog is opened, so the test fails instead
        // of filling in the wrong window.
        auto& add = dynamic_cast<common::ui::Tintrod_lp&>(d);
        add.Edit2->setText("magazin nou");
        add.Button1Click();
        return 1;
    };
    const fs::path lp = ctx_.CompanyFolder / "LP.DAT";
    op_.answers.push_back(true);
    // Place 8 is not in the list. After the yes, the new element is written to LP.DAT in capitals,
    // and its code and name come back into this field and its label.
    Type(w.Edit4, "8", &Tevide_pers::Edit4Exit, w);
    EXPECT_EQ(w.working_copy().line.payment_place, 8);
    EXPECT_EQ(w.Label3->text(), "MAGAZIN NOU");
    EXPECT_NE(common::ReadWholeFile(lp).find("         8 MAGAZIN NOU"), std::string::npos);
}

TEST_F(TevidePersTest, CategorySetsTheContractType) {
    Tevide_pers w(ctx_, lines_, op_);
    w.ListEnter();
    // Starting from type 0 shows that the later 3 comes from the category clicked: item 0 leaves
    // the type alone, item 1 moves it to 3.
    w.camp_tipc->SetItemIndex(0);
    w.camp_rd->ClickItem(0);
    EXPECT_EQ(w.camp_tipc->ItemIndex(), 0);
    w.camp_rd->ClickItem(1);  // PATRON
    EXPECT_EQ(w.camp_tipc->ItemIndex(), 3);
    // Place 1 carries group '0' from its lines: only a warning after the change...
    EXPECT_EQ(op_.messages.back(), personnel::kPlaceCategoryMismatchMessage);
    // ... and a refusal at the save.
    op_.messages.clear();
    const auto before = fixture::ReadBytes(ctx_.CompanyFolder / "STAT03.DAT");
    w.Button7Click();
    EXPECT_EQ(op_.messages.back(), personnel::kPlaceCategoryMismatchMessage);
    EXPECT_TRUE(w.edit_mode());
    EXPECT_EQ(fixture::ReadBytes(ctx_.CompanyFolder / "STAT03.DAT"), before);
    // CategoryItem turns a number into an item index and needs no window: 19 gives item 10, while
    // 7 gives item 0.
    EXPECT_EQ(Tevide_pers::CategoryItem(19), 10);
    EXPECT_EQ(Tevide_pers::CategoryItem(7), 0);
}

TEST_F(TevidePersTest, SheetsWriteTheSlot) {
    Tevide_pers w(ctx_, lines_, op_);
    // ANTON (code 2, slot 1): a spouse and a disabled minor child.
    w.run_modal = [](QDialog& d) {
        auto& sheet = dynamic_cast<Tfisa_pers&>(d);
        // CellExit takes the grid row, the column and the text. Rows count from 1, so row 1 is
        // dependant entry 0; column 1 is the name, column 4 the relationship and column 5 the
        // disability grade.
        sheet.CellExit(1, 1, "anton");
        sheet.CellExit(1, 4, "1");
        sheet.CellExit(2, 4, "2");
        sheet.CellExit(2, 5, "2");
        sheet.CellExit(3, 4, "7");  // out of range: no relationship
        sheet.Button1Click();
        return 1;
    };
    w.Button4Click();
    auto venit = Venit();
    common::ConstBytes slot(venit.data() + personnel::kEmployeeRecordSize,
                            personnel::kEmployeeRecordSize);
    const std::size_t dep = personnel::EmployeeRecord::kDependants;
    // Months are stored from index 0, so March is entry 2.
    const std::size_t march =
        personnel::EmployeeRecord::kMonthlyDeductions + 2 * personnel::MonthlyDeductionEntry::kSize;
    EXPECT_EQ(common::GetTextStr(slot, dep, 20), "ANTON");
    EXPECT_EQ(slot[dep + personnel::DependantEntry::kRelationship], '1');
    EXPECT_EQ(
        slot[dep + 2 * personnel::DependantEntry::kSize + personnel::DependantEntry::kRelationship],
        '0');
    // The spouse counts 0.5 and the disabled child 1.5, which makes 2.0; the third row has no
    // valid relationship and adds nothing. Reals take 6 bytes, so 6 * 3 is the fourth value of the
    // month's entry.
    EXPECT_EQ(common::GetReal6(slot, march + 6 * 3), 2.0);  // dependant units
    // Entry 1 is the child, and 6 * 2 reaches March among its monthly units.
    EXPECT_EQ(common::GetReal6(slot, dep + personnel::DependantEntry::kSize +
                                         personnel::DependantEntry::kMonthUnits + 6 * 2),
              1.5);

    // The register data: a hire date with a two-digit year.
    w.run_modal = [](QDialog& d) {
        auto& sheet = dynamic_cast<Tfisa_fisc&>(d);
        sheet.Edit32->setText("5.3.09");
        sheet.FieldExit(sheet.Edit32);
        EXPECT_EQ(sheet.Edit32->text(), "05.03.2009");
        sheet.Button1Click();
        return 1;
    };
    w.Button3Click();
    venit = Venit();
    // The view must be made again after each read: it points into the vector's bytes, which the
    // assignment above replaced.
    slot = common::ConstBytes(venit.data() + personnel::kEmployeeRecordSize,
                              personnel::kEmployeeRecordSize);
    // The date is stored as three 32-bit integers, day, month and year, at offsets 0, 4 and 8.
    EXPECT_EQ(common::GetI32(slot, personnel::EmployeeRecord::kHireDate), 5);
    EXPECT_EQ(common::GetI32(slot, personnel::EmployeeRecord::kHireDate + 4), 3);
    EXPECT_EQ(common::GetI32(slot, personnel::EmployeeRecord::kHireDate + 8), 2009);

    // A new employee not yet saved has no sheets.
    w.Button2Click();
    w.Button4Click();
    EXPECT_EQ(op_.messages.back(), personnel::kSaveNewFirstMessage);
}

TEST_F(TevidePersTest, BaseSalarySavedIntoEarlierMonths) {
    Tevide_pers w(ctx_, lines_, op_);
    w.Edit8->setText("1");
    w.Edit8Exit();
    w.Button8Click();
    Type(w.Edit6, "1750", &Tevide_pers::Edit6Exit, w);
    op_.answers = {false, true};  // declined: nothing written; then accepted
    w.Button5Click();
    EXPECT_EQ(op_.confirmations.back(), personnel::kSaveEarlierMonthsQuestion);
    EXPECT_EQ(fixture::ReadLines(ctx_.CompanyFolder / "STAT01.DAT")[0].base_salary, 1000);
    op_.answers.push_back(true);
    w.Button5Click();
    EXPECT_FALSE(w.edit_mode());
    for (const char* name : {"STAT01.DAT", "STAT03.DAT"}) {
        const auto lines = fixture::ReadLines(ctx_.CompanyFolder / name);
        ASSERT_EQ(lines.size(), 2u) << name;
        EXPECT_EQ(lines[0].base_salary, 1750) << name;
        EXPECT_EQ(lines[1].base_salary, 2000) << name;  // the other employee's
    }
    // The month's base salary also goes to the history of the income record.
    const auto evide = fixture::ReadBytes(ctx_.CompanyFolder / "EVIDE.DAT");
    common::ConstBytes income(evide.data(), personnel::kEmployeeIncomeRecordSize);
    // HistoryOffset takes the month by its number, so March is 3 here, not index 2 as in the
    // monthly deductions.
    EXPECT_EQ(common::GetReal6(income, personnel::EmployeeIncomeRecord::HistoryOffset(
                                           personnel::kBaseSalary, 3)),
              1750);
}

// What another program writes while the window is open on POPESCU (code 1,
// slot 0, line 0 of March), through the core writers.
void ChangeStored(const company::WorkContext& ctx,
                  const std::function<void(payroll::EmployeeMonth&)>& change) {
    // Reads employee 1 afresh, applies the change and writes back both the slot and the month's
    // line, whichever of them changed. The window is not told, so its loaded copy is out of date
    // afterwards. The payroll file is fixed to month 3, so the context must stand on March and the
    // employee must have a line there.
    payroll::EmployeeMonth m =
        payroll::ReadEmployeeMonth(ctx.CompanyFolder, ctx.WorkingDate, ctx.EmployeeList, 1);
    change(m);
    personnel::WriteEmployeeSlot(ctx.CompanyFolder, m.slot, m.employee, m.income);
    common::RecordFile(payroll::PayrollFile(ctx.CompanyFolder, 3), payroll::kPayrollLineSize,
                       common::RecordFile::Mode::kReadWrite)
        .Write(static_cast<std::size_t>(m.line_index), payroll::EncodePayrollLine(m.line));
}

TEST_F(TevidePersTest, SaveOverAnotherProgramsChangeWritesNothingAndShowsIt) {
    Tevide_pers w(ctx_, lines_, op_);
    // One case for each file a save checks: the file the message must name, the change made behind
    // the window, and the field with the text that must then show it.
    struct Case {
        const char* file;
        std::function<void(payroll::EmployeeMonth&)> change;
        QLineEdit* field;
        const char* shown;
    };
    const Case cases[] = {
        {"VENIT.DAT", [](payroll::EmployeeMonth& m) { m.employee.first_name = "VASILE"; }, w.Edit2,
         "VASILE"},
        {"EVIDE.DAT", [](payroll::EmployeeMonth& m) { m.income.bank_number = 7; }, w.Edit15, "7"},
        {"STAT03.DAT", [](payroll::EmployeeMonth& m) { m.line.base_salary = 1234; }, w.Edit6,
         "1234.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Choosing the employee again loads what is stored now. This has to come before
        // ChangeStored, or the window would already know the change and have nothing to refuse.
        w.Edit8->setText("1");
        w.Edit8Exit();
        w.Button8Click();
        Type(w.Edit1, "POPA", &Tevide_pers::Edit1Exit, w);
        ChangeStored(ctx_, c.change);
        // Taken after the outside change, so that the comparison covers only what the refused save
        // does.
        const auto before = fixture::FolderStamps(ctx_.CompanyFolder);
        op_.messages.clear();
        w.Button7Click();
        EXPECT_EQ(fixture::FolderStamps(ctx_.CompanyFolder), before);
        ASSERT_EQ(op_.messages.size(), 1u);
        // Finding the text at position 0 with rfind means that the message starts with it.
        EXPECT_EQ(op_.messages[0].rfind("DATELE ANGAJATULUI 1 ", 0), 0u) << op_.messages[0];
        EXPECT_NE(op_.messages[0].find("AU FOST MODIFICATE DE ALT PROGRAM IN "), std::string::npos);
        EXPECT_NE(op_.messages[0].find(c.file), std::string::npos) << op_.messages[0];
        // What is stored is shown, in edit mode for the change to be made again.
        EXPECT_TRUE(w.edit_mode());
        EXPECT_EQ(w.Edit1->text(), "POPESCU");
        EXPECT_EQ(c.field->text().trimmed(), c.shown);
        // The refusal replaced the typed surname with the stored one, so it is typed again. This
        // save goes through because the window now works from the stored records.
        Type(w.Edit1, "POPA", &Tevide_pers::Edit1Exit, w);
        w.Button7Click();
        EXPECT_FALSE(w.edit_mode());
        const auto m =
            payroll::ReadEmployeeMonth(ctx_.CompanyFolder, ctx_.WorkingDate, ctx_.EmployeeList, 1);
        EXPECT_EQ(m.employee.surname.str(), "POPA");
        EXPECT_EQ(c.field->text().trimmed(), c.shown);  // the other program's change kept
        // Puts the stored surname back, since the next round expects POPESCU after its refused
        // save.
        ChangeStored(ctx_, [](payroll::EmployeeMonth& m) { m.employee.surname = "POPESCU"; });
    }

    // A save that changes nothing writes nothing.
    w.Button8Click();
    // The stamps are taken after this first save, so anything it writes is not counted; only the
    // second edit and save must leave the files alone.
    w.Button7Click();
    const auto before = fixture::FolderStamps(ctx_.CompanyFolder);
    w.Button8Click();
    w.Button7Click();
    EXPECT_FALSE(w.edit_mode());
    EXPECT_EQ(fixture::FolderStamps(ctx_.CompanyFolder), before);

    // A sheet saved over another program's change of the slot.
    w.run_modal = [](QDialog& d) {
        dynamic_cast<Tfisa_fisc&>(d).Button1Click();
        return 1;
    };
    w.Edit8->setText("1");
    w.Edit8Exit();
    // Made after the window has loaded the employee, so the sheet works on old data. Its own
    // button accepts the save, and the refusal comes when the slot is about to be written.
    ChangeStored(ctx_, [](payroll::EmployeeMonth& m) { m.employee.first_name = "DAN"; });
    const auto stored = fixture::FolderStamps(ctx_.CompanyFolder);
    w.Button3Click();
    EXPECT_EQ(fixture::FolderStamps(ctx_.CompanyFolder), stored);
    EXPECT_NE(op_.messages.back().find("AU FOST MODIFICATE DE ALT PROGRAM"), std::string::npos);
    EXPECT_EQ(w.Edit2->text(), "DAN");
}

TEST_F(TevidePersTest, NewEmployeeWhoseCodeAnotherProgramTookIsNotSaved) {
    Tevide_pers w(ctx_, lines_, op_);
    w.Button2Click();
    ASSERT_EQ(w.Edit10->text(), "3");
    Type(w.Edit1, "ionescu", &Tevide_pers::Edit1Exit, w);
    Type(w.Edit4, "1", &Tevide_pers::Edit4Exit, w);
    // Another program hires employee 3 meanwhile.
    personnel::EmployeeRecord e;
    personnel::EmployeeIncomeRecord i;
    personnel::InitEmployeeRecord(e, "3", ctx_.WorkingDate);
    personnel::InitEmployeeIncomeRecord(i, "3", ctx_.WorkingDate);
    e.surname = "VLAD";
    // Slot -1 appends a new record, so VLAD takes slot 2 and the code 3 that the window has
    // already offered.
    personnel::WriteEmployeeSlot(ctx_.CompanyFolder, -1, e, i);
    const auto before = fixture::FolderStamps(ctx_.CompanyFolder);
    op_.messages.clear();
    w.Button7Click();
    EXPECT_EQ(fixture::FolderStamps(ctx_.CompanyFolder), before);
    ASSERT_EQ(op_.messages.size(), 1u);
    EXPECT_EQ(op_.messages[0].rfind("MARCA 3 A FOST ADAUGATA DE ALT PROGRAM IN ", 0), 0u)
        << op_.messages[0];
    // The list as stored, and the next free code for what was typed.
    EXPECT_TRUE(w.edit_mode());
    EXPECT_NE(ctx_.EmployeeList.FindByCode(3), nullptr);
    EXPECT_EQ(w.Edit10->text(), "4");
    EXPECT_EQ(w.Edit1->text(), "IONESCU");
    // Nothing is typed again: the name and place survived the refusal, and only the code moved
    // from 3 to 4.
    w.Button7Click();
    EXPECT_FALSE(w.edit_mode());
    // Two employees from the fixture, VLAD and IONESCU make four records.
    EXPECT_EQ(Venit().size(), 4 * personnel::kEmployeeRecordSize);
    // The first name was never filled in, so the name in the list ends with the space that would
    // come before it.
    EXPECT_EQ(ctx_.EmployeeList.FindByCode(4)->name(), "IONESCU ");
}

TEST_F(TevidePersTest, RegisteredWithTheDispatcher) {
    // Must run before the lookups below, which find only factories already registered.
    personnel::ui::RegisterPersonnelWindows(lines_);
    for (int kind : {1, 2, 3}) {
        const company::ModuleEntry* entry = shell::FindModule(5, kind);
        const company::ui::ModuleFactory* factory = company::ui::FindModuleWindow(5, kind);
        ASSERT_TRUE(entry && factory);
        auto window = (*factory)({*entry, ctx_, op_, nullptr});
        // The factory returns a general window, so the cast proves that the right class was built;
        // its kind must match the one asked for.
        auto* editor = dynamic_cast<common::ui::Tnomenclator*>(window.get());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->kind(), kind);
    }
    const company::ui::ModuleFactory* factory = company::ui::FindModuleWindow(0, 1);
    ASSERT_NE(factory, nullptr);
    auto window = (*factory)({*shell::FindModule(0, 1), ctx_, op_, nullptr});
    EXPECT_NE(dynamic_cast<Tevide_pers*>(window.get()), nullptr);
}

TEST_F(TevidePersTest, WithoutTheMonthsFileEveryoneShowsUnlinked) {
    // The fixture has payroll files for January and March only, so April has none. The month is
    // changed before the window is built, as the constructor gives the message.
    ctx_.WorkingDate = fixture::Date(30, 4, 2011);
    ctx_.WorkingMonth = 4;
    // Links of March still in the list must not lead to STAT04.DAT.
    lines_.IndexMonth(ctx_.CompanyFolder, fixture::Date(31, 3, 2011), ctx_.EmployeeList,
                      ctx_.PaymentPlaceList);
    Tevide_pers w(ctx_, lines_, op_);
    ASSERT_FALSE(op_.messages.empty());
    EXPECT_EQ(op_.messages[0], personnel::kNoMonthPayrollMessage);
    EXPECT_EQ(w.list_p->rowCount(), 2);
    // The asterisk in column 3 marks an employee without a line in the working month.
    EXPECT_EQ(common::ui::GridText(w.list_p, 1, 3), "*");
    EXPECT_EQ(w.Edit1->text(), "ANTON");
    // Saving is refused before anything is written.
    const auto before = Venit();
    w.ListEnter();
    w.Button7Click();
    EXPECT_EQ(op_.messages.back(), personnel::kNoMonthPayrollMessage);
    EXPECT_EQ(Venit(), before);
}

// Tests the sheet alone, on records in memory and without a company folder. The results are read
// from the sheet through saved(), employee() and income().
class TfisaFiscTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture::App();
        personnel::InitEmployeeRecord(e_, "4", fixture::Date(1, 1, 2011));
        personnel::InitEmployeeIncomeRecord(i_, "4", fixture::Date(1, 1, 2011));
        e_.hire_date = {1, 2, 2010};
        // A real leaving date, so the sheet opens with CheckBox2 (PLECAT) ticked.
        e_.leave_date = {31, 1, 2011};
        i_.contract_date = "01.02.2010";
    }
    personnel::EmployeeRecord e_;
    personnel::EmployeeIncomeRecord i_;
    common::lnom_ob cor_;
    ScriptedOperator op_;
};

TEST_F(TfisaFiscTest, LeaveAndSeniorityPacked) {
    i_.leave_and_seniority = 0;
    Tfisa_fisc w(e_, i_, 21, cor_, op_);
    EXPECT_EQ(w.Edit2->text().trimmed(), "21");  // 0 shown as the default leave days
    EXPECT_TRUE(w.CheckBox2->isChecked());
    w.Edit8->setText("7");
    w.Edit3->setText("3");
    w.Button1Click();
    ASSERT_TRUE(w.saved());
    // Three numbers share one integer: Edit3 in the millions, Edit2 in the thousands and Edit8 in
    // the last three digits, here 3021007. The 21 was only shown as a default, yet it is saved
    // like a typed value.
    EXPECT_EQ(w.income().leave_and_seniority, 3 * 1000000 + 21 * 1000 + 7);

    Tfisa_fisc big(e_, i_, 21, cor_, op_);
    // Edit2 has three digits of room: 1000 * 1000 would add one to the part that belongs to Edit3,
    // so the save is refused.
    big.Edit2->setText("1000");
    big.Button1Click();
    EXPECT_FALSE(big.saved());
    EXPECT_EQ(op_.messages.back(), personnel::ui::kLeaveNumbersMessage);
}

TEST_F(TfisaFiscTest, DatesAndLeaving) {
    Tfisa_fisc w(e_, i_, 21, cor_, op_);
    // An empty date field leaves the stored date as it was.
    w.Edit10->setText("");
    w.FieldExit(w.Edit10);
    w.Edit32->setText("");
    w.FieldExit(w.Edit32);
    EXPECT_EQ(w.income().contract_date.str(), "01.02.2010");
    EXPECT_EQ(w.employee().hire_date, (personnel::EmployeeDate{1, 2, 2010}));
    // Unticking PLECAT: employed again.
    w.CheckBox2->setChecked(false);
    // setChecked does not send a click, so the click handler, which hides or shows the leaving
    // date, is called by hand.
    w.CheckBox2Click();
    EXPECT_TRUE(w.Edit33->isHidden());
    w.Button1Click();
    ASSERT_TRUE(w.saved());
    // Being employed is stored as this marker year in the leaving date, not as a separate flag.
    EXPECT_EQ(w.employee().leave_date.year, personnel::kNoLeaveYear);

    // PLECAT ticked without a leaving date is refused.
    e_.leave_date = {1, 1, personnel::kNoLeaveYear};
    Tfisa_fisc again(e_, i_, 21, cor_, op_);
    again.CheckBox2->setChecked(true);
    again.CheckBox2Click();
    again.Button1Click();
    EXPECT_FALSE(again.saved());
    EXPECT_EQ(op_.messages.back(), personnel::ui::kWrongLeaveDateMessage);
    again.Edit33->setText("15.03.2011");
    again.FieldExit(again.Edit33);
    again.Button1Click();
    EXPECT_TRUE(again.saved());
    EXPECT_EQ(again.employee().leave_date, (personnel::EmployeeDate{15, 3, 2011}));
}

TEST_F(TfisaFiscTest, OccupationFromTheListOrCreated) {
    cor_.AddEntry(263101, 1, "263101", "ECONOMIST", ' ', ' ');
    std::vector<std::int32_t> asked;
    // Stands in for the window that creates a code. It must add the entry to the same list the
    // sheet was given, because the sheet takes the name from there after a return of true.
    Tfisa_fisc w(e_, i_, 21, cor_, op_, [&](std::int32_t code, const std::string&) {
        asked.push_back(code);
        cor_.AddEntry(code, -1, std::to_string(code), "PROGRAMATOR", ' ', ' ');
        return true;
    });
    w.Edit20->setText("economist");  // a letter: by name
    w.Edit20Exit();
    EXPECT_EQ(w.employee().occupation_code.str(), "263101");
    EXPECT_EQ(w.Edit21->text(), "ECONOMIST");
    w.Edit20->setText("251201");  // missing: offered and created
    op_.answers.push_back(true);
    w.Edit20Exit();
    EXPECT_EQ(op_.confirmations.back(), personnel::kCreateCodeQuestion);
    EXPECT_EQ(asked, std::vector<std::int32_t>{251201});
    EXPECT_EQ(w.employee().occupation_name.str(), "PROGRAMATOR");
    op_.answers.push_back(false);
    w.Edit20->setText("999");  // declined: the number kept, no name
    w.Edit20Exit();
    EXPECT_EQ(w.employee().occupation_code.str(), "999");
    // Still one call: a declined question does not reach the creating function.
    EXPECT_EQ(asked.size(), 1u);
}

TEST(TfisaPersTest, MonthsOfTheRecomputation) {
    fixture::App();
    ScriptedOperator op;
    personnel::EmployeeRecord e;
    personnel::EmployeeIncomeRecord i;
    personnel::InitEmployeeRecord(e, "4", fixture::Date(1, 1, 2011));
    // The sheet is opened for month 5, which is index 4 in the monthly arrays.
    Tfisa_pers w(e, i, 5, op);
    // A spouse gives 0.5, and with CheckBox1 unticked only the working month is recomputed, so
    // January stays at 0.
    w.CellExit(1, 4, "1");
    EXPECT_EQ(w.employee().monthly_deductions[4].dependant_units(), 0.5);
    EXPECT_EQ(w.employee().monthly_deductions[0].dependant_units(), 0);
    EXPECT_EQ(w.Label4->text(), " Deducere suplimentara:        0.50");
    w.CheckBox1->setChecked(true);
    // With CheckBox1 ticked the recomputation covers January up to the working month: 0.5 for the
    // spouse and 0.5 for this dependant give 1.0 in indexes 0 to 4, while June, index 5, stays at
    // 0.
    w.CellExit(2, 4, "3");
    for (int m = 0; m < 5; ++m)
        EXPECT_EQ(w.employee().monthly_deductions[m].dependant_units(), 1.0);
    EXPECT_EQ(w.employee().monthly_deductions[5].dependant_units(), 0);
    w.CellExit(2, 5, "9");  // above 3: no disability
    EXPECT_EQ(w.employee().dependants[1].disability_grade, '0');
    // Button2 leaves the sheet without saving, so saved() stays false although the sheet's records
    // have changed.
    w.Button2Click();
    EXPECT_FALSE(w.saved());
}

}  // namespace
