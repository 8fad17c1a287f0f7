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
    common::RecordLayout certificate =
        common::MakeLayout("CO_CM##.DAT", C::kSize,
                           {{C::kEmployeeCode, kText, "employee_code"},
                            {C::kSeries, kText, "series"},
                            {C::kNumber, kText, "number"},
                            {C::kInitialSeries, kText, "initial_series"},
                            {C::kInitialNumber, kText, "initial_number"},
                            {C::kExpertOpinion, kText, "expert_opinion"},
                            {C::kIssueDate, kText, "issue_date"},
                            {C::kStartDate, kText, "start_date"},
                            {C::kEndDate, kText, "end_date"},
                            {C::kIndemnityCode, kText, "indemnity_code"},
                            {C::kReserved126, kText, "reserved_126"},
                            {C::kDiseaseCode, kText, "disease_code"},
                            {C::kEmergencyCode, kText, "emergency_code"},
                            {C::kSickHours, kInt, "sick_hours"},
                            {C::kFundHours, kInt, "fund_hours"},
                            {C::kLeaveType, kInt, "leave_type"},
                            {C::kPrescribedBy, kInt, "prescribed_by"},
                            {C::kReserved188, kInt, "reserved_188"},
                            {C::kFilePosition, kInt, "file_position"},
                            {C::kBaseRounded, kReal, "base_rounded"},
                            {C::kBaseDaysRounded, kReal, "base_days_rounded"},
                            {C::kDailyAverage, kReal, "daily_average"},
                            {C::kChildCode, kText, "child_code"},
                            {C::kRate, kReal, "rate"},
                            {C::kMonthlyBase, kReal, "monthly_base"},
                            {C::kBase, kReal, "base"},
                            {C::kPay, kReal, "pay"},
                            {C::kFundPay, kReal, "fund_pay"},
                            {C::kBaseDays, kReal, "base_days"},
                            {C::kReserved264, kReal, "reserved_264", 5},
                            {C::kReserved264 + 30, kText, "", 1, false, false, true}});
    certificate.code_offset = C::kEmployeeCode;
    common::RegisterRecordLayout(std::move(certificate));

    using O = OtherValuesRecord;
    common::RecordLayout values =
        common::MakeLayout("ALTE##.DAT", O::kSize,
                           {{O::kEmployeeCode, kText, "employee_code"},
                            {O::kReserved7, kText, "", 1, false, false, true},
                            {O::kSeriesFirst, kText, "series_first", kValueKinds},
                            {O::kSeriesLast, kText, "series_last", kValueKinds},
                            {O::kReserved531, kText, "", 1, false, false, true},
                            {O::kCounts, kReal, "counts", kValueKinds},
                            {O::kUnitValues, kReal, "unit_values", kValueKinds},
                            {O::kReserved666, kText, "", 1, false, false, true}});
    values.code_offset = O::kEmployeeCode;
    common::RegisterRecordLayout(std::move(values));
}

}  // namespace benefits
