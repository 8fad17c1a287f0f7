#pragma once
// IMPOZIT.DAT of a 2011 company, as the month tests and the month fuzz target
// write it before they compute.

#include <string_view>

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

}  // namespace fixture
