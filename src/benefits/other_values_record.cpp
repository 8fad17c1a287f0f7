#include "benefits/other_values_record.h"

#include <stdexcept>

#include "common/numeric.h"
#include "common/paths.h"

namespace benefits {

using R = OtherValuesRecord;

OtherValuesRecord DecodeOtherValuesRecord(common::ConstBytes image) {
    common::CheckImageSize(image, R::kSize, "OtherValuesRecord");
    R r;
    std::copy(image.begin(), image.end(), r.raw.begin());
    r.employee_code = common::GetText<6>(image, R::kEmployeeCode);
    for (std::size_t k = 0; k < kValueKinds; ++k) {
        r.series_first[k] = common::GetText<20>(image, R::SeriesFirstOffset(k));
        r.series_last[k] = common::GetText<20>(image, R::SeriesLastOffset(k));
        r.counts[k] = common::GetReal6(image, R::CountOffset(k));
        r.unit_values[k] = common::GetReal6(image, R::UnitValueOffset(k));
    }
    return r;
}

std::array<std::uint8_t, kOtherValuesRecordSize> EncodeOtherValuesRecord(const R& r) {
    std::array<std::uint8_t, kOtherValuesRecordSize> out = r.raw;
    const common::Bytes b(out);
    common::PutText(b, R::kEmployeeCode, r.employee_code);
    for (std::size_t k = 0; k < kValueKinds; ++k) {
        common::PutText(b, R::SeriesFirstOffset(k), r.series_first[k]);
        common::PutText(b, R::SeriesLastOffset(k), r.series_last[k]);
        common::PutReal6Kept(b, R::CountOffset(k), r.counts[k]);
        common::PutReal6Kept(b, R::UnitValueOffset(k), r.unit_values[k]);
    }
    return out;
}

OtherValuesRecord NewOtherValuesRecord(std::int32_t employee_code) {
    R r;
    r.employee_code = std::to_string(employee_code);
    return r;
}

std::string OtherValuesFileName(int month) {
    if (month < 1 || month > 12) throw std::out_of_range("OtherValuesFileName: month");
    return "ALTE" + common::TwoDigits(month) + ".DAT";
}

std::filesystem::path OtherValuesFile(const std::filesystem::path& company_folder, int month) {
    return common::FileIn(company_folder, OtherValuesFileName(month));
}

}  // namespace benefits
