#pragma once
// The declaration's annexes on paper: ANEXA11.LST (the employer) and
// ANEXA12D.LST (a block per insured person with medical leave).

#include <string>

#include "common/report_file.h"
#include "fiscal/monthly_declaration.h"

namespace fiscal {

inline constexpr std::string_view kEmployerAnnexName = "ANEXA11.LST";
inline constexpr std::string_view kPersonAnnexName = "ANEXA12D.LST";

// The whole employer annex into `file` (directive line first).
void WriteEmployerAnnex(common::ReportFile& file, const DeclarationInputs& in);
// One person's identification block; `number` is the person's idAsig.
void WritePersonAnnex(common::ReportFile& file, int number, const InsuredPerson& person,
                      const DeclarationInputs& in);
// One "SECTIUNEA D" block of a declared (defaulted) certificate.
void WriteCertificateBlock(common::ReportFile& file, const benefits::MedicalCertificate& r,
                           const InsuredEntry& entry);
// The whole person annex: every person with medical-leave hours, in the file's order.
void WritePersonAnnexes(common::ReportFile& file, const DeclarationInputs& in);

}  // namespace fiscal
