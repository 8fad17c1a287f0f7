/*
 * Tests the window for choosing from a code list: opening, searching, ordering, accepting and
 * cancelling. The constructor takes the list and a text; FormActivate then fills ListBox1, whose
 * lines have the entry's code as item data. The search handlers refill or reselect those lines,
 * and closing gives the outcome through result_code(), the marks in the list and its display_key.
 * Many tests call handlers directly on a window that is not shown; those about moving the focus
 * show it first and send key events.
 */
#include "common/ui/tshelp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "support/ui/keys.h"
#include "support/ui/test_application.h"

namespace {

using common::lnom_ob;
using common::NomenEntry;
using common::ui::Tshelp;

using fixture::App;

using fixture::Key;

// The entries are chosen so that name, code, ext and marca each give another order, while two of
// them share SOFER. The helpers identify lines by code, so expectations do not depend on the text
// shown.
class TshelpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        App();
        list_.InitList('S', "", "", ' ');
        auto add = [&](int code, const char* name, const char* ext, const char* marca,
                       const char* other) {
            NomenEntry& e = list_.AddEntry(code, 0, ext, name, ' ', ' ');
            e.marca = marca;
            e.other = other;
        };
        add(3, "POPESCU ION", "E30", "M1", "SOFER");
        add(1, "IONESCU DAN", "E10", "M2", "CONTABIL");
        add(2, "ALBU ANA", "X20", "M3", "SOFER");
    }

    std::vector<std::int32_t> Shown(const Tshelp& w) {
        std::vector<std::int32_t> codes;
        for (int row = 0; row < w.ListBox1->count(); ++row) {
            codes.push_back(w.ListBox1->item(row)->data(Qt::UserRole).toInt());
        }
        return codes;
    }
    std::vector<std::int32_t> Selected(const Tshelp& w) {
        std::vector<std::int32_t> codes;
        for (int row = 0; row < w.ListBox1->count(); ++row) {
            if (w.ListBox1->item(row)->isSelected()) {
                codes.push_back(w.ListBox1->item(row)->data(Qt::UserRole).toInt());
            }
        }
        return codes;
    }
    // One character per entry in the list's own order, which here is by name: codes 2, 1, 3. So "
    // * " means that only code 1 is marked.
    std::string Marks() {
        std::string marks;
        for (const NomenEntry& e : list_) marks += e.mark;
        return marks;
    }
    // Replaces the selection, including the line chosen on opening; codes that are not shown are
    // passed over.
    void Select(Tshelp& w, const std::vector<std::int32_t>& codes) {
        w.ListBox1->clearSelection();
        for (int row = 0; row < w.ListBox1->count(); ++row) {
            int code = w.ListBox1->item(row)->data(Qt::UserRole).toInt();
            for (int c : codes)
                if (c == code) w.ListBox1->item(row)->setSelected(true);
        }
    }

    lnom_ob list_;
    using V = std::vector<std::int32_t>;
};

}  // namespace

TEST_F(TshelpTest, OpensWithSearchTextOrTitle) {
    Tshelp w(list_, "ion");
    w.FormActivate();
    EXPECT_EQ(w.width(), 835);
    EXPECT_EQ(w.ListBox1->width(), 810);
    EXPECT_EQ(w.ListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(w.Edit1->text(), "ION");
    EXPECT_EQ(Shown(w), (V{2, 1, 3}));  // name order of the lines
    EXPECT_EQ(Selected(w), V{1});       // first line beginning with ION
    EXPECT_EQ(w.Label2->text(), "Ultimul cod      4");
    EXPECT_TRUE(w.Label1->isHidden());

    // The "{#" in front turns the text into a title: it is stripped, the rest goes to Label1 and
    // the search field stays empty.
    Tshelp titled(list_, "{#ALEGETI ANGAJATUL");
    titled.FormActivate();
    EXPECT_EQ(titled.Label1->text(), "ALEGETI ANGAJATUL");
    EXPECT_FALSE(titled.Label1->isHidden());
    EXPECT_EQ(titled.Edit1->text(), "");
    EXPECT_EQ(Selected(titled), V{2});  // no text: the first line
}

TEST_F(TshelpTest, FilterModeOfTheListAppliesOnOpening) {
    // With filter mode 'S' the text limits the lines to entries whose other field holds it, rather
    // than just choosing one line among all three.
    list_.filter_mode = 'S';
    Tshelp w(list_, "sofer");
    w.FormActivate();
    EXPECT_EQ(Shown(w), (V{2, 3}));
}

TEST_F(TshelpTest, IncrementalSearchUpperCasesAndSelectsOneLine) {
    Tshelp w(list_, "");
    w.FormActivate();
    w.Edit1->setText("pop");
    w.Edit1Change();
    EXPECT_EQ(w.Edit1->text(), "POP");
    EXPECT_EQ(Selected(w), V{3});
    w.Edit1->setText("zzz");
    w.Edit1Change();
    EXPECT_EQ(Selected(w), V{2});  // none matches: the first line

    // Codes lead the lines right-aligned; typing the digits still finds them.
    w.Button1Click();
    w.Edit1->setText("2");
    w.Edit1Change();
    EXPECT_EQ(Selected(w), V{2});
}

TEST_F(TshelpTest, SearchFieldsRefillAndEmptyThemselves) {
    Tshelp w(list_, "");
    w.FormActivate();
    struct Case {
        QLineEdit* field;
        void (Tshelp::*exit)();
        const char* text;
        V shown;
    };
    // Each search starts from the whole list, not from the lines shown: "m3" finds code 2 although
    // "cont" had left just code 1. Edit3 finds "ion" at the start of either word, in IONESCU and
    // in POPESCU ION. For "sofer ana" one matching word is enough, so code 3 stays in.
    for (const Case& c : std::vector<Case>{{w.Edit2, &Tshelp::Edit2Exit, "e", V{1, 3}},
                                           {w.Edit3, &Tshelp::Edit3Exit, "ion", V{1, 3}},
                                           {w.Edit4, &Tshelp::Edit4Exit, "cont", V{1}},
                                           {w.Edit5, &Tshelp::Edit5Exit, "m3", V{2}},
                                           {w.Edit6, &Tshelp::Edit6Exit, "sofer ana", V{2, 3}}}) {
        c.field->setText(c.text);
        (w.*c.exit)();
        EXPECT_EQ(Shown(w), c.shown) << c.text;
        EXPECT_TRUE(c.field->text().isEmpty()) << c.text;
    }
    // The word-in-name search marks the line with a blank in front.
    w.Edit3->setText("albu");
    w.Edit3Exit();
    ASSERT_EQ(w.ListBox1->count(), 1);
    EXPECT_TRUE(w.ListBox1->item(0)->text().startsWith(" ALBU "));

    // Now both words must match: code 3 is a SOFER but has no ANA, which leaves code 2.
    w.CheckBox1->setChecked(true);
    w.Edit6->setText("sofer ana");
    w.Edit6Exit();
    EXPECT_EQ(Shown(w), V{2});
}

TEST_F(TshelpTest, OrderButtonsSetDisplayKeyGivenBackOnClose) {
    Tshelp w(list_, "");
    w.FormActivate();
    struct Case {
        QPushButton* button;
        char key;
        V shown;
    };
    // From the fields: ext runs E10, E30, X20, giving 1, 3, 2; marca runs M1, M2, M3, giving 3, 1,
    // 2; other puts CONTABIL before the two SOFER entries.
    for (const Case& c : std::vector<Case>{{w.Button1, 'C', V{1, 2, 3}},
                                           {w.Button2, 'E', V{1, 3, 2}},
                                           {w.Button5, 'M', V{3, 1, 2}},
                                           {w.Button4, 'S', V{1, 2, 3}},
                                           {w.Button3, 'N', V{2, 1, 3}}}) {
        c.button->click();
        EXPECT_EQ(w.display_key(), c.key);
        EXPECT_EQ(Shown(w), c.shown) << c.key;
    }
    // Leaves the key at 'E', different from the loop's last 'N'. Cancelling hands it to the list
    // as well.
    w.Button2->click();
    EXPECT_EQ(list_.display_key, ' ');  // only when the window closes
    w.Cancel();
    EXPECT_EQ(list_.display_key, 'E');
}

// Accepting gives the code for one chosen line, -2 for several, and -1 for none or all of them;
// the marks tell these last two apart.
TEST_F(TshelpTest, AcceptResults) {
    struct Case {
        V selected;
        std::int32_t result;
        std::string marks;  // in list order: 2 1 3
    };
    for (const Case& c : std::vector<Case>{
             {V{}, -1, "   "}, {V{3}, 3, "  *"}, {V{1, 3}, -2, " **"}, {V{1, 2, 3}, -1, "***"}}) {
        list_.FindByCode(1)->mark = 'N';  // accepting clears every mark first
        Tshelp w(list_, "");
        w.FormActivate();
        Select(w, c.selected);
        w.Accept();
        EXPECT_EQ(w.result_code(), c.result);
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    // Display key 'M' leads with marca: the chosen code is still the entry's.
    Tshelp w(list_, "");
    w.FormActivate();
    w.Button5Click();
    Select(w, V{1});
    w.Accept();
    EXPECT_EQ(w.result_code(), 1);
}

// The one selected line is also the whole list here; its code wins over the -1 that stands for
// all.
TEST_F(TshelpTest, OneLineListFullySelectedGivesItsCode) {
    lnom_ob one;
    one.AddEntry(77, 0, "", "SINGUR", 'C', ' ');
    Tshelp w(one, "");
    w.FormActivate();
    w.ListBox1->selectAll();
    Key(w.Edit1, Qt::Key_Return);  // Enter in the search field accepts
    EXPECT_EQ(w.result_code(), 77);
}

TEST_F(TshelpTest, CancelKeepsMarksAndSelectAllMarksEverything) {
    // The three blocks share this list, so the marks one leaves are the next one's start: " * " at
    // first, "***" after Button6.
    list_.FindByCode(1)->mark = '*';
    {
        Tshelp w(list_, "");
        w.FormActivate();
        Select(w, V{2});
        Key(w.ListBox1, Qt::Key_Escape);
        EXPECT_EQ(w.result_code(), -1);
        // Accepting none or all of the lines gives -1 too, so a caller needs result() to recognise
        // a cancelled window.
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(Marks(), " * ");
    }
    {
        Tshelp w(list_, "");
        w.FormActivate();
        w.Edit5->setText("M3");
        w.Edit5Exit();  // one line shown
        w.Button6->click();
        EXPECT_EQ(w.result_code(), -1);
        EXPECT_EQ(Marks(), "***");  // shown or not
        EXPECT_EQ(w.ListBox1->selectedItems().size(), 1);
    }
    {
        Tshelp w(list_, "");
        w.FormActivate();
        Select(w, V{2});
        w.reject();  // the close box
        EXPECT_EQ(w.result_code(), -1);
        EXPECT_EQ(Marks(), "***");
    }
}

TEST_F(TshelpTest, KeysOfTheSearchFields) {
    Tshelp w(list_, "");
    // A widget has the focus only in the active window, so this one is shown and activated, and
    // its events run, before any focus check.
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();  // the queued activation runs
    ASSERT_EQ(QApplication::focusWidget(), w.Edit1);
    Key(w.Edit1, Qt::Key_Down);
    EXPECT_TRUE(w.ListBox1->hasFocus());
    w.Edit1->setFocus();
    Key(w.Edit1, Qt::Key_Up);
    EXPECT_TRUE(w.Button7->hasFocus());
    w.Edit4->setFocus();
    w.Edit4->setText("CONT");
    // A choice takes two steps: Enter in this search field goes on to the list, and Enter there
    // accepts and closes.
    Key(w.Edit4, Qt::Key_Return);
    EXPECT_TRUE(w.ListBox1->hasFocus());
    EXPECT_EQ(Shown(w), V{1});  // leaving the field refilled the list
    EXPECT_TRUE(w.Edit4->text().isEmpty());
    Select(w, V{1});
    Key(w.ListBox1, Qt::Key_Return);
    EXPECT_EQ(w.result_code(), 1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(TshelpTest, EnterPressesTheButtonThatHasTheFocus) {
    Tshelp w(list_, "pop");
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    Key(w.Edit1, Qt::Key_Up);
    ASSERT_TRUE(w.Button7->hasFocus());
    Key(w.Button7, Qt::Key_Return);  // "OK" with the line the search chose
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result_code(), 3);

    Tshelp order(list_, "");
    order.FormActivate();
    // Key_Enter is the keypad's key and Key_Return the main one; both must press a focused button.
    Key(order.Button1, Qt::Key_Enter);  // "COD"
    EXPECT_EQ(order.display_key(), 'C');
}
