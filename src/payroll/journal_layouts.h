#pragma once
// The payroll's record types as the journal of changes names their fields.

namespace payroll {

// STATmm.DAT and CENmm.DAT (common::RegisterRecordLayout).
void RegisterJournalLayouts();

}  // namespace payroll
