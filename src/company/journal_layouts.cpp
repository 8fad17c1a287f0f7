#include "company/journal_layouts.h"

#include "common/journal_layout.h"
#include "company/operators.h"

namespace company {

void RegisterJournalLayouts() {
    using common::JournalValue;
    using O = OperatorRecord;
    common::RegisterRecordLayout(
        common::MakeLayout("CASIER.DAT", O::kSize,
                           {{O::kCodeOffset, JournalValue::kReal6, "code", 1, false, true},
                            {O::kNameOffset, JournalValue::kText, "name", 1, false, true},
                            {O::kPasswordOffset, JournalValue::kHidden, "password"},
                            {O::kAccess2Offset, JournalValue::kText, "access_2"},
                            {O::kAccessOffset, JournalValue::kText, "access"},
                            {O::kOtherOffset, JournalValue::kText, "other_data"},
                            {O::kLevelOffset, JournalValue::kReal6, "level", 1, false, true}}));
}

}  // namespace company
