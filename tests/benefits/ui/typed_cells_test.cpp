// Every grid of the program that edits cells, typed into with the keyboard as
// a clerk does: the value confirmed with Enter, Down, Up, Tab or a click on
// another cell is kept and stored, and Qt has nothing to say about editors.

#include <gtest/gtest.h>

#include <QDialog>
#include <QTableWidget>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "benefits/meal_tickets.h"
#include "benefits/ui/benefit_windows_fixture.h"
#include "benefits/ui/tconc_medical.h"
#include "benefits/ui/tfoaie_pontaj.h"
#include "benefits/ui/tint_tich.h"
#include "benefits/ui/tlista_avans.h"
#include "benefits/ui/tretineri.h"
#include "common/numeric.h"
#include "company/company_settings.h"
#include "company/ui/tsoc_noua.h"
#include "personnel/ui/tfisa_pers.h"
#include "support/tax_table_2011.h"
#include "support/ui/cell_typing.h"

namespace {

using namespace benefit_test;
using fixture::LeaveCell;

// Turns a stored number back into the digits a clerk would have typed, so that number and name
// cells can all be compared as strings.
std::string Whole(double x) {
    return common::FormatFixed(x, 0, 0);
}

// One grid: how its window opens (and gets to the grid), the cell, what is
// typed there the k-th time, and what the files (or the window, for what is
// stored only when the window saves) hold for it afterwards.
struct TypedGrid {
    // Goes into the trace of a failure together with the way the cell was left.
    const char* name;
    // Called again for each way of leaving the cell, so no window is reused. Files in the company
    // folder stay as the earlier passes left them.
    std::function<std::unique_ptr<QDialog>()> open;
    std::function<QTableWidget*(QDialog&)> grid;
    // The entries count from 1 here and from 0 in the records: grid row 1 goes with Line(0), row 2
    // with Line(1).
    int row;
    int column;
    // k counts the passes within one grid, so each pass types a different text and a value left
    // over from the pass before cannot be taken for the new one.
    std::function<std::string(int k)> text;
    // Asked while the window is still open, and must give back exactly what text(k) gave.
    std::function<std::string(QDialog&)> stored;
};

// The cast is to a reference, so a window of another type throws std::bad_cast instead of yielding
// a null pointer.
template <typename W>
W& As(QDialog& w) {
    return dynamic_cast<W&>(w);
}

class TypedCellsTest : public BenefitWindowsTest {
  protected:
    // The tax table is put in the company folder here, before the test opens its first window.
    void SetUp() override {
        BenefitWindowsTest::SetUp();
        std::ofstream(company.folder() / "IMPOZIT.DAT", std::ios::binary) << fixture::kTaxTable2011;
    }
    // Most of the lambdas capture this, so the list must not outlive the fixture that built it.
    std::vector<TypedGrid> Grids() {
        namespace ui = benefits::ui;
        // Gives 201 for the first pass, 202 for the second, and so on.
        const auto number = [](int k) { return std::to_string(201 + k); };
        return {
            {"EVIDENTA RETINERI, VALOARE",
             [this] { return std::make_unique<ui::Tretineri>(ctx, op); },
             [](QDialog& w) { return As<ui::Tretineri>(w).StringGrid2; }, 1,
             ui::Tretineri::kValueColumn, number,
             [this](QDialog&) { return Whole(RealAt(Line(0), 456)); }},
            {"EVIDENTA RETINERI, VALOARE of type 2",
             [this] {
                 // The window is moved to type 2 before the grid is used. Its value is then looked
                 // for at 462 in the record, not at 456 as for the entry above.
                 auto w = std::make_unique<ui::Tretineri>(ctx, op);
                 w->StringGrid1Click(2);
                 return w;
             },
             [](QDialog& w) { return As<ui::Tretineri>(w).StringGrid2; }, 2,
             ui::Tretineri::kValueColumn, number,
             [this](QDialog&) { return Whole(RealAt(Line(1), 462)); }},
            {"AVANS SALARII, AVANS", [this] { return std::make_unique<ui::Tlista_avans>(ctx, op); },
             [](QDialog& w) { return As<ui::Tlista_avans>(w).list_p; }, 1,
             ui::Tlista_avans::kAdvanceColumn, number,
             [this](QDialog&) { return Whole(RealAt(Line(0), 96)); }},
            {"TICHETE, NR. TICHETE", [this] { return std::make_unique<ui::Tint_tich>(ctx, op); },
             [](QDialog& w) { return As<ui::Tint_tich>(w).StringGrid2; }, 1,
             ui::Tint_tich::kCountColumn, [](int k) { return std::to_string(11 + k); },
             [this](QDialog&) {
                 // The tickets are loaded again from the company folder, so the count comes from
                 // what was stored and not from the grid.
                 const auto rows =
                     benefits::LoadTicketRows(company.folder(), 3, ctx.EmployeeList, -1, true);
                 return Whole(rows.at(0).count);
             }},
            {"FOI PONTAJE, 1 MARTIE",
             [this] { return std::make_unique<ui::Tfoaie_pontaj>(ctx, op); },
             [](QDialog& w) { return As<ui::Tfoaie_pontaj>(w).list_p; }, 1,
             ui::Tfoaie_pontaj::kFirstDayColumn, [](int k) { return std::to_string(1 + k); },
             [](QDialog& w) {
                 // Compares a single character, so the typed number must stay at one digit: k up
                 // to 8 gives at most 9, while k = 9 would type 10 and never match.
                 return std::string(1, As<ui::Tfoaie_pontaj>(w).Rows().at(0).edited[0]);
             }},
            {"CONCEDII MEDICALE, ORE CM",
             [this] {
                 // The month entry has to be open before list_c is typed into, and entry() is read
                 // afterwards for the sick hours.
                 auto w = std::make_unique<ui::Tconc_medical>(ctx, op);
                 w->list_pOpen(1);
                 return w;
             },
             [](QDialog& w) { return As<ui::Tconc_medical>(w).list_c; }, 1, benefits::kColSickHours,
             [](int k) { return std::to_string(8 + k); },
             [](QDialog& w) {
                 return std::to_string(As<ui::Tconc_medical>(w).entry()->rows.at(0).sick_hours);
             }},
            {"CREARE SOCIETATE, SPORURI",
             [this] {
                 // A company of its own with two bonuses in the first list.
                 const fs::path folder = temp.path() / "NOUA";
                 // An existing folder is no error here, which matters because this runs again for
                 // each way of leaving the cell. The settings are written anew too, so the list
                 // starts from the same two names.
                 fs::create_directories(folder);
                 company::CompanySettingsFile f = company::CompanySettingsTemplate();
                 f.lists[0] = {"*SPOR VECHIME", "SPOR NOAPTE"};
                 company::WriteCompanySettingsFile(folder / std::string(company::kSettingsFileName),
                                                   f);
                 return std::make_unique<company::ui::Tsoc_noua>(folder, 3, op);
             },
             [](QDialog& w) { return As<company::ui::Tsoc_noua>(w).StringGrid[0]; }, 1, 0,
             [](int k) { return "SPOR" + std::string(1, static_cast<char>('A' + k)); },
             [](QDialog& w) { return As<company::ui::Tsoc_noua>(w).Names(0).at(0); }},
            {"DEDUCERI PERSONALE, NUME",
             [] {
                 personnel::EmployeeRecord e;
                 personnel::InitEmployeeRecord(e, "1", Date(1, 1, 2011));
                 // Static because the window outlives this call: an operator local to the lambda
                 // would be destroyed while the window is still open.
                 static ScriptedOperator sheet_op;
                 return std::make_unique<personnel::ui::Tfisa_pers>(
                     e, personnel::EmployeeIncomeRecord{}, 3, sheet_op);
             },
             [](QDialog& w) { return As<personnel::ui::Tfisa_pers>(w).pers_intretinere; }, 1, 1,
             [](int k) { return "ION" + std::string(1, static_cast<char>('A' + k)); },
             [](QDialog& w) {
                 // Taken from the employee held by the window, as this entry has no file to read
                 // back.
                 return As<personnel::ui::Tfisa_pers>(w).employee().dependants[0].surname.str();
             }},
        };
    }
};

TEST_F(TypedCellsTest, AValueTypedAndConfirmedIsStoredHoweverTheCellIsLeft) {
    for (const TypedGrid& g : Grids()) {
        // Starts again at 0 for each grid, which keeps the one-digit and one-letter texts within
        // their range.
        int k = 0;
        for (const LeaveCell how : fixture::kEveryWayOut) {
            SCOPED_TRACE(std::string(g.name) + ", " + fixture::LeaveCellName(how));
            // Declared before the window, so it is there while the window opens and is destroyed
            // after it.
            const fixture::QtWarnings warnings;
            const std::unique_ptr<QDialog> w = g.open();
            // A failure here ends the whole test, the remaining grids included, whereas the EXPECT
            // lines below let the loop go on.
            ASSERT_TRUE(fixture::ShowActive(*w));
            const std::string text = g.text(k++);
            fixture::TypeIntoCell(g.grid(*w), g.row, g.column, text, how);
            EXPECT_EQ(g.stored(*w), text);
            // The message after << is evaluated only on failure, when the list has at least one
            // entry, so front() is never asked of an empty list.
            EXPECT_TRUE(warnings.EditorWarnings().empty()) << warnings.EditorWarnings().front();
        }
    }
}

}  // namespace
