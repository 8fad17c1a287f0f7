#pragma once
// The rules of the personnel register window: the new employee's code, the
// category and contract type, the payment place's category group, and saving
// an employee into the working month (and the earlier months).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/calendar_date.h"
#include "common/nomenclature.h"
#include "common/operator.h"
#include "personnel/month_lines.h"

namespace personnel {

inline constexpr std::string_view kCodeExistsMessage = " ACEASTA MARCA EXISTA DEJA ";
inline constexpr std::string_view kCodeOutOfRangeMessage = "MARCA TREBUIE SA FIE INTRE 1 SI 999999";
inline constexpr std::string_view kPlaceCategoryMismatchMessage =
    "Este neconcordanta intre loc plata si tipul RD";
inline constexpr std::string_view kSaveEarlierMonthsQuestion =
    "ACESTE DATE VOR FI SALVATE IN TOATE LUNILE ANTERIOARE. VA TREBUI SA REFACETI STATELE. "
    "CONTINUATI?";
inline constexpr std::string_view kNewEmployeeEarlierMonthsMessage =
    "Intrati in luna in care s-a angajat";
inline constexpr std::string_view kNoMonthPayrollMessage =
    "Reformati statul din contextul anterior";
inline constexpr std::string_view kSaveNewFirstMessage =
    "MAI INTAI SALVATI DATELE PENTRU MARCA NOUA";
inline constexpr std::string_view kCodeNotFoundMessage = "NU GASESC MARCA. MAI INCERCATI";
inline constexpr std::string_view kCreateCodeQuestion = "ACEST COD NU EXISTA. SE INTRODUCE?";
inline constexpr std::string_view kHireDateWrongMessage =
    "DATA ANGAJARII NU ESTE O DATA CORECTA (ZZ.LL.AAAA)";
inline constexpr std::string_view kHireDateAfterMonthMessage =
    "ATENTIE: DATA ANGAJARII ESTE DUPA LUNA DE LUCRU. ANGAJATUL NU APARE IN STATUL LUNII";

// A new employee's hire date as first shown: the first day of the working month.
EmployeeDate DefaultHireDate(const common::CalendarDate& working_date);
// Whether a hire date is a real date (a day of a month of 1900..2100).
bool HireDateValid(const EmployeeDate& hire);
// Whether he is hired after the working month (no line in it).
bool HiredAfterMonth(const EmployeeDate& hire, const common::CalendarDate& working_date);

// Codes a new employee may take: 1..999999 (six digits; -1 marks a deleted slot).
bool ValidNewEmployeeCode(std::int32_t code);

// The contract type a category sets: 1 and 4 give '3', 3, 5, 9, 11, 18 and
// 19 give '2'; any other keeps `current`.
char ContractTypeForCategory(std::int32_t category, char current);

// The category group a payment place must have for the category: 0, 2, 10
// '0'; 1 '1'; 3 '3'; 4, 6 '4'; 5 '5'; 7, 8 '7'; 9 '9'; 11 '2'. ' ' for a
// category that is not checked (18, 19 and codes without a group).
char PlaceGroupForCategory(std::int32_t category);

// Whether the category may be paid at the place: the place's entry carries
// the group of the first line seen there (its month link, else its mark); an
// entry without a group takes the category's. A place not in the list, and
// the categories without a group, are not checked.
bool PlaceMatchesCategory(common::lnom_ob& places, std::int32_t place, std::int32_t category);

// The first `width` characters of the text as a number, shown
// right-aligned: the code cells of the window's fields.
std::string CodeText(std::int32_t code, int width);

// The payroll line's occupation code (the line keeps its first characters):
// the short occupation name, or the occupation code when it is empty.
std::string LineOccupation(const EmployeeRecord& employee);

// Card numbers: characters 1..20 in the first field, 21..28 in the tail.
void SplitCardNumber(std::string_view text, common::CountedText<20>& head,
                     common::CountedText<8>& tail);

struct SaveOptions {
    bool new_employee = false;
    bool earlier_months = false;  // "MODIFICARE DATE PANA LA ZI"
    // The copy was read before the save took the company lock (a window,
    // while the operator typed): the save is then one operation, all or
    // nothing, that also makes sure no other program gave a new employee's
    // code to somebody or the employee a line that would be appended. A
    // command holding the lock from its reads to its writes leaves it off.
    bool read_earlier = false;
};

// Saves the working copy. Refused, with its message and nothing written:
// a new employee with earlier_months ("Intrati in luna in care s-a
// angajat"); a month without its payroll file; a new employee's code outside
// 1..999999 or already in the list, or a hire date that is no real date;
// without earlier_months, a payment place that does not match the category. Then: a new employee
// gets a list entry (code, the importance letter, the display name); the records are completed
// (codes, contract and norm into the income record, the month's base salary
// into the history) and written to the slot (a new slot appended); the line
// is written at its number, or appended once for an employee active in the
// month who has none (the entry is then linked to it, so a second save writes
// it in place); with earlier_months the earlier months' lines get the edited
// fields. The entry's name and importance follow the records. Returns whether
// it saved; FileError from the files.
//
// The save holds the company lock and checks first that the records are
// still stored as they were read (the copy's raw images and line_image):
// ChangedElsewhereError, nothing written and the lists unchanged, when
// another program changed the employee (and with read_earlier, as said
// there). What is stored already is not written again. Afterwards the copy's
// images are those stored.
bool SaveEmployee(const std::filesystem::path& folder, const common::CalendarDate& date,
                  common::lnom_ob& employees, common::lnom_ob& places, EmployeeCopy& copy,
                  const SaveOptions& options, MonthLines& lines, common::Operator& op);

}  // namespace personnel
