#include "personnel/personnel_register.h"

#include <gtest/gtest.h>

#include "common/file_helpers.h"
#include "common/record_codec.h"
#include "mocks/scripted_operator.h"
#include "payroll/payroll_line.h"
#include "payroll/personnel_month_lines.h"
#include "personnel/employee_files.h"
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
    void Reindex() {
        personnel::BuildEmployeeIndex(folder_, employees_, nullptr, op_);
        places_.InitList('X', "", "", 'C');
        places_.AddEntry(1, -1, "       641", "SEDIU", 'C', ' ');
        places_.AddEntry(2, -1, "       641", "MAGAZIN", 'C', ' ');
        lines_.IndexMonth(folder_, date_, employees_, places_);
    }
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
    std::vector<std::uint8_t> Bytes(const std::string& name) {
        return fixture::ReadBytes(folder_ / name);
    }

    fixture::TempFolder temp_;
    std::filesystem::path folder_;
    common::CalendarDate date_ = Date(30, 4, 2011);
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
    ASSERT_EQ(fixture::ReadLines(folder_ / "STAT04.DAT").size(), 2u);
    // The records at their offsets.
    const auto venit = Bytes("VENIT.DAT");
    ASSERT_EQ(venit.size(), 2 * personnel::kEmployeeRecordSize);
    common::ConstBytes slot(venit.data() + personnel::kEmployeeRecordSize,
                            personnel::kEmployeeRecordSize);
    EXPECT_EQ(common::GetTextStr(slot, 0, 6), "2");
    EXPECT_EQ(common::GetTextStr(slot, 204, 20), "IONESCU");
    EXPECT_EQ(common::GetTextStr(slot, 225, 20), "MARIA");
    const auto evide = Bytes("EVIDE.DAT");
    common::ConstBytes income(evide.data() + personnel::kEmployeeIncomeRecordSize,
                              personnel::kEmployeeIncomeRecordSize);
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
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->payload);
    EXPECT_EQ(e->payload->line_index, 1);
    EmployeeCopy again = lines_.Read(folder_, date_, employees_, 2);
    EXPECT_EQ(again.line.base_salary, 2000);
    again.line.base_salary = 2100;
    ASSERT_TRUE(SaveEmployee(folder_, date_, employees_, places_, again, {}, lines_, op_));
    EXPECT_EQ(fixture::ReadLines(folder_ / "STAT04.DAT").size(), 2u);
    EXPECT_EQ(fixture::ReadLines(folder_ / "STAT04.DAT")[1].base_salary, 2100);
    EXPECT_EQ(Bytes("VENIT.DAT").size(), 2 * personnel::kEmployeeRecordSize);
}

TEST_F(PersonnelRegisterTest, RefusalsWriteNothing) {
    const auto venit = Bytes("VENIT.DAT");
    const auto stat = Bytes("STAT04.DAT");
    struct Case {
        std::int32_t code;
        SaveOptions options;
        std::string_view message;
    };
    const Case cases[] = {
        {0, {.new_employee = true}, personnel::kCodeOutOfRangeMessage},
        {-1, {.new_employee = true}, personnel::kCodeOutOfRangeMessage},
        {1, {.new_employee = true}, personnel::kCodeExistsMessage},
        {5, {.new_employee = true, .earlier_months = true},
         personnel::kNewEmployeeEarlierMonthsMessage},
    };
    for (const Case& c : cases) {
        op_.messages.clear();
        EmployeeCopy copy = NewEmployee(5);
        copy.employee.employee_code = std::to_string(c.code);
        EXPECT_FALSE(SaveEmployee(folder_, date_, employees_, places_, copy, c.options, lines_, op_))
            << c.code;
        ASSERT_EQ(op_.messages.size(), 1u) << c.code;
        EXPECT_EQ(op_.messages[0], c.message);
    }
    // A hire date that is no real date.
    for (const personnel::EmployeeDate hire :
         {personnel::EmployeeDate{31, 4, 2011}, personnel::EmployeeDate{0, 4, 2011},
          personnel::EmployeeDate{29, 2, 2011}, personnel::EmployeeDate{1, 1, 0}}) {
        op_.messages.clear();
        EmployeeCopy copy = NewEmployee(5);
        copy.employee.hire_date = hire;
        EXPECT_FALSE(SaveEmployee(folder_, date_, employees_, places_, copy, {.new_employee = true},
                                  lines_, op_));
        EXPECT_EQ(op_.messages.at(0), personnel::kHireDateWrongMessage)
            << hire.day << "." << hire.month;
    }
    EXPECT_TRUE(personnel::HireDateValid({29, 2, 2008}));
    // Category 1 at a place of group '0'.
    op_.messages.clear();
    EmployeeCopy owner = lines_.Read(folder_, date_, employees_, 1);
    owner.line.category = 1;
    EXPECT_FALSE(SaveEmployee(folder_, date_, employees_, places_, owner, {}, lines_, op_));
    EXPECT_EQ(op_.messages.at(0), personnel::kPlaceCategoryMismatchMessage);
    // The month's file missing: checked before anything is written.
    op_.messages.clear();
    std::filesystem::remove(folder_ / "STAT04.DAT");
    EmployeeCopy copy = NewEmployee(2);
    EXPECT_FALSE(SaveEmployee(folder_, date_, employees_, places_, copy, {.new_employee = true},
                              lines_, op_));
    EXPECT_EQ(op_.messages.at(0), personnel::kNoMonthPayrollMessage);
    EXPECT_EQ(Bytes("VENIT.DAT"), venit);
    EXPECT_EQ(employees_.FindByCode(2), nullptr);
    (void)stat;
}

TEST_F(PersonnelRegisterTest, EarlierMonthsGetTheEditedFields) {
    EmployeeCopy copy = lines_.Read(folder_, date_, employees_, 1);
    copy.line.base_salary = 1500;
    copy.line.bonus_fixed[0] = 100;
    ASSERT_TRUE(SaveEmployee(folder_, date_, employees_, places_, copy,
                             {.earlier_months = true}, lines_, op_));
    for (const char* name : {"STAT01.DAT", "STAT03.DAT", "STAT04.DAT"}) {
        const auto lines = fixture::ReadLines(folder_ / name);
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_EQ(lines[0].base_salary, 1500) << name;
        EXPECT_EQ(lines[0].bonus_fixed[0], 100) << name;
    }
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
    EXPECT_TRUE(personnel::ValidNewEmployeeCode(999999));
    EXPECT_EQ(personnel::ContractTypeForCategory(1, '0'), '3');
    EXPECT_EQ(personnel::ContractTypeForCategory(4, '1'), '3');
    for (int c : {3, 5, 9, 11, 18, 19}) EXPECT_EQ(personnel::ContractTypeForCategory(c, '0'), '2');
    EXPECT_EQ(personnel::ContractTypeForCategory(0, '1'), '1');
    common::CountedText<20> head;
    common::CountedText<8> tail;
    personnel::SplitCardNumber("1234567890123456789012345", head, tail);
    EXPECT_EQ(head.str(), "12345678901234567890");
    EXPECT_EQ(tail.str(), "12345");
    common::lnom_ob places;
    places.AddEntry(3, -1, "", "NOU", 'C', ' ');
    // A place without a group takes the first category's; 18 is not checked.
    EXPECT_TRUE(personnel::PlaceMatchesCategory(places, 3, 3));
    EXPECT_FALSE(personnel::PlaceMatchesCategory(places, 3, 0));
    EXPECT_TRUE(personnel::PlaceMatchesCategory(places, 3, 18));
    EXPECT_TRUE(personnel::PlaceMatchesCategory(places, 9, 0));
}

}  // namespace
