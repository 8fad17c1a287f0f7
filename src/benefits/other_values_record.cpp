/*
 * Converts between the 672-byte ALTEmm.DAT image and the record, and builds the month's file name.
 * One field table drives the limit check, the decoding and the encoding, so a change to an offset
 * or a width reaches all three together.
 */
#include "benefits/other_values_record.h"

#include <stdexcept>

#include "common/field_table.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_limits.h"

namespace benefits {

using R = OtherValuesRecord;
using common::Field;
using namespace common::field_kinds;

// Each text takes one byte more than its characters, so series are 21 bytes apart: kind 2 starts
// at 111 + 21 = 132 in the first list, and its count at 546 + 6 = 552. Bytes 7-110, 531-545 and
// 666-671 have no entry here.
constexpr auto kOtherValuesFields = common::MakeFieldTable<OtherValuesRecord>(
    R::kSize,
    Field(R::kEmployeeCode, 7, kText, &R::employee_code).Within(common::EmployeeCodeText("MARCA")),
    Field(R::kSeriesFirst, 21 * kValueKinds, kText, &R::series_first),
    Field(R::kSeriesLast, 21 * kValueKinds, kText, &R::series_last),
    Field(R::kCounts, 6 * kValueKinds, kReal6, &R::counts)
        .Within(common::InRange("TICHETE", -common::kMaxCount, common::kMaxCount)),
    Field(R::kUnitValues, 6 * kValueKinds, kReal6, &R::unit_values)
        .Within(common::InRange("VALOARE", -common::kMaxAmount, common::kMaxAmount)));
static_assert(common::FieldTableIsSound(kOtherValuesFields));

std::optional<common::FieldFault> OtherValuesRecordFault(common::ConstBytes image) {
    return common::FirstFieldOutOfLimits(kOtherValuesFields, image);
}

OtherValuesRecord DecodeOtherValuesRecord(common::ConstBytes image) {
    return common::DecodeRecord(kOtherValuesFields, image, "ALTEmm.DAT record");
}

std::array<std::uint8_t, kOtherValuesRecordSize> EncodeOtherValuesRecord(const R& r) {
    return common::EncodeRecord(kOtherValuesFields, r);
}

OtherValuesRecord NewOtherValuesRecord(std::int32_t employee_code) {
    R r;
    r.employee_code = std::to_string(employee_code);
    return r;
}

// Throws std::out_of_range outside 1 to 12; month 3 gives ALTE03.DAT.
std::string OtherValuesFileName(int month) {
    if (month < 1 || month > 12) throw std::out_of_range("OtherValuesFileName: month");
    return "ALTE" + common::TwoDigits(month) + ".DAT";
}

std::filesystem::path OtherValuesFile(const std::filesystem::path& company_folder, int month) {
    return common::FileIn(company_folder, OtherValuesFileName(month));
}

}  // namespace benefits
