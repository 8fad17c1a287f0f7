#pragma once
// MedicalCertificate: the 296-byte record of a month's medical certificates,
// CO_CMmm.DAT (no header, one record per certificate in the order entered,
// never removed; a saved certificate is rewritten at its record number).
// The record keeps the image it was decoded from, so reserved bytes and text
// tails survive a read and write-back.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/counted_text.h"
#include "common/field_table.h"
#include "common/record_codec.h"

namespace benefits {

inline constexpr std::size_t kMedicalCertificateSize = 296;
inline constexpr int kMaxCertificatesPerEmployee = 30;

struct MedicalCertificate {
    static constexpr std::size_t kSize = kMedicalCertificateSize;
    // Field offsets.
    static constexpr std::size_t kEmployeeCode = 0;
    static constexpr std::size_t kSeries = 7;
    static constexpr std::size_t kNumber = 22;
    static constexpr std::size_t kInitialSeries = 37;
    static constexpr std::size_t kInitialNumber = 52;
    static constexpr std::size_t kExpertOpinion = 67;
    static constexpr std::size_t kIssueDate = 82;
    static constexpr std::size_t kStartDate = 93;
    static constexpr std::size_t kEndDate = 104;
    static constexpr std::size_t kIndemnityCode = 115;
    static constexpr std::size_t kReserved126 = 126;  // CountedText[20], empty
    static constexpr std::size_t kDiseaseCode = 147;
    static constexpr std::size_t kEmergencyCode = 158;
    static constexpr std::size_t kSickHours = 172;
    static constexpr std::size_t kFundHours = 176;
    static constexpr std::size_t kLeaveType = 180;
    static constexpr std::size_t kPrescribedBy = 184;
    static constexpr std::size_t kReserved188 = 188;  // int32, 0
    static constexpr std::size_t kFilePosition = 192;
    static constexpr std::size_t kBaseRounded = 196;
    static constexpr std::size_t kBaseDaysRounded = 202;
    static constexpr std::size_t kDailyAverage = 208;
    static constexpr std::size_t kChildCode = 214;
    static constexpr std::size_t kRate = 228;
    static constexpr std::size_t kMonthlyBase = 234;
    static constexpr std::size_t kBase = 240;
    static constexpr std::size_t kPay = 246;
    static constexpr std::size_t kFundPay = 252;
    static constexpr std::size_t kBaseDays = 258;
    static constexpr std::size_t kReserved264 = 264;  // 5 x Real6, 0; then 2 bytes padding

    static constexpr std::size_t kEmergencyCodeTyped = 10;  // characters typed of the 13

    common::CountedText<6> employee_code;
    common::CountedText<14> series;
    common::CountedText<14> number;
    common::CountedText<14> initial_series;  // of the initial certificate, for a continuation
    common::CountedText<14> initial_number;
    common::CountedText<14> expert_opinion;
    common::CountedText<10> issue_date;
    common::CountedText<10> start_date;
    common::CountedText<10> end_date;
    common::CountedText<10> indemnity_code;  // first 10 characters of the code text, "01 Boala o"
    common::CountedText<10> disease_code;
    common::CountedText<13> emergency_code;
    std::int32_t sick_hours = 0;
    std::int32_t fund_hours = 0;  // borne by the social health fund
    std::int32_t leave_type = 0;
    std::int32_t prescribed_by = 0;   // 1 family doctor, 2 hospital, 3 clinic, 4 health house
    std::int32_t file_position = -1;  // record number in the file, -1 not yet saved
    // What the declaration reads as the base of the certificate: the income of
    // the six months of the base period and their days, both in whole units,
    // and the daily average (4 decimals).
    double base_rounded = 0;
    double base_days_rounded = 0;
    double daily_average = 0;
    common::CountedText<13> child_code;  // personal code of the sick child (indemnity 09)
    double rate = 0;                     // fraction, 0.75
    double monthly_base = 0;             // worked out from the six previous months
    double base = 0;                     // the base the pay is computed on
    double pay = 0;
    double fund_pay = 0;  // part of the pay borne by the fund
    double base_days = 0;

    std::array<std::uint8_t, kSize> raw{};
};

// A new certificate of the employee: texts empty, numbers 0, position -1.
MedicalCertificate NewCertificate(std::string_view employee_code);

// Decoding takes an image of exactly 296 bytes (std::invalid_argument
// otherwise). Encoding writes every field over a copy of `raw`; a real whose
// value did not change keeps its stored bytes. Throws common::Real6RangeError
// (nothing produced) for a value the 6-byte real cannot hold.
// The first field of an image that no genuine certificate holds (a code that is
// not a number, hours or amounts beyond any real payroll, negative days).
std::optional<common::FieldFault> MedicalCertificateFault(common::ConstBytes image);
MedicalCertificate DecodeMedicalCertificate(common::ConstBytes image);
std::array<std::uint8_t, kMedicalCertificateSize> EncodeMedicalCertificate(
    const MedicalCertificate& certificate);

// "CO_CM" + the month as two digits + ".DAT", and that file in a company
// folder (found whatever the case of its name).
std::string MedicalCertificateFileName(int month);
std::filesystem::path MedicalCertificateFile(const std::filesystem::path& company_folder,
                                             int month);

// Creates the month's file empty when it is missing. The open is retried for
// the file wait limit, then FileError with a message naming the file.
void EnsureMedicalCertificateFile(const std::filesystem::path& company_folder, int month);

// The month's certificates: every record of the file (created empty when
// missing), in file order, each with its record number as file_position.
// A damaged file is refused (FileError naming the file, the record and the
// field): a piece of a record at the end, a record outside its field limits.
std::vector<MedicalCertificate> ReadMedicalCertificates(const std::filesystem::path& company_folder,
                                                        int month);
// The records of the employee (by code number), in file order.
std::vector<MedicalCertificate> CertificatesOf(const std::vector<MedicalCertificate>& all,
                                               std::int32_t employee_code);

// Writes the employee's certificates under one lock: a saved one at its
// file_position (the record there must be a certificate of the same
// employee), a new one (position -1) at the end, its position then set and
// written in it. Everything is encoded and checked before the first write.
// FileError when a position is not in the file or holds another employee.
void WriteMedicalCertificates(const std::filesystem::path& company_folder, int month,
                              std::vector<MedicalCertificate>& certificates);

}  // namespace benefits
