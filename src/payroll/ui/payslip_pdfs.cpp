/*
 * Writes one PDF for each pay slip into a folder, named from the employee's code and name. Each
 * slip's text is parsed into listing pages, laid out and exported in turn, and the first failure
 * ends the loop.
 */
#include "payroll/ui/payslip_pdfs.h"

#include <QString>

#include "common/encoding.h"
#include "common/listing_pages.h"
#include "common/ui/listing_layout.h"

namespace payroll::ui {

std::string PaySlipPdfName(const EmployeePaySlip& slip) {
    std::string name = std::to_string(slip.code) + "_";
    bool blank = false;
    // The unsigned type makes the 0x80 test work. Keeping all such bytes leaves accented UTF-8
    // letters whole.
    for (unsigned char c : common::StoredToUtf8(slip.name)) {
        const bool keep = c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                          (c >= 'a' && c <= 'z') || c == '-';
        if (keep) {
            // A run of dropped characters becomes one underscore, written only when a kept one
            // follows: code 12 with "A. B-C " gives "12_A_B-C.pdf".
            if (blank && name.back() != '_') name += '_';
            name += static_cast<char>(c);
            blank = false;
        } else {
            blank = true;
        }
    }
    // If nothing of the name was kept, the separator goes too, leaving "12.pdf".
    if (name.back() == '_') name.pop_back();
    return name + ".pdf";
}

PaySlipPdfs WritePaySlipPdfs(const std::vector<EmployeePaySlip>& slips,
                             const std::filesystem::path& folder) {
    PaySlipPdfs out;
    for (const EmployeePaySlip& slip : slips) {
        const std::filesystem::path file = folder / PaySlipPdfName(slip);
        const common::ui::ListingLayout layout(common::ParseListing(slip.text));
        QString error;
        const QString title = QString::fromStdString("Fluturas " + std::to_string(slip.code));
        if (!common::ui::ExportPdf(layout, QString::fromStdString(file.string()), title, &error)) {
            // Files exported before the failure stay on disk and are listed in written.
            out.error = error.toStdString();
            return out;
        }
        out.written.push_back(file);
    }
    return out;
}

}  // namespace payroll::ui
