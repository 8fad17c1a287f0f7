// The typeset pay slip of an employee with every bonus and every deduction
// the company can have: the whole slip on its page, every name and amount
// there, inside the sheet.

#include "payroll/pay_slip_document.h"

#include <gtest/gtest.h>

#include <string>

#include "common/pdf_document.h"
#include "company/work_context.h"
#include "payroll/payroll_run.h"
#include "support/fixture_date.h"

namespace {

using common::pdf::Face;

// Fills the settings and the result with numbers that tell where they came from, lays out the slip
// and searches the page's text runs for each name and amount.
TEST(PaySlipDocumentTest, ASlipOfEveryBonusAndDeductionStaysOnItsPageWithEachName) {
    company::WorkContext ctx;
    company::CompanySettings& cs = ctx.CompanySettings;
    cs.company_name = "SOCIETATEA COMERCIALA DE PRODUCTIE SI DISTRIBUTIE IMPEX SRL";
    cs.fiscal_code = "RO123456";
    cs.street = "BULEVARDUL UNIRII NUMARUL LUNG";
    cs.locality = "BUCURESTI";
    for (int g = 0; g < company::kBonusGroups; ++g) {
        // Nine bonuses in each group, named by group * 10 + index: SPOR 0 to 8, 10 to 18 and 20 to
        // 28.
        cs.bonus_count[static_cast<std::size_t>(g)] = 9;
        for (int i = 0; i < 9; ++i) {
            cs.bonus_names[static_cast<std::size_t>(g)][static_cast<std::size_t>(i)] =
                "SPOR " + std::to_string(g * 10 + i);
        }
    }
    cs.deduction_count = company::kMaxDeductionTypes;
    for (int i = 0; i < company::kMaxDeductionTypes; ++i) {
        cs.deduction_types[static_cast<std::size_t>(i)].name = "RETINERE " + std::to_string(i);
    }

    payroll::PayrollMonth month;
    month.date = fixture::Date(31, 3, 2011);
    month.norm_hours = 168;
    payroll::RunEmployee& e = month.employees.emplace_back();
    e.code = 7;
    e.name = "POPESCU ION";
    e.personal_code = "1800101123456";
    e.kept = true;
    payroll::ClearResult(e.result);
    // Amounts use the same numbering as the names, ten places to a group: SPOR 23 is the fourth
    // bonus of group 2 and gets 123. Places 9, 19 and 29 have an amount but no named bonus, and
    // are not looked for below.
    for (std::size_t i = 0; i < 30; ++i) e.result.bonus_amounts[i] = 100 + static_cast<double>(i);
    for (std::size_t i = 0; i < company::kMaxDeductionTypes; ++i) {
        // Starting at 200 keeps deductions apart from the bonus amounts, which end at 129.
        e.result.deductions[i] = 200 + static_cast<double>(i);
    }
    e.result.gross = 9000;
    e.result.vacation_pay = 300;
    e.result.sick_pay = 400;
    e.result.advance = 500;
    e.paid_total = 600;
    payroll::RunPlace& place = month.places.emplace_back();
    place.code = 1;
    place.name = "SEDIU";
    // Positions in month.employees, not employee codes.
    place.employees = {0};
    const payroll::ListingContext lc(ctx, month, {});

    const common::pdf::Document doc =
        payroll::PaySlipDocument(lc, month.employees[0], payroll::SlipLayout::kTypeset);
    ASSERT_EQ(doc.pages().size(), 1u);
    const common::pdf::Page& page = *doc.pages()[0];
    std::string all;
    for (const auto& t : page.texts()) {
        EXPECT_GE(t.y, 25) << t.utf8;
        EXPECT_GE(t.x, 30) << t.utf8;
        // The right edge is the start of the run plus its measured width, so a long text that
        // begins inside the margin is caught too.
        EXPECT_LE(t.x + common::pdf::TextWidth(t.face, t.size, t.utf8), page.width() - 30)
            << t.utf8;
        // The newline after each run makes the searches match whole runs: without it SPOR 1 would
        // be found inside SPOR 10, and 100 inside a longer number.
        all += t.utf8 + "\n";
    }
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < 9; ++i) {
            const std::string name = "SPOR " + std::to_string(g * 10 + i) + "\n";
            EXPECT_NE(all.find(name), std::string::npos) << name;
            EXPECT_NE(all.find("\n" + std::to_string(100 + g * 10 + i) + "\n"), std::string::npos);
        }
    }
    for (int i = 0; i < company::kMaxDeductionTypes; ++i) {
        EXPECT_NE(all.find("RETINERE " + std::to_string(i) + "\n"), std::string::npos) << i;
        EXPECT_NE(all.find("\n" + std::to_string(200 + i) + "\n"), std::string::npos) << i;
    }
    // The company's name and the slip's title side by side, apart.
    const common::pdf::Page::TextRun* name = nullptr;
    const common::pdf::Page::TextRun* title = nullptr;
    for (const auto& t : page.texts()) {
        // Matched by its beginning, so the check does not depend on the whole long name standing
        // in one run.
        if (t.utf8.rfind("SOCIETATEA", 0) == 0) name = &t;
        if (t.utf8 == "FLUTURAȘ DE SALARIU") title = &t;
    }
    ASSERT_TRUE(name && title);
    EXPECT_LT(name->x + common::pdf::TextWidth(Face::kBold, name->size, name->utf8), title->x);
}

TEST(PaySlipDocumentTest, MaskedTailShowsOnlyTheLastDigits) {
    // 13 digits with 4 kept give 9 asterisks, so the length stays the same.
    EXPECT_EQ(payroll::MaskedTail("1800101123456", 4), "*********3456");
    // A text shorter than the tail is returned whole, without asterisks.
    EXPECT_EQ(payroll::MaskedTail("123", 4), "123");
}

}  // namespace
