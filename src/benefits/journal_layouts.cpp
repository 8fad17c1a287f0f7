/*
 * Describes two fixed-size records field by field, so that the journal of changes can name what
 * changed in them. Each entry pairs a field's offset, mostly a constant of the record's own class,
 * with a value kind, a key and a heading, so a field moved there moves here too. Each layout is
 * built, given the place of the employee code and only then handed over for registration.
 */
#include "benefits/journal_layouts.h"

#include "benefits/medical_certificate.h"
#include "benefits/other_values_record.h"
#include "common/journal_layout.h"

namespace benefits {

void RegisterJournalLayouts() {
    using common::JournalValue;
    constexpr JournalValue kText = JournalValue::kText;
    constexpr JournalValue kInt = JournalValue::kInt32;
    constexpr JournalValue kReal = JournalValue::kReal6;
    using C = MedicalCertificate;
    // In the file name ## stands for the two digits of the month; in the headings it appears on
    // the entries that carry a repeat count. The 5 values at kReserved264 take 6 bytes each, so
    // the closing entry starts 30 bytes further on; changing that repeat count means changing this
    // offset too.
    common::RecordLayout certificate = common::MakeLayout(
        "CO_CM##.DAT", C::kSize,
        {{C::kEmployeeCode, kText, "employee_code", "MARCA"},
         {C::kSeries, kText, "series", "SERIE C."},
         {C::kNumber, kText, "number", "NR.CERT"},
         {C::kInitialSeries, kText, "initial_series", "SERIE.INT."},
         {C::kInitialNumber, kText, "initial_number", "NR.INT."},
         {C::kExpertOpinion, kText, "expert_opinion", "AVIZ EXP"},
         {C::kIssueDate, kText, "issue_date", "DATA CR."},
         {C::kStartDate, kText, "start_date", "DATA INC."},
         {C::kEndDate, kText, "end_date", "DATA SFARSIT"},
         {C::kIndemnityCode, kText, "indemnity_code", "COD INDEMN"},
         {C::kReserved126, kText, "reserved_126", "REZERVAT 126"},
         {C::kDiseaseCode, kText, "disease_code", "COD BOALA"},
         {C::kEmergencyCode, kText, "emergency_code", "COD URGENTA"},
         {C::kSickHours, kInt, "sick_hours", "ORE CM"},
         {C::kFundHours, kInt, "fund_hours", "ORE CAS"},
         {C::kLeaveType, kInt, "leave_type", "TIP CM"},
         {C::kPrescribedBy, kInt, "prescribed_by", "LOC P."},
         {C::kReserved188, kInt, "reserved_188", "REZERVAT 188"},
         {C::kFilePosition, kInt, "file_position", "POZITIE IN FISIER"},
         {C::kBaseRounded, kReal, "base_rounded", "BAZA CALC ROTUNJITA"},
         {C::kBaseDaysRounded, kReal, "base_days_rounded", "ZILE BAZA ROTUNJITE"},
         {C::kDailyAverage, kReal, "daily_average", "MEDIE ZILNICA"},
         {C::kChildCode, kText, "child_code", "CNP COPIL(09)"},
         {C::kRate, kReal, "rate", "PROC.CM"},
         {C::kMonthlyBase, kReal, "monthly_base", "INCADRARE"},
         {C::kBase, kReal, "base", "BAZA CALC"},
         {C::kPay, kReal, "pay", "VAL.CM"},
         {C::kFundPay, kReal, "fund_pay", "CM.CAS"},
         {C::kBaseDays, kReal, "base_days", "ZILE BAZA CALC"},
         {C::kReserved264, kReal, "reserved_264", "REZERVAT 264/##", 5},
         {C::kReserved264 + 30, kText, "", "", 1, false, false, true}});
    // Must be set before the next statement, which moves the layout away. It tells where in a
    // record the code of its employee is found.
    certificate.code_offset = C::kEmployeeCode;
    common::RegisterRecordLayout(std::move(certificate));

    using O = OtherValuesRecord;
    // Four entries repeat kValueKinds times, so a change to that constant reaches all of them, and
    // the offsets in the record class must leave room for it.
    common::RecordLayout values =
        common::MakeLayout("ALTE##.DAT", O::kSize,
                           {{O::kEmployeeCode, kText, "employee_code", "MARCA"},
                            {O::kReserved7, kText, "", "", 1, false, false, true},
                            {O::kSeriesFirst, kText, "series_first", "SERIE I. ##", kValueKinds},
                            {O::kSeriesLast, kText, "series_last", "SERIE SF. ##", kValueKinds},
                            {O::kReserved531, kText, "", "", 1, false, false, true},
                            {O::kCounts, kReal, "counts", "TICHETE ##", kValueKinds},
                            {O::kUnitValues, kReal, "unit_values", "VALOARE ##", kValueKinds},
                            {O::kReserved666, kText, "", "", 1, false, false, true}});
    values.code_offset = O::kEmployeeCode;
    common::RegisterRecordLayout(std::move(values));
}

}  // namespace benefits
