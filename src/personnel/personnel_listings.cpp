/*
 * Builds the personnel listings as fixed-width text files. WriteMonthListing fills a request from
 * the working context, CollectListingEmployees reads the employees with their month lines, and
 * WritePersonnelListing selects the rows for the listing asked for and hands them to one of the
 * row writers. These share a Writer, which puts out the page directives and the title as it is
 * constructed and then takes lines and rules. Rows are passed as pointers into the collected
 * vector, so that vector must stay unchanged until the file is written. Employees without a month
 * line have an empty `line`, and the writers that group by its fields must be given rows that have
 * one.
 */
#include "personnel/personnel_listings.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "common/calendar_date.h"
#include "common/numeric.h"
#include "common/text_fit.h"
#include "personnel/employee_files.h"

namespace personnel {

namespace {

using L = PersonnelListing;

constexpr std::string_view kRegisterTitle = "Lista personalului existent in evidenta ";
constexpr std::string_view kActiveTitle = "LISTA PERSONALULUI EXISTENT IN ACTIVITATE";
constexpr std::string_view kLeaveOrderTitle = "LISTA PERSONALULUI IN ORDINEA DATEI DE LICHIDARE";

// The entries must stand in the order of the PersonnelListing enumerators, because
// PersonnelListingOf uses the enumerator's value as the index. A new listing goes in at the same
// position in both.
constexpr PersonnelListingInfo kListings[] = {
    {L::kTotal, "LISTARE EVIDENTA", "LISTA TOTAL ANGAJATI", kRegisterTitle, "EVID_TOT.LST"},
    {L::kMonth, "LISTARE EVIDENTA", "ANGAJATI IN  LUNA CURENTA",
     "Lista personalului existent in luna ", "EVID_LUN.LST"},
    {L::kByOccupation, "LISTARE EVIDENTA", "LISTARE ANGAJATI DUPA FUNCTII", kRegisterTitle,
     "EVID_FUN.LST"},
    {L::kByPlace, "LISTARE EVIDENTA", "LISTARE ANGAJATI DUPA LOC PLATA", kRegisterTitle,
     "EVID_LP.LST"},
    {L::kByCategory, "LISTARE EVIDENTA", "LISTARE ANGAJATI DUPA TIP CONTRACT", kRegisterTitle,
     "EVID_RD.LST"},
    {L::kByContract, "LISTARE EVIDENTA", "LISTARE ANGAJATI DUPA DURATA", kRegisterTitle,
     "EVID_DUR.LST"},
    {L::kByNorm, "LISTARE EVIDENTA", "LISTARE ANGAJATI DUPA  NORMA", kRegisterTitle,
     "EVID_NOR.LST"},
    {L::kDependants, "DATE FISA FISCALA", "LISTA PERSOANE IN INTERTINERE",
     "Lista cu persoanele aflate in intretinere ", "INTRETIN.LST"},
    {L::kHired, "DATE MISCARI PERSONAL", "ANGAJARI IN LUNA",
     "Lista cu persoanele angajate in luna ", "ANGAJARI.LST"},
    {L::kLeft, "DATE MISCARI PERSONAL", "PLECARI IN LUNA", "Lista cu persoanele plecate in luna ",
     "PLECARI.LST"},
    {L::kActive, "LISTE DIVERSE", "PERSONAL IN ACTIVITATE", kActiveTitle, "PERS_ACT.LST"},
    {L::kContracts, "LISTE DIVERSE", "LISTA CU DATE CONTRACTE DE MUNCA", kActiveTitle,
     "CONTRACT.LST"},
    {L::kByHireDate, "LISTE DIVERSE", "LISTA SORTATA DUPA DATA ANGAJARII",
     "LISTA PERSONALULUI IN ORDINEA DATEI DE ANGAJARE", "ORD_ANG.LST"},
    {L::kByLeaveDate, "LISTE DIVERSE", "LISTA SORTATA  DUPA DATA PLECARII", kLeaveOrderTitle,
     "ORD_PLEC.LST"},
    {L::kByTerminationDate, "LISTE DIVERSE", "LISTA SORTATA  DUPA DATA LICHIDARII",
     kLeaveOrderTitle, "ORD_LICH.LST"},
};

using common::Fit;
using common::RightAligned;
using Rows = std::vector<const ListingEmployee*>;

// Two years stand for "has not left": kNoLeaveYear and 0. Test through here before using the leave
// date, or an empty date would be taken for a real one.
bool HasLeft(const EmployeeRecord& e) {
    return e.leave_date.year != kNoLeaveYear && e.leave_date.year != 0;
}

bool InMonth(const EmployeeDate& d, int month, int year) {
    return d.year == year && d.month == month;
}

std::string FullName(const EmployeeRecord& e) {
    return e.surname.str() + " " + e.first_name.str();
}

// The short occupation name, or the occupation code when that name is empty.
std::string Occupation(const EmployeeRecord& e) {
    const std::string s = e.occupation_short.str();
    // Cut as the short name's field cuts.
    return s.empty()
               ? std::string(common::Cut(e.occupation_code.str(), e.occupation_short.kCapacity))
               : s;
}

std::string Code(const EmployeeRecord& e) {
    return RightAligned(e.employee_code.str(), 6);
}

// The salary in the month's line comes first; without a line it is taken from the employee's own
// history for that month, so he still counts in the totals.
double BaseSalary(const ListingEmployee& x, int month) {
    if (x.line) return x.line->base_salary;
    return x.income.monthly_history.base_salary(month);
}

// A grade other than 1, 2 or 3 gives an empty text, so nothing is printed for it.
std::string_view DisabilityLabel(char grade) {
    switch (grade) {
        case '1':
            return "hand.gr.I";
        case '2':
            return "hand.gr.II";
        case '3':
            return "alt hand.";
        default:
            return "";
    }
}

// The labels are eleven characters wide, the blank one included, which keeps the disability label
// after them in its column.
std::string_view RelationshipLabel(char r) {
    switch (r) {
        case '1':
            return " Sot/sotie ";
        case '2':
            return " Minor     ";
        case '3':
            return " Major     ";
        case '4':
            return " Alta pers.";
        default:
            return "           ";
    }
}

// A date as the sort key yyyymmdd, or "A " + name after every date.
std::string DateKey(const EmployeeDate& d) {
    char text[16];
    // Zero padding makes text order the same as date order: 5 March 2024 gives 20240305, which
    // sorts before 20241201. The remainders hold the parts to four, two and two digits, so a large
    // value can't shift the places after it.
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year % 10000, d.month % 100, d.day % 100);
    return text;
}

std::string TerminationKey(const ListingEmployee& x) {
    const std::string text = x.income.termination_decision_date.str();
    common::CalendarDate d;
    // A text without a digit holds no date. Its key starts with "A", which sorts after the digits,
    // so these employees follow the dated ones, ordered by name among themselves.
    if (text.find_first_of("0123456789") == std::string::npos) return "A " + FullName(x.employee);
    common::ParseDate(d, text);
    return DateKey({d.day, d.month, d.year});
}

// The output file together with the request and line width that the row writers share. It keeps a
// reference to the request, not a copy, so the request must outlive it.
class Writer {
  public:
    Writer(const ListingRequest& r, const std::filesystem::path& path, int width)
        : r_(r), file_(path), width_(width) {
        // Width alone decides the page: the 135-column listings come out as landscape, the
        // 80-column one as portrait.
        const bool landscape = width > 100;
        common::WriteListingDirectives(file_, landscape ? "17" : "12", landscape ? "L" : "P", 1,
                                       r.lines_per_page, r.company, r.date_stamp);
        // Months are numbered from 1 and the names from 0; the clamp keeps the index within 0..11
        // even for a wrong month.
        const auto month = static_cast<std::size_t>(std::clamp(r.month, 1, 12) - 1);
        file_.WriteLine();
        std::string title(PersonnelListingOf(r.id).title);
        // Some titles in kListings end in a space and some don't; this leaves one space before the
        // month name. back() needs a title that is not empty, as those in the table are.
        if (title.back() != ' ') title += ' ';
        file_.WriteLine(title + common::MonthNames[month].str() + " " + std::to_string(r.year));
        file_.WriteLine();
    }
    void Line(std::string_view text = {}) { file_.WriteLine(text); }
    void Rule(char c) { file_.WriteLine(std::string(static_cast<std::size_t>(width_), c)); }
    void Close() { file_.Close(); }
    const ListingRequest& request() const { return r_; }

  private:
    const ListingRequest& r_;
    common::ReportFile file_;
    int width_;
};

// ---- the register lines ----

void RegisterHeader(Writer& w, bool dependants) {
    // The widths here must match RegisterLine, where a separating space is counted with its
    // column: 5 + 1 for the number, 6 + 1 for the code, 42 for the name and 13 + 1 for the
    // personal code.
    std::string h =
        Fit("Nr.cr ", 6) + Fit("Marca", 7) + Fit("Nume si prenume", 42) + Fit("C.N.P.", 14);
    if (!dependants) {
        h += Fit("Functie  ", 10) + Fit("LP", 5) + Fit("Rd", 4) + Fit("Norma", 6) + Fit("Dur.", 5) +
             RightAligned("Incadrare", 12) + " " + Fit("Data ang.", 11) + "Data plec.";
    }
    w.Rule('-');
    w.Line(h);
    w.Rule('-');
}

std::string RegisterLine(const ListingEmployee& x, int number, bool always_leave,
                         const ListingRequest& r, bool dependants) {
    // Builds one row, ending after the personal code for the dependants' listing. `always_leave`
    // shows any leave date there is; without it the date appears just when it falls in the
    // listing's month.
    const EmployeeRecord& e = x.employee;
    std::string s = RightAligned(number, 5) + " " + Code(e) + " " + Fit(FullName(e), 42) +
                    Fit(e.personal_code.str(), 13) + " ";
    if (dependants) return s;
    auto digit = [](char c) { return std::string(1, c == ' ' ? ' ' : c); };
    s += Fit(Occupation(e), 9) + " ";
    if (x.line) {
        s += RightAligned(x.line->payment_place, 4) + " " + RightAligned(x.line->category, 3) +
             " " + Fit(digit(x.line->part_time_code), 5) + " " +
             Fit(digit(x.line->contract_code), 4) + " ";
    } else {
        // Twenty blanks take the place of the four columns read from the line, so the salary stays
        // in its column for an employee without one.
        s += std::string(4 + 1 + 3 + 1 + 5 + 1 + 4 + 1, ' ');
    }
    s += common::FormatFixed(BaseSalary(x, r.month), 12, 2) + " " + EmployeeDateText(e.hire_date) +
         " ";
    // HasLeft comes first so that an empty leave date is not printed, even with `always_leave`.
    if (HasLeft(e) && (always_leave || InMonth(e.leave_date, r.month, r.year))) {
        s += EmployeeDateText(e.leave_date);
    }
    return s;
}

// `number` is the caller's counter, raised before each row, so the numbering runs on from one
// group to the next. The sum of the printed salaries is returned for the group's total line.
double WriteRegisterRows(Writer& w, const Rows& rows, int& number, bool always_leave) {
    double total = 0;
    for (const ListingEmployee* x : rows) {
        w.Line(RegisterLine(*x, ++number, always_leave, w.request(), false));
        total += BaseSalary(*x, w.request().month);
    }
    return total;
}

void TotalLine(Writer& w, std::string_view label, double total) {
    // The columns before the salary take 6 + 7 + 42 + 14 + 10 + 5 + 4 + 6 + 5 = 99 characters, so
    // a label of that width puts the total right under the salaries. Change it along with the
    // columns of RegisterLine.
    w.Line(Fit(label, 99) + common::FormatFixed(total, 12, 2));
}

// Choices 1 and 2 sort; any other value leaves the rows in the order they came.
void SortRows(Rows& rows, int choice) {
    if (choice == 1 || choice == 2) {
        std::stable_sort(rows.begin(), rows.end(), [choice](auto* a, auto* b) {
            const std::string ka = choice == 1 ? a->employee.occupation_name.str()
                                               : a->employee.occupation_short.str();
            const std::string kb = choice == 1 ? b->employee.occupation_name.str()
                                               : b->employee.occupation_short.str();
            // Employees with the same occupation are ordered by name; where the name is equal too,
            // the stable sort keeps list order.
            if (ka != kb) return ka < kb;
            return DisplayName(a->employee) < DisplayName(b->employee);
        });
    }
}

void WriteRegister(Writer& w, const Rows& rows, bool always_leave) {
    RegisterHeader(w, false);
    int number = 0;
    const double total = WriteRegisterRows(w, rows, number, always_leave);
    w.Rule('=');
    TotalLine(w, "Total general incadrare:  ", total);
}

// Groups keyed by a number 0..20 (category, contract type, work norm).
template <typename Key>
void WriteGroupedByNumber(Writer& w, Rows rows, Key key, std::string_view label) {
    // Sorting the whole set first is enough: the groups are picked out in this order, so each
    // comes out sorted. `rows` is a copy, and the caller's order is not touched.
    SortRows(rows, w.request().sort_choice);
    RegisterHeader(w, false);
    int number = 0;
    double all = 0;
    // A row whose key lies outside 0..20 falls in no group, so it is neither printed nor added to
    // the general total. A blank code, for example, gives ' ' - '0' = -16.
    for (int k = 0; k <= 20; ++k) {
        Rows group;
        for (const ListingEmployee* x : rows) {
            if (key(*x) == k) group.push_back(x);
        }
        // A number nobody has gets no total line and no rule.
        if (group.empty()) continue;
        const double total = WriteRegisterRows(w, group, number, false);
        TotalLine(w, std::string(label) + " " + std::to_string(k), total);
        w.Rule('-');
        all += total;
    }
    w.Rule('=');
    TotalLine(w, "Total general incadrare:  ", all);
}

// Groups the rows by payment place, with a total under each place and the general total at the
// end. The rows must have a month line, since the place is read from it without a test.
void WriteByPlace(Writer& w, Rows rows, const common::lnom_ob& places) {
    SortRows(rows, w.request().sort_choice);
    RegisterHeader(w, false);
    int number = 0;
    double all = 0;
    std::map<std::int32_t, std::string> names;
    // emplace keeps the first name when a code occurs twice in the nomenclature.
    for (const common::NomenEntry& p : places) names.emplace(p.code(), p.name());
    // The map puts the places in ascending code order, while inside a place the rows keep the
    // order SortRows gave them.
    std::map<std::int32_t, Rows> groups;
    for (const ListingEmployee* x : rows) groups[x->line->payment_place].push_back(x);
    for (const auto& [place, group] : groups) {
        const double total = WriteRegisterRows(w, group, number, false);
        // A place that is not in the nomenclature gets an empty name here, so its total line reads
        // just "Total".
        TotalLine(w, "Total " + names[place], total);
        w.Rule('-');
        all += total;
    }
    w.Rule('=');
    TotalLine(w, "Total general incadrare:  ", all);
}

void WriteDependants(Writer& w, const Rows& rows) {
    RegisterHeader(w, true);
    int number = 0;
    for (const ListingEmployee* x : rows) {
        w.Line(RegisterLine(*x, ++number, false, w.request(), true));
        // Grade '0' means no disability, and the extra line is left out. Its thirteen blanks are
        // the number and code columns (6 + 7), which puts the label under the name.
        if (x->employee.disability_grade != '0') {
            w.Line(std::string(13, ' ') +
                   std::string(DisabilityLabel(x->employee.disability_grade)));
        }
        // The dependants are numbered from 1 again for each employee. Entries with relationship
        // '0' are empty places: they are skipped before the counter rises, so the numbers have no
        // gaps.
        int n = 0;
        for (const DependantEntry& d : x->employee.dependants) {
            if (d.relationship == '0') continue;
            w.Line(std::string(6, ' ') + RightAligned(++n, 5) + " " +
                   Fit(d.surname.str() + " " + d.first_name.str(), 33) +
                   Fit(d.personal_code.str(), 13) + std::string(RelationshipLabel(d.relationship)) +
                   " " + std::string(DisabilityLabel(d.disability_grade)));
        }
    }
    w.Rule('=');
}

// ---- the payment-place and date-ordered lists ----

std::string ShortHead(const ListingEmployee& x, int number) {
    // The opening columns shared by WriteActive and WriteDateOrdered; their widths are those of
    // ShortHeadTitles.
    const EmployeeRecord& e = x.employee;
    return RightAligned(number, 4) + " " + Code(e) + " " + Fit(FullName(e), 32) + " " +
           Fit(Occupation(e), 8) + " " + EmployeeDateText(e.hire_date) + " ";
}

// Widths include the separating space of ShortHead: 4 + 1, 6 + 1, 32 + 1, 8 + 1, and a date of 10
// + 1. A change in one function needs the same change in the other.
std::string ShortHeadTitles() {
    return Fit("NRC", 5) + Fit("MARCA", 7) + Fit("Nume si prenume", 33) + Fit("FUNC.", 9) +
           Fit("DATA ANG.", 11);
}

// Ten blanks are the width of a printed date.
std::string LeaveText(const EmployeeRecord& e) {
    return HasLeft(e) ? EmployeeDateText(e.leave_date) : std::string(10, ' ');
}

// One list in two forms, grouped by payment place: with `contracts` the contract, phone and
// termination data, otherwise the identity card and a line to sign on. The rows must have a month
// line, because the place comes from it.
void WriteActive(Writer& w, Rows rows, const common::lnom_ob& places, bool contracts) {
    std::string h = ShortHeadTitles();
    if (contracts) {
        h += Fit("CTR.REG", 11) + Fit("CT.ITM", 14) + Fit("DATA ITM", 11) + Fit("TELEFON", 16) +
             Fit("CNP", 14) + Fit("EXP.CONTR", 11) + Fit("DATA LICH.", 14) + "DATA FISA";
    } else {
        h += Fit("C.N.P.", 14) + Fit("BI", 18) + "Semnatura";
    }
    w.Rule('-');
    w.Line(h);
    w.Rule('-');
    std::map<std::int32_t, Rows> groups;
    for (const ListingEmployee* x : rows) groups[x->line->payment_place].push_back(x);
    // Counted across the places, not started again at each one.
    int number = 0;
    for (const auto& [place, group] : groups) {
        const common::NomenEntry* p = places.FindByCode(place);
        // A place missing from the nomenclature is still printed, with its code and no name.
        w.Line("  Loc plata " + std::to_string(place) + " " + (p ? p->name() : std::string()));
        for (const ListingEmployee* x : group) {
            const EmployeeRecord& e = x->employee;
            const EmployeeIncomeRecord& i = x->income;
            std::string s = ShortHead(*x, ++number);
            if (contracts) {
                s += Fit(i.contract_number.str(), 10) + " " +
                     Fit(i.registered_contract_number.str(), 13) + " " +
                     Fit(i.registered_contract_date.str(), 10) + " " + Fit(i.phone.str(), 15) +
                     " " + Fit(e.personal_code.str(), 13) + " " +
                     Fit(i.termination_decision_date.str(), 10) + " " +
                     Fit(i.termination_decision.str(), 13) + " " + LeaveText(e);
            } else {
                s += Fit(e.personal_code.str(), 13) + " " +
                     Fit(i.id_card_series.str() + " " + i.id_card_number.str(), 17) + " " +
                     std::string(20, '_');
            }
            w.Line(s);
        }
    }
    w.Rule('=');
}

void WriteDateOrdered(Writer& w, Rows rows, L id) {
    // The sort key for the chosen listing. Dates become yyyymmdd text; an employee who has not
    // left gets "A " and his name, which places him after those with a leave date. The default
    // branch serves the termination listing.
    auto key = [id](const ListingEmployee* x) {
        switch (id) {
            case L::kByHireDate:
                return DateKey(x->employee.hire_date);
            case L::kByLeaveDate:
                return HasLeft(x->employee) ? DateKey(x->employee.leave_date)
                                            : "A " + FullName(x->employee);
            default:
                return TerminationKey(*x);
        }
    };
    // Equal keys, such as two people hired on the same day, stay in list order because the sort is
    // stable.
    std::stable_sort(rows.begin(), rows.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
    w.Rule('-');
    w.Line(ShortHeadTitles() + Fit("EXP.CONTR", 11) + Fit("DATA LICH.", 14) + Fit("CT.ITM", 14) +
           Fit("DATA ITM", 11) + Fit("C.N.P.", 14) + "DATA FISA");
    w.Rule('-');
    int number = 0;
    for (const ListingEmployee* x : rows) {
        const EmployeeRecord& e = x->employee;
        const EmployeeIncomeRecord& i = x->income;
        w.Line(ShortHead(*x, ++number) + Fit(i.termination_decision_date.str(), 10) + " " +
               Fit(i.termination_decision.str(), 13) + " " +
               Fit(i.registered_contract_number.str(), 13) + " " +
               Fit(i.registered_contract_date.str(), 10) + " " + Fit(e.personal_code.str(), 13) +
               " " + LeaveText(e));
    }
    w.Rule('=');
}

// The width sets the length of the rules and, through Writer, the page orientation: 80 is under
// its limit of 100, 135 is over it.
int WidthOf(L id) {
    return id == L::kDependants ? 80 : 135;
}

}  // namespace

std::span<const PersonnelListingInfo> PersonnelListings() {
    return kListings;
}

// Relies on kListings following the enumerator order; the index is not checked.
const PersonnelListingInfo& PersonnelListingOf(PersonnelListing id) {
    return kListings[static_cast<std::size_t>(id)];
}

std::vector<ListingEmployee> CollectListingEmployees(const std::filesystem::path& folder,
                                                     const common::CalendarDate& date,
                                                     const common::lnom_ob& employees,
                                                     MonthLines& lines) {
    std::vector<ListingEmployee> out;
    out.reserve(employees.size());
    for (const common::NomenEntry& e : employees) {
        // A negative value marks an entry with no stored record slot, so there is nothing to read
        // for it.
        if (e.value < 0) continue;
        EmployeeCopy copy = lines.Read(folder, date, employees, e.code());
        ListingEmployee x{std::move(copy.employee), std::move(copy.income), std::nullopt};
        // A negative index means no line in this month. `line` then stays empty, and the rest of
        // the code tests that instead of the index.
        if (copy.line_index >= 0) x.line = copy.line;
        out.push_back(std::move(x));
    }
    return out;
}

void WritePersonnelListing(const ListingRequest& r, const std::vector<ListingEmployee>& employees,
                           const common::lnom_ob& places, const std::filesystem::path& path) {
    Writer w(r, path, WidthOf(r.id));
    // Three selections in list order: everybody, those with a month line, and those who have a
    // line and are active in the month. They hold pointers into `employees`, not copies.
    Rows all, with_line, active;
    for (const ListingEmployee& x : employees) {
        all.push_back(&x);
        if (x.line) with_line.push_back(&x);
        if (x.line && IsActiveInMonth(x.employee, r.month, r.year)) active.push_back(&x);
    }
    // Filters the full set, so a predicate that reads `line` has to test it first, as the one for
    // dependants does.
    auto only = [&](auto pred) {
        Rows out;
        for (const ListingEmployee* x : all) {
            if (pred(*x)) out.push_back(x);
        }
        return out;
    };
    switch (r.id) {
        case L::kTotal:
            // The complete register shows any leave date, also one from an earlier month; the
            // other register listings pass false and show those of the listing's month.
            WriteRegister(w, all, true);
            break;
        case L::kMonth:
            WriteRegister(w, active, false);
            break;
        case L::kByOccupation: {
            Rows rows = with_line;
            // This listing is by short occupation name whatever the request's sort choice is.
            SortRows(rows, 2);
            WriteRegister(w, rows, false);
            break;
        }
        case L::kByPlace:
            WriteByPlace(w, with_line, places);
            break;
        case L::kByCategory:
            // The key functions read `line` without a test, which holds because they are given
            // `with_line`.
            WriteGroupedByNumber(
                w, with_line, [](const ListingEmployee& x) { return x.line->category; },
                "Total tip");
            break;
        case L::kByContract:
            WriteGroupedByNumber(
                w, with_line, [](const ListingEmployee& x) { return x.line->contract_code - '0'; },
                "Total durata");
            break;
        case L::kByNorm:
            WriteGroupedByNumber(
                w, with_line, [](const ListingEmployee& x) { return x.line->part_time_code - '0'; },
                "Total norma");
            break;
        case L::kDependants: {
            const auto month = static_cast<std::size_t>(std::clamp(r.month, 1, 12) - 1);
            WriteDependants(
                w, only([&](const ListingEmployee& x) {
                    // An employee is listed when he has deduction units for dependants in this
                    // month or a disability grade of his own; either is enough.
                    return x.line && (x.employee.monthly_deductions[month].dependant_units() > 0 ||
                                      x.employee.disability_grade != '0');
                }));
            break;
        }
        case L::kHired:
            // Taken from the full set, so someone hired in the month but without a line is listed
            // too, with blanks in the line columns and the salary from his history.
            WriteRegister(w, only([&](const ListingEmployee& x) {
                              return InMonth(x.employee.hire_date, r.month, r.year);
                          }),
                          false);
            break;
        case L::kLeft:
            WriteRegister(w, only([&](const ListingEmployee& x) {
                              // HasLeft keeps out the years that mean "no leave date" before the
                              // month is compared.
                              return HasLeft(x.employee) &&
                                     InMonth(x.employee.leave_date, r.month, r.year);
                          }),
                          false);
            break;
        case L::kActive:
        case L::kContracts:
            // WriteActive reads the payment place from the line, so both listings get the rows
            // that have one.
            WriteActive(w, with_line, places, r.id == L::kContracts);
            break;
        case L::kByHireDate:
        case L::kByLeaveDate:
        case L::kByTerminationDate:
            WriteDateOrdered(w, only([&](const ListingEmployee& x) {
                                 const EmployeeDate& h = x.employee.hire_date;
                                 // Year and month packed into one number compare correctly across
                                 // years: December 2023 is 202312, below 202401. The day is left
                                 // out, so anyone hired during the listing's month is included.
                                 return h.year * 100 + h.month <= r.year * 100 + r.month;
                             }),
                             r.id);
            break;
    }
    w.Close();
}

std::filesystem::path WriteMonthListing(const company::WorkContext& ctx, PersonnelListing id,
                                        int sort_choice, MonthLines& lines) {
    ListingRequest request;
    request.id = id;
    // A negative choice becomes 0, which is list order.
    request.sort_choice = std::max(sort_choice, 0);
    request.month = ctx.WorkingMonth;
    // The month comes from WorkingMonth and the year from WorkingDate, while the lines are read by
    // WorkingDate. The two must mean the same month, or salaries and leave dates would be matched
    // against another one.
    request.year = ctx.WorkingDate.year;
    request.lines_per_page = ctx.CompanySettings.lines_per_page;
    request.company = {ctx.CompanySettings.company_name, ctx.CompanySettings.trade_register_no,
                       ctx.CompanySettings.fiscal_code};
    const std::vector<ListingEmployee> employees =
        CollectListingEmployees(ctx.CompanyFolder, ctx.WorkingDate, ctx.EmployeeList, lines);
    const std::filesystem::path path = ctx.CompanyFile(PersonnelListingOf(id).file);
    WritePersonnelListing(request, employees, ctx.PaymentPlaceList, path);
    return path;
}

}  // namespace personnel
