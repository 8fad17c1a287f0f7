#pragma once
// The per-employee lines that compute and headless print.

#include <cstdio>

#include "payroll/month_compute.h"

namespace cli {

void PrintComputedHeader(std::FILE* out);
void PrintComputedLine(std::FILE* out, const payroll::ComputedLine& c);

}  // namespace cli
