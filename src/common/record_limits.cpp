/*
 * Judges whether stored values are plausible and, when one is not, stops with a FileError whose
 * Romanian text names the file and the damage. FaultOf turns a LimitHit into the words of a
 * FieldFault, which DamagedRecordMessage sets into the sentence. CheckRecords and CheckRecordFile
 * run the caller's fault function over one record after another and throw at the first fault, so
 * later damage goes unreported.
 */
#include "common/record_limits.h"

#include <cstdio>

#include "common/errors.h"

namespace common {

namespace fs = std::filesystem;

namespace field_detail {

const char* const kEmployeeCodeExpected = "O MARCA (CIFRE)";
const char* const kDateExpected = "O DATA REALA";

bool EmployeeCodeHolds(std::string_view text) {
    std::size_t p = 0;
    std::size_t end = text.size();
    while (p < end && text[p] == ' ') ++p;
    while (end > p && text[end - 1] == ' ') --end;
    if (p == end) return true;  // a blank slot
    if (text[p] == '-' || text[p] == '+') ++p;
    // The sign is already behind p, so a lone "-" is refused here while "-123456789" passes with
    // its nine digits.
    if (p == end || end - p > 9) return false;
    for (; p < end; ++p) {
        if (text[p] < '0' || text[p] > '9') return false;
    }
    return true;
}

bool DateHolds(std::int32_t day, std::int32_t month, std::int32_t year) {
    if (day == 0 && month == 0 && year == 0) return true;  // no date
    // Must come before the table lookup: month - 1 is a valid index only once month is known to be
    // 1 to 12.
    if (year < 1900 || year > 2100 || month < 1 || month > 12) return false;
    // The program's own leap rule: every fourth year. Day 0 is what the
    // date reader accepts and what "no leaving date" holds (0.1.1900).
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 % 4 is 0, so 29.2.1900 holds here although the Gregorian calendar has no such day.
    const int length = month == 2 && year % 4 == 0 ? 29 : kLengths[month - 1];
    return day >= 0 && day <= length;
}

// Ten significant digits, no trailing zeros: 1234.50 gives 1234.5 and 12345678901 gives
// 1.23456789e+10.
std::string NumberText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

std::string ShownText(std::string_view text) {
    std::string shown = "\"";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        shown += u < 0x20 || u > 0x7e ? '?' : c;
    }
    return shown + "\"";
}

std::string RangeText(double low, double high) {
    return "INTRE " + NumberText(low) + " SI " + NumberText(high);
}

FieldFault FaultOf(const LimitHit& hit, ConstBytes image) {
    FieldFault f;
    f.offset = hit.offset;
    // Steps are stored innermost first, so they are walked from the last one down. With steps[2]
    // labelled A, steps[1] index 2 and steps[0] labelled B, the field reads "A 3, B".
    for (std::size_t k = hit.depth; k-- > 0;) {
        const LimitHit::Step& step = hit.steps[k];
        if (step.label) {
            if (!f.field.empty()) f.field += ", ";
            f.field += step.label;
        } else {
            f.field += " " + std::to_string(step.index + 1);
        }
    }
    // Bound for every kind of hit, so limits must point to something even for text and dates.
    const FieldLimits& limits = *hit.limits;
    switch (hit.what) {
        case LimitHit::What::kNumber:
            f.value = NumberText(hit.number);
            f.expected = RangeText(limits.low, limits.high);
            break;
        case LimitHit::What::kWhole:
            f.value = NumberText(hit.number);
            f.expected = "UN NUMAR INTREG " + RangeText(limits.low, limits.high);
            break;
        case LimitHit::What::kText:
            f.value = ShownText(GetTextStr(image, hit.offset, hit.width - 1));
            f.expected = kEmployeeCodeExpected;
            break;
        case LimitHit::What::kDate:
            f.value = std::to_string(hit.date[0]) + "." + std::to_string(hit.date[1]) + "." +
                      std::to_string(hit.date[2]);
            f.expected = kDateExpected;
            break;
    }
    return f;
}

}  // namespace field_detail

// who follows the record number directly, so it must bring its own separator.
std::string DamagedRecordMessage(const fs::path& file, std::size_t record, const FieldFault& fault,
                                 std::string_view consequence, std::string_view who) {
    return "DATE DETERIORATE IN " + file.string() + ", INREGISTRAREA " + std::to_string(record) +
           std::string(who) + ", CAMPUL " + fault.field + " (OCTETUL " +
           std::to_string(fault.offset) + "): VALOAREA " + fault.value + " NU ESTE " +
           fault.expected + ". " + std::string(consequence);
}

void ThrowDamagedRecord(const fs::path& file, std::size_t record, const FieldFault& fault,
                        std::string_view consequence, std::string_view who) {
    throw FileError(DamagedRecordMessage(file, record, fault, consequence, who), file);
}

void ThrowDamagedFile(const fs::path& file, std::string_view what, std::string_view consequence) {
    throw FileError("DATE DETERIORATE IN " + file.string() + ": " + std::string(what) + ". " +
                        std::string(consequence),
                    file);
}

// first is the file's number for the first record passed, so a window from the middle is reported
// by its place in the file. A shorter piece at the end is skipped: with 100-byte records, 250
// bytes give n = 0 and 1, as n = 2 would need 300. record_size must not be 0, or the loop
// condition would always hold.
void CheckRecords(const fs::path& file, std::size_t record_size, ConstBytes records,
                  RecordFault fault, std::string_view consequence, std::size_t first) {
    for (std::size_t n = 0; (n + 1) * record_size <= records.size(); ++n) {
        if (auto f = fault(records.subspan(n * record_size, record_size))) {
            ThrowDamagedRecord(file, first + n, *f, consequence);
        }
    }
}

// The shared lock goes with the mapping when this returns. To keep cooperating writers out between
// check and use, map the file and call the overload below.
void CheckRecordFile(const fs::path& file, std::size_t record_size, RecordFault fault,
                     std::string_view consequence) {
    const MappedRecords records(file, record_size);
    CheckRecordFile(records, fault, consequence);
}

void CheckRecordFile(const MappedRecords& records, RecordFault fault,
                     std::string_view consequence) {
    // Checked first, since Count() leaves the tail out and the loop would never see it.
    RefusePartialRecord(records.path(), records.TailBytes(), consequence);
    for (std::size_t n = 0; n < records.Count(); ++n) {
        if (auto f = fault(records.Record(n))) {
            ThrowDamagedRecord(records.path(), n, *f, consequence);
        }
    }
}

void RefusePartialRecord(const fs::path& file, std::size_t tail_bytes,
                         std::string_view consequence) {
    if (tail_bytes == 0) return;
    ThrowDamagedFile(
        file, "SE TERMINA CU O INREGISTRARE INCOMPLETA (" + std::to_string(tail_bytes) + " OCTETI)",
        consequence);
}

// One Ctrl+Z at the very end is allowed, as in SplitLines; anywhere else it is refused as code 26.
void RefuseBinaryText(const fs::path& file, std::string_view data, std::string_view consequence) {
    if (!data.empty() && data.back() == '\x1a') data.remove_suffix(1);
    std::size_t line = 1;
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Unsigned, so bytes from 0x80 up pass; as negative chars they would compare below 0x20.
        const auto c = static_cast<unsigned char>(data[i]);
        if (c == '\n') ++line;
        if (c >= 0x20 || c == '\n' || c == '\r' || c == '\t') continue;
        char code[8];
        std::snprintf(code, sizeof code, "%u", c);
        ThrowDamagedFile(file,
                         "LINIA " + std::to_string(line) + " ARE OCTETUL DE CONTROL " + code +
                             ", NU ESTE UN FISIER TEXT",
                         consequence);
    }
}

}  // namespace common
