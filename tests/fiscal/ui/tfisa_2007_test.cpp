#include "fiscal/ui/tfisa_2007.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <algorithm>
#include <fstream>

#include "common/paths.h"
#include "common/ui/tshelp.h"

#include "common/report_file.h"
#include "company/ui/module_registry.h"
#include "fiscal/ui/fiscal_sheet_windows.h"
#include "reports/reports_fixture.h"
#include "support/ui/keys.h"
#include "support/ui/test_application.h"

namespace {

class Tfisa2007Test : public ReportsTest {
  protected:
    void SetUp() override {
        fixture::App();
        common::SetListPrinterProgram("\\NONE\\NOPRINT.EXE");
    }
};

// First in the file: the month field remembers what was typed while the program runs.
TEST_F(Tfisa2007Test, OpensOnTheWorkingMonthAndEnterInAFieldStartsNothing) {
    AddStaff();
    RunMonths();
    fiscal::ui::Tfisa_2007 w(ctx, op);
    EXPECT_EQ(w.Edit2->text(), QString::number(ctx.WorkingMonth));
    w.show();
    QApplication::setActiveWindow(&w);
    w.Edit2->setFocus();
    QApplication::processEvents();
    for (QLineEdit* field : {w.Edit1, w.Edit2, w.Edit3, w.Edit5}) {
        field->setFocus();
        fixture::Key(field, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), field);
    }
    EXPECT_EQ(QApplication::focusWidget(), w.Button3);  // after the last field
    EXPECT_TRUE(op.started_programs.empty());
    EXPECT_TRUE(w.Button1->isVisibleTo(&w));  // EXECUTA not run
    EXPECT_TRUE(w.isVisible());
    // The sheets of the working month are not empty.
    w.Button3->click();
    ASSERT_TRUE(w.LastOutput().written);
    EXPECT_EQ(w.LastOutput().employees, 3);
}

TEST_F(Tfisa2007Test, MonthFieldSelectionsAndTheExportCopy) {
    AddStaff();
    RunMonths();
    fiscal::ui::Tfisa_2007 w(ctx, op);
    EXPECT_EQ(w.Label2->text(), "210_2011.TXT");
    w.Edit2->setText("3");
    w.Edit2Exit();
    w.Edit5->setText("2");
    w.Edit5Exit();
    EXPECT_EQ(w.Edit6->text(), "PUNCT LUCRU");
    w.Button6->click();
    ASSERT_TRUE(w.LastOutput().written);
    EXPECT_EQ(w.LastOutput().employees, 1);  // the part-time employee of place 2
    // The working month's links are left as the month index made them.
    for (const common::NomenEntry& e : ctx.EmployeeList) {
        EXPECT_FALSE(e.payload && e.payload->payment_place == 0 && e.payload->line_index >= 0);
    }
    // A month typed stays for the next window.
    fiscal::ui::Tfisa_2007 again(ctx, op);
    EXPECT_EQ(again.Edit2->text(), "3");

    // The export takes every place and is copied for filing.
    w.DriveComboBox1->setText(QString::fromStdString(temp.path().string()));
    w.Button2->click();
    EXPECT_EQ(w.LastOutput().employees, 3);
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "210_2011_123.TXT"));
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // A drive letter is a folder of the installation, as DOS paths are.
    const std::filesystem::path saved_root = common::InstallationRoot();
    common::SetInstallationRoot(temp.path());
    std::filesystem::create_directories(temp.path() / "DISCHETA");
    w.DriveComboBox1->setText("a:\\discheta");
    w.Button2->click();
    EXPECT_EQ(w.LastOutput().copy, temp.path() / "DISCHETA" / "210_2011_123.TXT");
    common::SetInstallationRoot(saved_root);
}

TEST_F(Tfisa2007Test, ExecutaStartsTheProgramOfTheSettingOrSaysWhereToSetIt) {
    const std::filesystem::path saved_root = common::InstallationRoot();
    common::SetInstallationRoot(temp.path());
    company::WorkContext empty;
    {
        // Not installed: the message names the setting; the save is offered anyway.
        fiscal::ui::Tfisa_2007 w(empty, op);
        w.Button1->click();
        EXPECT_TRUE(op.started_programs.empty());
        ASSERT_EQ(op.messages.size(), 1u);
        EXPECT_NE(op.messages[0].find("programul fiselor fiscale"), std::string::npos);
        EXPECT_NE(op.messages[0].find("PROGRAME.CFG, cheia {#503"), std::string::npos);
        EXPECT_FALSE(w.Button1->isVisibleTo(&w));
        EXPECT_TRUE(w.Button2->isVisibleTo(&w));
        EXPECT_TRUE(w.DriveComboBox1->isVisibleTo(&w));
    }
    // The default setting, under the installation root: started without arguments.
    const std::filesystem::path folder = temp.path() / "TP55" / "SAL2010";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "FF2007.EXE") << "#!/bin/sh\n";
    std::filesystem::permissions(folder / "FF2007.EXE", std::filesystem::perms::owner_all);
    fiscal::ui::Tfisa_2007 w(empty, op);
    w.Button1->click();
    ASSERT_EQ(op.started_programs.size(), 1u);
    EXPECT_EQ(op.started_programs[0].first, folder / "FF2007.EXE");
    EXPECT_TRUE(op.started_programs[0].second.empty());
    EXPECT_EQ(op.started_in.at(0), empty.CompanyFolder);
    common::SetInstallationRoot(saved_root);

    fiscal::ui::RegisterFiscalSheetWindows();
    EXPECT_NE(company::ui::FindModuleWindow(2, 1), nullptr);
}

TEST_F(Tfisa2007Test, ALetterOrADoubleClickOpensTheLookup) {
    AddStaff();
    RunMonths();
    fiscal::ui::Tfisa_2007 w(ctx, op);
    std::vector<std::string> opened;
    // The lookup answers with what `pick` selects.
    std::vector<std::int32_t> pick;
    w.run_modal = [&](QDialog& d) {
        auto& help = dynamic_cast<common::ui::Tshelp&>(d);
        help.FormActivate();
        opened.push_back(help.Label1->text().isEmpty() ? help.Edit1->text().toStdString()
                                                       : "{#" + help.Label1->text().toStdString());
        help.ListBox1->clearSelection();
        for (int row = 0; row < help.ListBox1->count(); ++row) {
            const std::int32_t code = help.lines().at(static_cast<std::size_t>(row)).code;
            if (std::find(pick.begin(), pick.end(), code) != pick.end()) {
                help.ListBox1->item(row)->setSelected(true);
            }
        }
        help.Accept();
        return 1;
    };
    pick = {2};
    w.Edit3->setText("num");
    w.Edit3Exit();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "NUM");
    EXPECT_EQ(w.SelectedEmployee(), 2);
    EXPECT_EQ(w.Edit3->text(), "2");
    EXPECT_EQ(w.Edit4->text(), "NUME2 ION");

    // A code is taken as typed, without the lookup.
    w.Edit3->setText("3");
    w.Edit3Exit();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(w.Edit4->text(), "NUME3 ION");

    // Two of three employees chosen: the marked ones.
    pick = {1, 3};
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.Edit4, &dbl);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].rfind("{#", 0), 0u);
    EXPECT_EQ(w.SelectedEmployee(), -2);
    EXPECT_EQ(w.Edit4->text(), "SELECTIE MULTIPLA");
    w.Button6->click();
    ASSERT_TRUE(w.LastOutput().written);
    EXPECT_EQ(w.LastOutput().employees, 2);

    // One place by a double click on its name.
    pick = {2};
    w.Edit6DblClick();
    EXPECT_EQ(w.SelectedPlace(), 2);
    EXPECT_EQ(w.Edit5->text(), "2");
    EXPECT_EQ(w.Edit6->text(), "PUNCT LUCRU");
    // Nothing chosen: all places.
    pick = {};
    w.Edit6DblClick();
    EXPECT_EQ(w.SelectedPlace(), -1);
    EXPECT_EQ(w.Edit6->text(), "TOATE LOCURILE");
}

}  // namespace
