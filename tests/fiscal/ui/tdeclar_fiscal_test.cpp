#include "fiscal/ui/tdeclar_fiscal.h"

#include <gtest/gtest.h>

#include "common/record_file.h"
#include "mocks/scripted_operator.h"
#include "support/temp_folder.h"
#include "support/ui/test_application.h"

namespace {

TEST(TdeclarFiscal, AFailedDeclarationStartsNothingAndShowsNoSavePanel) {
    fixture::App();
    fixture::TempFolder temp;
    ScriptedOperator op;
    company::WorkContext ctx;
    ctx.CompanyFolder = temp.path();
    common::SetDate(ctx.WorkingDate, 31, 3, 2011);
    fiscal::ui::Tdeclar_fiscal w(ctx, op);
    EXPECT_EQ(w.windowTitle(), "Listare si generare dischete declaratii");
    EXPECT_EQ(w.CheckBox2->text(), "c:\\dist\\DUKIntegrator.jar");

    w.Button3Click();  // no STAT03.DAT
    ASSERT_FALSE(op.messages.empty());
    EXPECT_EQ(op.messages.back(), "Nu s-a executat stat sau nu poate fi accesat");
    EXPECT_TRUE(op.started_programs.empty());
    EXPECT_FALSE(w.panel1->isVisibleTo(&w));
    EXPECT_FALSE(w.Button7->isVisibleTo(&w));

    op.chosen_files = {"/opt/duk/DUKIntegrator.jar"};
    w.CheckBox2Click();
    EXPECT_EQ(w.CheckBox2->text(), "/opt/duk/DUKIntegrator.jar");
    EXPECT_EQ(common::ReadWholeFile(temp.path() / "NUME112.CFG"), "/opt/duk/DUKIntegrator.jar\r\n");
}

}  // namespace
