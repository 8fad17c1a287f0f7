/*
 * Refreshes the company settings, checks that both personnel files exist and then has
 * BuildEmployeeIndex fill the list, adding unknown occupation codes to the context's CorList.
 */
#include "personnel/employee_list.h"

#include "common/file_helpers.h"
#include "common/operator.h"
#include "company/company_settings.h"
#include "personnel/employee_files.h"

namespace personnel {

bool LoadEmployeeList(company::WorkContext& ctx, common::Operator& op, common::lnom_ob& list) {
    company::ReadCompanySettings(ctx.CompanyFolder, ctx.CompanySettings, op);
    // Done before the file checks, so a false return does not leave the entries of an earlier
    // load.
    list.InitList('S', "", "", ' ');
    if (common::FileSizeOf(ctx.CompanyFile(kIncomeFileName)) == -1) {
        op.ShowMessage(
            " Lipsa fisier evidenta. Pentru deschidere societate executati \"SOCIETATE NOUA\" "
            "din meniul INTRETINERE");
        return false;
    }
    if (common::FileSizeOf(ctx.CompanyFile(kEmployeeFileName)) == -1) {
        op.ShowMessage(" Lipsa fisier venituri evidenta ");
        return false;
    }
    BuildEmployeeIndex(ctx.CompanyFolder, list, &ctx.CorList, op);
    return true;
}

}  // namespace personnel
