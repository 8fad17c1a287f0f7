#pragma once
// The per-employee lines that compute and headless print.

#include <cstdio>

#include "payroll/month_compute.h"

namespace cli {

void PrintComputedHeader(std::FILE* out);
void PrintComputedLine(std::FILE* out, const payroll::ComputedLine& c);
// The lines left out of the computation (none: nothing printed), indented by
// `indent`.
void PrintLeftOutLines(std::FILE* out, const payroll::MonthComputeStats& stats,
                       const char* indent = "");

}  // namespace cli
