// The employee, income and payroll-line records take any stored bytes: each
// decodes without reading outside its image and encodes back byte for byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "payroll/payroll_line.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"

namespace {

// The input repeated to fill an image of `size` bytes (zeros for no input).
std::vector<std::uint8_t> Image(const std::uint8_t* data, std::size_t size, std::size_t want) {
    std::vector<std::uint8_t> image(want, 0);
    for (std::size_t i = 0; size && i < want; ++i) image[i] = data[i % size];
    return image;
}

template <typename Decode, typename Encode>
void RoundTrip(const std::vector<std::uint8_t>& image, Decode decode, Encode encode) {
    const auto again = encode(decode(image));
    if (!std::equal(image.begin(), image.end(), again.begin(), again.end())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RoundTrip(Image(data, size, personnel::kEmployeeRecordSize), personnel::DecodeEmployeeRecord,
              personnel::EncodeEmployeeRecord);
    RoundTrip(Image(data, size, personnel::kEmployeeIncomeRecordSize),
              personnel::DecodeEmployeeIncomeRecord, personnel::EncodeEmployeeIncomeRecord);
    RoundTrip(Image(data, size, payroll::kPayrollLineSize), payroll::DecodePayrollLine,
              payroll::EncodePayrollLine);

    const auto code =
        personnel::ParseEmployeeCode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (code && (*code < -999999999 || *code > 999999999)) std::abort();
    return 0;
}
