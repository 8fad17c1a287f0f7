// The windows that write files say which, where and how many records: the
// bank's card file and the declaration 112, on the demo company.

#include <gtest/gtest.h>

#include <QRadioButton>
#include <algorithm>

#include "common/report_file.h"
#include "fiscal/ui/tdeclar_fiscal.h"
#include "payroll/ui/tlista_stat.h"
#include "support/ui/demo_company.h"
#include "support/ui/test_application.h"

namespace {

// The first message that begins with `start`, or "".
std::string MessageFrom(const ScriptedOperator& op, std::string_view start) {
    for (const std::string& m : op.messages) {
        if (m.rfind(start, 0) == 0) return m;
    }
    return {};
}

TEST(WrittenFilesTest, TheCardFileAndTheDeclarationSayWhatTheyWrote) {
    fixture::App();
    common::SetListPrinterProgram("\\NONE\\NOPRINT.EXE");
    fixture::DemoCompany demo;
    const std::string folder = demo.ctx.CompanyFolder.string();
    {
        payroll::ui::Tlista_stat w(demo.ctx, demo.op, ' ');  // runs the month
        demo.op.messages.clear();
        w.Button13Click();
        const std::string said = MessageFrom(demo.op, "S-AU SCRIS IN ");
        ASSERT_FALSE(said.empty()) << (demo.op.messages.empty() ? "" : demo.op.messages.back());
        // The heading and one line for each of the three files, in the company's folder.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3);
        EXPECT_NE(said.find(folder + ":\nFCARD.DBF: "), std::string::npos) << said;
        EXPECT_NE(said.find(" INREGISTRARI\nFCARD.XLS: "), std::string::npos) << said;
        EXPECT_NE(said.find(" ANGAJATI"), std::string::npos) << said;
        EXPECT_TRUE(std::filesystem::exists(demo.ctx.CompanyFolder / "FCARD.DBF"));
        w.Button14Click();
    }
    {
        fiscal::ui::Tdeclar_fiscal w(demo.ctx, demo.op);
        w.items[4]->setChecked(true);
        demo.op.messages.clear();
        w.Button3Click();
        const std::string said = MessageFrom(demo.op, "S-AU SCRIS IN " + folder + ":\nD112_");
        ASSERT_FALSE(said.empty()) << (demo.op.messages.empty() ? "" : demo.op.messages.back());
        EXPECT_NE(said.find(".XML: " + std::to_string(demo.installation().employees) +
                            " DE ASIGURATI\nANEXA11.LST: 1 ANGAJATOR\nANEXA12D.LST: "),
                  std::string::npos)
            << said;
    }
}

}  // namespace
