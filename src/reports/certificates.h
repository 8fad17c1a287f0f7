#pragma once
// Certificates for one employee or for all of a payment place: the income
// certificate ADEV.LST (every month of the period recomputed with its own
// coefficients, the previous year's months from that year's folder) and the
// medical-leave list LISTCM.LST, each with its tab-separated twin .XLS.

#include <cstdint>
#include <filesystem>
#include <string>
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
    std::string date_stamp;
};

// One recomputed month of the certificate.
struct CertificateMonth {
    std::int32_t code = 0;
    int month = 0;
    int year = 0;
    double base_salary = 0;
    double gross = 0;
    double net = 0;  // rest to pay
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
// month is opened first. Nothing is written in the previous year's folder.
CertificateOutput WriteIncomeCertificate(company::WorkContext& ctx, common::Operator& op,
                                         const CertificateRequest& request);

struct MedicalLeaveRow {
    std::int32_t code = 0;
    int month = 0;  // 0: the employee's total
    double sick_hours = 0;
    double fund_hours = 0;
    double sick_pay = 0;
    double fund_pay = 0;
};

struct MedicalLeaveOutput {
    std::vector<std::filesystem::path> files;  // LISTCM.LST, LISTCM.XLS
    std::vector<MedicalLeaveRow> rows;
};

// The summary list: one row per month 1..working month with medical-leave
// hours of the history, and a total for each employee.
MedicalLeaveOutput WriteMedicalLeaveList(company::WorkContext& ctx, common::Operator& op,
                                         const CertificateRequest& request);

}  // namespace reports
