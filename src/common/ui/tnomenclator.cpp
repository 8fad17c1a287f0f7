/*
 * Two dialogs that add elements to a nomenclature, both working directly on the caller's list.
 * Tnomenclator shows the list in a grid, puts new elements into the list at once and appends them
 * to the file only on the final save, provided the file is still as it was when the window opened.
 * Tintrod_lp adds a single element, writing it to the file first and to the list only when that
 * succeeded. In both, a file changed by another program leads to a message and a reload of the
 * list from the file.
 */
#include "common/ui/tnomenclator.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "common/errors.h"
#include "common/nomenclature_editing.h"
#include "common/numeric.h"
#include "common/text_fit.h"
#include "common/ui/field_conventions.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/window_frame.h"

namespace common::ui {

namespace {

QPushButton* Button(const char* caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    SetDialogButton(b);
    return b;
}

// The form in which both dialogs show a numeric code in an edit field: right-aligned to 10 places.
std::string CodeField(std::int32_t code) {
    return common::RightAligned(code, 10);
}

}  // namespace

// Keeps references to the list and the operator, so both must outlive the dialog. The widgets are
// made and connected first and FormShow comes last, since it fills the grid and sets the radio
// buttons.
Tnomenclator::Tnomenclator(int kind, common::lnom_ob& list, std::filesystem::path company_folder,
                           common::Operator& op, QWidget* parent)
    : QDialog(parent), kind_(kind), list_(list), folder_(std::move(company_folder)), op_(op) {
    setObjectName("Tnomenclator");
    const common::NomenclatureKind& k = common::NomenclatureKindOf(kind);
    SetWindowCaption(this, "NOMENCLATOARE - " + FromStored(k.caption));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    RadioGroup1 = new QGroupBox("TIP SORTARE LISTA", this);
    auto* radios = new QHBoxLayout(RadioGroup1);
    SortCode = new QRadioButton("COD", RadioGroup1);
    SortName = new QRadioButton("DENUMIRE", RadioGroup1);
    SortExt = new QRadioButton("CHELTUIALA", RadioGroup1);
    radios->addWidget(SortCode);
    radios->addWidget(SortName);
    radios->addWidget(SortExt);
    top->addWidget(RadioGroup1);
    top->addSpacing(16);
    top->addWidget(new QLabel("Cautare", this));
    Edit1 = new QLineEdit(this);
    Edit1->setFixedWidth(80);
    Edit2 = new QLineEdit(this);
    Edit2->setFixedWidth(200);
    top->addWidget(Edit1);
    top->addWidget(Edit2);
    top->addStretch();
    layout->addLayout(top);

    StringGrid1 = new QTableWidget(this);
    StringGrid1->setMinimumSize(520, 360);
    layout->addWidget(StringGrid1, 1);

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QGridLayout(Panel1);
    Edit3 = new QLineEdit(Panel1);
    Edit4 = new QLineEdit(Panel1);
    Edit5 = new QLineEdit(Panel1);
    Edit3->setFixedWidth(100);
    Edit5->setFixedWidth(100);
    // Keeps a typed name within the width this kind of nomenclature has for names.
    Edit4->setMaxLength(k.name_width);
    panel->addWidget(new QLabel("COD", Panel1), 0, 0);
    panel->addWidget(new QLabel("DENUMIRE ", Panel1), 0, 1);
    panel->addWidget(new QLabel("CHELTUIALA", Panel1), 0, 2);
    panel->addWidget(Edit3, 1, 0);
    panel->addWidget(Edit4, 1, 1);
    panel->addWidget(Edit5, 1, 2);
    Button4 = Button("SALVARE ELEMENT NOU", Panel1);
    Button5 = Button("RENUNTARE", Panel1);
    panel->addWidget(Button4, 1, 3);
    panel->addWidget(Button5, 1, 4);
    layout->addWidget(Panel1);
    Panel1->hide();

    auto* buttons = new QHBoxLayout;
    Button1 = Button("ELEMENT NOU", this);
    Button2 = Button("SALVARE MODIFICARI", this);
    Button3 = Button("RENUNTARE", this);
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    layout->addLayout(buttons);

    auto* search = new FieldConventions(this);
    search->AddField(Edit1, [this] { Edit1Exit(); });
    search->AddField(Edit2, [this] { Edit2Exit(); });
    // All four keys lead from a search box to the grid. Esc is among them because QDialog would
    // otherwise take it as reject() and close the window.
    for (QWidget* f : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2)}) {
        for (int key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Up, Qt::Key_Down}) {
            search->SetKeyTarget(f, key, StringGrid1);
        }
    }
    // The entry panel has its own conventions object, so its save button and Tab target apply to
    // its three fields and not to the search boxes.
    panel_fields_ = new FieldConventions(Panel1);
    panel_fields_->AddField(Edit3, [this] { Edit3Exit(); });
    panel_fields_->AddField(Edit4, [this] { Edit4Exit(); });
    panel_fields_->AddField(Edit5, [this] { Edit5Exit(); });
    panel_fields_->SetSaveButton(Button4);
    panel_fields_->SetTabTarget(Button5);

    // Connected to clicked, not toggled: setChecked in FormShow and Button2Click raises toggled
    // too, and would then re-sort the shared list without the operator asking.
    connect(SortCode, &QRadioButton::clicked, this, &Tnomenclator::RadioGroup1Click);
    connect(SortName, &QRadioButton::clicked, this, &Tnomenclator::RadioGroup1Click);
    connect(SortExt, &QRadioButton::clicked, this, &Tnomenclator::RadioGroup1Click);
    connect(Button1, &QPushButton::clicked, this, &Tnomenclator::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tnomenclator::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tnomenclator::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tnomenclator::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &Tnomenclator::Button5Click);
    FormShow();
}

// Sets up the grid for the kind, fills it in name order and remembers the file's content. The
// constructor calls it, so the window is ready before it is shown.
void Tnomenclator::FormShow() {
    const common::NomenclatureKind& k = common::NomenclatureKindOf(kind_);
    description_.columns = {{1, 8, "COD ", -1}, {1, k.name_width, std::string(k.caption), -1}};
    // Only kind 2 has the expense code, so the fourth column, its sort button and its entry field
    // are there for that kind alone.
    if (kind_ == 2) description_.columns.push_back({1, 10, "CHELT", -1});
    SetupGrid(StringGrid1, 1, description_);
    StringGrid1->setColumnWidth(1, common::GridColumnPixels(10));
    SortExt->setVisible(kind_ == 2);
    SortName->setChecked(true);
    list_.ForEachEntry(' ');
    FillGrid(true);
    // The state that Button2Click compares the file with before appending.
    read_ = common::ReadFileImage(common::NomenclatureFile(kind_, folder_));
}

// Rows count from 1, and column 0 holds the row number. Column 3 is written only for kind 2, as
// the other kinds do not have it.
void Tnomenclator::PutRow(int row, const common::NomenEntry& e) {
    SetGridText(StringGrid1, row, 0, common::RightAligned(row, 5));
    SetGridText(StringGrid1, row, 1, common::RightAligned(e.code(), 8));
    SetGridText(StringGrid1, row, 2, e.name() + e.other);
    if (kind_ == 2) SetGridText(StringGrid1, row, 3, e.ext_code);
}

// Sorts pointers to the entries, so the order of the list itself does not change. The pointers are
// used only within this call.
void Tnomenclator::FillGrid(bool by_name) {
    std::vector<const common::NomenEntry*> rows;
    for (const common::NomenEntry& e : list_) rows.push_back(&e);
    if (by_name) {
        // As SortList(' ') orders them: of equal names the later one first.
        std::reverse(rows.begin(), rows.end());
        // The stable sort keeps the reversed order among equal names. A list of ANA (code 1), DAN
        // (code 2), ANA (code 3) is reversed to 3, 2, 1 and sorted to 3, 1, 2.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto* a, const auto* b) { return a->name() < b->name(); });
    }
    // Texts of the previous filling are wiped first, so none remain when the new list is shorter.
    StringGrid1->clearContents();
    SetGridDataRows(StringGrid1, static_cast<int>(rows.size()));
    int row = 0;
    for (const common::NomenEntry* e : rows) PutRow(++row, *e);
    SetCurrentGridRow(StringGrid1, 1, 1);
}

// Unlike the first filling, this sorts the shared list itself, so the rest of the run sees the new
// order too. The grid then simply follows the list.
void Tnomenclator::RadioGroup1Click() {
    if (SortCode->isChecked()) {
        list_.SortList('C');
    } else if (SortExt->isChecked()) {
        list_.SortList('E');
    } else {
        list_.SortList(' ');
    }
    FillGrid();
}

// Looks in the code column. An empty box starts no search, so passing through it leaves the
// current row alone.
void Tnomenclator::Edit1Exit() {
    if (!Edit1->text().isEmpty()) FindInGrid(StringGrid1, Edit1, 1, 'C', 1);
}

// The same for the name column.
void Tnomenclator::Edit2Exit() {
    if (!Edit2->text().isEmpty()) FindInGrid(StringGrid1, Edit2, 2, 'S', 2);
}

// Opens the entry panel with empty fields, so nothing is left from an element given up or saved
// before.
void Tnomenclator::Button1Click() {
    Edit3->clear();
    Edit4->clear();
    Edit5->clear();
    Edit5->setEnabled(kind_ == 2);
    Panel1->show();
    Edit3->setFocus();
}

void Tnomenclator::Edit3Exit() {
    SetStoredText(Edit3, CodeField(common::TextToInt(StoredText(Edit3))));
}

void Tnomenclator::Edit4Exit() {
    SetStoredText(Edit4, common::UpperStored(StoredText(Edit4)));
}

// A blank expense code stays blank instead of being turned into a number, unlike the element's
// code in Edit3Exit.
void Tnomenclator::Edit5Exit() {
    if (Edit5->text().trimmed().isEmpty()) return;
    SetStoredText(Edit5, CodeField(common::TextToInt(StoredText(Edit5))));
}

// Adds the typed element to the shared list and shows it in the grid; the file is not touched
// until Button2Click. When the code is refused, the panel stays open with the texts as typed and
// the cursor in the code field.
void Tnomenclator::Button4Click() {
    // Brings the name to capitals in the field as well, in case the field was not left before the
    // button was pressed.
    Edit4Exit();
    const std::int32_t code = common::TextToInt(StoredText(Edit3));
    common::NomenEntry* e = common::SaveNomenclatureElement(
        list_, kind_, code, common::UpperStored(StoredText(Edit4)), StoredText(Edit5));
    if (!e) {
        op_.ShowMessage(common::kNomenclatureCodeMessage);
        Edit3->setFocus();
        return;
    }
    // An empty code cell in row 1 means the grid shows no element yet, so that row is used;
    // otherwise the new row goes below the last, 4 after 3 rows, whatever the sort order. The next
    // filling puts it in its place.
    const int row = GridText(StringGrid1, 1, 1).empty() ? 1 : GridDataRows(StringGrid1) + 1;
    SetGridDataRows(StringGrid1, row);
    PutRow(row, *e);
    SetCurrentGridRow(StringGrid1, row, 1);
    Panel1->hide();
    StringGrid1->setFocus();
}

// The typed texts can stay in the hidden panel, as Button1Click clears them before it is shown
// again.
void Tnomenclator::Button5Click() {
    Panel1->hide();
    StringGrid1->setFocus();
}

// Appends the new elements to the file and closes the window. Only ChangedElsewhereError is
// handled here; any other exception leaves before the marks are cleared, so the elements still
// count as new.
void Tnomenclator::Button2Click() {
    try {
        common::AppendNomenclatureLinesIfUnchanged(read_,
                                                   common::NewNomenclatureLines(list_, kind_));
    } catch (const common::ChangedElsewhereError& e) {
        // What is stored now; the new elements are to be added again.
        op_.ShowMessage(e.what());
        common::LoadNomenclature(kind_, read_.path, list_);
        // Without the fresh image the next save would be compared with the old content and refused
        // again.
        read_ = common::ReadFileImage(read_.path);
        SortName->setChecked(true);
        FillGrid(true);
        return;
    }
    // Written: a second save in the same run must not append them again.
    for (common::NomenEntry& e : list_) {
        if (e.mark == 'N') e.mark = ' ';
    }
    accept();
}

void Tnomenclator::Button3Click() {
    reject();
}

// ---- Tintrod_lp ----

Tintrod_lp::Tintrod_lp(char letter, std::int32_t code, std::string_view code_text,
                       std::string_view name, common::lnom_ob& list,
                       std::filesystem::path company_folder, common::Operator& op, QWidget* parent)
    : QDialog(parent),
      kind_(common::NomenclatureKindOfLetter(letter)),
      code_(code),
      code_text_(code_text),
      list_(list),
      folder_(std::move(company_folder)),
      op_(op) {
    setObjectName("Tintrod_lp");
    SetWindowCaption(this, "INTRODUCERE ELEMENT NOU");
    // A letter that belongs to no kind is treated as a payment place. This also keeps kind_ - 1
    // within the three rows of labels below.
    if (kind_ == 0) kind_ = 2;
    static constexpr const char* kLabels[3][2] = {{"COD FUNCTIE", "DENUMIRE FUNCTIE"},
                                                  {"COD LOC PLATA", "DENUMIRE LOC PLATA"},
                                                  {"COD CASA SANATATE", "DENUMIRE CASA"}};
    auto* layout = new QGridLayout(this);
    Label1 = new QLabel(kLabels[kind_ - 1][0], this);
    Label2 = new QLabel(kLabels[kind_ - 1][1], this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit1->setFixedWidth(110);
    Edit2->setMinimumWidth(280);
    Button1 = Button("SALVARE", this);
    Button2 = Button("RENUNTARE", this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Edit1, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(Edit2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // The field shows the numeric code, while code_text_ keeps the text given by the caller until
    // Edit1Exit replaces it with the field's content.
    SetStoredText(Edit1, CodeField(code));
    SetStoredText(Edit2, name);

    auto* fields = new FieldConventions(this);
    fields->AddField(Edit1, [this] { Edit1Exit(); });
    fields->AddField(Edit2, [this] { Edit2Exit(); });
    // The two fields form a ring: Return or Down in the name goes back to the code, and Up in the
    // code goes to the name.
    fields->SetKeyTarget(Edit2, Qt::Key_Return, Edit1);
    fields->SetKeyTarget(Edit2, Qt::Key_Down, Edit1);
    fields->SetKeyTarget(Edit1, Qt::Key_Up, Edit2);
    fields->SetSaveButton(Button1);
    fields->SetTabTarget(Button2);
    connect(Button1, &QPushButton::clicked, this, &Tintrod_lp::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tintrod_lp::Button2Click);
    Edit1->setFocus();
}

// Takes the typed code into code_text_, which is what Button1Click saves; the field itself is not
// read there.
void Tintrod_lp::Edit1Exit() {
    code_text_ = common::UpperStored(StoredText(Edit1));
    SetStoredText(Edit1, code_text_);
    // Only a warning: the text is kept and saving is not blocked by it.
    if (list_.FindByExtCode(code_text_) != -1) op_.ShowMessage(kCodeExistsWarning);
}

void Tintrod_lp::Edit2Exit() {
    SetStoredText(Edit2, common::UpperStored(StoredText(Edit2)));
}

// Adds the element to the file and then to the list. Callers must look at result_letter(), not at
// the dialog's result: the dialog is also accepted when the code was already in the list or the
// file had changed, with the letter still 'N'.
void Tintrod_lp::Button1Click() {
    Edit2Exit();
    result_ = 'N';
    std::string ext = code_text_;
    // Drops the leading blanks of the right-aligned text: "        42" becomes "42". When there is
    // nothing but blanks, the search gives npos, min takes the size and the whole text goes.
    ext.erase(0, std::min(ext.find_first_not_of(' '), ext.size()));
    // Without a proposed code the code typed is the element's.
    const std::int32_t code = code_ > 0 ? code_ : common::TextToInt(ext);
    // Reached when no code was proposed and the typed text gives no positive number.
    if (code <= 0) {
        op_.ShowMessage(common::kNomenclatureCodeMessage);
        Edit1->setFocus();
        return;
    }
    // An element already in the list under this code is left as it is, and nothing is written.
    if (!list_.FindByCode(code)) {
        common::NomenEntry e =
            common::lnom_ob::MakeEntry(code, -1, ext, common::UpperStored(StoredText(Edit2)), ' ');
        const std::filesystem::path file = common::NomenclatureFile(kind_, folder_);
        try {
            // The file comes first: if the append throws, the list has not been given an element
            // that was never stored.
            common::AppendNomenclatureElement(kind_, file, code,
                                              common::NomenclatureLine(kind_, e));
        } catch (const common::ChangedElsewhereError& error) {
            // The list as stored, with the element the other program added.
            op_.ShowMessage(error.what());
            // The reload replaces the insertion, so the typed element is not added and the result
            // stays 'N'.
            common::LoadNomenclature(kind_, file, list_);
            accept();
            return;
        }
        list_.Insert(std::move(e), ' ');
        // The only place that reports 'D', after both the file and the list have the element.
        result_ = 'D';
    }
    accept();
}

void Tintrod_lp::Button2Click() {
    result_ = 'N';
    reject();
}

}  // namespace common::ui
