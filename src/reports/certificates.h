#pragma once
// Certificates for one employee or for all of a payment place: the income
// certificate ADEV.LST (every month of the period recomputed with its own
// coefficients, the previous year's months from that year's folder) and the
// medical-leave list LISTCM.LST, each with its tab-separated twin .XLS.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/operator.h"

namespace company {
struct WorkContext;
}

namespace reports {

struct CertificateRequest {
    std::int32_t employee = -1;  // -1: every employee
    std::int32_t place = -1;     // -1: every payment place
    // The period; from_year 0: from the working month of the previous year to
    // the working month.
    int from_month = 0;
    int from_year = 0;
    int to_month = 0;
    int to_year = 0;
    std::filesystem::path previous_year_folder;  // empty: the company's previous year folder
    // The medical-leave list with one row per certificate of the month's
    // CO_CMmm.DAT instead of one per month of the history.
    bool detailed = false;
    std::string date_stamp;
};

// The previous year's folder as the window shows it: the DOS text of a folder
// inside the installation, normalised ("\SAL2010\ALFA\"), else the host path.
std::string PreviousYearFolderText(const std::filesystem::path& folder);
// A folder typed by the operator: a host path (starting with "/") as it is,
// else the DOS text normalised and mapped into the installation (found
// whatever its case). An empty or blank text gives an empty path.
std::filesystem::path TypedPreviousYearFolder(std::string_view text);

// One recomputed month of the certificate.
struct CertificateMonth {
    std::int32_t code = 0;
    int month = 0;
    int year = 0;
    double base_salary = 0;
    double gross = 0;
    double net = 0;             // rest to pay
    double employer_total = 0;  // TOT.SOC
    double pension = 0;
    double health = 0;
    double unemployment = 0;
    double income_tax = 0;
    double employee_total = 0;  // TOR.ANG
};

struct CertificateOutput {
    std::vector<std::filesystem::path> files;  // ADEV.LST, ADEV.XLS
    std::vector<CertificateMonth> months;
    std::vector<std::string> skipped;  // months whose coefficients could not be read
};

// The employees of the certificate must have a line in the working month: the
// month is opened first. One employee without a line there (at the place
// asked): a message and nothing written. Nothing is written in the previous
// year's folder.
CertificateOutput WriteIncomeCertificate(company::WorkContext& ctx, common::Operator& op,
                                         const CertificateRequest& request);

struct MedicalLeaveRow {
    std::int32_t code = 0;
    int month = 0;                // 0: the employee's total
    std::int32_t leave_type = 0;  // of the certificate; 0 in the summary and the total
    double sick_hours = 0;
    double fund_hours = 0;
    double sick_pay = 0;
    double fund_pay = 0;
};

struct MedicalLeaveOutput {
    std::vector<std::filesystem::path> files;  // LISTCM.LST, LISTCM.XLS
    std::vector<MedicalLeaveRow> rows;
};

// The employees with medical-leave hours in the history of months 1..working
// month: the summary gives one row per such month of the history, the
// detailed list one per certificate of the month files CO_CMmm.DAT (read
// only, never created); then a total for each employee.
MedicalLeaveOutput WriteMedicalLeaveList(company::WorkContext& ctx, common::Operator& op,
                                         const CertificateRequest& request);

}  // namespace reports
