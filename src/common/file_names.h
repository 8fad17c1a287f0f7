#pragma once
// The names of the installation's files, as other programs of the installation
// know them. Found in a folder whatever the case of the name (common::FileIn).

#include <string_view>

namespace common {

// Common folder (TP55\SAL2010) and the installation.
inline constexpr std::string_view kCompanyRegisterFile = "ANALIZA.CFG";
inline constexpr std::string_view kInstallSettingsFile = "INSTAL.CFG";
inline constexpr std::string_view kTaxTemplateFile = "IMPOZIT.DAT";
inline constexpr std::string_view kCorFile = "NUME_COR.TXT";
inline constexpr std::string_view kDencFile = "DENC.DAT";
inline constexpr std::string_view kProgramFile = "ORBIT010.EXE";

// A company folder.
inline constexpr std::string_view kNomenFile = "NOMEN.DAT";
inline constexpr std::string_view kCompanySettingsFile = "NOMENSAL.DAT";
inline constexpr std::string_view kEmployeeFile = "VENIT.DAT";
inline constexpr std::string_view kIncomeFile = "EVIDE.DAT";
inline constexpr std::string_view kOperatorsFile = "CASIER.DAT";
inline constexpr std::string_view kHealthHouseFile = "CASE.DAT";
inline constexpr std::string_view kPaymentPlaceFile = "LP.DAT";
inline constexpr std::string_view kActivityCodeFile = "CODCAEN.DAT";
inline constexpr std::string_view kPayrollSettingsFile = "GEST_SAL.CFG";
inline constexpr std::string_view kGeneralSettingsFile = "GEST.CFG";
inline constexpr std::string_view kCashSettingsFile = "CASA.CFG";
inline constexpr std::string_view kCumulSettingsFile = "CUMUL.CFG";
inline constexpr std::string_view kBalanceSettingsFile = "BALA.CFG";

}  // namespace common
