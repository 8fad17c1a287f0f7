/*
 * Checks the paired employee files VENIT.DAT and EVIDE.DAT, where slot n of one belongs to slot n
 * of the other, and the deletion of an employee from them and from the monthly payroll files. A
 * test fills a company, has Write put it on disk and then runs the code on that folder, with list
 * as the index from codes to slots. Whole files are often compared byte for byte, because a
 * refused operation must leave them as they were. Slots count from 0, and a deleted slot has code
 * -1 but keeps its place.
 */
#include "personnel/employee_files.h"
#include "payroll/employee_deletion.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/record_codec.h"

#include "common/errors.h"
#include "common/journal.h"
#include "mocks/scripted_operator.h"
#include "support/fixture_company.h"
#include "support/fixture_date.h"

namespace {

using namespace personnel;
using fixture::FixtureCompany;
using fixture::NewEmployee;
using fixture::ReadBytes;

using fixture::Date;

NewEmployee Hire(int code, std::string surname, std::string first_name = "ION") {
    NewEmployee s;
    s.code = code;
    s.surname = std::move(surname);
    s.first_name = std::move(first_name);
    return s;
}

// Both pieces must stand in the same message. When b is left out it is empty, and find returns 0
// for an empty piece, so a alone decides.
bool Mentions(const std::vector<std::string>& messages, std::string_view a,
              std::string_view b = {}) {
    for (const auto& m : messages) {
        if (m.find(a) != std::string::npos && m.find(b) != std::string::npos) return true;
    }
    return false;
}

// Gives each test its own folder, company, index and operator, as gtest builds a new fixture
// object per test. Company has to be filled and written before Index, which reads the files in the
// folder.
class EmployeeFilesTest : public ::testing::Test {
  protected:
    // Declared before company, which takes its path: members are built in this order and destroyed
    // in reverse, so the folder object outlives the company.
    fixture::TempFolder temp;
    FixtureCompany company{temp.path(), 2011};
    common::lnom_ob list;
    ScriptedOperator op;

    void Index(common::lnom_ob* cor = nullptr) {
        BuildEmployeeIndex(company.folder(), list, cor, op);
    }
    std::vector<std::int32_t> Codes() const {
        std::vector<std::int32_t> codes;
        for (const auto& e : list) codes.push_back(e.code());
        return codes;
    }
};

// Spaces around the number and leading zeros are accepted, while a space inside it or a letter
// gives no code. -1 is parsed as a number, so leaving deleted slots out is up to the index and not
// to the parser.
TEST(EmployeeCode, OnlyDecimalNumbersAreCodes) {
    const std::pair<std::string_view, std::optional<std::int32_t>> cases[] = {
        {"12", 12},
        {" 7 ", 7},
        {"-1", -1},
        {"007", 7},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"12A", std::nullopt},
        {"ABC", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(ParseEmployeeCode(text), want) << text;
}

TEST_F(EmployeeFilesTest, EmptyFilesGiveAnEmptyIndexAndTheFirstEmployeeSlotZero) {
    company.Write();
    Index();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(NextEmployeeCode(list), 1);

    EmployeeRecord e;
    EmployeeIncomeRecord i;
    InitEmployeeRecord(e, "1", Date(1, 3, 2011));
    InitEmployeeIncomeRecord(i, "1", Date(1, 3, 2011));
    // The entry starts with value -1, no slot yet. The write appends to both files and puts the
    // new slot, 0, back into entry.value, so the index needs no rebuild.
    common::NomenEntry& entry = list.AddEntry(1, -1, "C", "NOU", ' ', ' ');
    WriteEmployeeSlot(company.folder(), entry, e, i);
    EXPECT_EQ(entry.value, 0);
    // One record takes 3648 bytes in VENIT.DAT and 1832 in EVIDE.DAT; the offsets in later tests
    // are built from these sizes.
    EXPECT_EQ(std::filesystem::file_size(company.folder() / "VENIT.DAT"), 3648u);
    EXPECT_EQ(std::filesystem::file_size(company.folder() / "EVIDE.DAT"), 1832u);
}

TEST_F(EmployeeFilesTest, IndexSkipsDeletedSlotsAndCarriesTheEntryData) {
    NewEmployee a = Hire(5, "POPESCU", "ION");
    a.occupation_name = "CONTABIL";
    a.occupation_short = "CONT";
    a.importance = 'A';
    company.AddEmployee(a);
    company.AddDeletedSlot();
    NewEmployee b = Hire(9, "ALBU", "ANA");
    b.importance = 'Z';
    company.AddEmployee(b);
    company.AddEmployee(Hire(3, "POPESCU", "ION"));  // same name as slot 0
    company.Write();
    Index();

    EXPECT_TRUE(op.messages.empty());
    // Name order; of equal names the later slot first.
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{9, 3, 5}));
    const common::NomenEntry* e = list.FindByCode(5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->value, 0);
    EXPECT_EQ(e->name(), "POPESCU ION");
    EXPECT_EQ(e->ext_code, "A");
    EXPECT_EQ(e->other, "CONTABIL");
    EXPECT_EQ(e->marca, "CONT");
    // The deleted slot is counted: employee 5 is in slot 0, the deleted one is 1 and employee 9 is
    // in slot 2. Leaving it out of the count would point later reads at the wrong record.
    EXPECT_EQ(list.FindByCode(9)->value, 2);
    EXPECT_EQ(list.FindByCode(9)->ext_code, "C");  // 'Z' reads as C
    EXPECT_EQ(NextEmployeeCode(list), 10);
}

TEST_F(EmployeeFilesTest, OccupationsMissingFromTheCorListAreAddedUnderTheirCode) {
    NewEmployee a = Hire(1, "A");
    a.occupation_code = "241102";
    a.occupation_name = "CONTABIL";
    NewEmployee b = Hire(2, "B");
    b.occupation_code = "512101";
    b.occupation_name = "DIN LISTA";
    company.AddEmployee(a);
    company.AddEmployee(b);
    company.AddEmployee(Hire(3, "C"));  // no occupation
    company.Write();
    common::lnom_ob cor;
    cor.AddEntry(512101, 1, "512101", "BUCATAR", ' ', ' ');
    Index(&cor);
    // 512101 is already listed and keeps the name BUCATAR although the employee's record says DIN
    // LISTA, and the third employee has no occupation to add. Only 241102 is new, so one entry
    // becomes two.
    ASSERT_EQ(cor.size(), 2u);
    const common::NomenEntry* added = cor.FindByCode(241102);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->value, 2);
    EXPECT_EQ(added->ext_code, "241102");
    EXPECT_EQ(added->name(), "CONTABIL");
    EXPECT_EQ(cor.FindByCode(512101)->name(), "BUCATAR");
}

// What a genuine pair of files cannot hold stops the index with the file,
// the record and the field named: nothing is indexed, nothing written.
TEST_F(EmployeeFilesTest, DamagedFilesAreRefusedNamingTheFileRecordAndField) {
    using Bytes = std::vector<std::uint8_t>;
    // One way of spoiling the files: damage edits copies of both byte arrays, and says holds the
    // pieces the error message must contain. An offset is slot times record size plus the field's
    // place in the record. Messages count records from 0, so the code at 3648 + 0 is reported for
    // INREGISTRAREA 1.
    struct Case {
        const char* what;
        // In the units case 1048 + 130 * 4 + 56 + 6 * 2 = 1636, the byte named in the message:
        // index 4 is dependant 5 and index 2 is value 3, as these are counted from 1. In the
        // history case 84 * 12 passes twelve months to reach the 13th.
        std::function<void(Bytes& venit, Bytes& evide)> damage;
        std::vector<std::string> says;
    } cases[] = {
        {"VENIT.DAT with half a record at its end",
         [](Bytes& v, Bytes&) { v.resize(v.size() + 100, 0); },
         {"VENIT.DAT", "INCOMPLETA (100 OCTETI)"}},
        {"EVIDE.DAT cut inside its last record",
         [](Bytes&, Bytes& e) { e.resize(e.size() - 77); },
         {"EVIDE.DAT", "INCOMPLETA (1755 OCTETI)"}},
        {"EVIDE.DAT one record short",
         [](Bytes&, Bytes& e) { e.resize(2 * 1832); },
         {"VENIT.DAT (3 INREGISTRARI)", "EVIDE.DAT (2 INREGISTRARI)"}},
        {"a code that is not a number",
         [](Bytes& v, Bytes&) { common::PutTextStr(v, 3648 + 0, 6, "X2"); },
         {"VENIT.DAT, INREGISTRAREA 1", "CAMPUL MARCA", "\"X2\""}},
        {"an EVIDE.DAT code of random bytes",
         [](Bytes&, Bytes& e) { common::PutTextStr(e, 2 * 1832, 6, "\x01\xfe"); },
         {"EVIDE.DAT, INREGISTRAREA 2", "CAMPUL MARCA", "\"??\""}},
        {"a hire date that does not exist",
         [](Bytes& v, Bytes&) {
             // Day, month and year are three 32-bit numbers in a row. In 31.2.2011 each part is
             // within its usual range, so only a check of the date as a whole finds it.
             const std::size_t hire = 3648 + 376;
             common::PutI32(v, hire, 31);
             common::PutI32(v, hire + 4, 2);
             common::PutI32(v, hire + 8, 2011);
         },
         {"VENIT.DAT, INREGISTRAREA 1 (MARCA 2)", "DATA ANGAJARII", "31.2.2011", "DATA REALA"}},
        {"a dependant's units beyond any amount",
         [](Bytes& v, Bytes&) { common::PutReal6(v, 1048 + 130 * 4 + 56 + 6 * 2, 5e15); },
         {"VENIT.DAT, INREGISTRAREA 0 (MARCA 1)",
          "PERSOANA IN INTRETINERE 5, UNITATI DE DEDUCERE 3", "OCTETUL 1636"}},
        {"a month's history beyond any amount",
         [](Bytes&, Bytes& e) { common::PutReal6(e, 1832 * 2 + 128 + 84 * 12 + 6 * 2, -2e11); },
         {"EVIDE.DAT, INREGISTRAREA 2 (MARCA 3)", "ISTORICUL LUNAR 13 3", "-2e+11"}},
    };
    company.AddEmployee(Hire(1, "A"));
    company.AddEmployee(Hire(2, "B"));
    company.AddEmployee(Hire(3, "C"));
    company.Write();
    const Bytes venit = ReadBytes(company.folder() / "VENIT.DAT");
    const Bytes evide = ReadBytes(company.folder() / "EVIDE.DAT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes v = venit, e = evide;
        c.damage(v, e);
        fixture::WriteBytes(company.folder() / "VENIT.DAT", v);
        fixture::WriteBytes(company.folder() / "EVIDE.DAT", e);
        // An entry left from before shows that a refused index empties the list instead of leaving
        // old slots in use.
        list.AddEntry(99, 0, "", "STALE", ' ', ' ');
        try {
            Index();
            // ADD_FAILURE goes on with the remaining cases, where FAIL would leave the test at
            // once.
            ADD_FAILURE() << "indexed";
        } catch (const common::FileError& err) {
            const std::string message = err.what();
            EXPECT_NE(message.find("DATE DETERIORATE IN "), std::string::npos) << message;
            for (const std::string& part : c.says) {
                EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
            }
        }
        EXPECT_EQ(list.size(), 0u);
        EXPECT_EQ(ReadBytes(company.folder() / "VENIT.DAT"), v);
        EXPECT_EQ(ReadBytes(company.folder() / "EVIDE.DAT"), e);
    }
    // Blank and deleted slots are no damage: they are left out.
    Bytes v = venit, e = evide;
    // Only VENIT.DAT is changed, and EVIDE.DAT still holds codes 1 and 2 in these slots. The code
    // in VENIT.DAT is thus enough to leave a slot out.
    common::PutTextStr(v, 0, 6, "");
    common::PutTextStr(v, 3648, 6, "-1");
    fixture::WriteBytes(company.folder() / "VENIT.DAT", v);
    fixture::WriteBytes(company.folder() / "EVIDE.DAT", e);
    Index();
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{3}));
}

TEST_F(EmployeeFilesTest, NoSlotIsAddedToFilesOfDifferentLengths) {
    company.AddEmployee(Hire(1, "A"));
    company.AddEmployee(Hire(2, "B"));
    company.AddEmployee(Hire(3, "C"));
    company.Write();
    auto evide = ReadBytes(company.folder() / "EVIDE.DAT");
    evide.resize(2 * 1832);
    fixture::WriteBytes(company.folder() / "EVIDE.DAT", evide);
    const auto venit = ReadBytes(company.folder() / "VENIT.DAT");

    // Slot 2 is gone from EVIDE.DAT: no slot can be added, nothing is written.
    EmployeeRecord e;
    EmployeeIncomeRecord i;
    InitEmployeeRecord(e, "7", Date(1, 1, 2011));
    InitEmployeeIncomeRecord(i, "7", Date(1, 1, 2011));
    // -1 asks for a new slot, which would be 3 in VENIT.DAT but 2 in EVIDE.DAT, and the pair would
    // no longer match. Slot 2 exists in VENIT.DAT alone and is refused as well.
    EXPECT_THROW(WriteEmployeeSlot(company.folder(), -1, e, i), common::FileError);
    EXPECT_THROW(WriteEmployeeSlot(company.folder(), 2, e, i), common::FileError);
    EXPECT_EQ(ReadBytes(company.folder() / "VENIT.DAT"), venit);
    EXPECT_EQ(ReadBytes(company.folder() / "EVIDE.DAT"), evide);
}

TEST_F(EmployeeFilesTest, DisagreeingCodesOfASlotAreReported) {
    company.AddEmployee(Hire(1, "A"));
    company.AddEmployee(Hire(2, "B"));
    // VENIT.DAT says 2 for this slot and EVIDE.DAT now says 4. Both are readable codes, so the
    // operator gets a message and the employee stays in the index, unlike the damage above, which
    // throws.
    company.income(1).employee_code = "4";
    company.Write();
    Index();
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(Mentions(op.messages, "AU MARCI DIFERITE LA INREGISTRARILE 1."));
}

TEST_F(EmployeeFilesTest, AppendingToAFileEndingInAPieceIsRefused) {
    company.AddEmployee(Hire(1, "A"));
    company.Write();
    auto evide = ReadBytes(company.folder() / "EVIDE.DAT");
    // One byte past a whole record: a record appended here would start at byte 1833 instead of
    // 1832, where slot 1 belongs.
    evide.push_back(7);
    fixture::WriteBytes(company.folder() / "EVIDE.DAT", evide);
    EmployeeRecord e;
    EmployeeIncomeRecord i;
    InitEmployeeRecord(e, "2", Date(1, 1, 2011));
    InitEmployeeIncomeRecord(i, "2", Date(1, 1, 2011));
    try {
        WriteEmployeeSlot(company.folder(), -1, e, i);
        FAIL() << "appended";
    } catch (const common::FileError& err) {
        EXPECT_NE(std::string(err.what()).find("EVIDE.DAT"), std::string::npos);
    }
    // Still one record, since a refusal over EVIDE.DAT must not leave VENIT.DAT one slot longer.
    EXPECT_EQ(std::filesystem::file_size(company.folder() / "VENIT.DAT"), 3648u);
}

TEST_F(EmployeeFilesTest, MissingFileIsAFileError) {
    company.Write();
    std::filesystem::remove(company.folder() / "EVIDE.DAT");
    EXPECT_THROW(Index(), common::FileError);
}

TEST_F(EmployeeFilesTest, SlotReadAndWrittenBackIsUnchangedAndChangesLandInTheSlot) {
    company.AddEmployee(Hire(1, "A"));
    company.AddEmployee(Hire(2, "B"));
    // Bytes after a text, as left by an earlier longer text.
    company.employee(1).surname.bytes[15] = 'Q';
    company.Write();
    const auto venit = ReadBytes(company.folder() / "VENIT.DAT");
    const auto evide = ReadBytes(company.folder() / "EVIDE.DAT");

    EmployeeRecord e;
    EmployeeIncomeRecord i;
    ReadEmployeeSlot(company.folder(), 1, e, i);
    // The text ends before the leftover Q, so it equals B, but the byte comparison below does see
    // the Q. A write that cleared the rest of the field would fail there.
    EXPECT_EQ(e.surname, "B");
    EXPECT_EQ(WriteEmployeeSlot(company.folder(), 1, e, i), 1);
    EXPECT_EQ(ReadBytes(company.folder() / "VENIT.DAT"), venit);
    EXPECT_EQ(ReadBytes(company.folder() / "EVIDE.DAT"), evide);

    i.monthly_history.base_salary(3) = 2000;
    WriteEmployeeSlot(company.folder(), 1, e, i);
    EmployeeRecord e0, e1;
    EmployeeIncomeRecord i0, i1;
    ReadEmployeeSlot(company.folder(), 0, e0, i0);
    ReadEmployeeSlot(company.folder(), 1, e1, i1);
    EXPECT_EQ(i1.monthly_history.base_salary(3), 2000);
    EXPECT_EQ(i0.monthly_history.base_salary(3), 0);
    // Two slots exist, 0 and 1, so 2 is past the end. -1 asks for a new slot when writing, but
    // names nothing that could be read.
    EXPECT_THROW(ReadEmployeeSlot(company.folder(), 2, e, i), common::FileError);
    EXPECT_THROW(ReadEmployeeSlot(company.folder(), -1, e, i), common::FileError);
}

TEST(EmployeeActivity, ActiveFromTheHireMonthThroughTheLeaveMonth) {
    EmployeeRecord r;
    r.hire_date = {15, 3, 2011};
    r.leave_date = {10, 5, 2011};
    // Days do not count: hired on the 15th and leaving on the 10th, the employee is active in
    // March and in May. 12.2010 and 1.2012 show that the year is weighed before the month, since
    // 12 is above 3 and 1 is below 5, yet both are outside.
    const std::pair<std::pair<int, int>, bool> cases[] = {
        {{2, 2011}, false}, {{3, 2011}, true},   {{4, 2011}, true},  {{5, 2011}, true},
        {{6, 2011}, false}, {{12, 2010}, false}, {{1, 2012}, false},
    };
    for (const auto& [month_year, active] : cases) {
        EXPECT_EQ(IsActiveInMonth(r, month_year.first, month_year.second), active)
            << month_year.first << "." << month_year.second;
    }
    // With kNoLeaveYear there is no end, so 2030 is still active, but the hire month holds and
    // February 2011 is out.
    r.leave_date = {0, 1, kNoLeaveYear};
    EXPECT_TRUE(IsActiveInMonth(r, 1, 2030));
    EXPECT_FALSE(IsActiveInMonth(r, 2, 2011));
    r.hire_date = {1, 11, 2009};
    r.leave_date = {1, 2, 2012};
    EXPECT_TRUE(IsActiveInMonth(r, 12, 2011));  // later leave year, earlier month
}

// Gives the deletion tests four employees, code n in slot n - 1, and lines in two months. February
// has employee 4 before employee 2, so a line must be found by its code and not by its place.
// Write comes before Index, which reads the files.
class DeleteEmployeeTest : public EmployeeFilesTest {
  protected:
    void SetUp() override {
        for (int code = 1; code <= 4; ++code)
            company.AddEmployee(Hire(code, "NUME" + std::to_string(code)));
        // Month 1: employees 1..4; month 2: 4 and 2; month 3 missing.
        for (int code = 1; code <= 4; ++code) {
            auto line = FixtureCompany::LineFor(Hire(code, "NUME" + std::to_string(code)), 1);
            // Salaries differ by employee, so a blanked line, 0, can be told from employee 3's
            // untouched 3000.
            line.base_salary = 1000 * code;
            line.salary_percent = 1;
            company.AddLine(1, line);
        }
        company.AddLine(2, FixtureCompany::LineFor(Hire(4, "NUME4"), 1));
        company.AddLine(2, FixtureCompany::LineFor(Hire(2, "NUME2"), 1));
        company.Write();
        Index();
    }
};

TEST_F(DeleteEmployeeTest, BlanksTheSlotAndTheLinesAndTheNextEmployeeIsAppended) {
    op.answers = {true, true};
    ASSERT_TRUE(payroll::DeleteEmployee(company.folder(), list, 4, Date(31, 1, 2011), op));
    EXPECT_EQ(op.confirmations,
              (std::vector<std::string>{
                  "SUNTETI SIGUR CA MARCA NU ARE VENITURI ? DACA DA REFACETI MAI INTAI STATELE",
                  "SUNTETI SIGUR CA VRETI SA STERGETI MARCA 4 NUME4 ION?"}));
    EXPECT_EQ(list.FindByCode(4), nullptr);

    EmployeeRecord e;
    EmployeeIncomeRecord i;
    ReadEmployeeSlot(company.folder(), 3, e, i);
    EXPECT_EQ(e.employee_code, "-1");
    EXPECT_EQ(i.employee_code, "-1");
    EXPECT_EQ(e.surname, "");

    const auto jan = fixture::ReadLines(payroll::PayrollFile(company.folder(), 1));
    // The file keeps its four lines: the deleted employee's line is blanked where it stands, so
    // the others do not move.
    ASSERT_EQ(jan.size(), 4u);
    EXPECT_EQ(jan[3].employee_code, "-1");
    EXPECT_EQ(jan[3].base_salary, 0);
    EXPECT_EQ(jan[3].surname, "");
    EXPECT_EQ(jan[2].employee_code, "3");
    EXPECT_EQ(jan[2].base_salary, 3000);
    const auto feb = fixture::ReadLines(payroll::PayrollFile(company.folder(), 2));
    EXPECT_EQ(feb[0].employee_code, "-1");
    EXPECT_EQ(feb[1].employee_code, "2");

    // The index rebuilt from the files agrees; a new employee gets slot 4.
    BuildEmployeeIndex(company.folder(), list, nullptr, op);
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{1, 2, 3}));
    // Code 4 is free again because the index no longer holds it. Slot 3 is not reused, though: the
    // write with -1 below goes to the end of the files.
    EXPECT_EQ(NextEmployeeCode(list), 4);
    InitEmployeeRecord(e, "4", Date(1, 2, 2011));
    InitEmployeeIncomeRecord(i, "4", Date(1, 2, 2011));
    EXPECT_EQ(WriteEmployeeSlot(company.folder(), -1, e, i), 4);
}

TEST_F(DeleteEmployeeTest, DeclinedOrUnknownChangesNothing) {
    const auto venit = ReadBytes(company.folder() / "VENIT.DAT");
    const auto jan = ReadBytes(payroll::PayrollFile(company.folder(), 1));
    // The first pass stops at the first question; the second says yes to it and no to the next.
    for (bool first : {false, true}) {
        op.answers = {first, false};
        EXPECT_FALSE(payroll::DeleteEmployee(company.folder(), list, 2, Date(31, 1, 2011), op));
    }
    EXPECT_FALSE(payroll::DeleteEmployee(company.folder(), list, 99, Date(31, 1, 2011), op));
    EXPECT_EQ(op.messages, (std::vector<std::string>{"NU GASESC MARCA. MAI INCERCATI"}));
    EXPECT_NE(list.FindByCode(2), nullptr);
    EXPECT_EQ(ReadBytes(company.folder() / "VENIT.DAT"), venit);
    EXPECT_EQ(ReadBytes(payroll::PayrollFile(company.folder(), 1)), jan);
}

TEST_F(DeleteEmployeeTest, AStaleIndexDoesNotBlankSomebodyElse) {
    list.FindByCode(2)->value = 2;  // slot 2 holds employee 3
    const auto venit = ReadBytes(company.folder() / "VENIT.DAT");
    // Both questions get a yes, so it is the code found in the slot, 3 instead of 2, that stops
    // the deletion.
    op.answers = {true, true};
    EXPECT_THROW(payroll::DeleteEmployee(company.folder(), list, 2, Date(31, 1, 2011), op),
                 common::FileError);
    EXPECT_EQ(ReadBytes(company.folder() / "VENIT.DAT"), venit);
}

// An employee with a line in a closed month stays, refused before the
// questions; one whose lines are all in open months goes.
TEST_F(DeleteEmployeeTest, ALineInAClosedMonthKeepsTheEmployee) {
    ASSERT_TRUE(common::CloseMonth(company.folder(), 2, 2011));
    // Read after the month is closed, so that nothing closing may write counts as a change.
    const auto venit = ReadBytes(company.folder() / "VENIT.DAT");
    const auto jan = ReadBytes(payroll::PayrollFile(company.folder(), 1));
    const auto feb = ReadBytes(payroll::PayrollFile(company.folder(), 2));
    op.answers = {true, true};
    EXPECT_THROW(payroll::DeleteEmployee(company.folder(), list, 4, Date(31, 1, 2011), op),
                 common::ClosedMonthError);
    // No question was asked, so both answers are left for the deletion of employee 3 below, whose
    // only line is in January.
    EXPECT_TRUE(op.confirmations.empty());
    EXPECT_NE(list.FindByCode(4), nullptr);
    EXPECT_EQ(ReadBytes(company.folder() / "VENIT.DAT"), venit);
    EXPECT_EQ(ReadBytes(payroll::PayrollFile(company.folder(), 1)), jan);
    EXPECT_EQ(ReadBytes(payroll::PayrollFile(company.folder(), 2)), feb);

    EXPECT_TRUE(payroll::DeleteEmployee(company.folder(), list, 3, Date(31, 1, 2011), op));
    EXPECT_EQ(list.FindByCode(3), nullptr);
    EXPECT_EQ(ReadBytes(payroll::PayrollFile(company.folder(), 2)), feb);
}

// The window's deletion too: the slot records and the month lines together,
// or none of them.
TEST_F(DeleteEmployeeTest, TheSlotAndTheLinesGoTogether) {
    const auto venit = ReadBytes(company.folder() / "VENIT.DAT");
    const auto evide = ReadBytes(company.folder() / "EVIDE.DAT");
    op.answers = {true, true};
    // The last argument is called during the deletion and throws here, as a failed write to a
    // month file would. The index entry and both slot files must then be as before, although both
    // questions were answered yes.
    EXPECT_THROW(DeleteEmployee(company.folder(), list, 4, Date(31, 1, 2011), op,
                                [](std::int32_t) { throw common::FileError("STAT01.DAT", {}); }),
                 common::FileError);
    EXPECT_NE(list.FindByCode(4), nullptr);
    EXPECT_EQ(ReadBytes(company.folder() / "VENIT.DAT"), venit);
    EXPECT_EQ(ReadBytes(company.folder() / "EVIDE.DAT"), evide);
}

}  // namespace
