#include "benefits/medical_certificate.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/errors.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "personnel/employee_files.h"

namespace benefits {

namespace fs = std::filesystem;
using C = MedicalCertificate;

namespace {

// The record's fields, once: decoding and encoding both walk this list.
template <class Record, class Field>
void ForEachField(Record& c, Field&& f) {
    f(C::kEmployeeCode, c.employee_code);
    f(C::kSeries, c.series);
    f(C::kNumber, c.number);
    f(C::kInitialSeries, c.initial_series);
    f(C::kInitialNumber, c.initial_number);
    f(C::kExpertOpinion, c.expert_opinion);
    f(C::kIssueDate, c.issue_date);
    f(C::kStartDate, c.start_date);
    f(C::kEndDate, c.end_date);
    f(C::kIndemnityCode, c.indemnity_code);
    f(C::kDiseaseCode, c.disease_code);
    f(C::kEmergencyCode, c.emergency_code);
    f(C::kSickHours, c.sick_hours);
    f(C::kFundHours, c.fund_hours);
    f(C::kLeaveType, c.leave_type);
    f(C::kPrescribedBy, c.prescribed_by);
    f(C::kFilePosition, c.file_position);
    f(C::kBaseRounded, c.base_rounded);
    f(C::kBaseDaysRounded, c.base_days_rounded);
    f(C::kDailyAverage, c.daily_average);
    f(C::kChildCode, c.child_code);
    f(C::kRate, c.rate);
    f(C::kMonthlyBase, c.monthly_base);
    f(C::kBase, c.base);
    f(C::kPay, c.pay);
    f(C::kFundPay, c.fund_pay);
    f(C::kBaseDays, c.base_days);
}

struct Reader {
    common::ConstBytes rec;
    template <std::size_t N>
    void operator()(std::size_t off, common::CountedText<N>& t) const {
        t = common::GetText<N>(rec, off);
    }
    void operator()(std::size_t off, std::int32_t& v) const { v = common::GetI32(rec, off); }
    void operator()(std::size_t off, double& v) const { v = common::GetReal6(rec, off); }
};

struct Writer {
    common::Bytes rec;
    template <std::size_t N>
    void operator()(std::size_t off, const common::CountedText<N>& t) const {
        common::PutText(rec, off, t);
    }
    void operator()(std::size_t off, std::int32_t v) const { common::PutI32(rec, off, v); }
    void operator()(std::size_t off, double v) const { common::PutReal6Kept(rec, off, v); }
};

}  // namespace

MedicalCertificate NewCertificate(std::string_view employee_code) {
    MedicalCertificate c;
    c.employee_code = employee_code;
    c.raw = EncodeMedicalCertificate(c);
    return c;
}

MedicalCertificate DecodeMedicalCertificate(common::ConstBytes image) {
    common::CheckImageSize(image, kMedicalCertificateSize, "MedicalCertificate");
    MedicalCertificate c;
    std::copy(image.begin(), image.end(), c.raw.begin());
    ForEachField(c, Reader{image});
    return c;
}

std::array<std::uint8_t, kMedicalCertificateSize> EncodeMedicalCertificate(
    const MedicalCertificate& certificate) {
    std::array<std::uint8_t, kMedicalCertificateSize> image = certificate.raw;
    ForEachField(certificate, Writer{image});
    return image;
}

std::string MedicalCertificateFileName(int month) {
    return "CO_CM" + common::TwoDigits(month) + ".DAT";
}

fs::path MedicalCertificateFile(const fs::path& company_folder, int month) {
    return common::FileIn(company_folder, MedicalCertificateFileName(month));
}

void EnsureMedicalCertificateFile(const fs::path& company_folder, int month) {
    const fs::path path = MedicalCertificateFile(company_folder, month);
    std::error_code ec;
    if (fs::exists(path, ec)) return;
    // O_CREAT without O_TRUNC: a file another program created meanwhile stays.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        throw common::FileError("NU POT CREA FISIERUL " + path.string() + ": " +
                                    std::strerror(errno),
                                path);
    }
    ::close(fd);
}

std::vector<MedicalCertificate> ReadMedicalCertificates(const fs::path& company_folder,
                                                        int month) {
    EnsureMedicalCertificateFile(company_folder, month);
    const common::RecordFile file(MedicalCertificateFile(company_folder, month),
                                  kMedicalCertificateSize, common::RecordFile::Mode::kRead);
    const std::vector<std::uint8_t> all = file.ReadAll();
    std::vector<MedicalCertificate> out;
    out.reserve(all.size() / kMedicalCertificateSize);
    for (std::size_t n = 0; n * kMedicalCertificateSize < all.size(); ++n) {
        out.push_back(DecodeMedicalCertificate(
            common::ConstBytes(all).subspan(n * kMedicalCertificateSize, kMedicalCertificateSize)));
        out.back().file_position = static_cast<std::int32_t>(n);
    }
    return out;
}

std::vector<MedicalCertificate> CertificatesOf(const std::vector<MedicalCertificate>& all,
                                               std::int32_t employee_code) {
    std::vector<MedicalCertificate> out;
    for (const MedicalCertificate& c : all) {
        if (personnel::ParseEmployeeCode(c.employee_code.str()) == employee_code) out.push_back(c);
    }
    return out;
}

void WriteMedicalCertificates(const fs::path& company_folder, int month,
                              std::vector<MedicalCertificate>& certificates) {
    EnsureMedicalCertificateFile(company_folder, month);
    const fs::path path = MedicalCertificateFile(company_folder, month);
    common::RecordFile file(path, kMedicalCertificateSize, common::RecordFile::Mode::kReadWrite);
    file.HoldExclusiveLock();
    if (file.HasPartialTail()) {
        throw common::FileError(common::PartialRecordMessage(path, file.TailBytes()), path);
    }
    const std::size_t count = file.Count();
    std::size_t next = count;
    std::vector<std::pair<std::size_t, std::array<std::uint8_t, kMedicalCertificateSize>>> writes;
    for (const MedicalCertificate& c : certificates) {
        std::size_t n;
        if (c.file_position < 0) {
            n = next++;
        } else {
            n = static_cast<std::size_t>(c.file_position);
            const auto code = personnel::ParseEmployeeCode(c.employee_code.str());
            if (n >= count || personnel::ParseEmployeeCode(common::GetTextStr(
                                  file.Read(n), C::kEmployeeCode, 6)) != code) {
                throw common::FileError("INREGISTRAREA " + std::to_string(n) + " DIN " +
                                            path.string() + " NU ESTE UN CERTIFICAT AL MARCII " +
                                            c.employee_code.str() + "; REDESCHIDETI FEREASTRA.",
                                        path);
            }
        }
        MedicalCertificate placed = c;
        placed.file_position = static_cast<std::int32_t>(n);
        writes.emplace_back(n, EncodeMedicalCertificate(placed));
    }
    for (const auto& [n, image] : writes) file.Write(n, image);
    for (std::size_t i = 0; i < certificates.size(); ++i) {
        certificates[i].file_position = static_cast<std::int32_t>(writes[i].first);
        certificates[i].raw = writes[i].second;
    }
}

}  // namespace benefits
