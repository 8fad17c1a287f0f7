// Every window of the dispatcher, and those they open, on the demo company on
// a screen of 1366 x 768: it fits the screen, opens centred on its owner, and
// Enter walks its fields in the order they stand on the screen. With
// SALARII_SCREENSHOT_DIR set each window is saved as shown.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "benefits/ui/leave_window_parts.h"
#include "benefits/ui/tconc_medical.h"
#include "common/ui/field_conventions.h"
#include "common/ui/tfdata.h"
#include "common/ui/tnomenclator.h"
#include "common/ui/window_frame.h"
#include "company/ui/module_registry.h"
#include "mocks/silent_operator.h"
#include "payroll/personnel_month_lines.h"
#include "payroll/ui/tlista_pontaj.h"
#include "personnel/ui/tevide_pers.h"
#include "personnel/ui/tfisa_fisc.h"
#include "personnel/ui/tfisa_pers.h"
#include "shell/dispatcher.h"
#include "shell/ui/shell_windows.h"
#include "shell/ui/torbit_sal.h"
#include "support/ui/demo_company.h"
#include "support/ui/screenshot.h"
#include "support/ui/test_application.h"

namespace {

const QRect kScreen(0, 0, 1366, 768);

// What a clerk does in a window before all of it shows: the states in which
// it is largest and its fields can be walked.
void Prepare(QWidget& w) {
    if (auto* p = dynamic_cast<personnel::ui::Tevide_pers*>(&w)) {
        p->Button2Click();  // a new employee: every field shown
    } else if (auto* t = dynamic_cast<payroll::ui::Tlista_pontaj*>(&w)) {
        t->LoadRow(1, true);
    } else if (auto* m = dynamic_cast<benefits::ui::Tconc_medical*>(&w)) {
        m->list_pOpen(1);
        m->Button8Click();
    } else if (auto* l = dynamic_cast<benefits::ui::LeaveWindow*>(&w)) {
        l->list_pOpen(1);
    }
    QApplication::processEvents();
}

class EveryWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture::App();
        common::ui::InstallWindowFrame(fixture::App());
        shell::ui::RegisterEveryWindow(lines);
        board = std::make_unique<QMainWindow>();
        board->resize(1000, 600);
        board->move(183, 84);
        board->show();
        QApplication::processEvents();
    }
    // Each window of the table that opens on the demo, and the windows that
    // they open themselves, shown and prepared.
    template <class Check>
    void ForEachWindow(Check check) {
        mocks::SilentOperator op(false);
        std::vector<std::pair<std::string, std::function<std::unique_ptr<QWidget>()>>> windows;
        for (const company::ModuleEntry& entry : shell::ModuleTable()) {
            const company::ui::ModuleFactory* factory =
                company::ui::FindModuleWindow(entry.group, entry.kind);
            if (!factory) continue;
            windows.emplace_back(
                std::string(entry.window) + " " + std::to_string(entry.group) + "," +
                    std::to_string(entry.kind),
                [this, &entry, factory, &op]() -> std::unique_ptr<QWidget> {
                    return (*factory)(company::ui::ModuleRequest{entry, demo.ctx, op, board.get()});
                });
        }
        const personnel::EmployeeCopy first =
            lines.Read(demo.ctx.CompanyFolder, demo.ctx.WorkingDate, demo.ctx.EmployeeList, 1);
        windows.emplace_back("Tfisa_fisc", [&] {
            return std::make_unique<personnel::ui::Tfisa_fisc>(
                first.employee, first.income, demo.ctx.DefaultLeaveDays, demo.ctx.CorList, op,
                personnel::ui::Tfisa_fisc::CreateCode{}, board.get());
        });
        windows.emplace_back("Tfisa_pers", [&] {
            return std::make_unique<personnel::ui::Tfisa_pers>(
                first.employee, first.income, demo.ctx.WorkingMonth, op, board.get());
        });
        windows.emplace_back("Tintrod_lp", [&] {
            return std::make_unique<common::ui::Tintrod_lp>(
                'L', 9, "9", "", demo.ctx.PaymentPlaceList, demo.ctx.CompanyFolder, op,
                board.get());
        });
        windows.emplace_back("Tfdata", [&] {
            return std::make_unique<common::ui::Tfdata>('I', 20110301, 20110331, op, board.get());
        });
        windows.emplace_back("Torbit_sal",
                             [&] { return std::make_unique<shell::ui::Torbit_sal>(demo.ctx, op); });
        for (const auto& [name, make] : windows) {
            std::unique_ptr<QWidget> w = make();
            if (!w) continue;
            w->show();
            QApplication::setActiveWindow(w.get());
            QApplication::processEvents();
            Prepare(*w);
            SCOPED_TRACE(name);
            check(name, *w);
            w->hide();
        }
    }

    payroll::PayrollMonthLines lines;
    fixture::DemoCompany demo;
    std::unique_ptr<QMainWindow> board;
};

TEST_F(EveryWindowTest, EveryWindowFitsTheScreenAndOpensCentredOnItsOwner) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), kScreen);
    int windows = 0;
    ForEachWindow([&](const std::string& name, QWidget& w) {
        ++windows;
        fixture::Screenshot(w, (name + ".png").c_str());
        const QRect frame = w.frameGeometry();
        EXPECT_TRUE(kScreen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        // Centred on the board, unless the screen's edge held it back.
        const QRect board_frame = board->frameGeometry();
        if (frame.width() <= kScreen.width() - 2 * 183 &&
            frame.height() <= kScreen.height() - 2 * 84) {
            EXPECT_LE(std::abs(frame.center().x() - board_frame.center().x()), 1);
            EXPECT_LE(std::abs(frame.center().y() - board_frame.center().y()), 1);
        }
    });
    EXPECT_GE(windows, 20);
}

// Where a widget stands in the window: top to bottom, then left to right
// within a row (two widgets whose heights overlap by half stand in one row).
// Widgets in two different panels stand where their panels stand: a panel is
// read whole before the one beside it.
bool StandsBefore(const QWidget* a, const QWidget* b) {
    const QWidget* w = a->window();
    auto child_of = [](const QWidget* ancestor, const QWidget* x) {
        while (x && x->parentWidget() != ancestor) x = x->parentWidget();
        return x;
    };
    const QWidget* common = a->parentWidget();
    while (common && !common->isAncestorOf(b)) common = common->parentWidget();
    const QWidget* ca = child_of(common, a);
    const QWidget* cb = child_of(common, b);
    if (ca && cb && ca != cb) {
        a = ca;
        b = cb;
    }
    const QRect ra(a->mapTo(w, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(w, QPoint(0, 0)), b->size());
    const int overlap = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top());
    if (overlap >= std::min(ra.height(), rb.height()) / 2) return ra.left() < rb.left();
    return ra.center().y() < rb.center().y();
}

std::string Name(const QWidget* w) {
    if (!w) return "(nimic)";
    std::string name = w->objectName().toStdString();
    if (name.empty()) name = w->metaObject()->className();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        name += " [" + edit->text().toStdString() + "]";
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        name += " [" + b->text().toStdString() + "]";
    return name;
}

TEST_F(EveryWindowTest, EnterWalksTheFieldsInTheirOrderOnTheScreen) {
    ForEachWindow([&](const std::string&, QWidget& w) {
        for (common::ui::FieldConventions* form : w.findChildren<common::ui::FieldConventions*>()) {
            for (QWidget* field : form->Fields()) {
                if (!field->isVisibleTo(&w) || !field->isEnabled() ||
                    field->focusPolicy() == Qt::NoFocus) {
                    continue;
                }
                field->setFocus();
                QApplication::processEvents();
                if (QApplication::focusWidget() != field) continue;  // a refused exit elsewhere
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(field, &enter);
                QApplication::processEvents();
                QWidget* next = QApplication::focusWidget();
                if (!next || next == field || next->window() != &w) continue;
                // A form of two fields may go round between them.
                const std::vector<QWidget*> fields = form->Fields();
                if (fields.size() == 2 && next == fields[0]) continue;
                // Enter from a search field goes to the list it searches.
                if (qobject_cast<QAbstractItemView*>(next)) continue;
                EXPECT_TRUE(StandsBefore(field, next))
                    << "Enter din " << Name(field) << " duce la " << Name(next);
            }
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    // A screen of 1366 x 768, whatever the environment asked for.
    const std::filesystem::path config = std::filesystem::temp_directory_path() /
                                         ("salarii_screen_" + std::to_string(getpid()) + ".json");
    std::ofstream(config) << R"({"screens":[{"name":"s","x":0,"y":0,"width":1366,"height":768,)"
                             R"("logicalDpi":96,"logicalBpi":96,"dpr":1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    std::filesystem::remove(config);
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(rc);
}
