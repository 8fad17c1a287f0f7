#pragma once
// Checks that a listing adds up, read from the files the payroll run wrote.

#include <filesystem>
#include <string>
#include <vector>

namespace fixture {

// The sums booked on the debit and the credit side of `account` by the
// entries of an accounting note file NSALmm.NOT.
struct AccountSides {
    double debit = 0;
    double credit = 0;
};
AccountSides AccountInNote(const std::filesystem::path& note_file, double account);

// Each pay slip of a FLUT.LST text: the slip's "Marca" line, the sum of the
// amounts listed under "*** Realizari ***" (the hours line apart) and the
// "Total realizari:" printed below them.
struct SlipEarnings {
    std::string employee;
    double listed = 0;
    double total = 0;
};
std::vector<SlipEarnings> PaySlipEarnings(const std::string& slips);

}  // namespace fixture
