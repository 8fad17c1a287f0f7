#pragma once
// IMPOZIT.DAT of a 2011 company, as the month tests and the month fuzz target
// write it before they compute, and the legal 2011 rates the calculation's
// tests and benchmark work with.

#include <string_view>

#include "company/tax_table.h"

namespace fixture {

inline constexpr std::string_view kTaxTable2011 =
    "0.16                                    IMPOZIT PE SALARIU\r\n"
    "2500000  1000000                        DEDUCERE DE BAZA, SUPLIMENTARA\r\n"
    "6700000.0  20220000.0                   SALARIU MINIM, MEDIU\r\n"
    "0.3130  0.363  0.413  0.1050  0.00150   CAS\r\n"
    "0.005  0.005                            SOMAJ\r\n"
    "0.052  0.055                            SANATATE\r\n"
    "0.0000                                  ITM\r\n"
    "0.0085                                  FNUASS\r\n"
    "0.0025                                  FOND GARANTARE\r\n"
    "1                                       CHELTUIELI PROFESIONALE\r\n"
    "1                                       DATOREAZA FOND RISC\r\n";

// Tax 16 %, base deduction 250, 100 a dependant, minimum wage 670, average
// wage 2022, pension 10.5 %, unemployment 0.5 %, health 5.5 %, risk fund owed.
inline company::TaxTable Rates2011() {
    company::TaxTable tax;
    tax.incomeTaxRate = 0.16;
    tax.baseDeduction = 250;
    tax.extraDeduction = 100;
    tax.minimumWage = 670;
    tax.averageWage = 2022;
    tax.casEmployee = 0.105;
    tax.unemploymentEmployee = 0.005;
    tax.healthEmployee = 0.055;
    tax.owesRiskFund = 1;
    return tax;
}

}  // namespace fixture
