/*
 * Produces a year's tax sheets for a company's employees as one text file, in one of four modes: a
 * field-separated export, printed sheets, a cover list with totals by sheet type, or a list of
 * monthly taxes. IndexYearMonths reduces the payroll files to a payment place and category per
 * employee, and WriteYearFile takes that result. It checks the request, writes the mode's header,
 * then walks the employee list: SheetOf builds or rejects a Sheet, and WriteSheetInMode prints it
 * and adds to the counters in FiscalSheetOutput. The summaries print those counters, so they come
 * after the walk.
 */
#include "fiscal/fiscal_sheets.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include "common/calendar_date.h"
#include "common/company_lock.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/record_file.h"
#include "common/record_limits.h"
#include "common/report_file.h"
#include "common/text_fit.h"
#include "company/company_settings.h"
#include "company/work_context.h"
#include "fiscal/monthly_declaration.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"

namespace fiscal {

namespace fs = std::filesystem;
using common::RightAligned;

// The name holds the year but not the mode: for 2010 the export and the printed lists all go to
// 210_2010.TXT.
std::string OutputFileName(int year) {
    return "210_" + std::to_string(year) + ".TXT";
}

// A code without digits would give 210_2010_.TXT; RequestAccepted turns down a copy in that case
// before the export is written.
std::string FilingCopyName(int year, std::string_view fiscal_code) {
    return "210_" + std::to_string(year) + "_" + FiscalCodeDigits(fiscal_code) + ".TXT";
}

// '#' encloses the export's texts, ',' parts its fields and a line end closes the record, so one
// of these inside a name would shift or split the record. Each is replaced by one space, which
// keeps the text's length.
std::string ExportText(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '#' || c == ',' || c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

YearLinks IndexYearMonths(const company::WorkContext& ctx, int to_month) {
    // Read as one: no writer of another program between the files read here.
    const common::CompanyLock reading(ctx.CompanyFolder, common::LockKind::kShared, "FISE FISCALE");
    YearLinks links;
    // Months are read in ascending order because the last one decides the link. A to_month above
    // 12 is cut to 12, and zero or less reads nothing and returns an empty index.
    for (int m = 1; m <= std::min(to_month, 12); ++m) {
        const fs::path file = payroll::PayrollFile(ctx.CompanyFolder, m);
        // A month without a file, or with an empty one, is passed over before the mapping.
        if (common::FileSizeOf(file) <= 0) continue;
        const common::MappedRecords records(file, payroll::kPayrollLineSize);
        common::CheckRecordFile(records, payroll::PayrollLineFault);
        for (std::size_t n = 0; n < records.Count(); ++n) {
            const payroll::PayrollLine line = payroll::DecodePayrollLine(records.Record(n));
            // Lines with a zero salary percent do not count, so they cannot replace the link taken
            // from an earlier line.
            if (line.salary_percent == 0) continue;
            const auto code = personnel::ParseEmployeeCode(line.employee_code.str());
            // A code that does not parse or is not in the employee list is skipped rather than
            // reported.
            if (!code || !ctx.EmployeeList.FindByCode(*code)) continue;
            // Overwrites what an earlier line stored. An employee paid at place 2 in March and at
            // place 4 in May ends with place 4, or with place 2 when to_month is 3.
            links[*code] = {line.payment_place, line.category};
        }
    }
    return links;
}

namespace {

// Indexes of a month's fiscal entry.
constexpr std::size_t kGross = 1;
constexpr std::size_t kTaxable = 4;
constexpr std::size_t kTax = 5;
constexpr std::size_t kPersonal = 6;

// Works in whole months, and both end months count: someone hired on 15 March and leaving on 10
// June of the same year is employed in months 3 to 6, four in all. The month here is 1 to 12,
// while the arrays in Sheet start at 0.
bool Employed(const personnel::EmployeeRecord& e, int month, int year) {
    const bool hired =
        e.hire_date.year < year || (e.hire_date.year == year && e.hire_date.month <= month);
    // A leaving year of 0 is an employee never given a leaving date.
    const int ly = e.leave_date.year;
    const bool stayed = ly == personnel::kNoLeaveYear || ly == 0 || year < ly ||
                        (year == ly && month <= e.leave_date.month);
    return hired && stayed;
}

// Rounds to the nearest whole number, halves away from zero: 1234.5 becomes 1235.
std::string Whole(double x) {
    return std::to_string(std::llround(x));
}
std::string Amount(double x, int width) {
    return common::FormatFixed(x, width, 0);
}

// The remainders bound the digits of each part, so a damaged date cannot outgrow the buffer: a
// normal one takes 10 characters and the terminator.
std::string Slashed(const personnel::EmployeeDate& d) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.day % 100, d.month % 100, d.year % 10000);
    return b;
}
std::string Dotted(const personnel::EmployeeDate& d) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d.%02d.%04d", d.day % 100, d.month % 100, d.year % 10000);
    return b;
}

// One employee's data for the year, filled by SheetOf and then only read by the writers. The
// arrays are indexed by month from 0, and type is either '1' or '2', which the writers rely on
// when they pick columns and counters.
struct Sheet {
    personnel::EmployeeRecord e;
    personnel::EmployeeIncomeRecord in;
    std::array<std::array<double, 9>, 12> v{};  // the months' entries, gross replaced
    std::array<bool, 12> employed{};
    char type = '1';
    YearLink link;
    double annual_gross = 0;
    double annual_tax = 0;  // months 1..M
};

// For the export each part is cleaned on its own: the separators between the
// parts belong to the record's layout and stay.
std::string EmployerAddress(const company::CompanySettings& s, std::string_view sep,
                            bool exported = false) {
    const auto part = [&](const std::string& t) { return exported ? ExportText(t) : t; };
    std::string a = part(s.locality) + "," + part(s.county) + "," + part(s.street);
    // Empty numbers are left out together with their separator, unlike the first three parts,
    // whose commas stay even when a part is empty.
    for (const std::string* number : {&s.street_number, &s.block, &s.apartment}) {
        if (!number->empty()) a += std::string(sep) + part(*number);
    }
    return a;
}

// All seven parts keep their place: an empty one still has its separator, so six separators are
// written whatever is filled in.
std::string EmployeeAddress(const personnel::EmployeeRecord& e, bool exported = false) {
    const std::vector<std::string> parts = {e.address_county.str(),   e.address_locality.str(),
                                            e.address_street.str(),   e.address_number.str(),
                                            e.address_block.str(),    e.address_staircase.str(),
                                            e.address_apartment.str()};
    std::string a;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        a += (i ? ", " : "") + (exported ? ExportText(parts[i]) : parts[i]);
    }
    return a;
}

// Both indexes start at 0. Units are fractional, so a value up to 0.1 counts as none: 0.05 gives
// no mark, 1 gives one. Sheets of type '2' never carry marks, whatever the record holds.
bool DependantMark(const Sheet& s, int dependant, int month) {
    return s.employed[month] && s.type == '1' && s.e.dependants[dependant].month_units[month] > 0.1;
}

// Must have as many fields as WriteExportRecord writes: 4 for type, code, name and address, 9
// empty texts, 2 dates, 8 groups of 13 for the dependants and 13 groups of 5 for the amounts, 184
// in all. A field added to one of the two has to be added to the other.
void WriteExportHeader(common::ReportFile& f, const company::CompanySettings& s) {
    std::string h = "0," + FiscalCodeDigits(s.fiscal_code) + ",#" +
                    ExportText(company::CompanyNameForHeader(s)) + "#,#" +
                    EmployerAddress(s, ",", true) + "#,##";
    for (int i = 0; i < 8; ++i) h += ",##";
    h += ",,";
    // A dependant's group: the empty personal code and twelve month texts, as
    // in an employee's record.
    for (int g = 0; g < 8; ++g) {
        h += ",";
        for (int i = 0; i < 12; ++i) h += ",##";
    }
    for (int g = 0; g < 13; ++g) h += ",,,,,";
    f.WriteLine(h);
}

// Collects the fields in their fixed order and joins them with commas at the end. What does not
// apply to the employee is written as an empty field, never dropped, so that each position keeps
// its meaning.
void WriteExportRecord(common::ReportFile& f, const Sheet& s, int year, int to_month) {
    std::vector<std::string> fields;
    fields.push_back(std::string(1, s.type));
    fields.push_back(RightAligned(s.e.personal_code.str(), 13));
    fields.push_back("#" + ExportText(s.e.surname.str() + " " + s.e.first_name.str()) + "#");
    fields.push_back("#" + EmployeeAddress(s.e, true) + "#");
    fields.push_back("##");
    fields.push_back("##");
    int job = 0;  // 1..7, 0 none
    if (s.type == '2') {
        // Only a type '2' sheet gets a job mark, chosen by the payroll category: 1 marks the sixth
        // box, 4 the fifth, 3, 5, 9 and 11 the seventh, and the rest the first.
        switch (s.link.category) {
            case 1:
                job = 6;
                break;
            case 3:
            case 5:
            case 9:
            case 11:
                job = 7;
                break;
            case 4:
                job = 5;
                break;
            default:
                job = 1;
        }
    }
    for (int i = 1; i <= 7; ++i) fields.push_back(i == job ? "#X#" : "##");
    // Dates are given only when they fall in the sheet's year; a hiring in an earlier year leaves
    // the field empty.
    fields.push_back(s.type != '2' && s.e.hire_date.year == year ? Slashed(s.e.hire_date) : "");
    fields.push_back(s.type != '2' && s.e.leave_date.day != 0 && s.e.leave_date.year == year
                         ? Slashed(s.e.leave_date)
                         : "");
    for (int d = 0; d < 8; ++d) {
        // A type '2' sheet still writes all eight groups, with blank codes and unmarked months.
        fields.push_back(s.type == '1' ? s.e.dependants[d].personal_code.str() : "");
        // The month marks are texts, as the header's groups have them.
        for (int m = 0; m < 12; ++m) fields.push_back(DependantMark(s, d, m) ? "#X#" : "##");
    }
    // Zero and negative amounts become an empty field, but 0.3 is above zero and is written as 0.
    const auto positive = [](double x) { return x > 0 ? Whole(x) : std::string(); };
    std::array<double, 4> totals{};
    for (int m = 0; m < 12; ++m) {
        // Months past to_month or outside the employment take five empty fields, so January always
        // fills fields 120 to 124 and the year's totals 180 to 184.
        if (m < to_month && s.employed[m]) {
            const auto& v = s.v[m];
            fields.insert(fields.end(), {positive(v[kGross]), positive(v[kPersonal]), "",
                                         positive(v[kTaxable]), positive(v[kTax])});
            // The unrounded amounts are summed, so a total may differ from the sum of the written
            // months: 10.4 twice shows as 10 and 10, with a total of 21.
            totals[0] += v[kGross];
            totals[1] += v[kPersonal];
            totals[2] += v[kTaxable];
            totals[3] += v[kTax];
        } else {
            fields.insert(fields.end(), 5, "");
        }
    }
    // Without gross income the whole group stays empty. With it, the other totals are written even
    // when zero, unlike in the months.
    if (totals[0] > 0) {
        fields.insert(fields.end(),
                      {Whole(totals[0]), Whole(totals[1]), "", Whole(totals[2]), Whole(totals[3])});
    } else {
        fields.insert(fields.end(), 5, "");
    }
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
    f.WriteLine(line);
}

// The line shared by the cover list and the taxes list, 90 characters wide: 4 + 15 + 1 for number
// and code, 36 for the name, 5 + 5 for the type marks, 10 blanks, 9 for the tax and 5 for the
// payment place. WriteTaxesSummary repeats these widths, so a change here must be made there too.
std::string ListLine(int number, const Sheet& s) {
    return RightAligned(number, 4) + RightAligned(s.e.personal_code.str(), 15) + " " +
           common::Fit(s.e.surname.str() + " " + s.e.first_name.str(), 36) +
           (s.type == '1' ? "  X  " : "     ") + (s.type == '2' ? "  X  " : "     ") +
           std::string(10, ' ') + Amount(s.annual_tax, 9) + RightAligned(s.link.payment_place, 5);
}

// Each month adds a column of 8, the width WriteSheetInMode gives the month's tax. For twelve
// months the rule is 93 + 96 = 189 characters long.
void WriteTaxesHeader(common::ReportFile& f, int to_month) {
    f.WriteDirectiveLine(common::ListingDirectiveLine("8", "P", 80), 80);
    const std::string rule = std::string(93, '_') + std::string(8 * to_month, '_');
    std::string header =
        " Nr.     Cod numeric       Nume si prenume                Fisa     Recti-    Impozit "
        "anual";
    for (int m = 1; m <= to_month; ++m) header += RightAligned(m, 8);
    f.WriteLine(rule);
    f.WriteLine(header);
    f.WriteLine(rule);
}

void WriteBordereauHeader(common::ReportFile& f, const company::CompanySettings& s, int year) {
    f.WriteDirectiveLine(common::ListingDirectiveLine("10", "P", 80), 80);
    const std::string box(80, '-');
    f.WriteLine(box);
    f.WriteLine("    Agentia     |                     B O R D E R O U");
    f.WriteLine(" nationala de   |     de insotire a dischetei cu fise fiscale pentru anul " +
                std::to_string(year));
    f.WriteLine("administrare    |");
    f.WriteLine(" fiscala        |");
    f.WriteLine(box);
    f.WriteLine("Date de identificare fiscala angajator");
    f.WriteLine("Cod de identificare fiscala: " + s.fiscal_code);
    f.WriteLine("Denumire/ Nume si prenume: " + company::CompanyNameForHeader(s));
    // The numbers follow the street after a space here, while the export sets them off with
    // commas.
    f.WriteLine("Adresa: " + EmployerAddress(s, " "));
    f.WriteLine("Persoana de contact:  ");
    f.WriteLine("Telefon:              ");
    f.WriteLine(box);
    f.WriteLine(
        " Nr.     Cod numeric       Nume si prenume                Fisa     Recti-      Impozit "
        "anual");
    f.WriteLine(" crt.                                                 fiscala    ficativa");
    f.WriteLine("                                                     [1]  [2]    [4]");
    f.WriteLine(box);
}

// Relies on the counters that WriteSheetInMode fills in cover list mode only; index 0 is type '1'
// and index 1 type '2'.
void WriteBordereauSummary(common::ReportFile& f, const FiscalSheetOutput& out) {
    const std::string box(80, '-');
    f.WriteLine(box);
    f.WriteLine(
        "                        Tip fise fiscale         Numar fise fiscale       Impozit anual "
        " ");
    f.WriteLine(box);
    const auto row = [&](std::string_view label, int count, double tax) {
        f.WriteLine(common::Fit(label, 40) + RightAligned(count, 4) + Amount(tax, 25));
    };
    row("La functia de baza [1] :", out.sheets[0], out.tax[0]);
    row("In afara functiei de baza [2] :", out.sheets[1], out.tax[1]);
    row("TOTAL:", out.sheets[0] + out.sheets[1], out.tax[0] + out.tax[1]);
    f.WriteLine(box);
    f.WriteLine(
        "   Sub sanctiunile aplicate faptei de fals in acte publice, declar ca datele din ");
    f.WriteLine("fisele fiscale sunt corecte si complete.");
    f.WriteLine("   Nume, prenume ______________________________");
    f.WriteLine("   Functia ____________________________________");
    f.WriteLine("   Semnatura si stampila angajatorului ________");
}

// Prints one employee's form. Only months up to to_month in which the employee was employed have
// amounts, but all twelve month rows are printed, so the form keeps its length.
void WriteSheet(common::ReportFile& f, const company::CompanySettings& c, const Sheet& s, int year,
                int to_month) {
    const std::string box(78, '-');
    f.WriteLine(box);
    f.WriteLine("|   Agentia    |              FISA FISCALA                              | 210 |");
    f.WriteLine("|  nationala   |   privind impozitul pe veniturile din salarii          |     |");
    f.WriteLine("| de adm.fisc. |              pentru anul " + std::to_string(year));
    f.WriteLine(box);
    f.WriteLine(std::string("1.Venituri la functia de baza: ") + (s.type == '1' ? "X" : ""));
    f.WriteLine(std::string("2.Venituri in afara functiei de baza: ") + (s.type == '2' ? "X" : ""));
    f.WriteLine(
        "3.Pentru personalul trimis in cursul anului,in misiune permanenta in strainatate:");
    f.WriteLine("4.Fisa fiscala rectificativa:");
    f.WriteLine(" I. Date de identificare angajator");
    f.WriteLine(" Cod de identificare fiscala: " + c.fiscal_code);
    f.WriteLine(" Denumire sau Nume si prenume: " + company::CompanyNameForHeader(c));
    f.WriteLine(" Adresa: " + EmployerAddress(c, " "));
    f.WriteLine(" II. Date de identificare angajat");
    f.WriteLine(" Cod de identificare fiscala: " + common::Fit(s.e.personal_code.str(), 13));
    f.WriteLine(" Nume si prenume: ," + s.e.surname.str() + " " + s.e.first_name.str());
    f.WriteLine(" Adresa: " + EmployeeAddress(s.e));
    const bool hired_in_year = s.e.hire_date.year == year && s.type != '2';
    const bool left_in_year =
        s.e.leave_date.year == year && s.e.leave_date.day > 0 && s.type != '2';
    f.WriteLine(
        " III. Date privind perioada angajarii:     Data angajarii  |  Data incetarii activitatii "
        " ");
    f.WriteLine(std::string(42, ' ') + common::Fit(hired_in_year ? Dotted(s.e.hire_date) : "", 16) +
                "|  " + (left_in_year ? Dotted(s.e.leave_date) : ""));
    f.WriteLine(" IV. Deduceri personale (numai la functia de baza) ");
    f.WriteLine(" Persoane aflate in intretinere");
    f.WriteLine(
        "  CNP/ NIF       01 02 03 04 05 06 07 08 09 10 11 12|      CNP/ NIF   01 02 03 04 05 06 "
        "07 08 09 10 11 12|");
    for (int k = 0; k < 4; ++k) {
        std::string row;
        // Two dependants share a row, so the eight fill four rows: 1 and 5, 2 and 6, 3 and 7, 4
        // and 8.
        for (int d : {k, k + 4}) {
            row += std::to_string(d + 1) + "." +
                   (s.type == '1' ? common::Fit(s.e.dependants[d].personal_code.str(), 13)
                                  : std::string(13, ' ')) +
                   " |";
            for (int m = 0; m < 12; ++m) row += DependantMark(s, d, m) ? "X |" : "  |";
        }
        f.WriteLine(row);
    }
    f.WriteLine("V. Calculul impozitului pe veniturile din salarii                        -lei-");
    f.WriteLine(
        "    Luna              Venit brut        Deduceri           Alte          Venit baza       "
        "Impozit lunar");
    f.WriteLine(
        "                                        personale          deduceri      de calcul        "
        "retinut");
    f.WriteLine(
        "______0____________________1________________2________________3________________4___________"
        "______5______");
    std::array<double, 4> totals{};
    for (int m = 0; m < 12; ++m) {
        std::string row = common::Fit(common::MonthNames[m].str(), 12);
        if (m < to_month && s.employed[m]) {
            const auto& v = s.v[m];
            // A gross that is not positive is left blank at full width so that the later columns
            // stay in line.
            row += v[kGross] > 0 ? Amount(v[kGross], 17) : std::string(17, ' ');
            row += Amount(v[kPersonal], 17);
            // There is no stored amount for the other deductions: the column shows 0 beside a
            // positive taxable income and blanks otherwise, and its total below is always blank.
            row += v[kTaxable] > 0 ? common::RightAligned("0", 17) : std::string(17, ' ');
            row += Amount(v[kTaxable], 17) + Amount(v[kTax], 18);
            totals[0] += v[kGross];
            totals[1] += v[kPersonal];
            totals[2] += v[kTaxable];
            totals[3] += v[kTax];
        }
        f.WriteLine(row);
    }
    std::string total = RightAligned("Total    ", 12);
    // With to_month 0, or no gross in the months shown, only the caption is printed.
    if (totals[0] > 0) {
        total += Amount(totals[0], 17) + Amount(totals[1], 17) + std::string(17, ' ') +
                 Amount(totals[2], 17) + Amount(totals[3], 18);
    }
    f.WriteLine(total);
    f.WriteLine(
        "     Sub sanctiunile aplicate faptei de fals in acte publice, declar ca datele inscrise "
        "in acest");
    f.WriteLine("  formular sunt corecte si complete.");
    f.WriteLine("   Nume, prenume ______________________________");
    f.WriteLine("   Functia ____________________________________");
    f.WriteLine("   Semnatura si stampila angajatorului ________");
    f.WriteLine(
        "Numar de operator de date cu caracter personal - 759                              Cod "
        "14.13.01.13/1");
    // Ends the page, so the next employee's form starts on a new one.
    f.WriteLine(std::string(1, common::ReportFile::kFormFeed));
}

// A selection of -1 takes everything and -2 what is marked in the list; other values must equal
// the code. It serves payment places and employees alike.
bool Selected(std::int32_t selection, std::int32_t code, bool marked) {
    return selection == -1 || (selection == -2 ? marked : selection == code);
}

// The checks of the request; false when the operator is told why not.
bool RequestAccepted(const company::WorkContext& ctx, common::Operator& op,
                     const FiscalSheetRequest& r) {
    // The stored months are this folder's: another year would sum the wrong ones.
    if (r.year != ctx.WorkingYear) {
        op.ShowMessage("FISELE FISCALE SE FAC NUMAI PENTRU ANUL DE LUCRU " +
                       std::to_string(ctx.WorkingYear));
        return false;
    }
    // Month 0 lists the employees with every month empty, in every mode.
    if (r.to_month < 0 || r.to_month > 12) {
        op.ShowMessage("LUNA TREBUIE SA FIE INTRE 1 SI 12");
        return false;
    }
    // The fiscal code's digits are needed for the copy's name, so only an export with a copy
    // folder is refused for lacking them.
    const bool copying = r.mode == SheetMode::kExport && !r.copy_folder.empty();
    if (copying && FiscalCodeDigits(ctx.CompanySettings.fiscal_code).empty()) {
        op.ShowMessage(kFiscalCodeWithoutDigitsMessage);
        return false;
    }
    return true;
}

void WriteModeHeader(common::ReportFile& f, const company::CompanySettings& settings,
                     const FiscalSheetRequest& r) {
    switch (r.mode) {
        case SheetMode::kExport:
            WriteExportHeader(f, settings);
            break;
        case SheetMode::kSheets:
            f.WriteDirectiveLine(common::ListingDirectiveLine("10", "P", 80), 80);
            break;
        case SheetMode::kBordereau:
            WriteBordereauHeader(f, settings, r.year);
            break;
        case SheetMode::kTaxes:
            WriteTaxesHeader(f, r.to_month);
            break;
    }
}

// The employee's sheet when the request selects it and it has a year's
// gross; nullopt otherwise.
std::optional<Sheet> SheetOf(const company::WorkContext& ctx, const FiscalSheetRequest& r,
                             const YearLinks& links, const common::NomenEntry& entry) {
    // The export holds every employee of every payment place.
    const bool exporting = r.mode == SheetMode::kExport;
    // The export ignores the place and employee chosen in the request; the other modes apply them.
    const std::int32_t employee_selection = exporting ? -1 : r.employee;
    const std::int32_t place_selection = exporting ? -1 : r.place;
    Sheet s;
    // An employee without a counted payroll line keeps the default link, and that default place is
    // what the place selection then tests.
    if (const auto it = links.find(entry.code()); it != links.end()) s.link = it->second;
    const common::NomenEntry* place = ctx.PaymentPlaceList.FindByCode(s.link.payment_place);
    // A place that is not in the list counts as unmarked. Both selections are tested before the
    // employee's record is read, which spares the read for those left out.
    if (!Selected(place_selection, s.link.payment_place, place && place->mark == '*')) {
        return std::nullopt;
    }
    if (!Selected(employee_selection, entry.code(), entry.mark == '*')) return std::nullopt;
    personnel::ReadEmployeeSlot(ctx.CompanyFolder, entry.value, s.e, s.in);
    // Any code other than '2' counts as type '1', so the type is never a third value.
    s.type = s.in.fiscal_sheet_code == '2' ? '2' : '1';
    // Up to 2009 the gross is the one in the fiscal entry. From 2010 it comes from the income
    // history, unless the request asks for the taxable gross.
    const bool gross_replaced = r.year > 2009 && !r.taxable_gross;
    for (int m = 0; m < 12; ++m) {
        s.v[m] = s.e.monthly_deductions[m].values;
        if (gross_replaced) s.v[m][kGross] = s.in.monthly_history.gross(m + 1);
        s.employed[m] = Employed(s.e, m + 1, r.year);
        // All employed months count, even those after to_month: with to_month 3, someone hired in
        // June is still listed, with the months shown empty.
        if (s.employed[m]) s.annual_gross += s.v[m][kGross];
        // Taken without regard to employment, as are the month columns of the taxes list, so the
        // annual figure there agrees with the months beside it.
        if (m < r.to_month) s.annual_tax += s.v[m][kTax];
    }
    if (s.annual_gross <= 1) return std::nullopt;
    return s;
}

// The sheet in the request's mode, counted into `out`.
void WriteSheetInMode(common::ReportFile& f, const company::CompanySettings& settings,
                      const FiscalSheetRequest& r, const Sheet& s, FiscalSheetOutput& out) {
    // Raised before the line is written, because ListLine prints it as the running number, which
    // starts at 1. Employees rejected by SheetOf leave no gap in the numbering.
    ++out.employees;
    switch (r.mode) {
        case SheetMode::kExport:
            WriteExportRecord(f, s, r.year, r.to_month);
            break;
        case SheetMode::kSheets:
            WriteSheet(f, settings, s, r.year, r.to_month);
            break;
        case SheetMode::kBordereau: {
            f.WriteLine(ListLine(out.employees, s));
            const int t = s.type == '2' ? 1 : 0;
            ++out.sheets[t];
            out.tax[t] += s.annual_tax;
            break;
        }
        case SheetMode::kTaxes: {
            std::string line = ListLine(out.employees, s);
            for (int m = 0; m < r.to_month; ++m) {
                line += Amount(s.v[m][kTax], 8);
                // Filled in this mode only; WriteTaxesSummary prints these sums under the same
                // columns.
                out.month_tax[m] += s.v[m][kTax];
            }
            f.WriteLine(line);
            break;
        }
    }
}

// The taxes list's totals, laid out as an employee's line so that the month
// totals stand under the months.
void WriteTaxesSummary(common::ReportFile& f, const FiscalSheetOutput& out, int to_month) {
    const std::string rule = std::string(93, '_') + std::string(8 * to_month, '_');
    f.WriteLine(rule);
    double year_tax = 0;
    for (int m = 0; m < to_month; ++m) year_tax += out.month_tax[m];
    // The blanks stand for the fields of ListLine: 20 for number and code, 20 for the marks and
    // the gap after them, 5 for the payment place. The year's tax thus falls in the annual column,
    // and the months start after 90 characters.
    std::string total = std::string(20, ' ') + common::Fit("TOTAL LUNI", 36) +
                        std::string(20, ' ') + Amount(year_tax, 9) + std::string(5, ' ');
    for (int m = 0; m < to_month; ++m) total += Amount(out.month_tax[m], 8);
    f.WriteLine(total);
    f.WriteLine(rule);
}

// The export's copy for filing, in the folder the request names.
void CopyForFiling(common::Operator& op, const FiscalSheetRequest& r,
                   const company::CompanySettings& settings, FiscalSheetOutput& out) {
    const fs::path target = r.copy_folder / FilingCopyName(r.year, settings.fiscal_code);
    bool copied = false;
    try {
        // A false result and a FileError end in the same message. The export itself stays written,
        // and out.copy is set only when the copy succeeded.
        copied = common::CopyFileAs(out.file, target);
    } catch (const common::FileError&) {
    }
    if (copied) {
        out.copy = target;
    } else {
        op.ShowMessage("NU POT CREA FISIERUL " + target.string());
    }
}

}  // namespace

// The employees come out in the order of the employee list. The links should be indexed up to the
// same month as the request's, since they decide the payment place and category shown.
FiscalSheetOutput WriteYearFile(const company::WorkContext& ctx, common::Operator& op,
                                const FiscalSheetRequest& r, const YearLinks& links) {
    // Read as one: no writer of another program between the files read here.
    const common::CompanyLock reading(ctx.CompanyFolder, common::LockKind::kShared, "FISE FISCALE");
    FiscalSheetOutput out;
    // Checked before the report file is opened, so a refused request leaves an earlier output as
    // it was and returns with written still false.
    if (!RequestAccepted(ctx, op, r)) return out;
    const company::CompanySettings& settings = ctx.CompanySettings;
    out.file = ctx.CompanyFile(OutputFileName(r.year));
    common::ReportFile f(out.file);
    WriteModeHeader(f, settings, r);
    for (const common::NomenEntry& entry : ctx.EmployeeList) {
        // The value is the employee's slot in the record files; a negative one has no record to
        // read.
        if (entry.value < 0) continue;
        if (const std::optional<Sheet> s = SheetOf(ctx, r, links, entry)) {
            WriteSheetInMode(f, settings, r, *s, out);
        }
    }
    if (r.mode == SheetMode::kBordereau) WriteBordereauSummary(f, out);
    if (r.mode == SheetMode::kTaxes) WriteTaxesSummary(f, out, r.to_month);
    // Closed before the copy is made, so that the copy takes the finished text.
    f.Close();
    out.written = true;
    if (r.mode == SheetMode::kExport && !r.copy_folder.empty()) CopyForFiling(op, r, settings, out);
    return out;
}

}  // namespace fiscal
