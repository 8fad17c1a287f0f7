#pragma once
// The month's pay slips as one PDF per employee, for a payroll bureau to send
// each one his own: rendered as the list printer renders FLUT.LST.

#include <filesystem>
#include <string>
#include <vector>

#include "payroll/payroll_listings.h"

namespace payroll::ui {

// "12_POPESCU_ION.pdf": the code and the name, with anything but letters,
// digits and '-' as '_', so the name is safe as a file name and as an
// attachment.
std::string PaySlipPdfName(const EmployeePaySlip& slip);

struct PaySlipPdfs {
    std::vector<std::filesystem::path> written;
    std::string error;  // UTF-8; empty when every file was written
};

// Writes every slip into `folder` (which must exist). Needs a Qt application.
// Stops at the first file that cannot be written.
PaySlipPdfs WritePaySlipPdfs(const std::vector<EmployeePaySlip>& slips,
                             const std::filesystem::path& folder);

}  // namespace payroll::ui
