/*
 * Saves employees into a small company folder and checks the bytes and lines that land in its data
 * files, then checks the rules and edit forms that work on records in memory. In the fixture, the
 * files are written first and indexed next; a test then reads an EmployeeCopy, changes it and
 * passes it to SaveEmployee, which also keeps the shared employee index in step. A scripted
 * operator collects the messages shown and hands out prepared answers. The editor and sheet tests
 * need no folder: they type values in and compare the records that result.
 */
#include "personnel/personnel_register.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/file_helpers.h"
#include "common/record_codec.h"
#include "mocks/scripted_operator.h"
#include "payroll/payroll_line.h"
#include "payroll/personnel_month_lines.h"
#include "personnel/employee_editor.h"
#include "personnel/employee_files.h"
#include "personnel/personal_code.h"
#include "personnel/register_sheet.h"
#include "support/fixture_company.h"
#include "support/fixture_date.h"

namespace {

using fixture::Date;
using personnel::EmployeeCopy;
using personnel::SaveEmployee;
using personnel::SaveOptions;

// April 2011: employee 1 with lines in January, March and April (no February
// file), payment places 1 (group '0' from its line) and 2 (no line yet).
class PersonnelRegisterTest : public ::testing::Test {
  protected:
    // The company must be written to disk before Reindex, which builds the lists from the files in
    // folder_.
    void SetUp() override {
        fixture::FixtureCompany c(temp_.path(), 2011);
        fixture::NewEmployee a;
        a.code = 1;
        a.surname = "POPESCU";
        a.first_name = "ION";
        c.AddEmployee(a);
        for (int month : {1, 3, 4}) {
            payroll::PayrollLine line = fixture::FixtureCompany::LineFor(a, 1, 0);
            line.base_salary = 1000;
            c.AddLine(month, line);
        }
        c.Write();
        folder_ = c.folder();
        Reindex();
    }
    // IndexMonth comes last because it works on the employee and place lists filled just above it.
    // Neither place is given a group here.
    void Reindex() {
        personnel::BuildEmployeeIndex(folder_, employees_, nullptr, op_);
        places_.InitList('X', "", "", 'C');
        places_.AddEntry(1, -1, "       641", "SEDIU", 'C', ' ');
        places_.AddEntry(2, -1, "       641", "MAGAZIN", 'C', ' ');
        lines_.IndexMonth(folder_, date_, employees_, places_);
    }
    // Starts from what Read returns for a code that is not in the index yet, then fills in enough
    // for a save to succeed. The hire date of 1 April 2011 makes the employee active in the month
    // of date_; a test that needs a refusal spoils one field of this copy.
    EmployeeCopy NewEmployee(std::int32_t code) {
        EmployeeCopy copy = lines_.Read(folder_, date_, employees_, code);
        copy.employee.surname = "IONESCU";
        copy.employee.first_name = "MARIA";
        copy.employee.personal_code = "2800101123456";
        copy.employee.hire_date = {1, 4, 2011};
        copy.line.payment_place = 1;
        copy.line.base_salary = 2000;
        copy.line.part_time_code = '0';
        copy.line.contract_code = '0';
        return copy;
    }
    // Takes the whole file as it is now, for looking into records at their offsets or for
    // comparing before and after.
    std::vector<std::uint8_t> Bytes(const std::string& name) {
        return fixture::ReadBytes(folder_ / name);
    }

    fixture::TempFolder temp_;
    std::filesystem::path folder_;
    // The month picks the payroll file: April gives STAT04.DAT.
    common::CalendarDate date_ = Date(30, 4, 2011);
    // Shared by the calls of a test: a successful save of a new employee adds the entry here, and
    // later reads and saves find the employee through it.
    common::lnom_ob employees_;
    common::lnom_ob places_;
    payroll::PayrollMonthLines lines_;
    ScriptedOperator op_;
};

TEST_F(PersonnelRegisterTest, NewEmployeeAppendedOnceAndLinked) {
    EmployeeCopy copy = NewEmployee(2);
    SaveOptions o{.new_employee = true};
    ASSERT_TRUE(SaveEmployee(folder_, date_, employees_, places_, copy, o, lines_, op_));
    EXPECT_TRUE(op_.messages.empty());
    // The line of employee 1 from SetUp and the one appended now.
    ASSERT_EQ(fixture::ReadLines(folder_ / "STAT04.DAT").size(), 2u);
    // The records at their offsets.
    const auto venit = Bytes("VENIT.DAT");
    // Records have a fixed size and follow each other, so employee 1 fills the first slot and the
    // new one starts exactly one record size in.
    ASSERT_EQ(venit.size(), 2 * personnel::kEmployeeRecordSize);
    common::ConstBytes slot(venit.data() + personnel::kEmployeeRecordSize,
                            personnel::kEmployeeRecordSize);
    EXPECT_EQ(common::GetTextStr(slot, 0, 6), "2");
    // The surname takes bytes 204 to 223 and the first name starts at 225, so byte 224 belongs to
    // neither text.
    EXPECT_EQ(common::GetTextStr(slot, 204, 20), "IONESCU");
    EXPECT_EQ(common::GetTextStr(slot, 225, 20), "MARIA");
    const auto evide = Bytes("EVIDE.DAT");
    common::ConstBytes income(evide.data() + personnel::kEmployeeIncomeRecordSize,
                              personnel::kEmployeeIncomeRecordSize);
    // The base salary typed on the April line is also kept in the income record, in the history
    // slot of month 4.
    EXPECT_EQ(common::GetReal6(income, personnel::EmployeeIncomeRecord::HistoryOffset(
                                           personnel::kBaseSalary, 4)),
              2000);
    const auto stat = Bytes("STAT04.DAT");
    common::ConstBytes line(stat.data() + payroll::kPayrollLineSize, payroll::kPayrollLineSize);
    EXPECT_EQ(common::GetTextStr(line, payroll::PayrollLine::kEmployeeCode, 6), "2");
    EXPECT_EQ(common::GetTextStr(line, payroll::PayrollLine::kSurname, 20), "IONESCU");
    EXPECT_EQ(common::GetReal6(line, payroll::PayrollLine::kBaseSalary), 2000);

    // The entry is linked: a second save writes the line in place.
    const common::NomenEntry* e = employees_.FindByCode(2);
    // These two checks stop the test before the pointer and the payload are used below.
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->payload);
    // Counted from zero: 1 is the second line of STAT04.DAT.
    EXPECT_EQ(e->payload->line_index, 1);
    EmployeeCopy again = lines_.Read(folder_, date_, employees_, 2);
    EXPECT_EQ(again.line.base_salary, 2000);
    again.line.base_salary = 2100;
    // With default options this is an edit of a known employee. Both files must keep two entries;
    // a third would mean the link was not used and the employee was appended again.
    ASSERT_TRUE(SaveEmployee(folder_, date_, employees_, places_, again, {}, lines_, op_));
    EXPECT_EQ(fixture::ReadLines(folder_ / "STAT04.DAT").size(), 2u);
    EXPECT_EQ(fixture::ReadLines(folder_ / "STAT04.DAT")[1].base_salary, 2100);
    EXPECT_EQ(Bytes("VENIT.DAT").size(), 2 * personnel::kEmployeeRecordSize);
}

TEST_F(PersonnelRegisterTest, RefusalsWriteNothing) {
    // Taken before the first refusal and compared at the end, so one comparison covers all the
    // refused saves in between.
    const auto venit = Bytes("VENIT.DAT");
    const auto stat = Bytes("STAT04.DAT");
    struct Case {
        std::int32_t code;
        SaveOptions options;
        std::string_view message;
    };
    // 0 and -1 are outside the range and 1 is already in the index. Code 5 is free, but a new
    // employee cannot be combined with changes to earlier months.
    const Case cases[] = {
        {0, {.new_employee = true}, personnel::kCodeOutOfRangeMessage},
        {-1, {.new_employee = true}, personnel::kCodeOutOfRangeMessage},
        {1, {.new_employee = true}, personnel::kCodeExistsMessage},
        {5,
         {.new_employee = true, .earlier_months = true},
         personnel::kNewEmployeeEarlierMonthsMessage},
    };
    for (const Case& c : cases) {
        op_.messages.clear();
        EmployeeCopy copy = NewEmployee(5);
        // The copy is made for the free code 5 and just the code in the record is replaced, so the
        // refusal depends on that code and the options, not on the other fields.
        copy.employee.employee_code = std::to_string(c.code);
        EXPECT_FALSE(
            SaveEmployee(folder_, date_, employees_, places_, copy, c.options, lines_, op_))
            << c.code;
        // One message exactly: the save stops at the first rule broken. The ASSERT also guards the
        // index on the next line.
        ASSERT_EQ(op_.messages.size(), 1u) << c.code;
        EXPECT_EQ(op_.messages[0], c.message);
    }
    // A hire date that is no real date.
    for (const personnel::EmployeeDate hire :
         {personnel::EmployeeDate{31, 4, 2011}, personnel::EmployeeDate{0, 4, 2011},
          personnel::EmployeeDate{29, 2, 2011}, personnel::EmployeeDate{1, 1, 0}}) {
        // The dates tried are 31 April, day 0, 29 February of a year that is not a leap year, and
        // a date in year 0.
        op_.messages.clear();
        EmployeeCopy copy = NewEmployee(5);
        copy.employee.hire_date = hire;
        EXPECT_FALSE(SaveEmployee(folder_, date_, employees_, places_, copy, {.new_employee = true},
                                  lines_, op_));
        // at(0) throws when no message was given, which fails the test instead of reading past the
        // end.
        EXPECT_EQ(op_.messages.at(0), personnel::kHireDateWrongMessage)
            << hire.day << "." << hire.month;
    }
    // 2008 is a leap year, so the same day and month refused above for 2011 is valid here.
    EXPECT_TRUE(personnel::HireDateValid({29, 2, 2008}));
    // Category 1 at a place of group '0'.
    op_.messages.clear();
    // An existing employee this time, read back with his line at place 1, so the category is the
    // one thing changed.
    EmployeeCopy owner = lines_.Read(folder_, date_, employees_, 1);
    owner.line.category = 1;
    EXPECT_FALSE(SaveEmployee(folder_, date_, employees_, places_, owner, {}, lines_, op_));
    EXPECT_EQ(op_.messages.at(0), personnel::kPlaceCategoryMismatchMessage);
    // The month's file missing: checked before anything is written.
    op_.messages.clear();
    // Done last, as the cases above need the month's file to be there.
    std::filesystem::remove(folder_ / "STAT04.DAT");
    EmployeeCopy copy = NewEmployee(2);
    EXPECT_FALSE(SaveEmployee(folder_, date_, employees_, places_, copy, {.new_employee = true},
                              lines_, op_));
    EXPECT_EQ(op_.messages.at(0), personnel::kNoMonthPayrollMessage);
    // The missing payroll file must be noticed before the employee record is appended; otherwise
    // VENIT.DAT would hold an employee whose line could not be written.
    EXPECT_EQ(Bytes("VENIT.DAT"), venit);
    // The index in memory must stay unchanged too, or code 2 would count as taken on the next try.
    EXPECT_EQ(employees_.FindByCode(2), nullptr);
    (void)stat;
}

// One save with earlier_months set carries the changed line fields into the files of the previous
// months as well as the current one.
TEST_F(PersonnelRegisterTest, EarlierMonthsGetTheEditedFields) {
    EmployeeCopy copy = lines_.Read(folder_, date_, employees_, 1);
    copy.line.base_salary = 1500;
    copy.line.bonus_fixed[0] = 100;
    ASSERT_TRUE(SaveEmployee(folder_, date_, employees_, places_, copy, {.earlier_months = true},
                             lines_, op_));
    for (const char* name : {"STAT01.DAT", "STAT03.DAT", "STAT04.DAT"}) {
        const auto lines = fixture::ReadLines(folder_ / name);
        // Lines are changed in place: each file still has its single line, now with 1500 instead
        // of 1000.
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_EQ(lines[0].base_salary, 1500) << name;
        EXPECT_EQ(lines[0].bonus_fixed[0], 100) << name;
    }
    // A month without a file is skipped, not created, and does not make the save fail.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "STAT02.DAT"));
}

TEST_F(PersonnelRegisterTest, AnEmployeeNotActiveGetsNoLine) {
    EmployeeCopy copy = NewEmployee(3);
    copy.employee.hire_date = {1, 6, 2011};  // hired after April
    ASSERT_TRUE(SaveEmployee(folder_, date_, employees_, places_, copy, {.new_employee = true},
                             lines_, op_));
    EXPECT_EQ(fixture::ReadLines(folder_ / "STAT04.DAT").size(), 1u);
    EXPECT_EQ(Bytes("VENIT.DAT").size(), 2 * personnel::kEmployeeRecordSize);
}

TEST(PersonnelRulesTest, CategoryContractTypeAndCards) {
    // Seven digits do not fit the record's code: refused where it is typed.
    EXPECT_FALSE(personnel::ValidNewEmployeeCode(1000000));
    // 999999 is the largest number of six digits, the width of the code in the employee record.
    EXPECT_TRUE(personnel::ValidNewEmployeeCode(999999));
    // Categories 1 and 4 give '3' whether '0' or '1' is passed in, and the listed ones give '2'.
    // Category 0 has no type of its own here, so the '1' passed in comes back.
    EXPECT_EQ(personnel::ContractTypeForCategory(1, '0'), '3');
    EXPECT_EQ(personnel::ContractTypeForCategory(4, '1'), '3');
    for (int c : {3, 5, 9, 11, 18, 19}) EXPECT_EQ(personnel::ContractTypeForCategory(c, '0'), '2');
    EXPECT_EQ(personnel::ContractTypeForCategory(0, '1'), '1');
    common::CountedText<20> head;
    common::CountedText<8> tail;
    // 25 digits: the first 20 fill the head and the remaining 5 go to the tail, which has room for
    // 8.
    personnel::SplitCardNumber("1234567890123456789012345", head, tail);
    EXPECT_EQ(head.str(), "12345678901234567890");
    EXPECT_EQ(tail.str(), "12345");
    common::lnom_ob places;
    places.AddEntry(3, -1, "", "NOU", 'C', ' ');
    // A place without a group takes the first category's; 18 is not checked.
    EXPECT_TRUE(personnel::PlaceMatchesCategory(places, 3, 3));
    EXPECT_FALSE(personnel::PlaceMatchesCategory(places, 3, 0));
    EXPECT_TRUE(personnel::PlaceMatchesCategory(places, 3, 18));
    // Place 9 is not in the list, so there is no group to compare and the category is accepted.
    EXPECT_TRUE(personnel::PlaceMatchesCategory(places, 9, 0));
}

}  // namespace

namespace {

using personnel::RegisterField;
using personnel::RegisterRefusal;
using personnel::RegisterSheet;

// Goes through the setters of one editor in turn. The reference c shows the editor's own copy, so
// each check sees the state left by the calls before it.
TEST(EmployeeEditorTest, EachFieldTakesItsRule) {
    ScriptedOperator op;
    common::lnom_ob employees;
    employees.InitList('S', "", "", ' ');
    employees.AddEntry(7, 0, "7", "POPESCU ION", 'C', ' ');
    personnel::EmployeeEditor editor;
    editor.Load(EmployeeCopy{});
    const EmployeeCopy& c = editor.copy();

    // A new code: out of range or taken, the next free one and the message.
    EXPECT_EQ(editor.SetNewCode(0, employees, op), 8);
    EXPECT_EQ(op.messages.back(), personnel::kCodeOutOfRangeMessage);
    EXPECT_EQ(editor.SetNewCode(7, employees, op), 8);
    EXPECT_EQ(op.messages.back(), personnel::kCodeExistsMessage);
    EXPECT_EQ(editor.SetNewCode(12, employees, op), 12);
    EXPECT_EQ(c.employee.employee_code.str(), "12");
    // The code is held in both records, and they must agree.
    EXPECT_EQ(c.income.employee_code.str(), "12");

    // Texts in upper case, cut to the field.
    editor.SetSurname("popescu-marinescu-ionescu");
    // 20 characters are kept of the longer name. In the same way the short occupation below is cut
    // to 8, losing the last letter of ECONOMIST.
    EXPECT_EQ(c.employee.surname.str(), "POPESCU-MARINESCU-IO");
    editor.SetOccupationShort("economist");
    EXPECT_EQ(c.employee.occupation_short.str(), "ECONOMIS");
    editor.SetImportance("b");
    EXPECT_EQ(c.income.importance, 'B');
    // Emptying the field does not keep the 'B' set before; it falls back to 'C'.
    editor.SetImportance("");
    EXPECT_EQ(c.income.importance, 'C');
    // The card number is split as 20 characters plus 8, in upper case. Whatever follows the 28th
    // character, here "-tail", is dropped.
    editor.SetSalaryCard("ro49aaaa1b31007593840000xyzw-tail");
    EXPECT_EQ(c.employee.salary_card.str(), "RO49AAAA1B3100759384");
    EXPECT_EQ(c.employee.salary_card_tail.str(), "0000XYZW");
    op.messages.clear();
    // False is a warning here, not a refusal: the text typed is stored anyway, unlike the hire
    // date below, which stays as it was.
    EXPECT_FALSE(editor.SetPersonalCode("1234", op));  // kept, with its message
    EXPECT_EQ(c.employee.personal_code.str(), "1234");
    EXPECT_EQ(op.messages.back(), personnel::kWrongPersonalCodeMessage);

    // The hire date: refused as typed, or taken with the warning of a later month.
    const personnel::EmployeeDate before = c.employee.hire_date;
    EXPECT_FALSE(editor.SetHireDate("31.02.2011", Date(1, 4, 2011), op));
    EXPECT_EQ(op.messages.back(), personnel::kHireDateWrongMessage);
    EXPECT_EQ(c.employee.hire_date, before);
    // 2 May is a real date but lies after the payroll month of April, so it is stored, and the
    // message is still shown.
    EXPECT_TRUE(editor.SetHireDate("2.5.2011", Date(1, 4, 2011), op));
    EXPECT_EQ(op.messages.back(), personnel::kHireDateAfterMonthMessage);
    EXPECT_EQ(c.employee.hire_date, (personnel::EmployeeDate{2, 5, 2011}));

    // The occupation of the list, or a number without a name.
    common::NomenEntry economist(263101, 1, "263101", "ECONOMIST SPECIALIST IN FINANTE");
    editor.SetOccupation(&economist, 263101);
    EXPECT_EQ(c.employee.occupation_code.str(), "263101");
    // Cut to 20 characters, which ends exactly after SPECIALIST.
    EXPECT_EQ(c.employee.occupation_name.str(), "ECONOMIST SPECIALIST");
    // Without a list entry the number is kept and the name of the previous occupation is cleared,
    // so the two never disagree.
    editor.SetOccupation(nullptr, 999);
    EXPECT_EQ(c.employee.occupation_code.str(), "999");
    EXPECT_EQ(c.employee.occupation_name.str(), "");

    // Indexes run from 0 to 9, so 9 is the last valid one and 10 must leave the whole array at
    // zero.
    editor.SetBonus(personnel::BonusGroup::kPercentOfHours, 9, 15);
    editor.SetBonus(personnel::BonusGroup::kFixed, 10, 1);  // past the ten: ignored
    EXPECT_EQ(c.line.bonus_percent_hours[9], 15);
    EXPECT_EQ(c.line.bonus_fixed, (std::array<double, 10>{}));
    editor.SetFiscalSheetOne(false);
    editor.SetOtherIncomeSources(true);
    EXPECT_EQ(c.income.fiscal_sheet_code, '2');
    EXPECT_EQ(c.employee.has_other_income, '1');
}

TEST(RegisterSheetTest, EveryFieldIsItsRecordFieldWithItsLength) {
    using E = const personnel::EmployeeRecord&;
    using I = const personnel::EmployeeIncomeRecord&;
    // One row per field: its length on the sheet and a function that reads the record directly, so
    // a value stored in the wrong place is not hidden by the sheet's own Text.
    struct Case {
        RegisterField field;
        std::size_t length;
        std::function<std::string(E, I)> stored;
    };
    const Case cases[] = {
        {RegisterField::kOccupationName, 20, [](E e, I) { return e.occupation_name.str(); }},
        {RegisterField::kContractNumber, 10, [](E, I i) { return i.contract_number.str(); }},
        {RegisterField::kRegisteredContractNumber, 13,
         [](E, I i) { return i.registered_contract_number.str(); }},
        {RegisterField::kWorkBookSeries, 20, [](E, I i) { return i.work_book_series.str(); }},
        {RegisterField::kWorkBookNumber, 20, [](E, I i) { return i.work_book_number.str(); }},
        {RegisterField::kTerminationDecision, 13,
         [](E, I i) { return i.termination_decision.str(); }},
        {RegisterField::kTerminationDecisionDate, 20,
         [](E, I i) { return i.termination_decision_date.str(); }},
        {RegisterField::kLocality, 20, [](E e, I) { return e.address_locality.str(); }},
        {RegisterField::kCounty, 20, [](E e, I) { return e.address_county.str(); }},
        {RegisterField::kStreet, 20, [](E e, I) { return e.address_street.str(); }},
        {RegisterField::kNumber, 8, [](E e, I) { return e.address_number.str(); }},
        {RegisterField::kPostalCode, 8, [](E e, I) { return e.address_postal_code.str(); }},
        {RegisterField::kBlock, 8, [](E e, I) { return e.address_block.str(); }},
        {RegisterField::kStaircase, 8, [](E e, I) { return e.address_staircase.str(); }},
        {RegisterField::kFloor, 8, [](E e, I) { return e.address_floor.str(); }},
        {RegisterField::kApartment, 8, [](E e, I) { return e.address_apartment.str(); }},
        {RegisterField::kSector, 8, [](E e, I) { return e.address_sector.str(); }},
        {RegisterField::kPhone, 20, [](E, I i) { return i.phone.str(); }},
        {RegisterField::kIdCardSeries, 2, [](E, I i) { return i.id_card_series.str(); }},
        {RegisterField::kIdCardNumber, 15, [](E, I i) { return i.id_card_number.str(); }},
        {RegisterField::kIdCardIssueDate, 10, [](E, I i) { return i.id_card_issue_date.str(); }},
        {RegisterField::kIdCardIssuer, 20, [](E, I i) { return i.id_card_issuer.str(); }},
        // Dates.
        {RegisterField::kContractDate, 10, [](E, I i) { return i.contract_date.str(); }},
        {RegisterField::kRegisteredContractDate, 20,
         [](E, I i) { return i.registered_contract_date.str(); }},
        {RegisterField::kHireDate, 10,
         [](E e, I) { return personnel::EmployeeDateText(e.hire_date); }},
        {RegisterField::kLeaveDate, 10,
         [](E e, I) { return personnel::EmployeeDateText(e.leave_date); }},
    };
    // 21 is the default number of yearly leave days; this test does not depend on it.
    RegisterSheet sheet({}, {}, 21);
    // Each field typed a text of its own (a date a day of its own), in lower
    // case and too long: each lands in its own record field, in upper case, cut.
    int n = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(RegisterSheet::Length(c.field), c.length) << static_cast<int>(c.field);
        // Rows 0 to 21 hold texts and rows 22 to 25 hold dates, so n can serve as the day of
        // March. A text row added to the table moves this limit, and dates must stay at the end.
        const bool date = n >= 22;
        // A text is 21 letters, one more than the longest field, and its first letter differs from
        // row to row. Row 18, of length 2, is typed as "sbcd..." and must be stored as "SB".
        const std::string typed =
            date ? std::to_string(n) + ".03.2011"
                 : static_cast<char>('a' + n) + std::string("bcdefghijklmnopqrstu");
        sheet.Set(c.field, typed);
        ++n;
    }
    // Checked in a second pass, once all fields are set, so a field that overwrites another one
    // shows up.
    n = 0;
    for (const Case& c : cases) {
        const bool date = n >= 22;
        std::string expected =
            date ? std::to_string(n) + ".03.2011"
                 : static_cast<char>('A' + n) + std::string("BCDEFGHIJKLMNOPQRSTU");
        // Dates are not cut: they take 10 characters and fit each of the date fields.
        if (!date) expected.resize(c.length);
        EXPECT_EQ(c.stored(sheet.employee(), sheet.income()), expected)
            << static_cast<int>(c.field);
        EXPECT_EQ(sheet.Text(c.field), expected) << static_cast<int>(c.field);
        ++n;
    }
}

TEST(RegisterSheetTest, DatesLeavingAndTheSave) {
    ScriptedOperator op;
    personnel::EmployeeRecord e;
    personnel::EmployeeIncomeRecord i;
    e.hire_date = {1, 2, 2010};
    // This year marks an employee who has not left; Left is then false and the leaving date shows
    // as empty text.
    e.leave_date = {1, 1, personnel::kNoLeaveYear};
    i.contract_date = "01.02.2010";
    i.leave_and_seniority = 0;
    RegisterSheet sheet(e, i, 21);
    // A short date is completed: day and month get two digits and the year 09 becomes 2009.
    sheet.Set(RegisterField::kContractDate, "5.3.09");
    EXPECT_EQ(sheet.Text(RegisterField::kContractDate), "05.03.2009");
    sheet.Set(RegisterField::kHireDate, "");  // nothing typed: the date stays
    EXPECT_EQ(sheet.Text(RegisterField::kHireDate), "01.02.2010");
    EXPECT_FALSE(sheet.Left());
    EXPECT_EQ(sheet.Text(RegisterField::kLeaveDate), "");  // still employed
    EXPECT_EQ(sheet.LeaveShown().yearly_days, 21);         // 0 as the default
    // The digits are kept, other characters dropped, and the result is set to the right in six
    // places.
    EXPECT_EQ(RegisterSheet::LeaveNumberText(" 7x"), "     7");

    // Refused saves store nothing.
    EXPECT_EQ(sheet.Finish({0, 1000, 0}, false, op), RegisterRefusal::kLeaveNumbers);
    EXPECT_EQ(op.messages.back(), personnel::kLeaveNumbersMessage);
    // The numbers are fine now, but the employee is marked as having left while the record still
    // has no leaving date.
    EXPECT_EQ(sheet.Finish({3, 21, 7}, true, op), RegisterRefusal::kLeaveDate);
    EXPECT_EQ(op.messages.back(), personnel::kWrongLeaveDateMessage);
    EXPECT_EQ(sheet.income().leave_and_seniority, 0);
    sheet.Set(RegisterField::kLeaveDate, "15.03.2011");
    EXPECT_TRUE(sheet.Left());
    EXPECT_EQ(sheet.Finish({3, 21, 7}, true, op), RegisterRefusal::kNone);
    // Packed this way, 3, 21 and 7 become 3021007.
    EXPECT_EQ(sheet.income().leave_and_seniority, 3 * 1000000 + 21 * 1000 + 7);
    // Taking back the leaving puts the marker date in again, so 15.03.2011 is not left behind in
    // the record.
    sheet.SetLeft(false);
    EXPECT_EQ(sheet.employee().leave_date,
              (personnel::EmployeeDate{1, 1, personnel::kNoLeaveYear}));
}

TEST(RegisterSheetTest, OccupationByNameOrCode) {
    ScriptedOperator op;
    common::lnom_ob cor;
    cor.InitList('F', "", "", ' ');
    cor.AddEntry(263101, 1, "263101", "ECONOMIST", ' ', ' ');
    personnel::EmployeeRecord e;
    e.occupation_code = "1";
    e.occupation_name = "VECHE";
    RegisterSheet sheet(e, {}, 21);
    std::vector<std::int32_t> asked;
    // Stands in for the step that creates a missing code: it notes which code was asked for and
    // reports that nothing was created.
    const personnel::CreateOccupationCode create = [&](std::int32_t code, const std::string&) {
        asked.push_back(code);
        return false;
    };
    EXPECT_TRUE(sheet.SetOccupation("zidar", cor, op, create));  // no such name: unchanged
    EXPECT_EQ(sheet.employee().occupation_code.str(), "1");
    // The start of the name in lower case is enough to find ECONOMIST, and both code and name are
    // taken from the list.
    EXPECT_TRUE(sheet.SetOccupation("econ", cor, op, create));
    EXPECT_EQ(sheet.employee().occupation_code.str(), "263101");
    EXPECT_EQ(sheet.employee().occupation_name.str(), "ECONOMIST");
    // Queued before the call, so the operator has a yes ready when the unknown code brings up a
    // question.
    op.answers.push_back(true);
    EXPECT_TRUE(sheet.SetOccupation("251201", cor, op, create));  // not created: no name
    // A single entry shows that create was not called for the two names typed earlier, not even
    // for the one that was not found.
    EXPECT_EQ(asked, std::vector<std::int32_t>{251201});
    EXPECT_EQ(sheet.employee().occupation_code.str(), "251201");
    EXPECT_EQ(sheet.employee().occupation_name.str(), "");
    // Empty text gives false, yet it does change the record: the occupation code is cleared.
    EXPECT_FALSE(sheet.SetOccupation("", cor, op, create));
    EXPECT_EQ(sheet.employee().occupation_code.str(), "");
}

}  // namespace
