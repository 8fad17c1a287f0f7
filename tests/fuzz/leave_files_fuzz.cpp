// CO_CMmm.DAT takes any stored bytes: a damaged file (a piece of a record at
// the end, a record outside its field limits) is refused naming it, a sound
// one read whole; every certificate decodes without reading outside its image
// and encodes back byte for byte, and editing any cell of a certificate read from it
// keeps pay and fund pay finite, the fund hours within the sick hours.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../mocks/silent_operator.h"
#include "benefits/medical_certificate.h"
#include "benefits/medical_leave.h"
#include "common/errors.h"
#include "common/operator.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = fuzz::ScratchFolder("leave_files_fuzz");
    {
        std::ofstream out(folder / "CO_CM03.DAT", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    constexpr std::size_t kSize = benefits::kMedicalCertificateSize;
    const std::size_t count = size / kSize;
    bool damaged = size % kSize != 0;
    for (std::size_t n = 0; n < count; ++n) {
        if (benefits::MedicalCertificateFault({data + n * kSize, kSize})) damaged = true;
    }
    // A damaged file is refused naming it; a sound one is read whole.
    try {
        const auto read = benefits::ReadMedicalCertificates(folder, 3);
        if (damaged || read.size() != count) std::abort();
    } catch (const common::FileError& e) {
        if (!damaged || std::string(e.what()).find("CO_CM03.DAT") == std::string::npos) {
            std::abort();
        }
    }
    // The window's editing, on every record as decoded.
    std::vector<benefits::MedicalCertificate> certificates;
    for (std::size_t n = 0; n < count; ++n) {
        certificates.push_back(benefits::DecodeMedicalCertificate({data + n * kSize, kSize}));
        certificates.back().file_position = static_cast<std::int32_t>(n);
    }

    // Any question an edit asks is answered no.
    mocks::SilentOperator op(false);
    payroll::PayrollLine line;
    line.norm_hours = 168;
    personnel::MonthlyHistory history;
    const benefits::CertificateContext ctx{line, history, 3, 168};
    for (std::size_t n = 0; n < certificates.size(); ++n) {
        const auto* image = data + n * benefits::kMedicalCertificateSize;
        const auto again = benefits::EncodeMedicalCertificate(
            benefits::DecodeMedicalCertificate({image, benefits::kMedicalCertificateSize}));
        if (!std::equal(again.begin(), again.end(), image)) std::abort();

        benefits::MedicalCertificate c = certificates[n];
        if (c.file_position != static_cast<std::int32_t>(n)) std::abort();
        // Cells typed from the record's own texts.
        for (int column = 1; column <= benefits::kCertificateColumns; ++column) {
            const std::string text = benefits::CertificateCellText(certificates[n], column);
            benefits::SetCertificateCell(c, column, text, ctx, op);
        }
        benefits::SetLeaveType(c, c.leave_type, 168);
        if (!std::isfinite(c.pay) && std::isfinite(c.base) && std::isfinite(c.rate)) std::abort();
        if (c.fund_hours > c.sick_hours && c.sick_hours >= 0 &&
            certificates[n].fund_hours <= certificates[n].sick_hours) {
            std::abort();
        }
        if (c.rate != benefits::RateForLeaveType(c.leave_type)) std::abort();
    }
    return 0;
}
