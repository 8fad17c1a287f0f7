#pragma once
// The leave listings: CO.LST (the month's vacation pay list, the yearly leave
// summary), CM.LST (the base of a medical certificate) and CML.LST (the
// month's medical leave pay list, plain or grouped by payment place). Each is
// written whole to the company folder and replaces the previous one.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "benefits/medical_leave.h"
#include "common/report_file.h"
#include "company/work_context.h"

namespace benefits {

inline constexpr std::string_view kVacationListingName = "CO.LST";
inline constexpr std::string_view kMedicalBaseListingName = "CM.LST";
inline constexpr std::string_view kMedicalListingName = "CML.LST";

// Which employees of the month a list takes: a payment place (-1 all) and,
// when given, only the codes marked in the lookup window.
struct ListingScope {
    std::int32_t payment_place = -1;
    const std::set<std::int32_t>* marked = nullptr;
    bool Takes(std::int32_t code, std::int32_t place) const;
};

// The listing header of the company's settings.
common::ListingIdentity IdentityOf(const company::CompanySettings& settings);

// Every employee of ctx.EmployeeList linked to a line of the month (the month
// must be open) in the scope with leave hours this month: code, name, leave
// base, hours, each percentage bonus on the base, pay, bonus, their sum and the
// paid amount; totals. Returns the rows written.
int WriteVacationPayList(const company::WorkContext& ctx, const ListingScope& scope,
                         const std::filesystem::path& listing);

// The year's leave of every slot of both employee files that took leave in
// months 1..m, in days or in hours; with `employed_only`, without those who
// left before the working month. Returns the rows written.
int WriteLeaveSummary(const company::WorkContext& ctx, bool in_days, bool employed_only,
                      const std::filesystem::path& listing);

// The base calculation of a certificate: the six months with their gross and
// days, the totals, the days of the month's norm, the daily average and the
// monthly base.
void WriteMedicalBaseListing(const company::WorkContext& ctx, std::string_view employee_code,
                             std::string_view surname, const MedicalBase& base,
                             std::int32_t norm_hours, const std::filesystem::path& listing);
// The same of an employee's opened medical leave, with the norm of his line.
void WriteMedicalBaseListing(const company::WorkContext& ctx, const MedicalEntry& entry,
                             const std::filesystem::path& listing);

// The month's medical leave pay list of the employees with sick hours this
// month in the scope; `grouped` makes one group per payment place with its
// total (and no signature column). Returns the rows written.
int WriteMedicalPayList(const company::WorkContext& ctx, const ListingScope& scope, bool grouped,
                        const std::filesystem::path& listing);

}  // namespace benefits
