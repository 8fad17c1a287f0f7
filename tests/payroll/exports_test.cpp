/*
 * Builds a four-employee company on disk, runs the bank card and salary exports on its March 2011
 * payroll and checks the files they leave. Open writes the company, indexes its employees and
 * opens the month, and has to run before lines are computed. Bank then computes the export lines
 * anew and hands them to the bank writer, so a test can change the company, write it again and
 * call Bank without reopening. The DBF output is parsed from its raw bytes by ReadDbf,
 * independently of the program's own table code.
 */
#include "payroll/exports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/record_file.h"
#include "common/settings.h"
#include "company/work_context.h"
#include "mocks/scripted_operator.h"
#include "payroll/month_context.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"
#include "support/tax_table_2011.h"

namespace {

using fixture::FixtureCompany;
using fixture::NewEmployee;
namespace fs = std::filesystem;

// A dBASE III table read from its bytes: header, field descriptors, records.
struct Dbf {
    struct Field {
        std::string name;
        char type;
        int width;
        int decimals;
    };
    std::uint32_t record_count = 0;
    std::vector<Field> fields;
    std::vector<std::vector<std::string>> records;  // raw field texts, not trimmed
};

// Checks the structure while it reads: the header and record lengths must agree with the
// descriptors found. Field texts keep their padding, so callers trim or convert them as needed.
Dbf ReadDbf(const fs::path& path) {
    const std::vector<std::uint8_t> b = fixture::ReadBytes(path);
    Dbf dbf;
    // 33 bytes is the smallest table: a 32-byte header and the 0x0D that ends the descriptors. The
    // plain return after the check is needed because ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_GE(b.size(), 33u);
    if (b.size() < 33) return dbf;
    EXPECT_EQ(b[0], 0x03);  // dBASE III without memo
    std::memcpy(&dbf.record_count, &b[4], 4);
    // Both lengths are 16-bit little-endian. With seven fields the header comes to 32 + 7 * 32 + 1
    // = 257 bytes, so the first record starts at offset 257.
    const int header = b[8] | b[9] << 8;
    const int record_length = b[10] | b[11] << 8;
    int width_sum = 1;  // the deletion flag
    for (std::size_t at = 32; at + 32 <= b.size() && b[at] != 0x0D; at += 32) {
        Dbf::Field f;
        // The name takes up to 11 bytes and is padded with NULs, so its length is searched for
        // within those 11 bytes.
        f.name.assign(reinterpret_cast<const char*>(&b[at]),
                      strnlen(reinterpret_cast<const char*>(&b[at]), 11));
        f.type = static_cast<char>(b[at + 11]);
        f.width = b[at + 16];
        f.decimals = b[at + 17];
        width_sum += f.width;
        dbf.fields.push_back(f);
    }
    EXPECT_EQ(header, 32 + 32 * static_cast<int>(dbf.fields.size()) + 1);
    EXPECT_EQ(b[static_cast<std::size_t>(header - 1)], 0x0D);
    EXPECT_EQ(record_length, width_sum);
    // At least, not exactly: a DBF file may carry an end-of-file byte after its last record.
    EXPECT_GE(b.size(), static_cast<std::size_t>(header) + dbf.record_count * record_length);
    for (std::uint32_t r = 0; r < dbf.record_count; ++r) {
        std::size_t at =
            static_cast<std::size_t>(header) + r * static_cast<std::size_t>(record_length);
        EXPECT_EQ(b[at], ' ') << "record " << r << " marked deleted";
        ++at;
        std::vector<std::string> row;
        for (const Dbf::Field& f : dbf.fields) {
            row.emplace_back(reinterpret_cast<const char*>(&b[at]),
                             static_cast<std::size_t>(f.width));
            at += static_cast<std::size_t>(f.width);
        }
        dbf.records.push_back(row);
    }
    return dbf;
}

// Strips spaces at both ends and keeps those inside; a text of nothing but spaces gives an empty
// string.
std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string ReadText(const fs::path& p) {
    return common::ReadWholeFile(p);
}

class ExportsTest : public ::testing::Test {
  protected:
    // Declared before company, whose initializer uses its path; members are built in this order
    // and destroyed in reverse.
    fixture::TempFolder temp;
    FixtureCompany company{temp.path(), 2011};
    company::WorkContext ctx;
    ScriptedOperator op;
    common::CalendarDate date;
    common::CalendarDate transfer;

    void SetUp() override {
        common::SetDate(date, 31, 3, 2011);
        common::SetDate(transfer, 5, 3, 2011);
        // 1 card, 2 cash, 3 card but no timesheet, 4 card with a long name.
        for (int code : {1, 2, 3, 4}) {
            NewEmployee s;
            s.code = code;
            s.surname = code == 4 ? "POPESCU-IONESCU" : "NUME" + std::to_string(code);
            s.first_name = code == 4 ? "ALEXANDRU" : "ION";
            s.occupation_code = "241103";
            s.occupation_name = "ECONOMIST";
            const int slot = company.AddEmployee(s);
            if (code != 2) {
                // The account is kept in two parts: 20 characters here and a 4-character tail, 24
                // once joined. Employee 2 gets neither part and is therefore paid in cash.
                company.employee(slot).salary_card = "RO49RNCB008200000000";
                company.employee(slot).salary_card_tail = "000" + std::to_string(code);
            }
            payroll::PayrollLine l = FixtureCompany::LineFor(s, 1);
            l.base_salary = 1000 * code;
            l.hours_worked = 184;
            l.norm_hours = 184;
            l.salary_percent = code == 3 ? 0 : 1;
            l.part_time_code = '0';
            l.contract_code = '0';
            company.AddLine(3, l);
        }
    }

    // The order matters: the index is built from the files, so they are written first, and
    // OpenMonth works on the employee list that the index fills. Returns void because ASSERT_TRUE
    // needs that.
    void Open() {
        company.Write();
        std::ofstream(company.folder() / "IMPOZIT.DAT", std::ios::binary) << fixture::kTaxTable2011;
        ctx.CompanyFolder = company.folder();
        ctx.WorkingYear = 2011;
        personnel::BuildEmployeeIndex(ctx.CompanyFolder, ctx.EmployeeList, nullptr, op);
        ASSERT_TRUE(payroll::OpenMonth(ctx, op, 'S', date));
    }

    std::optional<payroll::CardTotals> Bank(const std::string& client = "12345") {
        payroll::BankFileRequest request;
        request.folder = company.folder();
        // The layout is looked for in the same file that the export writes, which is how an
        // existing table keeps its own fields.
        request.layout_source = common::FileIn(company.folder(), payroll::kBankCardTable);
        request.client_code = client;
        request.transfer_date = transfer;
        return payroll::WriteBankCardFile(request, payroll::CardTableHeadingOf(ctx, date, false),
                                          payroll::ComputeExportLines(ctx, date), op);
    }
};

TEST_F(ExportsTest, BankFileHoldsTheCardPaidEmployeesAndTwoClosingRecords) {
    Open();
    const auto lines = payroll::ComputeExportLines(ctx, date);
    // All four employees come back, the cash one and the one without a timesheet included;
    // choosing who goes to the bank is left to the writer.
    ASSERT_EQ(lines.size(), 4u);
    const auto totals = Bank();
    ASSERT_TRUE(totals) << (op.messages.empty() ? "" : op.messages.back());
    EXPECT_EQ(totals->employees, 2u);

    const Dbf dbf = ReadDbf(company.folder() / "FCARD.DBF");
    ASSERT_EQ(dbf.fields.size(), 7u);
    const char* names[] = {"CODOIS", "CONTAP", "SUMA", "DBCR", "DATVAL", "CONTPE", "MARCA"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(dbf.fields[i].name, names[i]);
    EXPECT_EQ(dbf.fields[1].width, 28);
    EXPECT_EQ(dbf.fields[2].type, 'N');
    ASSERT_EQ(dbf.records.size(), 4u);
    double sum = 0;
    for (int r = 0; r < 2; ++r) {
        const int code = r == 0 ? 1 : 4;
        // Lines follow the employees' order, so employee 1 is at index 0 and employee 4 at index
        // 3, while in the table they are records 0 and 1.
        const payroll::ExportLine& e = lines[code == 1 ? 0 : 3];
        ASSERT_EQ(e.employee_code, code);
        const auto& rec = dbf.records[r];
        EXPECT_EQ(rec[0], "12345");
        EXPECT_EQ(Trim(rec[1]), "RO49RNCB008200000000000" + std::to_string(code));
        EXPECT_DOUBLE_EQ(std::stod(rec[2]), e.result.pay_card);
        // Keeps the comparison above from passing on two zeros.
        EXPECT_GT(e.result.pay_card, 0);
        EXPECT_EQ(rec[3], "C");
        // The transfer date, 5 March, not the month's closing date of 31 March.
        EXPECT_EQ(rec[4], "20110305");
        // The holder's name is cut at 20 characters: POPESCU-IONESCU takes 15, the space one more,
        // which leaves four letters of ALEXANDRU.
        EXPECT_EQ(Trim(rec[5]), code == 1 ? "NUME1 ION" : "POPESCU-IONESCU ALEX");
        EXPECT_EQ(std::stoi(rec[6]), code);
        sum += e.result.pay_card;
    }
    // Both closing records carry the same total, that of the two employee records, with zeros in
    // place of an account, a name and an employee number.
    for (int r = 2; r < 4; ++r) {
        const auto& rec = dbf.records[r];
        EXPECT_EQ(Trim(rec[1]), "00000000000000");
        EXPECT_DOUBLE_EQ(std::stod(rec[2]), sum);
        EXPECT_EQ(Trim(rec[5]), "0000");
        EXPECT_EQ(std::stoi(rec[6]), 0);
        EXPECT_EQ(rec[4], "20110305");
    }
    EXPECT_DOUBLE_EQ(totals->amount, sum);

    const auto copy = common::ReadLines(company.folder() / "FCARD.XLS");
    // One heading line and the four records of the table.
    ASSERT_EQ(copy.size(), 5u);
    EXPECT_EQ(copy[0], "CODOIS\tCONTAP\tSUMA\tDBCR\tDATVAL\tCONTPE\tMARCA\t");
    EXPECT_EQ(copy[1].substr(0, 6), "12345\t");
    EXPECT_NE(copy[1].find("\tC\t  20110305\tNUME1 ION\t1\t"), std::string::npos) << copy[1];
    // The text copy leaves MARCA empty on a closing record, where the table holds 0.
    EXPECT_NE(copy[4].find("\t0000\t\t"), std::string::npos) << copy[4];

    const std::string scard = ReadText(company.folder() / "SCARD.LST");
    EXPECT_NE(scard.find("STAT DE VIRAMENT DREPTURI BANESTI PE LUNA "), std::string::npos);
    EXPECT_NE(scard.find("TOTAL VIRAMENTE PE CARD"), std::string::npos);
    // Neither the cash employee nor the one without a timesheet may appear on the transfer list.
    EXPECT_EQ(scard.find("NUME2"), std::string::npos);
    EXPECT_EQ(scard.find("NUME3"), std::string::npos);
}

TEST_F(ExportsTest, AnExistingTableKeepsItsLayoutAndNothingIsCutOrHalfWritten) {
    Open();
    // A bank table with narrower fields and one more field of its own.
    common::DbfTableLayout layout{{{"MARCA", 'N', 5, 0},
                                   {"CODOIS", 'C', 5, 0},
                                   {"CONTAP", 'C', 24, 0},
                                   {"SUMA", 'N', 12, 2},
                                   {"DBCR", 'C', 1, 0},
                                   {"DATVAL", 'D', 8, 0},
                                   {"CONTPE", 'C', 25, 0},
                                   {"OBS", 'C', 10, 0}},
                                  {}};
    const fs::path table = company.folder() / "FCARD.DBF";
    // Written without records: the table serves here purely as a layout for the export to fill.
    common::WriteDbfTable(table, layout, {});
    ASSERT_TRUE(Bank());
    // The fields are now in the bank's order, so index 5 is DATVAL, 6 is CONTPE and 7 is OBS,
    // unlike in the default table.
    Dbf dbf = ReadDbf(table);
    ASSERT_EQ(dbf.fields.size(), 8u);
    EXPECT_EQ(dbf.fields[0].name, "MARCA");
    EXPECT_EQ(dbf.fields[2].width, 24);
    EXPECT_EQ(dbf.fields[5].type, 'D');
    ASSERT_EQ(dbf.records.size(), 4u);
    EXPECT_EQ(dbf.records[0][5], "20110305");
    // CONTPE is 25 wide here and the full name has exactly 25 characters, yet it is still cut at
    // 20: the limit belongs to the export, not to the field.
    EXPECT_EQ(Trim(dbf.records[1][6]), "POPESCU-IONESCU ALEX");
    // A field the export has no value for is kept and left blank.
    EXPECT_EQ(Trim(dbf.records[1][7]), "");

    // An account longer than CONTAP: refused, naming the employee; the old files stay.
    const auto before = fixture::ReadBytes(table);
    const auto copy_before = fixture::ReadBytes(company.folder() / "FCARD.XLS");
    // 20 + 7 = 27 characters no longer fit the 24 of CONTAP, though they would fit the 28 of the
    // default layout. Slot 3 holds employee 4.
    company.employee(3).salary_card_tail = "0000004";
    company.Write();
    op.messages.clear();
    EXPECT_FALSE(Bank());
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_NE(op.messages[0].find("MARCA 4 POPESCU-IONESCU ALEX"), std::string::npos)
        << op.messages[0];
    EXPECT_NE(op.messages[0].find("CONTAP"), std::string::npos);
    // Employee 1 still fits, so an export that wrote records as it went would already have changed
    // the table.
    EXPECT_EQ(fixture::ReadBytes(table), before);
    EXPECT_EQ(fixture::ReadBytes(company.folder() / "FCARD.XLS"), copy_before);

    // A table without one of the fields is refused as well.
    common::WriteDbfTable(table, {{{"CODOIS", 'C', 5, 0}}, {}}, {});
    op.messages.clear();
    EXPECT_FALSE(Bank());
    ASSERT_EQ(op.messages.size(), 1u);
    // Several fields are missing, but the run stops with one message, about CONTAP.
    EXPECT_NE(op.messages[0].find("NU ARE CAMPUL CONTAP"), std::string::npos);
}

TEST_F(ExportsTest, ClientCodeMustHaveFiveDigitsAndNoCardEmployeeStillGivesTheClosingRecords) {
    Open();
    // An empty code, one that is too short, and one of the right length with a letter in it.
    for (const char* bad : {"", "1234", "12a45"}) {
        op.messages.clear();
        EXPECT_FALSE(Bank(bad));
        EXPECT_EQ(op.messages.size(), 1u);
    }
    // A refused code leaves no table behind, not even an empty one.
    EXPECT_FALSE(fs::exists(company.folder() / "FCARD.DBF"));

    // Slots 0, 2 and 3 are employees 1, 3 and 4. The tails stay in place, so an empty salary_card
    // is enough to take an employee off the card list.
    for (int slot : {0, 2, 3}) company.employee(slot).salary_card = "";
    company.Write();
    const auto totals = Bank();
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->employees, 0u);
    const Dbf dbf = ReadDbf(company.folder() / "FCARD.DBF");
    // Just the two closing records remain, with a total of 0.
    ASSERT_EQ(dbf.records.size(), 2u);
    EXPECT_DOUBLE_EQ(std::stod(dbf.records[1][2]), 0);
}

TEST_F(ExportsTest, SalaryExportTakesLinesWithATimesheetAndARestToPay) {
    Open();
    const auto lines = payroll::ComputeExportLines(ctx, date);
    EXPECT_EQ(payroll::WriteSalaryExport(company.folder(), lines), 3u);
    const auto sheet = common::ReadLines(company.folder() / "EXPSAL.XLS");
    ASSERT_EQ(sheet.size(), 4u);
    EXPECT_EQ(sheet[0].substr(0, 16), "NRC\tMARCA\tNUME A");
    // NRC numbers the exported rows and MARCA is the employee's code; for employee 2 both happen
    // to be 2.
    EXPECT_EQ(sheet[2].substr(0, 25), "2\t2\tNUME2 ION\t241103\t184\t");
    // Cash employee: card 0, the rest in cash.
    EXPECT_NE(sheet[2].find("\t            0\t"), std::string::npos) << sheet[2];
    EXPECT_NE(sheet[2].find("\t241103\tECONOMIST\t"), std::string::npos) << sheet[2];
    const auto listing = common::ReadLines(company.folder() / "EXPSAL.LST");
    // Three heading lines and three rows, so the first employee is at index 3.
    ASSERT_EQ(listing.size(), 6u);
    EXPECT_EQ(listing[0], std::string(160, '='));
    EXPECT_EQ(listing[1].substr(0, 24), "  NRC MARCA NUME ANGAJAT");
    EXPECT_EQ(listing[3].substr(0, 18), "    1     1 NUME1 ");
    EXPECT_EQ(listing[4].find("NUME3"), std::string::npos);
}

}  // namespace
