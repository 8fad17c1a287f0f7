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
    tax.income_tax_rate = 0.16;
    tax.base_deduction = 250;
    tax.extra_deduction = 100;
    tax.minimum_wage = 670;
    tax.average_wage = 2022;
    tax.cas_employee = 0.105;
    tax.unemployment_employee = 0.005;
    tax.health_employee = 0.055;
    tax.owes_risk_fund = 1;
    return tax;
}

}  // namespace fixture
