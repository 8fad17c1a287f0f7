/*
 * Describes the two employee records to the journal of changes: where a stored value lies, how it
 * is encoded, the name it is logged under and its Romanian caption. RegisterJournalLayouts builds
 * a layout from a list of plain fields, then has the repeating blocks added by loops, sets the
 * offset of the employee code and hands the finished layout over. Offsets are taken from the
 * record types, so they follow the same constants as the field tables, while names, captions and
 * repeat counts are kept by hand here.
 */
#include "personnel/journal_layouts.h"

#include <array>
#include <string>
#include <string_view>

#include "common/journal_layout.h"
#include "common/numeric.h"
#include "personnel/employee_record.h"

namespace personnel {

namespace {

using common::JournalValue;
// Short names for the layout lists below. They are journal value kinds, distinct from the field
// kinds of the same names that the field tables use.
constexpr JournalValue kText = JournalValue::kText;
constexpr JournalValue kChar = JournalValue::kChar;
constexpr JournalValue kInt = JournalValue::kInt32;
constexpr JournalValue kReal = JournalValue::kReal6;

// The rows of MonthlyHistory, in file order: name and caption.
struct HistoryField {
    std::string_view name;
    std::string_view caption;
};
// The position in this array is the row number in the file: row r is placed at kRowSize * r, so
// "gross", at index 12, describes the bytes from 12 * kRowSize on. Inserting or reordering entries
// would put names on other rows' values. For the same reason the reserved row 15 keeps its place,
// and the size has to agree with MonthlyHistory::kRows.
constexpr std::array<HistoryField, 18> kHistoryRows = {{{"hours_worked", "ORE LUCRATE"},
                                                        {"sick_hours_fund", "ORE CM DIN CAS"},
                                                        {"vacation_hours", "ORE CO"},
                                                        {"sick_hours", "ORE CM"},
                                                        {"vacation_pay", "VAL.CO"},
                                                        {"sick_pay", "VAL.CM"},
                                                        {"sick_pay_rate", "PROC.CM"},
                                                        {"adjustments", "REGULARIZARI"},
                                                        {"vacation_bonus", "PRIMA VACANTA"},
                                                        {"premiums", "PRIME"},
                                                        {"other_income", "ALTE VENITURI"},
                                                        {"advance", "AVANS"},
                                                        {"gross", "VENIT BRUT"},
                                                        {"base_salary", "SALAR BAZA"},
                                                        {"sick_pay_fund", "CM.CAS"},
                                                        {"reserved_15", "REZERVAT 15"},
                                                        {"paid_total", "TOTAL PLATIT"},
                                                        {"death_aid", "AJUTOR DECES"}}};

// The twelve months' deduction entries and the dependants, a group each.
void AddGroups(common::RecordLayout& venit) {
    using D = MonthlyDeductionEntry;
    // Months count from 1 because the number appears in names and captions, while the offset needs
    // m - 1: month 1 starts at kMonthlyDeductions itself and month 12 lies 11 * kSize further,
    // named "monthly_deductions[12].".
    for (int m = 1; m <= 12; ++m) {
        const std::size_t at = EmployeeRecord::kMonthlyDeductions + D::kSize * (m - 1);
        const std::string month = "monthly_deductions[" + common::TwoDigits(m) + "].";
        const std::string caption = "DEDUCERI " + common::TwoDigits(m) + ".";
        // An entry is a plain run of 6-byte reals, so kSize / 6 is the number of values in it.
        for (std::size_t i = 0; i < D::kSize / 6; ++i) {
            // Two positions have a meaning of their own and get proper names. The others are
            // called by their index within the entry, not by a running count, so the numbers skip
            // those two positions and still tell where the value is stored.
            const bool own = i == D::kOwnUnits;
            const bool dependant = i == D::kDependantUnits;
            const std::string value = own         ? "own_units"
                                      : dependant ? "dependant_units"
                                                  : "value_" + std::to_string(i);
            const std::string shown = own         ? "UNITATI ANGAJAT"
                                      : dependant ? "UNITATI PERSOANE IN INTRETINERE"
                                                  : "VALOARE " + std::to_string(i);
            common::AddJournalFields(venit, at + 6 * i, 6, kReal, month + value, caption + shown);
            // Marks the field just appended with its month, so this must directly follow the
            // AddJournalFields call. One value is added at a time, and the last element is
            // therefore the right one.
            venit.fields.back().month = m;
        }
    }
    using P = DependantEntry;
    // The index is zero-based for the offset and one-based in what is shown: d = 0 lies at
    // kDependants and is named "dependants[1].", d = 1 lies kSize bytes further and is named
    // "dependants[2].".
    for (std::size_t d = 0; d < EmployeeRecord::kDependantCount; ++d) {
        const std::size_t at = EmployeeRecord::kDependants + P::kSize * d;
        const std::string who = "dependants[" + std::to_string(d + 1) + "].";
        const std::string whom = "PERSOANA IN INTRETINERE " + std::to_string(d + 1) + ": ";
        // Captures this dependant's offset and prefixes by reference, so it is made anew on each
        // pass and used only within it. The flag after the count is set only for a repeated field,
        // which here means the month units.
        auto add = [&](std::size_t offset, std::size_t width, JournalValue kind,
                       std::string_view name, std::string_view caption, std::size_t count = 1) {
            common::AddJournalFields(venit, at + offset, width, kind, who + std::string(name),
                                     whom + std::string(caption), count, count > 1);
        };
        // The width of a text is the distance to the next member's offset. This holds as long as
        // the members stay adjoining and in this order; one inserted between them would be counted
        // into the text before it.
        add(P::kSurname, P::kFirstName - P::kSurname, kText, "surname", "NUME");
        add(P::kFirstName, P::kPersonalCode - P::kFirstName, kText, "first_name", "PRENUME");
        add(P::kPersonalCode, P::kMonthUnits - P::kPersonalCode, kText, "personal_code",
            "COD NUMERIC");
        // Twelve reals of 6 bytes, the same 72 bytes the field table gives to month_units. The ##
        // in the caption stands for the number of the repeated value.
        add(P::kMonthUnits, 6, kReal, "month_units", "UNITATI LUNA ##", 12);
        add(P::kRelationship, 1, kChar, "relationship", "CALITATE PERSOANA");
        add(P::kDisabilityGrade, 1, kChar, "disability_grade", "HANDICAP");
    }
}

}  // namespace

// Each layout must be complete before it is registered, since it is moved into the call and the
// local is not used afterwards.
void RegisterJournalLayouts() {
    using E = EmployeeRecord;
    // Dates are flattened into three integers at +0, +4 and +8, the order of kEmployeeDateFields.
    // The reserved areas at 106 and 154 are listed although the field table has no member for
    // them. The last entry has no name or caption: it marks where the deductions begin, and
    // AddGroups supplies the named fields from there on.
    common::RecordLayout venit = common::MakeLayout(
        "VENIT.DAT", E::kSize,
        {{E::kEmployeeCode, kText, "employee_code", "MARCA SALARIAT"},
         {E::kOccupationCode, kText, "occupation_code", "FUNCTIE"},
         {E::kOccupationName, kText, "occupation_name", "DENUMIRE FUNCTIE"},
         {E::kReserved43, kText, "reserved_43", "REZERVAT 43"},
         {E::kSalaryCard, kText, "salary_card", "CARD SALARIU"},
         {E::kDeductionCard, kText, "deduction_card", "CARD RETINERI"},
         {E::kReserved106, kText, "reserved_106", "REZERVAT 106"},
         {E::kSalaryCardTail, kText, "salary_card_tail", "CARD SALARIU (CONTINUARE)"},
         {E::kDeductionCardTail, kText, "deduction_card_tail", "CARD RETINERI (CONTINUARE)"},
         {E::kOccupationShort, kText, "occupation_short", "DENUMIRE PRESCURTA"},
         {E::kReserved154, kText, "reserved_154", "REZERVAT 154/##", 4},
         {E::kPersonalCode, kText, "personal_code", "COD NUMERIC PERSONAL"},
         {E::kSurname, kText, "surname", "NUME SALARIAT"},
         {E::kFirstName, kText, "first_name", "PRENUME"},
         {E::kAddressLocality, kText, "address_locality", "ADRESA: LOCALITATE"},
         {E::kAddressCounty, kText, "address_county", "ADRESA: JUDET"},
         {E::kAddressStreet, kText, "address_street", "ADRESA: STRADA"},
         {E::kAddressNumber, kText, "address_number", "ADRESA: NUMAR"},
         {E::kAddressPostalCode, kText, "address_postal_code", "ADRESA: COD POSTAL"},
         {E::kAddressFloor, kText, "address_floor", "ADRESA: ETAJ"},
         {E::kAddressApartment, kText, "address_apartment", "ADRESA: AP."},
         {E::kAddressStaircase, kText, "address_staircase", "ADRESA: SCARA"},
         {E::kAddressBlock, kText, "address_block", "ADRESA: BLOC"},
         {E::kAddressSector, kText, "address_sector", "ADRESA: SECTOR"},
         {E::kHasOtherIncome, kChar, "has_other_income", "ARE ALTE SURSE DE VENIT"},
         {E::kReserved373, kChar, "reserved_373", "REZERVAT 373/##", 2},
         {E::kDisabilityGrade, kChar, "disability_grade", "HANDICAP ANGAJAT"},
         {E::kHireDate, kInt, "hire_date.day", "DATA ANGAJARE: ZIUA"},
         {E::kHireDate + 4, kInt, "hire_date.month", "DATA ANGAJARE: LUNA"},
         {E::kHireDate + 8, kInt, "hire_date.year", "DATA ANGAJARE: ANUL"},
         {E::kLeaveDate, kInt, "leave_date.day", "DATA PLECARE: ZIUA"},
         {E::kLeaveDate + 4, kInt, "leave_date.month", "DATA PLECARE: LUNA"},
         {E::kLeaveDate + 8, kInt, "leave_date.year", "DATA PLECARE: ANUL"},
         {E::kMonthlyDeductions, kReal, "", "", 1, false, false, true}});
    AddGroups(venit);
    venit.code_offset = E::kEmployeeCode;
    common::RegisterRecordLayout(std::move(venit));

    using I = EmployeeIncomeRecord;
    // The unnamed kMonthlyHistory entry holds the place of the history block, whose rows the loop
    // below adds. The reserved area at 1768 is described as six reals, though the field table
    // leaves it out.
    common::RecordLayout evide = common::MakeLayout(
        "EVIDE.DAT", I::kSize,
        {{I::kEmployeeCode, kText, "employee_code", "MARCA SALARIAT"},
         {I::kIdCardSeries, kText, "id_card_series", "BI SERIA"},
         {I::kIdCardNumber, kText, "id_card_number", "BI NUMAR"},
         {I::kIdCardIssueDate, kText, "id_card_issue_date", "DATA ELIBERARE"},
         {I::kIdCardIssuer, kText, "id_card_issuer", "POLITIA"},
         {I::kRegisteredContractNumber, kText, "registered_contract_number", "NR.CONTRACT FM"},
         {I::kTerminationDecision, kText, "termination_decision", "DECIZIE LICHIDARE"},
         {I::kRegisteredContractDate, kText, "registered_contract_date", "DATA CONTRACT FM"},
         {I::kTerminationDecisionDate, kText, "termination_decision_date", "DATA DECIZIE"},
         {I::kMonthlyHistory, kReal, "", "", 1, false, false, true},
         {I::kContractCode, kChar, "contract_code", "TIP CONTRACT"},
         {I::kPartTimeCode, kChar, "part_time_code", "NORMA DE LUCRU"},
         {I::kFiscalSheetCode, kChar, "fiscal_sheet_code", "FISA FISCALA 1"},
         {I::kImportance, kChar, "importance", "IMPORTANTA"},
         {I::kPayrollState, kChar, "payroll_state", "STARE STAT PLATA"},
         {I::kPhone, kText, "phone", "TELEFON"},
         {I::kHealthHouseName, kText, "health_house_name", "DENUMIRE CASA SANATATE"},
         {I::kWorkBookSeries, kText, "work_book_series", "SERIE CM"},
         {I::kWorkBookNumber, kText, "work_book_number", "NUMAR CM"},
         {I::kReserved1729, kText, "reserved_1729", "REZERVAT 1729"},
         {I::kBankNumber, kReal, "bank_number", "CONT BANCAR"},
         {I::kLeaveAndSeniority, kReal, "leave_and_seniority", "VECHIME SI ZILE CO"},
         {I::kSalaryMultiplier, kReal, "salary_multiplier", "COEFICIENT SALARIU"},
         {I::kReserved1768, kReal, "reserved_1768", "REZERVAT 1768/##", 6},
         {I::kHealthHouseCode, kReal, "health_house_code", "CASA SANATATE"},
         {I::kContractNumber, kText, "contract_number", "NR.CONTRACT"},
         {I::kContractDate, kText, "contract_date", "DATA CONTRACT"}});
    // Adds one repeated field per row, with kColumns values of 6 bytes, instead of naming every
    // cell.
    for (std::size_t r = 0; r < kHistoryRows.size(); ++r) {
        const HistoryField& row = kHistoryRows[r];
        // Picked by name, so renaming either entry in kHistoryRows without changing this line
        // would drop its key mark. The matches are rows 12 and 16.
        const bool key = row.name == "gross" || row.name == "paid_total";
        common::AddJournalFields(evide, I::kMonthlyHistory + MonthlyHistory::kRowSize * r, 6, kReal,
                                 "monthly_history." + std::string(row.name),
                                 "ISTORIC ##." + std::string(row.caption), MonthlyHistory::kColumns,
                                 true, key);
    }
    // Both layouts state where the employee code lies, each from its own record type, as the two
    // records are laid out independently.
    evide.code_offset = I::kEmployeeCode;
    common::RegisterRecordLayout(std::move(evide));
}

}  // namespace personnel
