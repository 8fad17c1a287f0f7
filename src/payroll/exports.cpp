/*
 * Recomputes the pay of the month's linked employees and turns the computed lines into salary
 * sheets, a card transfer listing and a bank table. ComputeExportLines does the reading and
 * calculating; the writers take its vector, apply one of the two selections and only format, so
 * the lines must be computed first. The bank path finds its fields in the table layout, checks the
 * values while collecting records in a BankTable, and hands over to WriteCardFiles once nothing
 * has been refused. CardTableInto is shared by the plain listing and the bank path, which gives
 * both the same rows and total.
 */
#include "payroll/exports.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "common/encoding.h"
#include "common/errors.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_codec.h"
#include "common/record_file.h"
#include "common/safe_write.h"
#include "common/settings.h"
#include "common/text_fit.h"
#include "company/company_settings.h"
#include "company/work_context.h"
#include "payroll/engine.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"

namespace payroll {

namespace fs = std::filesystem;

namespace {

// Strips blanks only, and a text of nothing but blanks becomes empty. Names pass through it both
// for the fit check and for the bank record, so the text checked is the text stored.
std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}
// Asks for zero decimals, so the listings and tab-separated copies show whole units, while the
// bank table receives the unrounded double.
std::string Amount(double x, int width) {
    return common::FormatFixed(x, width, 0);
}

// The amount of a card table row includes the cash part: card 800 and cash 200 give 1000. Rows,
// bank records and refusal checks all use this sum, so a change here moves them together.
double CardAmount(const ExportLine& e) {
    return e.result.pay_cash + e.result.pay_card;
}

// Never returns, so code after a failed check can rely on the index or the code being right. The
// message names the file that no longer matches and tells the operator to reopen the month.
[[noreturn]] void StaleLink(const fs::path& file, std::int32_t code) {
    throw common::FileError("FISIERUL " + file.string() +
                                " NU MAI CORESPUNDE INDEXULUI LUNII (MARCA " +
                                std::to_string(code) + "); REDESCHIDETI LUNA",
                            file);
}

}  // namespace

std::vector<ExportLine> ComputeExportLines(const company::WorkContext& ctx,
                                           const common::CalendarDate& date) {
    // The three files are opened once for the whole loop, and records are then taken by position
    // from the links in the employee list, without searching.
    const common::MappedRecords month(ctx.CompanyFile(PayrollFileName(date.month)),
                                      kPayrollLineSize);
    const common::MappedRecords employees(personnel::EmployeeFile(ctx.CompanyFolder),
                                          personnel::kEmployeeRecordSize);
    const common::MappedRecords incomes(personnel::IncomeFile(ctx.CompanyFolder),
                                        personnel::kEmployeeIncomeRecordSize);
    // Holds references to the tax table and the company settings of ctx, not copies, so it must
    // not outlive ctx.
    const EngineInputs inputs{ctx.TaxTable, ctx.CompanySettings, ctx.RuleCutoffDate};

    std::vector<ExportLine> out;
    for (const auto& entry : ctx.EmployeeList) {
        // An entry without a payload or with a negative position has no line this month and is
        // passed over silently. The test has to precede the casts: -1 as std::size_t becomes the
        // largest value, and the entry would then be reported as a stale link.
        if (!entry.payload || entry.payload->line_index < 0 || entry.value < 0) continue;
        const auto index = static_cast<std::size_t>(entry.payload->line_index);
        // One slot serves both the employee file and the income file, so their records must stay
        // in the same order. Each file's count is still checked separately, because one may be
        // shorter than the other.
        const auto slot = static_cast<std::size_t>(entry.value);
        // Valid positions are 0 to Count() - 1: with 40 records, 39 passes and 40 is stale.
        if (index >= month.Count()) StaleLink(month.path(), entry.code());
        if (slot >= employees.Count()) StaleLink(employees.path(), entry.code());
        if (slot >= incomes.Count()) StaleLink(incomes.path(), entry.code());

        ExportLine e;
        e.employee_code = entry.code();
        e.line = DecodePayrollLine(month.Record(index));
        const personnel::EmployeeRecord employee =
            personnel::DecodeEmployeeRecord(employees.Record(slot));
        const personnel::EmployeeIncomeRecord income =
            personnel::DecodeEmployeeIncomeRecord(incomes.Record(slot));
        // A position within range can still hold someone else after the files have changed, so the
        // code stored in the record is compared with the one in the list. Without this, one
        // person's hours could be paid under another's name.
        if (personnel::ParseEmployeeCode(e.line.employee_code.str()) != e.employee_code) {
            StaleLink(month.path(), e.employee_code);
        }
        if (personnel::ParseEmployeeCode(employee.employee_code.str()) != e.employee_code) {
            StaleLink(employees.path(), e.employee_code);
        }

        e.name = personnel::ListedName(employee);
        e.personal_code = employee.personal_code.str();
        e.card_account = employee.salary_card.str() + employee.salary_card_tail.str();
        e.occupation_short = employee.occupation_short.str();
        if (e.occupation_short.empty()) {
            // Cut as the short name's field cuts.
            e.occupation_short =
                employee.occupation_code.str().substr(0, employee.occupation_short.kCapacity);
        }
        e.occupation_name = employee.occupation_name.str();

        // ComputePayrollLine leaves the result fields it does not compute as it finds them, so
        // they are cleared beforehand. The key is set after the clearing, not before, so that it
        // is not wiped.
        ClearResult(e.result);
        e.result.result_key = std::to_string(e.employee_code);
        // Changes e.line in place: the rest to pay that the selections test afterwards is the
        // computed one, not necessarily the one decoded from the file.
        ComputePayrollLine(inputs, date, employee, income, e.result, e.line);
        out.push_back(std::move(e));
    }
    return out;
}

// Tests for non-zero, so a negative rest to pay is exported too, unlike a negative card payment in
// InCardTable.
bool InSalaryExport(const ExportLine& e) {
    return e.line.rest_to_pay != 0 && e.line.salary_percent != 0;
}

// Someone paid wholly in cash stays out, even though the cash part is added to the amount of those
// who are in. The listing and the bank records both select with this test; using another in one of
// them would make their totals disagree.
bool InCardTable(const ExportLine& e) {
    return e.line.salary_percent != 0 && e.result.pay_card > 0;
}

std::size_t WriteSalaryExport(const fs::path& folder, const std::vector<ExportLine>& lines) {
    common::ReportFile listing(common::FileIn(folder, kSalaryExportListing));
    common::ReportFile sheet(common::FileIn(folder, kSalaryExportFile));
    const std::string rule(160, '=');
    listing.WriteLine(rule);
    // The widths must match those of the rows below: 5+6+1+41+10+8+14+20+13+13+13+10+1 = 155
    // characters stand before the occupation name, which is last because its length is not fixed.
    listing.WriteLine(common::RightAligned("NRC", 5) + common::RightAligned("MARCA", 6) + " " +
                      common::Fit("NUME ANGAJAT", 41) + common::RightAligned("FUNC", 10) +
                      common::RightAligned("NR.ORE", 8) + common::RightAligned("CNP", 14) +
                      common::RightAligned("CARD", 20) + common::RightAligned("VAL.CARD", 13) +
                      common::RightAligned("VAL.CAS", 13) + common::RightAligned("TICHETE", 13) +
                      common::RightAligned("FUNCTIE", 10) + " " + "NUME FUNCTIE");
    listing.WriteLine(rule);
    // Each title is followed by a tab, the last one included, and the rows do the same, so both
    // have twelve cells and twelve tabs. A column added here must be added at the same place in
    // the row list.
    std::string titles;
    for (const char* title : {"NRC", "MARCA", "NUME ANGAJAT", "FUNC", "NR.ORE", "CNP", "CARD",
                              "VAL.CARD", "VAL.CAS", "TICHETE", "FUNCTIE", "NUME FUNCTIE"}) {
        titles += std::string(title) + "\t";
    }
    sheet.WriteLine(titles);

    std::size_t n = 0;
    for (const ExportLine& e : lines) {
        if (!InSalaryExport(e)) continue;
        // Counts only selected lines, so the numbering has no gaps: of five lines with two left
        // out, the rows are 1 to 3 and 3 is returned.
        ++n;
        const std::string number = std::to_string(n);
        const std::string code = std::to_string(e.employee_code);
        const std::string occupation = e.line.occupation_code.str();
        const std::string hours = std::to_string(e.line.hours_worked);
        // The three amounts are formatted once and used in both files, so the sheet's cells carry
        // the same 13-character text as the listing. The TICHETE column is filled from
        // other_taxable.
        const std::string card = Amount(e.result.pay_card, 13);
        const std::string cash = Amount(e.result.pay_cash, 13);
        const std::string tickets = Amount(e.result.other_taxable, 13);
        listing.WriteLine(common::RightAligned(number, 5) + common::RightAligned(code, 6) + " " +
                          common::Fit(e.name, 41) + common::RightAligned(occupation, 10) +
                          common::RightAligned(hours, 8) +
                          common::RightAligned(e.personal_code, 14) +
                          common::RightAligned(e.card_account, 20) + card + cash + tickets +
                          common::RightAligned(e.occupation_short, 10) + " " + e.occupation_name);
        std::string row;
        for (const std::string& cell :
             {number, code, e.name, occupation, hours, e.personal_code, e.card_account, card, cash,
              tickets, e.occupation_short, e.occupation_name}) {
            row += cell + "\t";
        }
        sheet.WriteLine(row);
    }
    sheet.Close();
    listing.Close();
    return n;
}

CardTableHeading CardTableHeadingOf(const company::WorkContext& ctx,
                                    const common::CalendarDate& date, bool page_break_after) {
    CardTableHeading h;
    h.company.company_name = ctx.CompanySettings.company_name;
    h.company.trade_register_no = ctx.CompanySettings.trade_register_no;
    h.company.fiscal_code = ctx.CompanySettings.fiscal_code;
    h.signatures = ctx.CompanySettings.signatures;
    h.page_length = ctx.CompanySettings.lines_per_page;
    h.month = date.month;
    h.year = date.year;
    h.page_break_after = page_break_after;
    return h;
}

namespace {

// The listing of the card table into `listing` (not closed).
CardTotals CardTableInto(common::ReportFile& listing, const CardTableHeading& heading,
                         const std::vector<ExportLine>& lines, common::Operator& op) {
    const std::string rule(95, '=');
    common::WriteListingDirectives(listing, "9", "P", 2, heading.page_length, heading.company);
    common::WriteCompanyHeader(listing, 100, heading.company);
    // A month outside 1..12 gives an empty name instead of an index outside the array; month 3
    // reads element 2.
    const std::string month_name =
        heading.month >= 1 && heading.month <= 12
            ? common::MonthNames[static_cast<std::size_t>(heading.month - 1)].str()
            : std::string();
    listing.WriteLine(std::string(15, ' ') + "STAT DE VIRAMENT DREPTURI BANESTI PE LUNA " +
                      month_name + " " + std::to_string(heading.year));
    listing.WriteLine(std::string(15, ' ') + "                       lichidare");
    listing.WriteLine(rule);
    listing.WriteLine(
        "Nr.crt  Marca Nume si prenume        Cod numeric           Simbol cont alocat  Suma neta "
        "de");
    listing.WriteLine(
        "                                        personal                de banca         "
        "alimentat ");
    listing.WriteLine(rule);

    CardTotals totals;
    PayrollResult sum;
    ClearResult(sum);
    int position = 0;
    {
        // The window's total is the number of lines, not of selected employees, and it lives only
        // for this block, so it is gone before the totals are written.
        common::WaitWindow wait(op, kCardTableWaitCaption, static_cast<int>(lines.size()));
        for (const ExportLine& e : lines) {
            // Advances before the selection test, so skipped lines count as progress and the last
            // line reaches the total.
            wait.Advance(++position);
            if (!InCardTable(e)) continue;
            ++totals.employees;
            // The columns take 6+6+1+21+15+28+14 = 91 characters. The total row keeps the same 91
            // by giving its caption 36, the name and personal code columns together, so its amount
            // falls under the others.
            listing.WriteLine(common::RightAligned(std::to_string(totals.employees), 6) +
                              common::RightAligned(std::to_string(e.employee_code), 6) + " " +
                              common::Fit(e.name, 21) + common::RightAligned(e.personal_code, 15) +
                              common::RightAligned(e.card_account, 28) + Amount(CardAmount(e), 14));
            AddResult(sum, e.result);
        }
    }
    // Adds the same two fields as CardAmount does for a row, here from the summed results; with no
    // employee selected both are zero from ClearResult.
    totals.amount = sum.pay_cash + sum.pay_card;
    listing.WriteLine(rule);
    listing.WriteLine(common::RightAligned(std::to_string(totals.employees), 6) +
                      std::string(6, ' ') + " " + common::Fit("TOTAL VIRAMENTE PE CARD", 36) +
                      std::string(28, ' ') + Amount(totals.amount, 14));
    listing.WriteLine(rule);
    listing.WriteLine(heading.signatures);
    for (int i = 0; i < 4; ++i) listing.WriteLine();
    // Written without a line end, so the next page begins directly after the form feed.
    if (heading.page_break_after) listing.Write(std::string(1, common::ReportFile::kFormFeed));
    return totals;
}

}  // namespace

// CardTableInto leaves the listing open, so closing it is up to this function; the bank path takes
// the text instead and writes it together with its own files.
CardTotals WriteCardTable(const fs::path& folder, const CardTableHeading& heading,
                          const std::vector<ExportLine>& lines, common::Operator& op) {
    common::ReportFile listing(common::FileIn(folder, kCardTableListing));
    const CardTotals totals = CardTableInto(listing, heading, lines, op);
    listing.Close();
    return totals;
}

// SUMA's width of 15 includes the point and two decimals, leaving 12 places before the point.
// DATVAL is a character field here, so the date goes in as eight digits of text.
common::DbfTableLayout DefaultBankCardLayout() {
    return {{{"CODOIS", 'C', 5, 0},
             {"CONTAP", 'C', 28, 0},
             {"SUMA", 'N', 15, 2},
             {"DBCR", 'C', 1, 0},
             {"DATVAL", 'C', 8, 0},
             {"CONTPE", 'C', 20, 0},
             {"MARCA", 'N', 6, 0}},
            "LDID/200"};
}

namespace {

// The values index both kBankFieldNames and the position array, so the enum and the names must
// keep the same order. kBankFieldCount stays last because it gives the size of both.
enum BankField { kCodois, kContap, kSuma, kDbcr, kDatval, kContpe, kMarca, kBankFieldCount };
constexpr std::array<const char*, kBankFieldCount> kBankFieldNames = {
    "CODOIS", "CONTAP", "SUMA", "DBCR", "DATVAL", "CONTPE", "MARCA"};

std::string Upper(std::string text) {
    return common::UpperStored(text);
}

// Where each of the seven fields is in the layout; a message when one is
// missing or of a type its values cannot take.
std::optional<std::string> MapBankFields(const common::DbfTableLayout& layout, const fs::path& file,
                                         std::array<int, kBankFieldCount>& at) {
    for (int f = 0; f < kBankFieldCount; ++f) {
        // -1 means not found and is tested before the value is used as an index. Names are
        // compared in upper case and the search runs to the end, so of two fields with the same
        // name the later one is taken.
        at[f] = -1;
        for (std::size_t i = 0; i < layout.fields.size(); ++i) {
            if (Upper(layout.fields[i].name) == kBankFieldNames[f]) at[f] = static_cast<int>(i);
        }
        if (at[f] < 0) return "TABELA " + file.string() + " NU ARE CAMPUL " + kBankFieldNames[f];
        const char type = layout.fields[static_cast<std::size_t>(at[f])].type;
        const bool numeric = f == kSuma || f == kMarca;
        // Amount and employee code need a numeric field, the date may be text, date or number, and
        // the rest must be text. The date's freedom is matched in the BankTable constructor, which
        // picks the form of the value by this type.
        const bool ok = numeric        ? type == 'N' || type == 'F'
                        : f == kDatval ? type == 'C' || type == 'D' || type == 'N'
                                       : type == 'C';
        if (!ok) {
            return "CAMPUL " + std::string(kBankFieldNames[f]) + " AL TABELEI " + file.string() +
                   " NU ARE TIPUL POTRIVIT (" + std::string(1, type) + ")";
        }
    }
    return std::nullopt;
}

// The bank's table in the making: its records and the tab-separated copy's
// lines, each value checked against its field.
class BankTable {
  public:
    BankTable(const BankFileRequest& request, common::DbfTableLayout layout,
              const std::array<int, kBankFieldCount>& at)
        : request_(request), layout_(std::move(layout)), at_(at) {
        const common::CalendarDate& d = request.transfer_date;
        // Packs the date into one number, which also pads month and day: 5 March 2011 gives
        // 20110000 + 300 + 5 = 20110305. A character field gets it as text, a date or numeric
        // field as a number.
        const int date = d.year * 10000 + d.month * 100 + d.day;
        date_text_ = std::to_string(date);
        date_value_ = Field(kDatval).type == 'C' ? common::DbfValue(date_text_)
                                                 : common::DbfValue(static_cast<double>(date));
        // The copy keeps this fixed column order whatever the order of the fields in the layout;
        // Add writes its copy lines to match.
        copy_lines_.push_back("CODOIS\tCONTAP\tSUMA\tDBCR\tDATVAL\tCONTPE\tMARCA\t");
    }

    // Relies on MapBankFields having succeeded: a position left at -1 would index far outside the
    // fields.
    const common::DbfField& Field(BankField f) const {
        return layout_.fields[static_cast<std::size_t>(at_[f])];
    }

    // Why the client code or the date do not fit their fields.
    std::optional<std::string> HeadRefusal() const {
        // The client code and the date are the same in all records, so they are checked once,
        // before any employee is looked at.
        if (!common::DbfValueFits(Field(kCodois), request_.client_code)) {
            return "CAMPUL CODOIS AL TABELEI NU CUPRINDE CODUL CLIENTULUI " + request_.client_code;
        }
        if (!common::DbfValueFits(Field(kDatval), date_value_)) {
            return "CAMPUL DATVAL AL TABELEI NU CUPRINDE DATA " + date_text_;
        }
        return std::nullopt;
    }

    // Why the employee's values do not fit their fields.
    std::optional<std::string> EmployeeRefusal(const ExportLine& e) const {
        // Code and name together let the operator find the person. The checks below stop at the
        // first value that does not fit, so one message is given at a time.
        const std::string who =
            "MARCA " + std::to_string(e.employee_code) + " " + TrimRight(e.name);
        if (!common::DbfValueFits(Field(kContap), e.card_account)) {
            return "CONTUL DE CARD AL " + who + " NU INCAPE IN CAMPUL CONTAP (" +
                   std::to_string(Field(kContap).width) + " CARACTERE)";
        }
        if (!common::DbfValueFits(Field(kContpe), TrimRight(e.name))) {
            return "NUMELE " + who + " NU INCAPE IN CAMPUL CONTPE (" +
                   std::to_string(Field(kContpe).width) + " CARACTERE)";
        }
        if (!common::DbfValueFits(Field(kSuma), CardAmount(e))) {
            return "SUMA " + who + " NU INCAPE IN CAMPUL SUMA";
        }
        if (!common::DbfValueFits(Field(kMarca), static_cast<double>(e.employee_code))) {
            return "MARCA " + who + " NU INCAPE IN CAMPUL MARCA";
        }
        return std::nullopt;
    }

    // Why a record (the totals' among them) does not fit.
    std::optional<std::string> RecordsRefusal(double total) const {
        // The employees' own values have passed EmployeeRefusal by now, so this chiefly catches
        // the closing records. Three amounts of 400 fit a field three digits wide, but their total
        // of 1200 does not, hence the wording about the total.
        for (const auto& record : records_) {
            for (std::size_t f = 0; f < record.size(); ++f) {
                if (!common::DbfValueFits(layout_.fields[f], record[f])) {
                    return "TOTALUL " + Amount(total, 0) + " NU INCAPE IN CAMPUL " +
                           layout_.fields[f].name + " AL TABELEI";
                }
            }
        }
        return std::nullopt;
    }

    // Checks nothing itself; callers run the refusals around it. The code comes both as a number
    // and as text because the closing records hold 0 in the table but an empty cell in the copy.
    void Add(const std::string& account, double amount, const std::string& name, double code,
             const std::string& code_text) {
        // Sized by the layout, not by the seven known fields: a followed layout may have more, and
        // those keep a default value. The seven are placed by their mapped positions.
        std::vector<common::DbfValue> record(layout_.fields.size());
        record[static_cast<std::size_t>(at_[kCodois])] = request_.client_code;
        record[static_cast<std::size_t>(at_[kContap])] = account;
        record[static_cast<std::size_t>(at_[kSuma])] = amount;
        record[static_cast<std::size_t>(at_[kDbcr])] = std::string("C");
        record[static_cast<std::size_t>(at_[kDatval])] = date_value_;
        record[static_cast<std::size_t>(at_[kContpe])] = name;
        record[static_cast<std::size_t>(at_[kMarca])] = code;
        records_.push_back(std::move(record));
        copy_lines_.push_back(request_.client_code + "\t" + common::RightAligned(account, 16) +
                              "\t" + Amount(amount, 14) + "\tC\t" +
                              common::RightAligned(date_text_, 10) + "\t" + name + "\t" +
                              code_text + "\t");
    }

    std::string TableBytes() const { return common::BuildDbfTable(layout_, records_); }
    std::string CopyBytes() const {
        std::string copy;
        for (const std::string& line : copy_lines_) copy += line + "\r\n";
        return copy;
    }

  private:
    // A reference, so the request must outlive this object; the layout and the positions are its
    // own.
    const BankFileRequest& request_;
    const common::DbfTableLayout layout_;
    const std::array<int, kBankFieldCount> at_;
    std::string date_text_;
    common::DbfValue date_value_;
    std::vector<std::vector<common::DbfValue>> records_;
    std::vector<std::string> copy_lines_;
};

// Everything is known to fit: the three files are built in memory, then put
// in place as one operation.
CardTotals WriteCardFiles(const BankFileRequest& request, const CardTableHeading& heading,
                          const std::vector<ExportLine>& lines, const BankTable& bank,
                          common::Operator& op) {
    // Not closed here: its text is staged with the other two files, so the listing is not put in
    // place without them.
    common::ReportFile listing(common::FileIn(request.folder, kCardTableListing));
    const CardTotals totals = CardTableInto(listing, heading, lines, op);
    const std::string copy = bank.CopyBytes();
    const fs::path table = common::FileIn(request.folder, kBankCardTable);
    const fs::path copy_file = common::FileIn(request.folder, kBankCardCopy);
    const std::string table_bytes = bank.TableBytes();
    // Both other contents are built before this call, because it needs the combined size of the
    // three files along with their paths.
    common::CheckOutputTargets({listing.path(), table, copy_file},
                               listing.text().size() + table_bytes.size() + copy.size());
    common::MultiFileWrite write(request.folder, "CARD", heading.month,
                                 "FISIERUL DE CARD AL LUNII " + common::TwoDigits(heading.month) +
                                     "/" + std::to_string(heading.year));
    // All three must be staged before Commit, which is the step that puts them in place.
    write.Stage(listing.path(), listing.text());
    write.Stage(table, table_bytes);
    write.Stage(copy_file, copy);
    write.Commit();
    return totals;
}

}  // namespace

std::optional<CardTotals> WriteBankCardFile(const BankFileRequest& request,
                                            const CardTableHeading& heading,
                                            const std::vector<ExportLine>& lines,
                                            common::Operator& op) {
    // Comes first because it needs neither the layout nor the lines, and a wrong client code would
    // spoil every record.
    if (!common::IsBankClientCode(request.client_code)) {
        op.ShowMessage(
            "CODUL DE CLIENT AL BANCII (CODOIS) NU ARE 5 CIFRE: COMPLETATI-L IN DATELE SOCIETATII");
        return std::nullopt;
    }
    common::DbfTableLayout layout = DefaultBankCardLayout();
    // The default layout stays in force when no source is named or when none can be read from it.
    if (!request.layout_source.empty()) {
        if (auto existing = common::ReadDbfLayout(request.layout_source))
            layout = std::move(*existing);
    }
    std::array<int, kBankFieldCount> at{};
    // Runs for the default layout too, which passes, and has to come before the BankTable is
    // built, since that looks up the date field in its constructor.
    if (auto problem = MapBankFields(layout, request.layout_source, at)) {
        op.ShowMessage(*problem);
        return std::nullopt;
    }
    BankTable bank(request, std::move(layout), at);
    // Every value is checked against its field before anything is written.
    const auto refuse = [&](const std::string& what) {
        op.ShowMessage(what);
        return std::nullopt;
    };
    if (const auto why = bank.HeadRefusal()) return refuse(*why);
    double total = 0;
    for (const ExportLine& e : lines) {
        if (!InCardTable(e)) continue;
        // Checked before it is added, so the first employee who does not fit ends the run; the
        // records collected so far exist only in memory and are dropped.
        if (const auto why = bank.EmployeeRefusal(e)) return refuse(*why);
        bank.Add(e.card_account, CardAmount(e), TrimRight(e.name), e.employee_code,
                 std::to_string(e.employee_code));
        total += CardAmount(e);
    }
    // Two identical closing records carry the total, so employees of 1000 and 500 give four
    // records: 1000, 500, 1500 and 1500. Summing the whole SUMA column therefore gives three times
    // the total, here 4500.
    for (int i = 0; i < 2; ++i) bank.Add("00000000000000", total, "0000", 0, "");
    // Has to follow the closing records, as the total is known and added only after the loop.
    if (const auto why = bank.RecordsRefusal(total)) return refuse(*why);
    return WriteCardFiles(request, heading, lines, bank, op);
}

}  // namespace payroll
