#pragma once
// The two records of one employee slot: EmployeeRecord in VENIT.DAT (3648
// bytes) and EmployeeIncomeRecord in EVIDE.DAT (1832 bytes), at the same record
// number. Both keep the image they were decoded from: encoding writes the fields
// over a copy of it, so reserved areas and the bytes after each text survive a
// read and write-back unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/calendar_date.h"
#include "common/counted_text.h"
#include "common/field_table.h"
#include "common/record_codec.h"

namespace personnel {

inline constexpr std::size_t kEmployeeRecordSize = 3648;
inline constexpr std::size_t kEmployeeIncomeRecordSize = 1832;

// Day, month, year as three 32-bit integers (hire and leave dates).
struct EmployeeDate {
    std::int32_t day = 0;
    std::int32_t month = 0;
    std::int32_t year = 0;
    friend bool operator==(const EmployeeDate&, const EmployeeDate&) = default;
};

// A leave date with this year means "still employed".
inline constexpr std::int32_t kNoLeaveYear = 1900;

// Nine reals per month of the working year. Indexes 0, 1, 4..7 are the month's
// fiscal results written by the payroll listing; 8 is unused (kept zero).
struct MonthlyDeductionEntry {
    static constexpr std::size_t kSize = 54;
    static constexpr std::size_t kOwnUnits = 2;        // "Deducere personala"
    static constexpr std::size_t kDependantUnits = 3;  // "Deducere suplimentara"

    std::array<double, 9> values{};

    double& own_units() { return values[kOwnUnits]; }
    double own_units() const { return values[kOwnUnits]; }
    double& dependant_units() { return values[kDependantUnits]; }
    double dependant_units() const { return values[kDependantUnits]; }
};

// A person in the employee's care (130 bytes).
struct DependantEntry {
    static constexpr std::size_t kSize = 130;
    // Field offsets inside the entry.
    static constexpr std::size_t kSurname = 0;
    static constexpr std::size_t kFirstName = 21;
    static constexpr std::size_t kPersonalCode = 42;
    static constexpr std::size_t kMonthUnits = 56;
    static constexpr std::size_t kRelationship = 128;
    static constexpr std::size_t kDisabilityGrade = 129;

    common::CountedText<20> surname;
    common::CountedText<20> first_name;
    common::CountedText<13> personal_code;
    std::array<double, 12> month_units{};  // index 0 = January
    // '0' none (empty entry), '1' spouse, '2' minor child, '3' adult child, '4' other.
    char relationship = '0';
    char disability_grade = '0';  // '0' none, '1' grade 1, '2' grade 2, '3' other
};

// VENIT.DAT record.
struct EmployeeRecord {
    static constexpr std::size_t kSize = kEmployeeRecordSize;
    // Field offsets.
    static constexpr std::size_t kEmployeeCode = 0;
    static constexpr std::size_t kOccupationCode = 7;
    static constexpr std::size_t kOccupationName = 22;
    static constexpr std::size_t kReserved43 = 43;
    static constexpr std::size_t kSalaryCard = 64;
    static constexpr std::size_t kDeductionCard = 85;
    static constexpr std::size_t kReserved106 = 106;  // CountedText[20], empty
    static constexpr std::size_t kSalaryCardTail = 127;
    static constexpr std::size_t kDeductionCardTail = 136;
    static constexpr std::size_t kOccupationShort = 145;
    static constexpr std::size_t kReserved154 = 154;  // 4 x CountedText[8], empty
    static constexpr std::size_t kPersonalCode = 190;
    static constexpr std::size_t kSurname = 204;
    static constexpr std::size_t kFirstName = 225;
    static constexpr std::size_t kAddressLocality = 246;
    static constexpr std::size_t kAddressCounty = 267;
    static constexpr std::size_t kAddressStreet = 288;
    static constexpr std::size_t kAddressNumber = 309;
    static constexpr std::size_t kAddressPostalCode = 318;
    static constexpr std::size_t kAddressFloor = 327;
    static constexpr std::size_t kAddressApartment = 336;
    static constexpr std::size_t kAddressStaircase = 345;
    static constexpr std::size_t kAddressBlock = 354;
    static constexpr std::size_t kAddressSector = 363;
    static constexpr std::size_t kHasOtherIncome = 372;
    static constexpr std::size_t kReserved373 = 373;
    static constexpr std::size_t kDisabilityGrade = 375;
    static constexpr std::size_t kHireDate = 376;
    static constexpr std::size_t kLeaveDate = 388;
    static constexpr std::size_t kMonthlyDeductions = 400;
    static constexpr std::size_t kDependants = 1048;
    static constexpr std::size_t kDependantCount = 20;

    common::CountedText<6> employee_code;  // decimal text; "-1" marks a deleted slot
    common::CountedText<14> occupation_code;
    common::CountedText<20> occupation_name;
    common::CountedText<20> reserved_43;      // "0" in a new slot
    common::CountedText<20> salary_card;      // characters 1..20
    common::CountedText<20> deduction_card;   // characters 1..20
    common::CountedText<8> salary_card_tail;  // characters 21..28
    common::CountedText<8> deduction_card_tail;
    common::CountedText<8> occupation_short;
    common::CountedText<13> personal_code;
    common::CountedText<20> surname;
    common::CountedText<20> first_name;
    common::CountedText<20> address_locality;
    common::CountedText<20> address_county;
    common::CountedText<20> address_street;
    common::CountedText<8> address_number;
    common::CountedText<8> address_postal_code;
    common::CountedText<8> address_floor;
    common::CountedText<8> address_apartment;
    common::CountedText<8> address_staircase;
    common::CountedText<8> address_block;
    common::CountedText<8> address_sector;
    // '1' other income sources, '0' none; a new slot holds ' ' (shown as ticked).
    char has_other_income = ' ';
    std::array<char, 2> reserved_373{};  // blanks in a new slot
    char disability_grade = '0';         // '0' none, '1' grade 1, '2' grade 2, '3' other
    EmployeeDate hire_date;
    EmployeeDate leave_date;  // year kNoLeaveYear: still employed
    std::array<MonthlyDeductionEntry, 12> monthly_deductions{};  // index 0 = January
    std::array<DependantEntry, kDependantCount> dependants{};

    // The image the record was decoded from (zeros for a fresh record).
    std::array<std::uint8_t, kSize> raw{};
};

// Rows of the MonthlyHistory table (18 rows of 14 reals; columns 1..12 are the
// months, 13 and 14 unused).
enum HistoryRow : int {
    kHoursWorked = 0,
    kSickHoursFund = 1,
    kVacationHours = 2,
    kSickHours = 3,
    kVacationPay = 4,
    kSickPay = 5,
    kSickPayRate = 6,
    kAdjustments = 7,
    kVacationBonus = 8,
    kPremiums = 9,
    kOtherIncome = 10,
    kAdvance = 11,
    kGross = 12,
    kBaseSalary = 13,
    kSickPayFund = 14,
    kHistoryReserved15 = 15,
    kPaidTotal = 16,
    kDeathAid = 17,
};

struct MonthlyHistory {
    static constexpr int kRows = 18;
    static constexpr int kColumns = 14;
    static constexpr std::size_t kRowSize = 6 * kColumns;  // 84 bytes

    // values[row][month - 1]
    std::array<std::array<double, kColumns>, kRows> values{};

    // month 1..12 (13 and 14 reach the unused columns); out of range: std::out_of_range.
    double& at(int row, int month);
    double at(int row, int month) const;

    double& hours_worked(int m) { return at(kHoursWorked, m); }
    double& sick_hours_fund(int m) { return at(kSickHoursFund, m); }
    double& vacation_hours(int m) { return at(kVacationHours, m); }
    double& sick_hours(int m) { return at(kSickHours, m); }
    double& vacation_pay(int m) { return at(kVacationPay, m); }
    double& sick_pay(int m) { return at(kSickPay, m); }
    double& sick_pay_rate(int m) { return at(kSickPayRate, m); }
    double& adjustments(int m) { return at(kAdjustments, m); }
    double& vacation_bonus(int m) { return at(kVacationBonus, m); }
    double& premiums(int m) { return at(kPremiums, m); }
    double& other_income(int m) { return at(kOtherIncome, m); }
    double& advance(int m) { return at(kAdvance, m); }
    double& gross(int m) { return at(kGross, m); }
    double& base_salary(int m) { return at(kBaseSalary, m); }
    double& sick_pay_fund(int m) { return at(kSickPayFund, m); }
    double& paid_total(int m) { return at(kPaidTotal, m); }
    double& death_aid(int m) { return at(kDeathAid, m); }
    double hours_worked(int m) const { return at(kHoursWorked, m); }
    double sick_hours_fund(int m) const { return at(kSickHoursFund, m); }
    double vacation_hours(int m) const { return at(kVacationHours, m); }
    double sick_hours(int m) const { return at(kSickHours, m); }
    double vacation_pay(int m) const { return at(kVacationPay, m); }
    double sick_pay(int m) const { return at(kSickPay, m); }
    double sick_pay_rate(int m) const { return at(kSickPayRate, m); }
    double adjustments(int m) const { return at(kAdjustments, m); }
    double vacation_bonus(int m) const { return at(kVacationBonus, m); }
    double premiums(int m) const { return at(kPremiums, m); }
    double other_income(int m) const { return at(kOtherIncome, m); }
    double advance(int m) const { return at(kAdvance, m); }
    double gross(int m) const { return at(kGross, m); }
    double base_salary(int m) const { return at(kBaseSalary, m); }
    double sick_pay_fund(int m) const { return at(kSickPayFund, m); }
    double paid_total(int m) const { return at(kPaidTotal, m); }
    double death_aid(int m) const { return at(kDeathAid, m); }
};

// Remaining previous-year leave days, yearly leave days and seniority years,
// packed as remaining * 1000000 + yearly * 1000 + seniority.
struct LeaveAndSeniority {
    int remaining_days = 0;
    int yearly_days = 0;
    int seniority_years = 0;
    friend bool operator==(const LeaveAndSeniority&, const LeaveAndSeniority&) = default;
};

// EVIDE.DAT record.
struct EmployeeIncomeRecord {
    static constexpr std::size_t kSize = kEmployeeIncomeRecordSize;
    // Field offsets.
    static constexpr std::size_t kEmployeeCode = 0;
    static constexpr std::size_t kIdCardSeries = 7;
    static constexpr std::size_t kIdCardNumber = 10;
    static constexpr std::size_t kIdCardIssueDate = 26;
    static constexpr std::size_t kIdCardIssuer = 37;
    static constexpr std::size_t kRegisteredContractNumber = 58;
    static constexpr std::size_t kTerminationDecision = 72;
    static constexpr std::size_t kRegisteredContractDate = 86;
    static constexpr std::size_t kTerminationDecisionDate = 107;
    static constexpr std::size_t kMonthlyHistory = 128;
    static constexpr std::size_t kContractCode = 1640;
    static constexpr std::size_t kPartTimeCode = 1641;
    static constexpr std::size_t kFiscalSheetCode = 1642;
    static constexpr std::size_t kImportance = 1643;
    static constexpr std::size_t kPayrollState = 1644;
    static constexpr std::size_t kPhone = 1645;
    static constexpr std::size_t kHealthHouseName = 1666;
    static constexpr std::size_t kWorkBookSeries = 1687;
    static constexpr std::size_t kWorkBookNumber = 1708;
    static constexpr std::size_t kReserved1729 = 1729;
    static constexpr std::size_t kBankNumber = 1750;
    static constexpr std::size_t kLeaveAndSeniority = 1756;
    static constexpr std::size_t kSalaryMultiplier = 1762;
    static constexpr std::size_t kReserved1768 = 1768;  // 6 x Real6, zero
    static constexpr std::size_t kHealthHouseCode = 1804;
    static constexpr std::size_t kContractNumber = 1810;
    static constexpr std::size_t kContractDate = 1821;

    // Offset of row r (0..17), month m (1..14) of the history.
    static constexpr std::size_t HistoryOffset(int row, int month) {
        return kMonthlyHistory + MonthlyHistory::kRowSize * static_cast<std::size_t>(row) +
               6 * static_cast<std::size_t>(month - 1);
    }

    common::CountedText<6> employee_code;
    common::CountedText<2> id_card_series;
    common::CountedText<15> id_card_number;
    common::CountedText<10> id_card_issue_date;  // free text
    common::CountedText<20> id_card_issuer;
    common::CountedText<13> registered_contract_number;
    common::CountedText<13> termination_decision;
    common::CountedText<20> registered_contract_date;  // dd.mm.yyyy
    common::CountedText<20> termination_decision_date;
    MonthlyHistory monthly_history;
    // '0' indefinite, '1' fixed term, '2' civil agreement, '3' suspended, '4' technical
    // unemployment.
    char contract_code = '0';
    // '0' full 8 h/day, '1' 2 h, '2' 4 h, '3' 6 h, '4' 3 h, '5' 5 h, '6' 7 h, '7' 1 h.
    char part_time_code = '0';
    char fiscal_sheet_code = '1';  // '1' the employer keeps fiscal sheet 1, '2' otherwise
    char importance = 'C';         // 'A', 'B' or 'C' (see ImportanceLetter)
    char payroll_state = '0';
    common::CountedText<20> phone;
    common::CountedText<20> health_house_name;
    common::CountedText<20> work_book_series;
    common::CountedText<20> work_book_number;
    common::CountedText<20> reserved_1729;  // one blank in a new slot
    double bank_number = 0;                 // a whole number
    double leave_and_seniority = 0;         // packed, see SplitLeaveAndSeniority
    double salary_multiplier = 1;           // applied to the pay for hours worked when > 0
    double health_house_code = 0;           // a whole number
    common::CountedText<10> contract_number;
    common::CountedText<10> contract_date;  // dd.mm.yyyy

    std::array<std::uint8_t, kSize> raw{};
};

// Decoding takes an image of exactly the record's size (std::invalid_argument
// otherwise). Encoding writes every field over a copy of `raw`; a real whose
// value did not change keeps its stored bytes. Throws common::Real6RangeError
// (nothing produced) for a value the 6-byte real cannot hold.
// The first field of a record image that no genuine record holds (a code
// that is not a number, a date that does not exist, amounts beyond
// common::kMaxAmount, ...); nothing for a sound record.
std::optional<common::FieldFault> EmployeeRecordFault(common::ConstBytes image);
std::optional<common::FieldFault> EmployeeIncomeRecordFault(common::ConstBytes image);
EmployeeRecord DecodeEmployeeRecord(common::ConstBytes image);
std::array<std::uint8_t, kEmployeeRecordSize> EncodeEmployeeRecord(const EmployeeRecord& record);
EmployeeIncomeRecord DecodeEmployeeIncomeRecord(common::ConstBytes image);
std::array<std::uint8_t, kEmployeeIncomeRecordSize> EncodeEmployeeIncomeRecord(
    const EmployeeIncomeRecord& record);

// The defaults of a new slot; `working_date` is the operator's working date.
// The code text is cut to 6 characters.
void InitEmployeeRecord(EmployeeRecord& record, std::string_view employee_code,
                        const common::CalendarDate& working_date);
void InitEmployeeIncomeRecord(EmployeeIncomeRecord& record, std::string_view employee_code,
                              const common::CalendarDate& working_date);

// 'A', 'B' or 'C'; any other stored letter reads as 'C'.
char ImportanceLetter(char stored);

// dd.mm.yyyy of a stored date, as the windows and listings show it.
std::string EmployeeDateText(const EmployeeDate& date);

// Display name of the employee list: surname, one blank and the first name,
// cut to 41 characters.
std::string DisplayName(const EmployeeRecord& record);
std::string DisplayName(std::string_view surname, std::string_view first_name);
// The name the payroll's listings carry: the same, cut to the width of the
// surname.
std::string ListedName(const EmployeeRecord& record);

// Splits the packed value; yearly days 0 become default_leave_days, a
// seniority above 50 becomes 0.
LeaveAndSeniority SplitLeaveAndSeniority(double packed, int default_leave_days);
double PackLeaveAndSeniority(const LeaveAndSeniority& value);

}  // namespace personnel
