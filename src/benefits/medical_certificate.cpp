/*
 * Stores medical certificates as fixed 296-byte records in a file per month, and maps each record
 * to and from MedicalCertificate through one field table. Reading makes sure the file exists,
 * refuses a torn or damaged one as a whole, and stamps each certificate with the record number it
 * was found at. That number is the link to writing: it decides whether a certificate goes back
 * over its own record or is appended. Writing takes the lock, then places and encodes the whole
 * batch before the first byte changes.
 */
#include "benefits/medical_certificate.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/errors.h"
#include "common/field_table.h"
#include "common/file_helpers.h"
#include "common/file_transaction.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_limits.h"
#include "common/system_errors.h"
#include "personnel/employee_files.h"

namespace benefits {

namespace fs = std::filesystem;
using C = MedicalCertificate;

namespace {

using common::Field;
using namespace common::field_kinds;

using common::Amount;
using common::BaseDays;
using common::MonthHours;  // the window refuses negative hours

// A text field takes one byte more than its characters (CountedText<6> fills 7), so the offsets
// must leave room for both. The reserved stretches at 126, 188 and 264 have no entry here; they
// reach the file only through the raw image that encoding starts from. The quoted names are the
// labels given to the limits of each field.
constexpr auto kCertificateFields = common::MakeFieldTable<MedicalCertificate>(
    C::kSize,
    Field(C::kEmployeeCode, 7, kText, &C::employee_code).Within(common::EmployeeCodeText("MARCA")),
    Field(C::kSeries, 15, kText, &C::series), Field(C::kNumber, 15, kText, &C::number),
    Field(C::kInitialSeries, 15, kText, &C::initial_series),
    Field(C::kInitialNumber, 15, kText, &C::initial_number),
    Field(C::kExpertOpinion, 15, kText, &C::expert_opinion),
    Field(C::kIssueDate, 11, kText, &C::issue_date),
    Field(C::kStartDate, 11, kText, &C::start_date), Field(C::kEndDate, 11, kText, &C::end_date),
    Field(C::kIndemnityCode, 11, kText, &C::indemnity_code),
    Field(C::kDiseaseCode, 11, kText, &C::disease_code),
    Field(C::kEmergencyCode, 14, kText, &C::emergency_code),
    Field(C::kSickHours, 4, kInt32, &C::sick_hours).Within(MonthHours("ORE CM")),
    Field(C::kFundHours, 4, kInt32, &C::fund_hours).Within(MonthHours("ORE CAS")),
    Field(C::kLeaveType, 4, kInt32, &C::leave_type).Within(common::InRange("TIP CM", 0, 99)),
    Field(C::kPrescribedBy, 4, kInt32, &C::prescribed_by),
    Field(C::kFilePosition, 4, kInt32, &C::file_position),
    Field(C::kBaseRounded, 6, kReal6, &C::base_rounded).Within(Amount("BAZA ROTUNJITA")),
    Field(C::kBaseDaysRounded, 6, kReal6, &C::base_days_rounded)
        .Within(BaseDays("ZILE BAZA ROTUNJITE")),
    Field(C::kDailyAverage, 6, kReal6, &C::daily_average).Within(Amount("MEDIA ZILNICA")),
    Field(C::kChildCode, 14, kText, &C::child_code),
    Field(C::kRate, 6, kReal6, &C::rate).Within(common::BonusPercent("PROC.CM")),
    Field(C::kMonthlyBase, 6, kReal6, &C::monthly_base).Within(Amount("INCADRARE")),
    Field(C::kBase, 6, kReal6, &C::base).Within(Amount("BAZA CALC")),
    Field(C::kPay, 6, kReal6, &C::pay).Within(Amount("VAL.CM")),
    Field(C::kFundPay, 6, kReal6, &C::fund_pay).Within(Amount("CM.CAS")),
    Field(C::kBaseDays, 6, kReal6, &C::base_days).Within(BaseDays("ZILE BAZA")));
static_assert(common::FieldTableIsSound(kCertificateFields));
static_assert(C::kEmployeeCode == 0);  // read by personnel::RecordEmployeeCode

}  // namespace

MedicalCertificate NewCertificate(std::string_view employee_code) {
    MedicalCertificate c;
    c.employee_code = employee_code;
    // Gives raw the image of the new record itself, so later encodings start from a complete
    // record rather than from 296 zero bytes.
    c.raw = EncodeMedicalCertificate(c);
    return c;
}

std::optional<common::FieldFault> MedicalCertificateFault(common::ConstBytes image) {
    return common::FirstFieldOutOfLimits(kCertificateFields, image);
}

MedicalCertificate DecodeMedicalCertificate(common::ConstBytes image) {
    return common::DecodeRecord(kCertificateFields, image, "MedicalCertificate");
}

std::array<std::uint8_t, kMedicalCertificateSize> EncodeMedicalCertificate(
    const MedicalCertificate& certificate) {
    return common::EncodeRecord(kCertificateFields, certificate);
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
    // An error from exists() also counts as missing; the open below then either succeeds or
    // reports the cause.
    if (fs::exists(common::TransactionReadPath(path), ec)) return;
    // O_CREAT without O_TRUNC: a file another program created meanwhile stays.
    // Inside a transaction the file made is its copy, put in place with the rest.
    const int fd = ::open(common::TransactionOpenPath(path, O_WRONLY | O_CREAT).c_str(),
                          O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        throw common::FileError(
            "NU POT CREA FISIERUL " + path.string() + ": " + common::SystemErrorText(errno), path);
    }
    ::close(fd);
}

std::vector<MedicalCertificate> ReadMedicalCertificates(const fs::path& company_folder, int month) {
    EnsureMedicalCertificateFile(company_folder, month);
    const fs::path path = MedicalCertificateFile(company_folder, month);
    const common::RecordFile file(path, kMedicalCertificateSize, common::RecordFile::Mode::kRead);
    const std::vector<std::uint8_t> all = file.ReadAll();
    // A cut or damaged file would declare certificates nobody wrote.
    common::RefusePartialRecord(path, file.TailBytes());
    std::vector<MedicalCertificate> out;
    out.reserve(all.size() / kMedicalCertificateSize);
    // The torn tail was refused above, so each step covers a whole record: 592 bytes give records
    // 0 and 1, at offsets 0 and 296. An empty file gives an empty list.
    for (std::size_t n = 0; n * kMedicalCertificateSize < all.size(); ++n) {
        const common::ConstBytes image =
            common::ConstBytes(all).subspan(n * kMedicalCertificateSize, kMedicalCertificateSize);
        // The limits are checked on the raw image before decoding, so one bad record stops the
        // whole read and no partial list is returned.
        personnel::RefuseDamagedRecord(path, n, image, MedicalCertificateFault,
                                       common::kNothingDone);
        out.push_back(DecodeMedicalCertificate(image));
        // The place in the file overrides the number stored in the record, because
        // WriteMedicalCertificates uses it to find the record again.
        out.back().file_position = static_cast<std::int32_t>(n);
    }
    return out;
}

std::vector<MedicalCertificate> CertificatesOf(const std::vector<MedicalCertificate>& all,
                                               std::int32_t employee_code) {
    std::vector<MedicalCertificate> out;
    for (const MedicalCertificate& c : all) {
        // Codes are compared as numbers, not as text, and a code that does not parse matches no
        // employee.
        if (personnel::ParseEmployeeCode(c.employee_code.str()) == employee_code) out.push_back(c);
    }
    return out;
}

// Works in two passes: the first picks a record number for each certificate, checks it and encodes
// the image, the second writes. An exception in the first pass leaves both the file contents and
// the caller's certificates as they were.
void WriteMedicalCertificates(const fs::path& company_folder, int month,
                              std::vector<MedicalCertificate>& certificates) {
    const fs::path path = MedicalCertificateFile(company_folder, month);
    // Inside a transaction a missing file is made with the others, at its end.
    const bool staged = common::FileTransaction::Current() != nullptr;
    if (!staged) EnsureMedicalCertificateFile(company_folder, month);
    common::RecordFile file(path, kMedicalCertificateSize,
                            staged && common::FileSizeOf(path) < 0
                                ? common::RecordFile::Mode::kCreate
                                : common::RecordFile::Mode::kReadWrite);
    // The lock comes before the count, since the numbers of new records are derived from it;
    // another program appending in between would otherwise be given the same numbers.
    file.HoldExclusiveLock();
    common::RefusePartialRecord(path, file.TailBytes());
    const std::size_t count = file.Count();
    std::size_t next = count;
    std::vector<std::pair<std::size_t, std::array<std::uint8_t, kMedicalCertificateSize>>> writes;
    for (const MedicalCertificate& c : certificates) {
        std::size_t n;
        if (c.file_position < 0) {
            // New certificates take consecutive numbers from the end: with 12 records in the file,
            // two new ones become 12 and 13.
            n = next++;
        } else {
            n = static_cast<std::size_t>(c.file_position);
            const auto code = personnel::ParseEmployeeCode(c.employee_code.str());
            // The range test must stand first, as it keeps Read from being asked for a record past
            // the end. The code comparison catches a list loaded before the file was changed or
            // replaced.
            if (n >= count || personnel::RecordEmployeeCode(file.Read(n)) != code) {
                throw common::FileError("INREGISTRAREA " + std::to_string(n) + " DIN " +
                                            path.string() + " NU ESTE UN CERTIFICAT AL MARCII " +
                                            c.employee_code.str() + "; REDESCHIDETI FEREASTRA.",
                                        path);
            }
        }
        // The number goes into a copy, so a later failure in this loop does not leave the caller
        // holding a position that was never written.
        MedicalCertificate placed = c;
        placed.file_position = static_cast<std::int32_t>(n);
        writes.emplace_back(n, EncodeMedicalCertificate(placed));
    }
    for (const auto& [n, image] : writes) file.Write(n, image);
    // Each certificate pushed exactly one entry, so index i matches in both lists. Refreshing raw
    // makes the next encoding start from what the file now holds.
    for (std::size_t i = 0; i < certificates.size(); ++i) {
        certificates[i].file_position = static_cast<std::int32_t>(writes[i].first);
        certificates[i].raw = writes[i].second;
    }
}

}  // namespace benefits
