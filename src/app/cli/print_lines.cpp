/*
 * Formats computed payroll lines as a fixed-width table on the given stream, followed on request
 * by the lines that were left out.
 */
#include "app/cli/print_lines.h"

#include <string>

namespace cli {

// These widths must match those in PrintComputedLine, or the titles shift away from their columns.
void PrintComputedHeader(std::FILE* out) {
    std::fprintf(out, "%-6s %-30s %10s %8s %8s %8s %8s %8s %10s %s\n", "MARCA", "NUME SI PRENUME",
                 "BRUT", "CAS", "SOMAJ", "CASS", "DED.PERS", "IMPOZIT", "REST PLATA", "PLATA");
}

void PrintComputedLine(std::FILE* out, const payroll::ComputedLine& c) {
    const payroll::PayrollLine& l = *c.line;
    const payroll::PayrollResult& r = *c.result;
    const std::string name = l.surname.str() + " " + l.first_name.str();
    // "%-30.30s" both pads and cuts the name at 30 bytes, so a long one does not push the amounts
    // aside. A card amount other than zero gives CARD, even when part is paid in cash; the sum
    // shown covers both.
    std::fprintf(out, "%-6d %-30.30s %10.0f %8.0f %8.0f %8.0f %8.0f %8.0f %10.0f %s%s%s\n",
                 c.employee_code, name.c_str(), l.gross, l.pension_contribution,
                 l.unemployment_contribution, l.health_contribution, r.personal_deduction,
                 l.income_tax, r.pay_cash + r.pay_card, r.pay_card != 0 ? "CARD" : "NUMERAR",
                 c.outcome.zero_norm ? "  NORMA 0: SALARIU DE BAZA 0" : "",
                 c.outcome.converged ? "" : "  CALCUL INVERS NECONVERGENT");
}

void PrintLeftOutLines(std::FILE* out, const payroll::MonthComputeStats& stats,
                       const char* indent) {
    if (stats.left_out.empty()) return;
    std::fprintf(
        out, "%s%zu linii fara pontaj (procent salariu 0) necalculate, ca in statul de plata:\n",
        indent, stats.left_out.size());
    // The index counts from 0 and is shown from 1: index 4 prints as "linia 5".
    for (const payroll::LeftOutLine& l : stats.left_out) {
        std::fprintf(out, "%s  marca %d %s (linia %d)\n", indent, l.employee_code, l.name.c_str(),
                     l.line_index + 1);
    }
}

}  // namespace cli
