#pragma once
// The employee list of the context: one entry per employee slot, name order.

#include "common/nomenclature.h"
#include "company/work_context.h"

namespace common {
class Operator;
}

namespace personnel {

// Reads the company settings, then builds `list` from EVIDE.DAT and VENIT.DAT.
// False, with a message and the list empty, when either file is missing.
bool LoadEmployeeList(company::WorkContext& ctx, common::Operator& op, common::lnom_ob& list);

}  // namespace personnel
