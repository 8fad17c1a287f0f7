/*
 * Reads back two results of a payroll run, a binary accounting note and the text of the pay slips,
 * and adds up their amounts for a test to compare.
 */
#include "support/listing_checks.h"

#include <sstream>

#include "common/numeric.h"
#include "common/record_codec.h"
#include "payroll/centralizer.h"
#include "support/text_file.h"

namespace fixture {

AccountSides AccountInNote(const std::filesystem::path& note_file, double account) {
    const std::string bytes = ReadText(note_file);
    const common::ConstBytes all(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    AccountSides sides;
    // A tail shorter than a record is ignored.
    for (std::size_t at = 0; at + payroll::kNoteRecordSize <= all.size();
         at += payroll::kNoteRecordSize) {
        const common::ConstBytes entry = all.subspan(at, payroll::kNoteRecordSize);
        const double amount = payroll::GetExtended(entry, 58);
        // The match is exact, which suits whole account numbers. An entry with the account on both
        // sides counts in both sums.
        if (common::GetReal6(entry, 34) == account) sides.debit += amount;
        if (common::GetReal6(entry, 40) == account) sides.credit += amount;
    }
    return sides;
}

std::vector<SlipEarnings> PaySlipEarnings(const std::string& slips) {
    std::vector<SlipEarnings> out;
    std::istringstream in(slips);
    SlipEarnings slip;
    bool earnings = false;
    // The amount of a slip line: right-aligned in the 14 columns after the label.
    const auto amount = [](const std::string& line) {
        // A line of 30 characters or fewer has no amount column and counts as 0, so headings and
        // blank lines do not disturb the sum.
        return line.size() > 30 ? common::TextToNumber(line.substr(30, 14)) : 0.0;
    };
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("Marca ", 0) == 0) {
            // Only this line resets the sum.
            slip = {line, 0, 0};
        } else if (line == "*** Realizari ***") {
            // Amounts count from here until the total, which closes the slip; a slip without a
            // total is not returned.
            earnings = true;
        } else if (earnings && line.rfind("Total realizari:", 0) == 0) {
            slip.total = amount(line);
            out.push_back(slip);
            earnings = false;
        } else if (earnings && line.rfind("Ore:", 0) != 0) {
            slip.listed += amount(line);
        }
    }
    return out;
}

}  // namespace fixture
