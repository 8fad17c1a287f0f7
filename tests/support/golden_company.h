#pragma once
// The small company every golden listing is made from: SC ALFA SRL, March 2011,
// two payment places and six employees chosen so that each listing has
// something to show:
//
//   1 POPESCU ION      place 1, cash, the whole norm at 2000 (the figures
//                      worked out by hand in the payroll test)
//   2 IONESCU MARIA    place 1, card, born in March, '*' bonus 10 %, 16 hours
//                      of vacation, an advance of 500, a minor child, a fixed
//                      term contract
//   3 POPA ELENA       place 2, 40 hours of medical leave (24 of them the
//                      fund's) with its certificate, six months of history
//   4 STAN ANDREI      place 2, left on 15.03.2011, an advance of 200 and a
//                      deduction of 100
//   5 DUMITRU GHEORGHE place 2, without a timesheet (a stale gross of an
//                      earlier run in his history)
//   6 SERBAN ANA       (S with cedilla) place 1, card, hired on 10.03.2011,
//                      4 hours a day, disabled, her husband co-insured
//
// Two operators (1 ADMIN, level 50, password ALFA; 2 CASIER), the card bank's
// client code, the activity code and the health house; the common files hold
// the legal holidays.

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace fixture {

struct GoldenCompanyOptions {
    char leaver_state = 0;  // STAN's payroll_state ('D' a liquidation to list)
};

// Builds ROOT/TP55/SAL2010 and ROOT/SAL2011/ALFA; returns the company folder.
std::filesystem::path BuildGoldenCompany(const std::filesystem::path& root,
                                         const GoldenCompanyOptions& options = {});

// `program` (salarii-cli) `command` on the company with `options`, logged in
// as operator `login` (1 or 2); standard output and errors together in `out`.
ProgramRun GoldenCommand(const std::string& program, const std::filesystem::path& root,
                         const std::filesystem::path& company, const std::string& command,
                         const std::vector<std::string>& options,
                         const std::vector<std::string>& environment = {}, int login = 1);

}  // namespace fixture
