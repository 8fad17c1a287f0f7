#include "benefits/meal_tickets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "benefits/leave_common.h"
#include "benefits/other_values_record.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/record_file.h"
#include "common/record_limits.h"
#include "company/tax_table.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_files.h"

namespace benefits {

namespace fs = std::filesystem;

namespace {

std::size_t KindIndex(int kind) {
    if (kind < 1 || kind > static_cast<int>(kValueKinds)) {
        throw std::out_of_range("value kind " + std::to_string(kind));
    }
    return static_cast<std::size_t>(kind - 1);
}

void TakeRecord(TicketRow& row, std::int32_t n, const OtherValuesRecord& r, std::size_t k) {
    row.record = n;
    row.count = r.counts[k];
    row.unit_value = r.unit_values[k];
    row.series_first = r.series_first[k].str();
    row.series_last = r.series_last[k].str();
}

common::FileTransaction TicketsTransaction(const fs::path& folder, int month) {
    return MonthTransaction(folder, "TICHETE", month, "TICHETELE");
}

// ALTEmm.DAT opened for changing its records (made empty when missing).
common::RecordFile OpenForUpdate(const fs::path& folder, int month) {
    const fs::path path = OtherValuesFile(folder, month);
    return common::RecordFile(path, kOtherValuesRecordSize,
                              common::FileSizeOf(path) < 0 ? common::RecordFile::Mode::kCreate
                                                           : common::RecordFile::Mode::kReadWrite);
}

// What a change does to the series of a record left without tickets.
enum class SeriesWithoutTickets { kCleared, kKept };

// The row's record found (or appended for it), changed and written back; the
// row shows what was stored.
void UpdateRecordOf(common::RecordFile& file, TicketRow& row, std::size_t k,
                    const std::function<void(OtherValuesRecord&)>& change,
                    SeriesWithoutTickets series = SeriesWithoutTickets::kCleared) {
    OtherValuesRecord record;
    std::int32_t n = row.record;
    if (n >= 0 && static_cast<std::size_t>(n) < file.Count()) {
        record = DecodeOtherValuesRecord(file.Read(static_cast<std::size_t>(n)));
        if (personnel::ParseEmployeeCode(record.employee_code.str()) != row.code) n = -1;
    } else {
        n = -1;
    }
    if (n < 0) {
        record = NewOtherValuesRecord(row.code);
        n = static_cast<std::int32_t>(file.Count());
    }
    change(record);
    if (series == SeriesWithoutTickets::kCleared && record.counts[k] < 0.01) {
        record.series_first[k] = "";
        record.series_last[k] = "";
    }
    file.Write(static_cast<std::size_t>(n), EncodeOtherValuesRecord(record));
    TakeRecord(row, n, record, k);
}

// Every record of the file changed in one pass.
void UpdateAllRecords(const fs::path& folder, int month,
                      const std::function<void(OtherValuesRecord&)>& change) {
    const fs::path path = OtherValuesFile(folder, month);
    if (common::FileSizeOf(path) < 0) return;
    common::RecordFile file(path, kOtherValuesRecordSize, common::RecordFile::Mode::kReadWrite);
    std::vector<std::uint8_t> all = file.ReadAll();
    common::RefusePartialRecord(path, file.TailBytes());
    common::CheckRecords(path, kOtherValuesRecordSize, all, OtherValuesRecordFault);
    const std::size_t count = all.size() / kOtherValuesRecordSize;
    for (std::size_t n = 0; n < count; ++n) {
        const common::Bytes image(all.data() + n * kOtherValuesRecordSize, kOtherValuesRecordSize);
        OtherValuesRecord r = DecodeOtherValuesRecord(image);
        change(r);
        const auto encoded = EncodeOtherValuesRecord(r);
        std::copy(encoded.begin(), encoded.end(), image.begin());
    }
    if (count > 0) file.WriteRange(0, all);
}

bool HasTickets(const TicketRow& row) {
    return row.count >= 0.01;
}

// The kind's count, unit value and series cleared in every record.
void ClearKind(const fs::path& folder, int month, std::size_t k) {
    UpdateAllRecords(folder, month, [&](OtherValuesRecord& r) {
        r.counts[k] = 0;
        r.unit_values[k] = 0;
        r.series_first[k] = "";
        r.series_last[k] = "";
    });
}

void ClearRows(std::vector<TicketRow>& rows) {
    for (TicketRow& r : rows) {
        r.count = 0;
        r.unit_value = 0;
        r.series_first.clear();
        r.series_last.clear();
    }
}

}  // namespace

double TicketDays(std::int32_t hours_worked, int daily_hours) {
    return daily_hours > 0
               ? common::RoundDecimals(0, static_cast<double>(hours_worked) / daily_hours)
               : 0;
}

double TicketsFor(const TicketRow& row, bool by_days) {
    const double n = by_days ? TicketDays(row.hours_worked, row.daily_hours)
                             : common::RoundDecimals(0, row.hours_worked / 8.0);
    return n > 0 ? n : 0;
}

double TicketValue(double count, double unit_value) {
    return common::RoundDecimals(0, count * unit_value);
}

double TicketTotal(const std::vector<TicketRow>& rows, double unit_value) {
    double total = 0;
    for (const TicketRow& r : rows) total += TicketValue(r.count, unit_value);
    return total;
}

std::vector<TicketRow> LoadTicketRows(const fs::path& company_folder, int month,
                                      const common::lnom_ob& employees, std::int32_t place_filter,
                                      bool only_with_timesheet, int kind) {
    const std::size_t k = KindIndex(kind);
    const fs::path path = OtherValuesFile(company_folder, month);
    if (common::FileSizeOf(path) < 0) {
        common::RecordFile created(path, kOtherValuesRecordSize, common::RecordFile::Mode::kCreate);
    }
    std::map<std::int32_t, std::pair<std::int32_t, OtherValuesRecord>> records;
    {
        const common::MappedRecords file(path, kOtherValuesRecordSize);
        common::CheckRecordFile(file, OtherValuesRecordFault);
        bool of_an_employee = false;
        std::size_t live = 0;  // records with a code that is not a deleted one
        for (std::size_t n = 0; n < file.Count(); ++n) {
            OtherValuesRecord r = DecodeOtherValuesRecord(file.Record(n));
            if (auto code = personnel::ParseEmployeeCode(r.employee_code.str())) {
                if (*code >= 0) ++live;
                if (employees.FindByCode(*code)) of_an_employee = true;
                records[*code] = {static_cast<std::int32_t>(n), std::move(r)};
            }
        }
        // The month of another company: its tickets would go to nobody.
        if (!of_an_employee && live > 0 && employees.size() > 0) {
            common::ThrowDamagedFile(path,
                                     "NICIUNA DIN CELE " + std::to_string(live) +
                                         " INREGISTRARI NU ESTE A UNUI ANGAJAT AL SOCIETATII",
                                     common::kNothingDone);
        }
    }
    std::vector<TicketRow> out;
    for (const MonthRow& m : LoadMonthRows(company_folder, month, employees, place_filter)) {
        if (only_with_timesheet && m.line.salary_percent == 0) continue;
        TicketRow r;
        static_cast<RowIdentity&>(r) = m;
        r.hours_worked = m.line.hours_worked;
        r.daily_hours = DailyHours(m.line.part_time_code);
        r.salary_percent = m.line.salary_percent;
        r.surname = m.line.surname.str();
        r.first_name = m.line.first_name.str();
        r.personal_code = m.line.personal_code.str();
        r.occupation_code = m.line.occupation_code.str();
        if (auto it = records.find(m.code); it != records.end()) {
            TakeRecord(r, it->second.first, it->second.second, k);
        }
        out.push_back(std::move(r));
    }
    return out;
}

double CurrentUnitValue(const std::vector<TicketRow>& rows, double ceiling) {
    double value = ceiling > 0 ? ceiling : kDefaultTicketValue;
    for (const TicketRow& r : rows) {
        if (std::fabs(r.unit_value) >= 0.002) value = r.unit_value;
    }
    return value;
}

double MealTicketCeiling(const fs::path& company_folder, int month, int year) {
    if (year * 100 + month < company::kExtraLinesFrom) return 0;
    try {
        const auto file = company::ReadMonthTaxFile(company_folder, month, year);
        return file ? file->values.meal_ticket_ceiling : 0;
    } catch (const common::FileError&) {
        return 0;  // no values in force: no ceiling to hold the value to
    }
}

std::string AboveCeilingMessage(double ceiling) {
    char text[128];
    std::snprintf(text, sizeof text,
                  "VALOAREA TICHETULUI DEPASESTE VALOAREA MAXIMA A LUNII (%.2f LEI)", ceiling);
    return text;
}

bool SetUnitValue(const fs::path& company_folder, int month, std::vector<TicketRow>& rows,
                  double value, common::Operator& op, int kind, double ceiling) {
    const std::size_t k = KindIndex(kind);
    if (value < 0) {
        op.ShowMessage(kNegativeUnitValueMessage);
        return false;
    }
    if (ceiling > 0 && value > ceiling + 0.0001) {
        op.ShowMessage(AboveCeilingMessage(ceiling));
        return false;
    }
    common::FileTransaction tx = TicketsTransaction(company_folder, month);
    UpdateAllRecords(company_folder, month,
                     [&](OtherValuesRecord& r) { r.unit_values[k] = value; });
    tx.Commit();
    for (TicketRow& r : rows) {
        if (r.record >= 0) r.unit_value = value;
    }
    return true;
}

bool ComputeTickets(const fs::path& company_folder, int month, std::vector<TicketRow>& rows,
                    bool by_days, double unit_value, common::Operator& op, int kind) {
    const std::size_t k = KindIndex(kind);
    if (!op.Confirm(kComputeTicketsQuestion)) return false;
    std::vector<TicketRow> stored = rows;
    common::FileTransaction tx = TicketsTransaction(company_folder, month);
    common::RecordFile file = OpenForUpdate(company_folder, month);
    for (TicketRow& r : stored) {
        const double n = TicketsFor(r, by_days);
        UpdateRecordOf(file, r, k, [&](OtherValuesRecord& rec) {
            rec.counts[k] = n;
            rec.unit_values[k] = unit_value;
        });
    }
    tx.Commit();
    rows = std::move(stored);
    return true;
}

bool StoreTicketField(const fs::path& company_folder, int month, TicketRow& row, TicketField field,
                      std::string_view text, double unit_value, common::Operator& op, int kind) {
    const std::size_t k = KindIndex(kind);
    double count = row.count;
    if (field == TicketField::kCount) {
        count = common::RoundDecimals(0, common::TextToNumber(text));
        if (count < 0) {
            op.ShowMessage(kNegativeTicketsMessage);
            return false;
        }
    }
    // Cut by the series field it goes into.
    const std::string series = common::UpperStored(text);
    common::RecordFile file = OpenForUpdate(company_folder, month);
    file.HoldExclusiveLock();
    UpdateRecordOf(file, row, k, [&](OtherValuesRecord& rec) {
        rec.unit_values[k] = unit_value;
        switch (field) {
            case TicketField::kCount:
                rec.counts[k] = count;
                break;
            case TicketField::kSeriesFirst:
                rec.series_first[k] = series;
                break;
            case TicketField::kSeriesLast:
                rec.series_last[k] = series;
                break;
        }
    });
    return true;
}

std::int64_t ApplySeries(const fs::path& company_folder, int month, std::vector<TicketRow>& rows,
                         std::int64_t start, int kind) {
    const std::size_t k = KindIndex(kind);
    std::vector<TicketRow> stored = rows;
    common::FileTransaction tx = TicketsTransaction(company_folder, month);
    common::RecordFile file = OpenForUpdate(company_folder, month);
    std::int64_t s = start;
    for (TicketRow& r : stored) {
        if (r.record < 0) continue;
        // No tickets: S to S - 1, and the counter stays.
        const auto n = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(r.count)));
        UpdateRecordOf(
            file, r, k,
            [&](OtherValuesRecord& rec) {
                rec.series_first[k] = std::to_string(s);
                rec.series_last[k] = std::to_string(s + n - 1);
            },
            SeriesWithoutTickets::kKept);
        s += n;
    }
    tx.Commit();
    rows = std::move(stored);
    return s;
}

bool EnterTicketsInPayroll(const fs::path& company_folder, int month,
                           const std::vector<TicketRow>& rows, double unit_value,
                           common::Operator& op) {
    if (!op.Confirm(kEnterTicketsQuestion)) return false;
    common::FileTransaction tx = TicketsTransaction(company_folder, month);
    MonthRecords records(company_folder, month, MonthRecords::kIncomes);
    for (const TicketRow& r : rows) {
        if (!HasTickets(r)) continue;
        records.ChangeIncome(r, [&](personnel::EmployeeIncomeRecord& e) {
            e.monthly_history.other_income(month) = TicketValue(r.count, unit_value);
        });
    }
    tx.Commit();
    return true;
}

bool CancelTicketsInPayroll(const fs::path& company_folder, int month, std::vector<TicketRow>& rows,
                            common::Operator& op, int kind) {
    const std::size_t k = KindIndex(kind);
    if (!op.Confirm(kCancelOtherIncomeQuestion)) return false;
    // The other income and the tickets go together.
    common::FileTransaction tx = TicketsTransaction(company_folder, month);
    {
        MonthRecords records(company_folder, month, MonthRecords::kIncomes);
        for (const TicketRow& r : rows) {
            if (!HasTickets(r)) continue;
            records.ChangeIncome(r, [&](personnel::EmployeeIncomeRecord& e) {
                e.monthly_history.other_income(month) = 0;
            });
        }
    }
    ClearKind(company_folder, month, k);
    tx.Commit();
    ClearRows(rows);
    op.ShowMessage(kCancelledMessage);
    return true;
}

bool ClearTickets(const fs::path& company_folder, int month, std::vector<TicketRow>& rows,
                  common::Operator& op, int kind, bool ask) {
    const std::size_t k = KindIndex(kind);
    if (ask && !op.Confirm(kCancelQuestion)) return false;
    common::FileTransaction tx = TicketsTransaction(company_folder, month);
    ClearKind(company_folder, month, k);
    tx.Commit();
    ClearRows(rows);
    op.ShowMessage(kCancelledMessage);
    return true;
}

namespace {

void WriteTicketListTitle(common::ReportFile& f, TicketList which, const common::CalendarDate& date,
                          std::string_view kind_name) {
    const std::string month_text = MonthAndYear(date.month, date.year);
    switch (which) {
        case TicketList::kPayList:
            f.WriteLine("  STAT DE PLATA " + std::string(kind_name) + "   IN LUNA " + month_text);
            break;
        case TicketList::kOtherValues:
            f.WriteLine("  STAT DE PLATA " + std::string(kind_name) + "   IN LUNA " + month_text);
            break;
        case TicketList::kNominalTable:
            f.WriteLine("            TABEL NOMINAL");
            f.WriteLine("  CU SALARIATII CARE BENEFICIAZA DE TICHETE DE MASA PE LUNA " +
                        month_text);
            break;
    }
}

// A column of a ticket list: kind, width, decimals, title.
struct TicketColumn {
    int kind;
    int width;
    int decimals;
    const char* title;
};

std::vector<TicketColumn> TicketColumns(TicketList which) {
    if (which == TicketList::kNominalTable) {
        return {{1, 5, 0, "Nr."},           {0, 22, -1, "NUME"},
                {0, 22, -1, "PRENUME"},     {0, 15, -1, "CNP"},
                {1, 11, 0, "NR.TICHETE"},   {0, 17, -1, "COD DEPARTAMENT"},
                {0, 20, -1, "RESPONSABIL"}, {1, 8, 0, "NR.ZILE"}};
    }
    if (which == TicketList::kPayList) {
        return {{1, 5, 0, "Nr."},       {0, 32, -1, "Nume_si_prenume"},
                {0, 8, -1, "Func."},    {0, 15, -1, "Cod.num.pers."},
                {0, 12, -1, "SERIE 1"}, {0, 12, -1, "SERIE 2"},
                {1, 10, 0, "Valoare"},  {0, 16, -1, "    Semnatura"}};
    }
    return {{1, 5, 0, "Nr."},        {0, 32, -1, "Nume_si_prenume"},
            {0, 8, -1, "Func."},     {0, 15, -1, "Cod.num.pers."},
            {1, 10, 0, "Cantitate"}, {1, 10, 2, "Val.unit."},
            {1, 10, 0, "Valoare"},   {0, 16, -1, "    Semnatura"}};
}

// The cells of an employee's row, in the columns' order.
std::vector<std::string> TicketCells(TicketList which, const TicketRow& r, std::size_t sequence,
                                     double unit_value, double value) {
    std::vector<std::string> cells;
    cells.push_back(std::to_string(sequence));
    if (which == TicketList::kNominalTable) {
        cells.push_back(r.surname);
        cells.push_back(r.first_name);
        cells.push_back(r.personal_code);
        cells.push_back(common::FormatFixed(r.count, 0, 0));
        cells.push_back(std::to_string(r.payment_place));
        cells.push_back("");
        cells.push_back(common::FormatFixed(TicketDays(r.hours_worked, r.daily_hours), 0, 0));
        return cells;
    }
    cells.push_back(r.surname + " " + r.first_name);
    cells.push_back(r.occupation_code);
    cells.push_back(r.personal_code);
    if (which == TicketList::kPayList) {
        cells.push_back(r.series_first);
        cells.push_back(r.series_last);
    } else {
        cells.push_back(common::FormatFixed(r.count, 0, 0));
        cells.push_back(common::FormatFixed(unit_value, 0, 2));
    }
    cells.push_back(common::FormatFixed(value, 0, 0));
    cells.push_back("_______________");
    return cells;
}

// The list's table, written to the listing and its tab-separated copy.
class TicketTable {
  public:
    TicketTable(TicketList which, common::ReportFile& f, common::ReportFile& tab)
        : which_(which), f_(f), tab_(tab), cols_(TicketColumns(which)) {
        int width = 0;
        for (const TicketColumn& c : cols_) width += c.width + (c.kind == 0 ? 1 : 0);
        common::InitTable(table_, static_cast<int>(cols_.size()), width);
    }

    void Titles() {
        int counter = 0;
        for (const TicketColumn& c : cols_) {
            common::AddTextCell(table_, counter, c.title, -1, c.kind, c.width);
        }
        common::WriteRow(table_, f_, &tab_, '=', '=');
    }

    void Row(const std::vector<std::string>& cells) {
        int counter = 0;
        for (std::size_t i = 0; i < cols_.size(); ++i) {
            common::AddTextCell(table_, counter, cells[i], -1, cols_[i].kind, cols_[i].width);
        }
        common::WriteRow(table_, f_, &tab_);
    }

    void Total(const TicketListTotals& t) {
        const std::string_view label =
            which_ == TicketList::kNominalTable ? "TOTAL TICHETE" : "Total general incadrare:  ";
        int counter = 0;
        for (std::size_t i = 0; i < cols_.size(); ++i) {
            const TicketColumn& c = cols_[i];
            std::string cell;
            if (i == 1) cell = std::string(label);
            if (which_ == TicketList::kNominalTable && i == 4)
                cell = common::FormatFixed(t.count, 0, 0);
            if (which_ != TicketList::kNominalTable && i == 6)
                cell = common::FormatFixed(t.value, 0, 0);
            if (which_ == TicketList::kOtherValues && i == 4)
                cell = common::FormatFixed(t.count, 0, 0);
            common::AddTextCell(table_, counter, cell, -1, c.kind, c.width);
        }
        common::WriteRow(table_, f_, &tab_, '-', ' ');
    }

  private:
    TicketList which_;
    common::ReportFile& f_;
    common::ReportFile& tab_;
    std::vector<TicketColumn> cols_;
    common::ReportTable table_;
};

}  // namespace

TicketListTotals WriteTicketList(TicketList which, const fs::path& listing,
                                 const fs::path& tab_copy, const common::CalendarDate& date,
                                 const std::vector<TicketRow>& rows,
                                 const common::lnom_ob& payment_places,
                                 const common::ListingIdentity& company, double unit_value,
                                 std::string_view kind_name) {
    common::ReportFile f(listing);
    common::ReportFile tab(tab_copy);
    common::WriteListingDirectives(f, "10", "P", 1, 70, company);
    WriteTicketListTitle(f, which, date, kind_name);
    TicketTable table(which, f, tab);

    TicketListTotals all;
    for (const common::NomenEntry& place : payment_places) {
        TicketListTotals group;
        for (const TicketRow& r : rows) {
            if (r.payment_place != place.code() || NearZero(r.count)) continue;
            if (group.rows == 0) {
                f.WriteLine();
                f.WriteLine("Loc de plata " + std::to_string(place.code()) + " " + place.name());
                tab.WriteLine("Loc de plata " + std::to_string(place.code()) + " " + place.name());
                table.Titles();
            }
            ++group.rows;
            const double value = TicketValue(r.count, unit_value);
            group.count += r.count;
            group.value += value;
            table.Row(TicketCells(which, r, group.rows, unit_value, value));
        }
        if (group.rows == 0) continue;
        table.Total(group);
        all.rows += group.rows;
        all.count += group.count;
        all.value += group.value;
    }
    f.WriteLine();
    table.Total(all);
    f.Close();
    tab.Close();
    return all;
}

}  // namespace benefits
