/*
 * Builds a demo installation in its own temporary folder, makes it the installation root, fills
 * ctx with its folders and date and then loads the company through the shell. The former root is
 * put back on destruction. If the demo cannot be made, the test is marked as failed and ctx stays
 * unfilled.
 */
#pragma once
// The demo installation opened on its month, as the application opens it:
// for the window tests that walk every window or every demo employee.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "common/paths.h"
#include "company/work_context.h"
#include "demo/demo_installation.h"
#include "mocks/scripted_operator.h"
#include "shell/company_context.h"
#include "support/temp_folder.h"

namespace fixture {

class DemoCompany {
  public:
    explicit DemoCompany(int employees = demo::kDemoDefaultEmployees)
        : saved_root_(common::InstallationRoot()) {
        const common::CalendarDate date = demo::DemoDefaultDate();
        demo_ = demo::CreateDemoInstallation(temp_.path() / "root", employees, date, op,
                                             std::filesystem::path(SALARII_SOURCE_DIR) / "data");
        if (!demo_) {
            ADD_FAILURE() << "the demo was not created";
            return;
        }
        common::SetInstallationRoot(demo_->root);
        ctx.ProgramFolder = common::CommonFolder();
        ctx.CompanyFolder = demo_->company_folder;
        ctx.WorkingDate = date;
        ctx.WorkingMonth = date.month;
        ctx.WorkingYear = date.year;
        shell::LoadCompanyContext(ctx, op, {});
    }
    // Runs before temp_ is destroyed, so the root never points at the removed folder.
    ~DemoCompany() { common::SetInstallationRoot(saved_root_); }
    DemoCompany(const DemoCompany&) = delete;
    DemoCompany& operator=(const DemoCompany&) = delete;

    // Only for use once the demo was created; demo_ is empty otherwise.
    const demo::DemoInstallation& installation() const { return *demo_; }

    company::WorkContext ctx;
    ScriptedOperator op;

  private:
    std::filesystem::path saved_root_;
    TempFolder temp_;
    std::optional<demo::DemoInstallation> demo_;
};

}  // namespace fixture
