#pragma once
// Medical leave of the working month: the calculation base from the six
// months before, the rate of each leave type, the certificate's pay and the
// part the social health fund bears, editing a certificate cell by cell, and
// saving an employee's certificates with the month's totals.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "benefits/medical_certificate.h"
#include "common/calendar_date.h"
#include "common/operator.h"
#include "payroll/engine.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_record.h"

namespace benefits {

struct LeaveTypeEntry {
    int code;
    std::string_view text;
    double rate;
};
// "TIP CONCEDIU MEDICAL": code, text and rate.
extern const std::array<LeaveTypeEntry, 7> kLeaveTypes;
// "Cod indemnizatie boala"; a certificate stores the first 10 characters.
extern const std::array<std::string_view, 15> kIndemnityCodes;
inline constexpr std::size_t kIndemnityCodeStored = 10;
// "LOC PRESCRIERE".
extern const std::array<std::string_view, 4> kPrescriptionPlaces;

// The type as stored: 3, a negative code and codes above 7 are 0.
int NormalizeLeaveType(int type);
// The rate of a type of the table; 0 for any other code, so that a mistyped
// type pays nothing rather than an ordinary illness.
double RateForLeaveType(int type);
// PROC.CM as a clerk types it: a fraction of 1 ("0.75") or a percentage ("75",
// "75%"), with a point or a comma; blank is 0. A number up to 1 without '%' is
// a fraction, so 1 is 100 %. nullopt for what cannot be a rate: a negative
// number, more than 100 %, or a text that is not a number.
std::optional<double> ReadRate(std::string_view text);
inline constexpr std::string_view kWrongRateMessage =
    "PROCENT CM ERONAT: SE TASTEAZA INTRE 0 SI 100 (75 SAU 0.75 INSEAMNA 75%)";

// Types whose whole pay the fund bears (pregnancy, sick child, prevention,
// maternal risk): fund hours = sick hours and fund pay = pay.
bool FundBearsWholePay(int type);

// One month of the base period.
struct BaseMonth {
    int month = 0;
    int year = 0;
    double gross = 0;  // after the 2005 currency rule
    double hours = 0;  // worked + vacation + sick
    double days = 0;   // hours / daily hours
};

// The base of the six months before the working month.
struct MedicalBase {
    std::array<BaseMonth, 6> months{};
    int daily_hours = 8;
    double gross_sum = 0;
    double hours_sum = 0;
    double days = 0;           // base_days
    double daily_average = 0;  // Mzbci, 4 decimals; 0 without days
    double monthly_base = 0;   // daily average x norm_hours / 8, 2 decimals
};

// Months m-6 .. m-1 of the year for m of 7 or more; for m up to 6 months
// m+6 .. 12 (the previous year's, as the history keeps them) then 1 .. m-1.
// In working months 7 to 10 of 2005 the gross of months 1 to 6 is in the old
// currency and is taken at 0.0001.
MedicalBase ComputeMedicalBase(const personnel::MonthlyHistory& history, int working_month,
                               int working_year, char part_time_code, std::int32_t norm_hours);

// Where INCADRARE and BAZA CALC come from, for the window to show: worked out
// from the six months before, or, when those hold no hours (a company or an
// employee new to the program), what the clerk types in their place.
std::string MedicalBaseNote(const MedicalBase& base);
inline constexpr std::string_view kMedicalBaseFromHistory =
    "INCADRARE = MEDIA ZILNICA A VENITULUI BRUT DIN ULTIMELE 6 LUNI X ORELE ETALON / 8; "
    "BAZA CALC = INCADRAREA (SE POATE MODIFICA). DETALII: LISTARE BAZA DE CALCUL";
inline constexpr std::string_view kMedicalBaseToType =
    "NU EXISTA ORE LUCRATE IN ULTIMELE 6 LUNI IN PROGRAM: TASTATI LA INCADRARE SI LA BAZA CALC "
    "MEDIA LUNARA A VENITULUI BRUT DIN ULTIMELE 6 LUNI (DIN STATELE DE PLATA ANTERIOARE)";

// A new certificate of the employee with the base filled in: monthly base,
// base, base days, and what the declaration reads (income of the six months,
// their days, the daily average).
MedicalCertificate NewCertificateWithBase(std::string_view employee_code, const MedicalBase& base);

// pay = round(rate x base x sick hours / norm); the fund's part as
// FundPayFor. Norm above 0.
void RecomputeCertificatePay(MedicalCertificate& c, std::int32_t norm);
// Fund pay: the pay for the types the fund bears whole, otherwise
// round(rate x base x fund hours / norm).
void RecomputeFundPay(MedicalCertificate& c, std::int32_t norm);

// Columns of the certificate grid (after the row number).
enum CertificateColumn : int {
    kColLeaveType = 1,  // TIP CM
    kColRate,           // PROC.CM
    kColSickHours,      // ORE CM
    kColFundHours,      // ORE CAS
    kColMonthlyBase,    // INCADRARE
    kColBase,           // BAZA CALC
    kColPay,            // VAL.CM
    kColFundPay,        // CM.CAS
    kColSeries,         // SERIE C.
    kColNumber,         // NR.CERT
    kColIssueDate,      // DATA CR.
    kColStartDate,      // DATA INC.
    kColEndDate,        // DATA SFARSIT
    kColIndemnityCode,  // COD INDEMN
    kColDiseaseCode,    // COD BOALA
    kColEmergencyCode,  // COD URGENTA
    kColExpertOpinion,  // AVIZ EXP
    kColInitialSeries,  // SERIE.INT.
    kColInitialNumber,  // NR.INT.
    kColPrescribedBy,   // LOC P.
    kColChildCode,      // CNP COPIL(09)
};
inline constexpr int kCertificateColumns = 21;
extern const std::array<std::string_view, kCertificateColumns + 1> kCertificateHeadings;

// What a cell's edit needs of the employee's month.
struct CertificateContext {
    const payroll::PayrollLine& line;
    const personnel::MonthlyHistory& history;
    int month = 1;
    std::int32_t norm = 1;  // the employee's norm, above 0
};

// Stores a typed cell (numbers through TextToNumber / TextToInt, the rate
// through ReadRate, texts cut to their field) and recomputes what depends on
// it; a type sets its rate. False, with nothing changed, for negative hours
// (kNegativeHoursMessage), for fund hours above the sick hours
// (kFundHoursOverMessage) and for a rate that cannot be one
// (kWrongRateMessage); sick hours lowered below the fund hours take the fund
// hours down with them.
bool SetCertificateCell(MedicalCertificate& c, int column, std::string_view text,
                        const CertificateContext& ctx, common::Operator& op);
// A cell as the grid shows it: amounts with 2 decimals, zero amounts and zero
// hours empty, the type empty while no type set a rate (a new certificate).
std::string CertificateCellText(const MedicalCertificate& c, int column);

// Sets the leave type (normalized) and the rate of the code given and recomputes the pay.
void SetLeaveType(MedicalCertificate& c, int type, std::int32_t norm);

// Who pays the working days of an ordinary illness, by the month its episode
// starts: until January 2026 the employer the first 5 and the fund from the
// 6th; from February 2026 nobody the first, the employer days 2 to 6 and the
// fund from the 7th.
struct SickLeaveDays {
    int unpaid = 0;
    int employer = 0;
    int fund = 0;
};
SickLeaveDays SplitSickLeaveDays(int working_days, int month, int year);
// The rate of an ordinary illness (code 01 other than the cardiovascular
// diseases) for an episode of `calendar_days` starting on the date given: 75 %
// until July 2025; from 1 August 2025 55 % up to 7 days, 65 % from 8 to 14 and
// 75 % from 15.
double OrdinaryIllnessRate(int calendar_days, int day, int month, int year);

// From 2024 the medical-leave pay on which no CASS is owed, by each
// certificate's indemnity code (its first two digits, else the code of its
// leave type) and start date (else the month's): until 11.04.2024 the
// accidents at work and occupational diseases (02, 03, 04); from 12.04.2024
// every code but 01, 07 and 10. 0 before 2024.
double SickPayExemptFromCass(const std::vector<MedicalCertificate>& certificates,
                             const common::CalendarDate& month_date);

// A certificate still as prepared (never saved, no text, no hours, no pay):
// not written.
bool IsEmptyCertificate(const MedicalCertificate& c);

inline constexpr std::string_view kFundHoursOverMessage =
    "ORELE SUPORTATE DIN FNUASS NU POT DEPASI ORELE DE CONCEDIU MEDICAL";

inline constexpr std::string_view kTooManyCertificatesMessage =
    "UN SALARIAT POATE AVEA CEL MULT 30 CERTIFICATE MEDICALE IN LUNA";

// Appends a new certificate with the base; false, with
// kTooManyCertificatesMessage, when the employee already has 30.
bool AddCertificate(std::vector<MedicalCertificate>& rows, std::string_view employee_code,
                    const MedicalBase& base, common::Operator& op);

// The month's totals of the certificates: history rows 1, 3, 5 and 14 the
// sums of fund hours, sick hours, pay and fund pay, row 6 the rate of the
// last; the line's sick_pay and sick_pay_fund. The salary coefficient stays:
// only the timesheet puts the employee into the payroll.
void StoreMedicalTotals(const std::vector<MedicalCertificate>& certificates, int month,
                        personnel::MonthlyHistory& history, payroll::PayrollLine& line);

// One employee's medical leave being edited.
struct MedicalEntry {
    payroll::EmployeeMonth records;
    int month = 1;
    std::int32_t norm = 0;
    MedicalBase base;
    std::vector<MedicalCertificate> rows;
};

// The employee's certificates of the month (or one new certificate with the
// base when he has none). nullopt, with kZeroNormMessage, when his norm is
// not above 0.
std::optional<MedicalEntry> OpenMedicalEntry(payroll::EmployeeMonth records, int month,
                                             int working_year,
                                             const std::vector<MedicalCertificate>& month_file,
                                             common::Operator& op);

CertificateContext ContextOf(const MedicalEntry& e);

// The month's totals of the rows into the records: history rows 1, 3, 5 and
// 14 the sums of fund hours, sick hours, pay and fund pay, row 6 the rate of
// the last; the line's sick_pay and sick_pay_fund; the line computed. Empty
// prepared rows are dropped first.
void ApplyMedicalLeave(MedicalEntry& e, const payroll::EngineInputs& in,
                       const common::CalendarDate& month_date);
// ApplyMedicalLeave, then the certificates written (each at its own record
// number, new ones appended) and the line and income record written back,
// all of them or none; every check of the three files runs before the first
// write.
void SaveMedicalLeave(MedicalEntry& e, const std::filesystem::path& company_folder,
                      const payroll::EngineInputs& in, const common::CalendarDate& month_date);

}  // namespace benefits
