/*
 * Produces two personnel listings, each as a fixed-width LST with a tab-separated XLS beside it.
 * The income certificate looks up the stored payroll line of a selected employee for each month of
 * a period, runs it through the payroll engine again with that month's coefficients and prints two
 * rows for it; CertificateWriter carries the open files and the results from heading to close. The
 * medical-leave list prints stored hours and amounts and computes only totals. Both entry points
 * hold a shared company lock until they return, and open the working month before they use the
 * employee list.
 */
#include "reports/certificates.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "benefits/medical_certificate.h"
#include "common/calendar_date.h"
#include "common/company_lock.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_limits.h"
#include "common/report_file.h"
#include "common/text_fit.h"
#include "company/company_register.h"
#include "company/tax_table.h"
#include "company/work_context.h"
#include "payroll/engine.h"
#include "payroll/month_context.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_result.h"
#include "personnel/employee_files.h"

namespace reports {

namespace fs = std::filesystem;
using common::FormatFixed;

namespace {

// Cells of a listing row: the LST gets them right-aligned in their widths
// (left-aligned when the width is negative), the XLS each followed by a tab.
using Cells = std::vector<std::pair<std::string, int>>;

// One set of cells feeds both files, so the two listings cannot drift apart in content or column
// order. Widths matter to the LST alone. The XLS line ends with a tab after its last cell too, and
// an empty cell still adds its tab, which keeps the later columns in place.
void WriteCells(const Cells& cells, common::ReportFile& lst, common::ReportFile& xls) {
    std::string line;
    std::string tabbed;
    for (const auto& [text, width] : cells) {
        line += width < 0 ? common::Fit(text, static_cast<std::size_t>(-width))
                          : common::RightAligned(text, static_cast<std::size_t>(width));
        tabbed += text + "\t";
    }
    lst.WriteLine(line);
    xls.WriteLine(tabbed);
}

// Width 0 leaves the padding to WriteCells, which aligns the text in its own column; the last
// argument is the number of decimals.
std::string Whole(double x) {
    return FormatFixed(x, 0, 0);
}
std::string Two(double x) {
    return FormatFixed(x, 0, 2);
}

common::ListingIdentity Identity(const company::WorkContext& ctx) {
    return {ctx.CompanySettings.company_name, ctx.CompanySettings.trade_register_no,
            ctx.CompanySettings.fiscal_code};
}

// The employees of the month passing the selections, in payment-place order.
std::vector<const common::NomenEntry*> Selected(const company::WorkContext& ctx,
                                                const CertificateRequest& r) {
    std::vector<const common::NomenEntry*> out;
    // The outer loop over places gives the order of the result, and within a place the employees
    // keep their list order. An employee whose payment place is not in PaymentPlaceList matches no
    // pass and is left out.
    for (const common::NomenEntry& place : ctx.PaymentPlaceList) {
        if (r.place >= 0 && place.code() != r.place) continue;
        for (const common::NomenEntry& e : ctx.EmployeeList) {
            // An entry without a payload, or with a negative line index, counts as having no
            // payroll line in the working month. The payload test must come first, because the
            // other two conditions read through it.
            if (!e.payload || e.payload->line_index < 0 ||
                e.payload->payment_place != place.code()) {
                continue;
            }
            if (r.employee >= 0 && e.code() != r.employee) continue;
            // The result points into ctx.EmployeeList, so that list must not be changed or
            // reloaded while the pointers are in use.
            out.push_back(&e);
        }
    }
    return out;
}

// The month's coefficients read from the folder without writing anything
// there: IMPmm.DAT, else the template IMPOZIT.DAT. nullopt when neither exists.
std::optional<company::TaxTable> ReadCoefficients(const fs::path& folder, int month, int year) {
    const auto file = company::ReadMonthTaxFile(folder, month, year);
    if (!file) return std::nullopt;
    // The values in the file are not the final coefficients: the rules for the month and year are
    // applied on top, so the same template can give different tables for different periods.
    return company::ApplyPeriodRules(file->values, month, year);
}

std::optional<payroll::PayrollLine> FindLine(const fs::path& folder, int month, std::int32_t code) {
    const fs::path file = payroll::PayrollFile(folder, month);
    // A month without a payroll file, or with an empty one, is an ordinary case and means no line.
    // It has to be ruled out before the file is mapped.
    if (common::FileSizeOf(file) <= 0) return std::nullopt;
    const common::MappedRecords records(file, payroll::kPayrollLineSize);
    // The file is checked before any record is decoded, so the scan below works on records that
    // passed PayrollLineFault.
    common::CheckRecordFile(records, payroll::PayrollLineFault);
    for (std::size_t n = 0; n < records.Count(); ++n) {
        const auto stored = personnel::RecordEmployeeCode(records.Record(n));
        // Records whose code cannot be read are passed over. The first record with the code wins,
        // and the search ends there.
        if (stored && *stored == code) return payroll::DecodePayrollLine(records.Record(n));
    }
    return std::nullopt;
}

// The employee's records in another year's folder, found by code: a month of
// that year is recomputed with the dependants and history it was run with.
// nullopt when the employee is not there.
std::optional<std::pair<personnel::EmployeeRecord, personnel::EmployeeIncomeRecord>> SlotInFolder(
    const fs::path& folder, std::int32_t code) {
    const fs::path file = personnel::EmployeeFile(folder);
    // A file shorter than one record cannot hold an employee, so it is treated like a missing one.
    if (common::FileSizeOf(file) < static_cast<std::int64_t>(personnel::kEmployeeRecordSize)) {
        return std::nullopt;
    }
    const common::MappedRecords records(file, personnel::kEmployeeRecordSize);
    for (std::size_t n = 0; n < records.Count(); ++n) {
        const auto stored = personnel::RecordEmployeeCode(records.Record(n));
        if (!stored || *stored != code) continue;
        std::pair<personnel::EmployeeRecord, personnel::EmployeeIncomeRecord> slot;
        // The position in the employee file is the slot number, and the same slot gives the income
        // record. It has to be searched for by code because an employee's slot in this folder need
        // not be the one held in the working folder's list.
        personnel::ReadEmployeeSlot(folder, static_cast<std::int32_t>(n), slot.first, slot.second);
        return slot;
    }
    return std::nullopt;
}

// The certificates of months 1..last of the folder by month (index k); a
// month without its file has none, and no file is created for it.
using MonthCertificates = std::vector<std::vector<benefits::MedicalCertificate>>;
MonthCertificates CertificatesByMonth(const fs::path& folder, int last) {
    // One element more than the months, so that month k sits at index k and index 0 stays empty:
    // last = 3 gives four elements, of which 1 to 3 can be filled.
    MonthCertificates out(static_cast<std::size_t>(last) + 1);
    for (int k = 1; k <= last; ++k) {
        if (common::FileSizeOf(benefits::MedicalCertificateFile(folder, k)) <= 0) continue;
        out[static_cast<std::size_t>(k)] = benefits::ReadMedicalCertificates(folder, k);
    }
    return out;
}

}  // namespace

std::string PreviousYearFolderText(const fs::path& folder) {
    // When the folder has no DOS form, the host path is shown instead. It starts with "/" if it is
    // absolute, and TypedPreviousYearFolder then takes it back unchanged.
    const std::optional<std::string> dos = company::HostFolderToDos(folder);
    return dos ? common::NormalizeFolder(*dos, 0) : folder.string();
}

fs::path TypedPreviousYearFolder(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    if (text[start] == '/') {
        // Spaces around a host path are cut, those inside it are kept: "  /a/b " has start 2 and
        // its last other character at 5, so 4 characters are taken, "/a/b". The search from the
        // end cannot fail, because start has already found a character that is not a space.
        return fs::path(text.substr(start, text.find_last_not_of(' ') - start + 1));
    }
    return common::FindExisting(common::MapDosPath(common::NormalizeFolder(text, 0)));
}

namespace {

using SlotRecords = std::pair<personnel::EmployeeRecord, personnel::EmployeeIncomeRecord>;

// What the employer owes on the month's pay, by contribution.
struct EmployerShares {
    double cas = 0;
    double health = 0;
    double unemployment = 0;
    double risk = 0;
    double guarantee = 0;
    double fnuass = 0;
    double itm = 0;
    double Total() const { return cas + health + unemployment + risk + guarantee + fnuass + itm; }
};

// Must run after ComputePayrollLine, since it combines the bases in the result with the gross of
// the recomputed line. Each share is rounded to two decimals on its own, so Total() adds the same
// amounts that are printed and the row agrees with its sum.
EmployerShares SharesOf(const company::TaxTable& tax, const payroll::PayrollResult& result,
                        const payroll::PayrollLine& line) {
    const auto rd = [](double x) { return common::RoundDecimals(2, x); };
    // The sick pay borne by the fund is taken out of the gross for the last two shares. The others
    // use bases the engine has already worked out.
    const double without_fund = line.gross - line.sick_pay_fund;
    EmployerShares e;
    // The table holds the whole pension rate and the employee's part of it; the employer owes the
    // difference on the pension base.
    e.cas = rd((tax.cas_normal - tax.cas_employee) * result.pension_base);
    e.health = rd(tax.health_employer * result.health_base);
    e.unemployment = rd(tax.unemployment_employer * result.gross_without_fund_sick);
    e.risk = rd(tax.work_accident_risk * result.pension_base);
    e.guarantee = rd(tax.wage_guarantee_fund * result.gross_without_fund_sick);
    e.fnuass = rd(tax.sick_leave_fund * without_fund);
    // This coefficient is applied as a percentage, unlike the others here, which multiply their
    // base directly: 0.25 on a base of 1000 gives 0.25 * 1000 * 0.01 = 2.50.
    e.itm = rd(tax.labour_inspection * without_fund * 0.01);
    return e;
}

CertificateMonth MonthOf(std::int32_t code, int month, int year, const payroll::PayrollLine& line,
                         const EmployerShares& shares) {
    CertificateMonth cm;
    cm.code = code;
    cm.month = month;
    cm.year = year;
    cm.base_salary = line.base_salary;
    cm.gross = line.gross;
    // The net of the certificate is what remains to be paid on the line, not the gross less the
    // four deductions added up below.
    cm.net = line.rest_to_pay;
    cm.employer_total = shares.Total();
    cm.pension = line.pension_contribution;
    cm.health = line.health_contribution;
    cm.unemployment = line.unemployment_contribution;
    cm.income_tax = line.income_tax;
    // Pension, health, unemployment and income tax only; other amounts withheld on the line are
    // not part of this total.
    cm.employee_total = cm.pension + cm.health + cm.unemployment + cm.income_tax;
    return cm;
}

// The certificate's ADEV.LST and ADEV.XLS, an employee after another.
class CertificateWriter {
  public:
    // Building the writer opens both reports, so checks that may end the run without a listing
    // belong before it. The request and the output are held by reference and must outlive the
    // writer.
    CertificateWriter(company::WorkContext& ctx, common::Operator& op, const CertificateRequest& r,
                      CertificateOutput& out)
        : ctx_(ctx),
          op_(op),
          r_(r),
          out_(out),
          y_(ctx.WorkingDate.year),
          previous_(r.previous_year_folder.empty()
                        ? payroll::PreviousYearCompanyFolder(ctx.CompanyFolder, y_)
                        : r.previous_year_folder),
          lst_path_(ctx.CompanyFile("ADEV.LST")),
          xls_path_(ctx.CompanyFile("ADEV.XLS")),
          lst_(lst_path_),
          xls_(xls_path_) {}

    void Heading();
    void Employee(const common::NomenEntry& entry);
    void Close();

  private:
    void EmployeeHeading(const common::NomenEntry& entry,
                         const personnel::EmployeeRecord& employee);
    void Month(const common::NomenEntry& entry, const SlotRecords& own,
               const std::optional<SlotRecords>& previous_slot, int month, int year);
    std::optional<company::TaxTable> Coefficients(const fs::path& folder, int month, int year);
    void MonthRows(const CertificateMonth& cm, const EmployerShares& shares,
                   const payroll::PayrollResult& result);

    company::WorkContext& ctx_;
    common::Operator& op_;
    const CertificateRequest& r_;
    CertificateOutput& out_;
    // Members are initialised in the order they are declared, whatever the order in the
    // constructor. The year must stay above previous_, which is derived from it, and the two paths
    // above the reports opened on them.
    const int y_;
    const fs::path previous_;
    const fs::path lst_path_;
    const fs::path xls_path_;
    common::ReportFile lst_;
    common::ReportFile xls_;
    // Months already reported to the operator, as "mm.yyyy", shared by all employees of the run.
    std::vector<std::string> told_;
};

// Goes to the LST alone; the XLS begins with the first employee's line. The title names the years
// of the period, not its months.
void CertificateWriter::Heading() {
    common::WriteListingDirectives(lst_, "8", "L", 1, 0, Identity(ctx_), r_.date_stamp);
    lst_.WriteLine();
    lst_.WriteLine();
    lst_.WriteLine(std::string(10, ' ') + "    Adeverinta salariat in perioada " +
                   common::RightAligned(r_.from_year, 4) + " - " +
                   common::RightAligned(r_.to_year, 4));
    lst_.WriteLine();
}

void CertificateWriter::EmployeeHeading(const common::NomenEntry& entry,
                                        const personnel::EmployeeRecord& employee) {
    static const Cells header1 = {
        {"Luna", -12},    {"An", 5},       {"INCADRARE", 10}, {"REALIZAT", 10}, {"NET", 10},
        {"CAS SOC.", 10}, {"SAN.SOC", 10}, {"SOM.SOC", 10},   {"RISC", 10},     {"GARANTARE", 10},
        {"FNUASS", 10},   {"ITM", 10},     {"TOT.SOC", 10}};
    // The second title row has 14 cells against 13 in the first, because the grand total T.VIRAT
    // has nothing above it. The widths add up to 127 and 137, inside the 140-character rules.
    // MonthRows prints its two rows with the same widths, so a column changed here must be changed
    // there.
    static const Cells header2 = {
        {"", -12},        {"", 5},         {"", 10},        {"", 10},        {"DEDUCERI", 10},
        {"CAS IND.", 10}, {"SAN.IND", 10}, {"SOM.IND", 10}, {"IMPOZIT", 10}, {"", 10},
        {"", 10},         {"", 10},        {"TOR.ANG", 10}, {"T.VIRAT", 10}};
    const std::string name = employee.surname.str() + " " + employee.first_name.str();
    lst_.WriteLine(std::to_string(entry.code()) + "  " + name);
    xls_.WriteLine(std::to_string(entry.code()) + "\t" + name + "\t");
    lst_.WriteLine(std::string(140, '='));
    WriteCells(header1, lst_, xls_);
    WriteCells(header2, lst_, xls_);
    lst_.WriteLine(std::string(140, '='));
}

void CertificateWriter::Employee(const common::NomenEntry& entry) {
    SlotRecords own;
    // The entry's value is the employee's slot in the working folder. The previous year's slot is
    // searched once per employee here and not again for each month.
    personnel::ReadEmployeeSlot(ctx_.CompanyFolder, entry.value, own.first, own.second);
    EmployeeHeading(entry, own.first);
    const auto previous_slot = SlotInFolder(previous_, entry.code());
    // Steps month by month across the year end: from 11.2010 to 02.2011 it visits 11, 12, 1 and 2,
    // with the year raised when month 12 wraps to 1. Both ends are included, and a period whose
    // end lies before its start gives no months.
    for (int year = r_.from_year, month = r_.from_month;
         year < r_.to_year || (year == r_.to_year && month <= r_.to_month);
         month == 12 ? (month = 1, ++year) : ++month) {
        Month(entry, own, previous_slot, month, year);
    }
    lst_.WriteLine();
}

// The month's coefficients; a month without them is left out, and the
// operator told once.
std::optional<company::TaxTable> CertificateWriter::Coefficients(const fs::path& folder, int month,
                                                                 int year) {
    std::optional<company::TaxTable> tax = ReadCoefficients(folder, month, year);
    if (tax) return tax;
    const std::string what = common::TwoDigits(month) + "." + std::to_string(year);
    // Recorded at each call, while the message is shown once per month: two employees who both
    // lack the coefficients of 03.2010 add two entries here and cause one message.
    out_.skipped.push_back(what);
    if (std::find(told_.begin(), told_.end(), what) == told_.end()) {
        told_.push_back(what);
        op_.ShowMessage("NU EXISTA COEFICIENTII LUNII " + what + ": LUNA NU SE LISTEAZA");
    }
    return std::nullopt;
}

void CertificateWriter::Month(const common::NomenEntry& entry, const SlotRecords& own,
                              const std::optional<SlotRecords>& previous_slot, int month,
                              int year) {
    // Only the working year and the year before it have a folder. A month of any other year gets
    // an empty path and is left out without a message.
    const fs::path folder = year == y_       ? ctx_.CompanyFolder
                            : year == y_ - 1 ? previous_
                                             : fs::path();
    if (folder.empty()) return;
    // The line is looked for before the coefficients, so a month in which the employee has no pay
    // is passed over quietly and does not raise a message about missing coefficients.
    std::optional<payroll::PayrollLine> line = FindLine(folder, month, entry.code());
    if (!line || line->salary_percent <= 0) return;
    const std::optional<company::TaxTable> tax = Coefficients(folder, month, year);
    if (!tax) return;
    // This folder's history of the month is this year's: a month of the
    // year before is recomputed with the records of its own folder.
    const SlotRecords& records = year != y_ && previous_slot ? *previous_slot : own;
    const personnel::EmployeeIncomeRecord& inc = records.second;
    // A blank code on the stored line is filled from the income record before the engine runs. A
    // code already on the line is kept, since it belongs to that month.
    if (line->part_time_code == ' ') line->part_time_code = inc.part_time_code;
    if (line->contract_code == ' ') line->contract_code = inc.contract_code;
    common::CalendarDate first;
    common::SetDate(first, 1, month, year);
    payroll::PayrollResult result;
    // The engine receives the decoded copy of the line and works on it, so the payroll file is
    // untouched. The shares and the certificate month must be taken after this call, from the
    // recomputed line and result.
    payroll::ComputePayrollLine({*tax, ctx_.CompanySettings, ctx_.RuleCutoffDate}, first,
                                records.first, inc, result, *line);
    const EmployerShares shares = SharesOf(*tax, result, *line);
    const CertificateMonth cm = MonthOf(entry.code(), month, year, *line, shares);
    MonthRows(cm, shares, result);
    out_.months.push_back(cm);
}

void CertificateWriter::MonthRows(const CertificateMonth& cm, const EmployerShares& shares,
                                  const payroll::PayrollResult& result) {
    // Month names are indexed from 0, hence the subtraction. Employer amounts are printed with two
    // decimals, salary amounts and employee deductions as whole numbers.
    WriteCells({{common::MonthNames[cm.month - 1].str(), -12},
                {std::to_string(cm.year), 5},
                {Whole(cm.base_salary), 10},
                {Whole(cm.gross), 10},
                {Whole(cm.net), 10},
                {Two(shares.cas), 10},
                {Two(shares.health), 10},
                {Two(shares.unemployment), 10},
                {Two(shares.risk), 10},
                {Two(shares.guarantee), 10},
                {Two(shares.fnuass), 10},
                {Two(shares.itm), 10},
                {Two(cm.employer_total), 10}},
               lst_, xls_);
    // The fourth cell, other taxable income, stands under the gross of the row above and has no
    // title of its own. The last cell adds both totals: 280.50 from the employer and 120 from the
    // employee print as 400.50.
    WriteCells({{"", -12},
                {"", 5},
                {"", 10},
                {Whole(result.other_taxable), 10},
                {Whole(result.personal_deduction + result.extra_deduction), 10},
                {Whole(cm.pension), 10},
                {Whole(cm.health), 10},
                {Whole(cm.unemployment), 10},
                {Whole(cm.income_tax), 10},
                {"", 10},
                {"", 10},
                {"", 10},
                {Whole(cm.employee_total), 10},
                {Two(cm.employer_total + cm.employee_total), 10}},
               lst_, xls_);
    lst_.WriteLine(std::string(140, '-'));
}

void CertificateWriter::Close() {
    lst_.Close();
    xls_.Close();
    // The paths are handed over once both reports are closed. An empty list of files therefore
    // tells the caller that no certificate was finished.
    out_.files = {lst_path_, xls_path_};
}

}  // namespace

CertificateOutput WriteIncomeCertificate(company::WorkContext& ctx, common::Operator& op,
                                         const CertificateRequest& request) {
    // Read as one: no writer of another program between the files read here.
    const common::CompanyLock reading(ctx.CompanyFolder, common::LockKind::kShared, "ADEVERINTE");
    CertificateOutput out;
    if (!payroll::OpenMonth(ctx, op, 'A', ctx.WorkingDate)) return out;
    const int y = ctx.WorkingDate.year;
    const int m = ctx.WorkingDate.month;
    const std::vector<const common::NomenEntry*> selected = Selected(ctx, request);
    // This applies to a request for one employee. A place or a whole company with nobody selected
    // goes on and gets a listing with its heading alone.
    if (request.employee >= 0 && selected.empty()) {
        // An empty certificate would look like an employee without income.
        std::string text = "MARCA " + std::to_string(request.employee) +
                           " NU ARE STAT DE PLATA IN LUNA " + common::TwoDigits(m) + "." +
                           std::to_string(y);
        if (request.place >= 0) text += " LA LOCUL DE PLATA " + std::to_string(request.place);
        op.ShowMessage(text);
        return out;
    }
    // The request is constant, so the default period is filled in on a copy. In working month 3 of
    // 2011 it becomes 03.2010 to 03.2011, which is 13 months, as both ends count.
    CertificateRequest r = request;
    if (r.from_year == 0) {
        r.from_month = m;
        r.from_year = y - 1;
        r.to_month = m;
        r.to_year = y;
    }
    CertificateWriter writer(ctx, op, r, out);
    writer.Heading();
    for (const common::NomenEntry* entry : selected) writer.Employee(*entry);
    writer.Close();
    return out;
}

MedicalLeaveOutput WriteMedicalLeaveList(company::WorkContext& ctx, common::Operator& op,
                                         const CertificateRequest& request) {
    // Read as one: no writer of another program between the files read here.
    const common::CompanyLock reading(ctx.CompanyFolder, common::LockKind::kShared, "ADEVERINTE");
    MedicalLeaveOutput out;
    if (!payroll::OpenMonth(ctx, op, 'A', ctx.WorkingDate)) return out;
    const int y = ctx.WorkingDate.year;
    const int m = ctx.WorkingDate.month;
    const fs::path lst_path = ctx.CompanyFile("LISTCM.LST");
    const fs::path xls_path = ctx.CompanyFile("LISTCM.XLS");
    common::ReportFile lst(lst_path);
    common::ReportFile xls(xls_path);
    common::WriteListingDirectives(xls, "8", "L", 1, 0, Identity(ctx), request.date_stamp);
    lst.WriteLine();
    lst.WriteLine(std::string(10, ' ') +
                  "    Concedii medicale efectuata da salariat in perioada " + "01.01." +
                  std::to_string(y) + " - " + std::to_string(common::MonthLengths[m - 1]) + "." +
                  std::to_string(m) + "." + common::RightAligned(y, 4));
    lst.WriteLine();
    const std::string rule(107, '=');
    lst.WriteLine(rule);
    WriteCells({{"MARCA", 7},
                {" NUME ANGAJAT", -30},
                {"CNP", -13},
                {"LUNA", 5},
                {"TIP CM", 8},
                {"ORE CM", 8},
                {"ORE CAS", 8},
                {"VAL.CM", 10},
                {"VAL.CMCAS", 10}},
               lst, xls);
    lst.WriteLine(rule);
    // Prints a row and also stores it in the output, so the returned rows match the listing,
    // totals included. The space before the name keeps it apart from the right-aligned code in the
    // column before.
    const auto row = [&](const personnel::EmployeeRecord& e, const MedicalLeaveRow& r) {
        const std::string name = e.surname.str() + " " + e.first_name.str();
        WriteCells({{std::to_string(r.code), 7},
                    {" " + name, -30},
                    {e.personal_code.str(), -13},
                    {std::to_string(r.month), 5},
                    {std::to_string(r.leave_type), 8},
                    {Whole(r.sick_hours), 8},
                    {Whole(r.fund_hours), 8},
                    {Whole(r.sick_pay), 10},
                    {Whole(r.fund_pay), 10}},
                   lst, xls);
        out.rows.push_back(r);
    };
    // Read once for the whole run and then shared by the employees. In the summary the vector is
    // empty and must not be indexed.
    const MonthCertificates certificates =
        request.detailed ? CertificatesByMonth(ctx.CompanyFolder, m) : MonthCertificates();
    for (const common::NomenEntry& entry : ctx.EmployeeList) {
        if (entry.value < 0) continue;
        if (request.employee >= 0 && entry.code() != request.employee) continue;
        // The place is known only through the payload. With no place asked for, employees without
        // a payload stay in the list, unlike in the income certificate.
        if (request.place >= 0 &&
            (!entry.payload || entry.payload->payment_place != request.place)) {
            continue;
        }
        personnel::EmployeeRecord e;
        personnel::EmployeeIncomeRecord in;
        personnel::ReadEmployeeSlot(ctx.CompanyFolder, entry.value, e, in);
        const personnel::MonthlyHistory& h = in.monthly_history;
        bool any = false;
        // The history decides who is listed, in the detailed form too. An employee with hours in
        // the history but no certificates in the month files gets a total row of zeros and nothing
        // above it.
        for (int k = 1; k <= m; ++k) any = any || h.sick_hours(k) != 0;
        if (!any) continue;
        MedicalLeaveRow total{entry.code(), 0};
        // Detail rows pass through here to be printed and summed. The total itself is given
        // straight to row, so it is not added to itself.
        const auto add = [&](const MedicalLeaveRow& r) {
            row(e, r);
            total.sick_hours += r.sick_hours;
            total.fund_hours += r.fund_hours;
            total.sick_pay += r.sick_pay;
            total.fund_pay += r.fund_pay;
        };
        for (int k = 1; k <= m; ++k) {
            if (request.detailed) {
                const auto& month = certificates[static_cast<std::size_t>(k)];
                for (const benefits::MedicalCertificate& c :
                     benefits::CertificatesOf(month, entry.code())) {
                    add({entry.code(), k, c.leave_type, static_cast<double>(c.sick_hours),
                         static_cast<double>(c.fund_hours), c.pay, c.fund_pay});
                }
                continue;
            }
            // The summary leaves out months with neither kind of hours; either one alone is enough
            // for a row. Leave type 0 is given because a month of the history may cover several
            // certificates.
            if (h.sick_hours(k) == 0 && h.sick_hours_fund(k) == 0) continue;
            add({entry.code(), k, 0, h.sick_hours(k), h.sick_hours_fund(k), h.sick_pay(k),
                 h.sick_pay_fund(k)});
        }
        row(e, total);
        lst.WriteLine(rule);
        xls.WriteLine();
    }
    lst.Close();
    xls.Close();
    out.files = {lst_path, xls_path};
    return out;
}

}  // namespace reports
