/*
 * Writes the register of labour contracts for the working month, either as a card per employee or
 * as a fourteen-column table that also goes to a tab file for a spreadsheet. WriteEmployeeRegister
 * holds a shared company lock while it opens the month, walks the employee list, rereads each
 * linked employee's month and hands it to WriteCard or to a row of cells. The table path needs
 * SetTableColumns before WriteTableHeader, because the header takes its cell widths from the
 * table. The helpers at the top turn codes, dates and amounts into text for both layouts.
 */
#include "reports/employee_register.h"

#include <cmath>
#include <string_view>

#include "common/company_lock.h"
#include "common/numeric.h"
#include "common/report_file.h"
#include "common/text_fit.h"
#include "company/company_settings.h"
#include "company/work_context.h"
#include "payroll/month_context.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_record.h"

namespace reports {

namespace fs = std::filesystem;
using common::RightAligned;

// The long form goes to the cards and the short one to the table, whose contract column is 10
// wide. Codes other than '0' and '1' give the same text in both forms.
std::string ContractDurationText(char contract_code, bool short_form) {
    switch (contract_code) {
        case '0':
            return short_form ? "nedeterm." : "nedeterminata";
        case '1':
            return short_form ? "determ." : "determinata";
        default:
            return "alt tip";
    }
}

// The codes do not follow the order of the hours: '3' is 6 hours but '4' is 3. An unknown code
// reads as the full 8 hours, which matches the default branch of FullTimeHours in the statistics,
// so the two switches must change together.
std::string DailyHoursText(char part_time_code) {
    switch (part_time_code) {
        case '1':
            return "2 (doua)";
        case '2':
            return "4 (patru)";
        case '3':
            return "6 (sase)";
        case '4':
            return "3 (trei)";
        case '5':
            return "5 (cinci)";
        case '6':
            return "7 (sapte)";
        default:
            return "8 (opt)";
    }
}

namespace {

// Rounds to the nearest whole number, halves away from zero: 2500.5 prints as 2501.
std::string Whole(double x) {
    return std::to_string(std::llround(x));
}

std::string DateText(const personnel::EmployeeDate& d) {
    char buffer[16];
    // The remainders bound the digits, so even negative parts fit the 16 bytes: "-99.-99.-9999"
    // takes 13 characters and the terminator. A date of zeros prints as 00.00.0000, not as blank.
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", d.day % 100, d.month % 100,
                  d.year % 10000);
    return buffer;
}

// Empty while still employed.
std::string LeaveText(const personnel::EmployeeDate& d) {
    // The no-leave year, a year of 0 or a day of 0 or less gives an empty text. The month is not
    // tested.
    return d.year != personnel::kNoLeaveYear && d.year != 0 && d.day > 0 ? DateText(d) : "";
}

std::string Name(const personnel::EmployeeRecord& e) {
    return e.surname.str() + " " + e.first_name.str();
}

// A code absent from the payment place list gives an empty name. The card still shows the number
// beside it, while the table cell stays blank.
std::string PlaceName(const company::WorkContext& ctx, std::int32_t code) {
    const common::NomenEntry* place = ctx.PaymentPlaceList.FindByCode(code);
    return place ? place->name() : "";
}

// The width of a card's lines (its rules), after the indent.
constexpr std::size_t kCardWidth = 78;

// The base salary comes from the caller, which takes it from the income history;
// m.line.base_salary is not what a card shows. The other contract details are split between the
// employee record, the income record and the month's payroll line.
void WriteCard(common::ReportFile& f, const company::WorkContext& ctx,
               const payroll::EmployeeMonth& m, double base_salary) {
    const std::string pad(10, ' ');
    const company::CompanySettings& s = ctx.CompanySettings;
    const personnel::EmployeeRecord& e = m.employee;
    const personnel::EmployeeIncomeRecord& in = m.income;
    auto line = [&](const std::string& text) { f.WriteLine(pad + text); };
    line(company::CompanyNameForHeader(s));
    line("Nr.inreg.:" + s.trade_register_no + "     CUI:" + s.fiscal_code);
    line(std::string(kCardWidth, '-'));
    line("Nr.contract individual de munca:          " + RightAligned(in.contract_number.str(), 35));
    // Right-aligned to the card's rule; a name too long for the label's line
    // goes whole to the next one.
    const std::string name_label = "Nume si prenume salariat:                 ";
    const std::string name = Name(e);
    if (name_label.size() + name.size() <= kCardWidth) {
        // The test above keeps this unsigned subtraction from wrapping round to a huge width.
        line(name_label + RightAligned(name, kCardWidth - name_label.size()));
    } else {
        line(name_label);
        line(RightAligned(name, kCardWidth));
    }
    line("Date de identificare angajat:");
    line("   Domiciliul: Loc. " + e.address_locality.str() + ", Jud. " + e.address_county.str());
    line("               Str. " + e.address_street.str() + "  Nr. " + e.address_number.str());
    line("               Bl. " + e.address_block.str() + "  Sc. " + e.address_staircase.str() +
         "  Et. " + e.address_floor.str() + "  Ap. " + e.address_apartment.str());
    line("   BI/CI: seria " + in.id_card_series.str() + "  nr. " + in.id_card_number.str());
    line("   Emis la data de: " + in.id_card_issue_date.str() + " de catre " +
         in.id_card_issuer.str());
    line("   CNP:   " + e.personal_code.str());
    line("Data incheierii contract individual de munca:" +
         RightAligned(in.contract_date.str(), 33));
    line("Data inceperii activitatii:" + RightAligned(DateText(e.hire_date), 51));
    line("Durata contract individual de munca " +
         RightAligned(ContractDurationText(m.line.contract_code, false), 20));
    line("Durata muncii (ore/zi): " + DailyHoursText(m.line.part_time_code));
    line("Ocupatia (functia si/sau meseria: " +
         RightAligned(e.occupation_code.str() + " " + e.occupation_name.str(), 34));
    line("Locul de munca:  " + RightAligned(std::to_string(m.line.payment_place) + " " +
                                                PlaceName(ctx, m.line.payment_place),
                                            60));
    line("Salariul de baza:" + RightAligned(Whole(base_salary), 60));
    line("Seria si numarul cartii de munca: " + in.work_book_series.str() + " " +
         in.work_book_number.str());
    line("Data incetarii contractului individual de munca:  " + LeaveText(e.leave_date));
    line(std::string(kCardWidth, '='));
}

// The order of the widths must match kWords in WriteTableHeader and the sequence of text() calls
// in WriteEmployeeRegister. They add up to a line of 165 characters.
void SetTableColumns(common::ReportTable& t) {
    common::InitTable(t, 14, 0);
    static constexpr int kWidths[14] = {4, 10, 30, 11, 11, 10, 10, 10, 10, 15, 9, 12, 11, 12};
    int total = 0;
    for (int i = 0; i < 14; ++i) {
        t.column[i].width = kWidths[i];
        total += kWidths[i];
    }
    t.line_width = total;
}

// Four header lines, the words of each column top-aligned as listed.
void WriteTableHeader(common::ReportTable& t, common::ReportFile& lst, common::ReportFile& xls) {
    static const std::vector<std::vector<std::string_view>> kWords = {
        {"NR.", "crt."},
        {"NR.", "contract", "individual"},
        {"Date de identificare angajat", "nume si prenume "},
        {"Data ", "incheierii"},
        {"Data ", "inceperii", "activ."},
        {"Durata ", "contract"},
        {"Durata ", "muncii", "(ore/zi)"},
        {"Durata ", "proba"},
        {"Ocupatia", "functia", "si/sau ", "meseria"},
        {"Loc de munca "},
        {"Salariul", "de", "baza"},
        {"Modificarea", "suspendarea"},
        {"Data", "incetarii"},
        {"Temeiul", "legal"},
    };
    for (std::size_t row = 0; row < 4; ++row) {
        // AddTextCell moves the counter to the next column, so it starts again at 0 for each
        // header line.
        int counter = 0;
        for (std::size_t c = 0; c < kWords.size(); ++c) {
            // Columns with fewer than four words get empty cells on the remaining lines, which
            // keeps the later columns in place.
            const std::string_view word = row < kWords[c].size() ? kWords[c][row] : "";
            // Right-aligned whole in the number columns, as their cells are.
            const bool left = c == 2 || c == 9;
            common::AddTextCell(t, counter, word, -1, left ? common::ReportTable::kText : 1,
                                t.column[c].width);
        }
        // The '=' rules are asked for just before the first line and after the fourth, so the four
        // lines read as one heading.
        common::WriteRow(t, lst, &xls, row == 0 ? '=' : ' ', row == 3 ? '=' : ' ');
    }
}

}  // namespace

RegisterOutput WriteEmployeeRegister(company::WorkContext& ctx, common::Operator& op,
                                     const RegisterRequest& request) {
    // Read as one: no writer of another program between the files read here.
    const common::CompanyLock reading(ctx.CompanyFolder, common::LockKind::kShared,
                                      "REGISTRU ANGAJATI");
    RegisterOutput out;
    // A month that cannot be opened returns here, before either report file is created, so files
    // stays empty.
    if (!payroll::OpenMonth(ctx, op, 'A', ctx.WorkingDate)) return out;
    const common::ListingIdentity identity{ctx.CompanySettings.company_name,
                                           ctx.CompanySettings.trade_register_no,
                                           ctx.CompanySettings.fiscal_code};
    const fs::path lst_path = ctx.CompanyFile("EVIDE.LST");
    common::ReportFile lst(lst_path);
    const fs::path xls_path = ctx.CompanyFile("EVIDE.XLS");
    common::ReportFile xls(xls_path);
    common::ReportTable table;
    if (request.table) {
        common::WriteListingDirectives(lst, "8", "L", 1, 60, identity, request.date_stamp);
        SetTableColumns(table);
        WriteTableHeader(table, lst, xls);
    } else {
        // Cards take neither the identity nor the date stamp from the request, since each card
        // prints the company name and numbers in its own first lines.
        lst.WriteDirectiveLine(common::ListingDirectiveLine("10", "P", 70), 70);
        lst.WriteLine();
    }
    const int month = ctx.WorkingDate.month;
    for (const common::NomenEntry& entry : ctx.EmployeeList) {
        // Employees without a payroll line this month are passed over before their records are
        // read.
        if (!entry.payload || entry.payload->line_index < 0) continue;
        const payroll::EmployeeMonth m = payroll::ReadEmployeeMonth(
            ctx.CompanyFolder, ctx.WorkingDate, ctx.EmployeeList, entry.code());
        if (m.line_index < 0) continue;
        // Counted after both line tests, so the running number in the table has no gaps for
        // skipped employees.
        ++out.employees;
        if (request.table) {
            int c = 0;
            const auto text = [&](std::string_view s, int kind) {
                // The cell call advances c, so the order of the calls below decides the column of
                // each value.
                common::AddTextCell(table, c, s, -1, kind, table.column[c].width);
            };
            text(std::to_string(out.employees), 1);
            text(m.income.contract_number.str(), 1);
            text(Name(m.employee), common::ReportTable::kText);
            text(m.income.contract_date.str(), 1);
            text(DateText(m.employee.hire_date), 1);
            text(ContractDurationText(m.line.contract_code, true), 1);
            text(DailyHoursText(m.line.part_time_code), 1);
            // Blank cells are still added for columns without a value; dropping one would shift
            // the rest of the row under the wrong headings.
            text("", 1);
            text(m.employee.occupation_code.str(), 1);
            text(PlaceName(ctx, m.line.payment_place), common::ReportTable::kText);
            text(Whole(m.line.base_salary), 1);
            text("", 1);
            text(LeaveText(m.employee.leave_date), 1);
            text("", 1);
            common::WriteRow(table, lst, &xls, ' ', '-');
            // The table totals the base salary of the month's line, while the cards total the
            // history value they print, so the two modes can give different sums.
            out.base_salary_total += m.line.base_salary;
        } else {
            const bool hired_before = m.employee.hire_date.year < ctx.WorkingDate.year;
            // Someone hired in an earlier year is shown with the January salary, someone hired in
            // the working year with that of the working month. For May 2024, a hire of 2020 reads
            // month 1 and a hire of March 2024 reads month 5.
            const double base = m.income.monthly_history.base_salary(hired_before ? 1 : month);
            WriteCard(lst, ctx, m, base);
            out.base_salary_total += base;
            // Without page_per_card, three cards share a page: seven employees give a form feed
            // after the third and the sixth. The counter already includes the current card.
            if (request.page_per_card || out.employees % 3 == 0) {
                lst.WriteLine(std::string(1, common::ReportFile::kFormFeed));
            }
        }
    }
    lst.Close();
    out.files.push_back(lst_path);
    // The spreadsheet file is reported in table mode alone, and after the listing, as callers
    // expect the listing first.
    if (request.table) {
        xls.Close();
        out.files.push_back(xls_path);
    }
    return out;
}

}  // namespace reports
