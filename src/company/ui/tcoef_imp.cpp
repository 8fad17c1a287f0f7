/*
 * Edits a company's coefficients in a dialog, working either on the general template or on one
 * month's copy of it, together with the activity code kept in a file of its own. Build creates the
 * fields, LoadFile and ShowFile fill them from disk, and TaxFileContent turns them back into file
 * bytes for Button1Click to save. The edited file's name and month are shared state: LoadFile sets
 * them, and the caption, the redo, the values in force and the saving all follow them. Each load
 * also records the bytes the untouched fields would give, which lets the saving tell edits from
 * mere display. Reads take the company lock shared, while copying the template takes it exclusive.
 */
#include "company/ui/tcoef_imp.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/company_lock.h"
#include "common/file_helpers.h"
#include "common/file_names.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/ui/field_conventions.h"
#include "common/ui/window_frame.h"
#include "company/company_settings.h"
#include "company/values_in_force.h"
#include "company/work_context.h"

namespace company::ui {

namespace fs = std::filesystem;
using common::ui::FromStored;
using common::ui::SetStoredText;
using common::ui::StoredText;

namespace {

using common::kActivityCodeFile;
// One width in pixels for values, captions and the activity code, so that a caption stands exactly
// over its field.
constexpr int kValueWidth = 124;
// The work-accident risk: line 4's last value, decided by the activity code.
constexpr int kRiskLine = 3;
// Zero-based like kRiskLine: the risk rate is Value[3][4].
constexpr int kRiskValue = 4;
// Values in columns 1..5, line 4's with the activity code before its risk;
// the file's notes after them.
constexpr int kCommentColumn = 7;

// Row label of each line, and the caption over each of its values (if any).
constexpr std::array<const char*, kTaxAllLines> kRowLabels = {
    "IMPOZIT PE SALARIU",
    "",
    "",
    "",
    "COEFOCIENTI SOMAJ:  ",
    "COEFICIENTI SANATATE",
    "COEFICIENT FORTE DE MUNCA",
    "COEFICIENTI FNUASS",
    "FOND GARANTARE SOMAJ",
    "CHELTUIELI PROFESIONALE",
    "DATOREAZA FOND RISC",
    "CAM (DIN 2018)",
    "",
    "VALOARE MAXIMA TICHET",
    "DEDUCERE PERSONALA",
    "",
    "",
    "ROTUNJIRE DEDUCERE 0.50 (1 IN SUS)",
};
// Positions not listed are null pointers, and BuildRateLine puts no caption over those values.
constexpr std::array<std::array<const char*, 5>, kTaxAllLines> kValueCaptions = {{
    {},
    {"DEDUCERE DE BAZA", "DEDUCERE SUPLIMENTARA"},
    {"SALARIU MINIM", "SALARIU MEDIU"},
    {"CAS COND.NORMALE", "CAS COND.DEOSEBITE", "CAS COND.SPECIALE", "CAS ASIGURAT",
     "RISC - (COD CAEN))"},
    {"SOCIETATE", "ANGAJAT"},
    {},
    {},
    {},
    {},
    {"( 1 FARA CHELTUIELI)"},
    {},
    {},
    {"SUMA NETAXABILA", "PRAG BRUT"},
    {},
    {"0 PERSOANE", "1 PERSOANA", "2 PERSOANE", "3 PERSOANE", "4 SAU MAI MULTE"},
    {"DEDUCERE INTREAGA PANA LA", "FARA DEDUCERE PESTE", "TREAPTA", "SCADERE PE TREAPTA"},
    {"SUB 26 ANI (% SAL.MIN.)", "COPIL LA SCOALA"},
    {},
}};

// Both loading and leaving a field format through here, so a typed number takes the same look as a
// stored one. The decimals depend on the position in the table, not on what was typed.
QString Shown(double value, int line, int index) {
    return QString::fromStdString(common::FormatFixed(value, 14, kTaxValueDecimals[line][index]));
}

}  // namespace

// The order matters: Build must create the widgets before anything fills them, and the working
// year must be read before FormShow, since LoadFile puts it in the caption. A working month
// outside 1..12 is kept as 1 in working_month_, which ButtonInForceClick later uses for the
// template.
Tcoef_imp::Tcoef_imp(fs::path company_folder, int working_month, common::Operator& op,
                     QWidget* parent)
    : QDialog(parent), folder_(std::move(company_folder)), op_(op) {
    common::ui::SetWindowCaption(this, "Coeficienti societate");
    setObjectName("Tcoef_imp");
    Build();
    working_month_ = working_month >= 1 && working_month <= 12 ? working_month : 1;
    EditMonth->setText(common::ui::RightAlignedNumber(working_month, 5));
    working_year_ = company::ReadWorkingYear(folder_);
    LoadActivityCode();
    ShowMonthControls(false);
    edited_file_ = kTaxTemplateFileName;
    FormShow();
    Value[0][0]->setFocus();
}

Tcoef_imp::~Tcoef_imp() = default;

// BuildMonthRow must come before BuildRates, because it creates the EditCaen that the rates grid
// places. SetFieldOrder comes last, as it needs every value field and both buttons to exist.
void Tcoef_imp::Build() {
    conventions_ = new common::ui::FieldConventions(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);

    LabelEdited = new QLabel(this);
    LabelEdited->setStyleSheet("font-weight: bold;");
    layout->addWidget(LabelEdited);
    layout->addLayout(BuildMonthRow());
    layout->addWidget(BuildRates());
    Button1 = new QPushButton("SALVARE", this);
    Button2 = new QPushButton("RENUNTARE", this);
    layout->addLayout(common::ui::DialogButtonRow({}, {Button1, Button2}));

    connect(CheckBox1, &QCheckBox::clicked, this, &Tcoef_imp::CheckBox1Click);
    connect(ButtonRedo, &QPushButton::clicked, this, &Tcoef_imp::ButtonRedoClick);
    connect(ButtonInForce, &QPushButton::clicked, this, &Tcoef_imp::ButtonInForceClick);
    connect(Button1, &QPushButton::clicked, this, &Tcoef_imp::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tcoef_imp::Button2Click);
    SetFieldOrder();
}

QHBoxLayout* Tcoef_imp::BuildMonthRow() {
    // The file edited (the template or the month's copy) and the activity code.
    auto* month_row = new QHBoxLayout;
    CheckBox1 = new QCheckBox("IMPOZITAR SPECIFIC LUNA CURENTA", this);
    LabelMonth = new QLabel("LUNA IMPOZIT", this);
    EditMonth = new QLineEdit(this);
    EditMonth->setFixedWidth(60);
    EditMonth->setAlignment(Qt::AlignRight);
    ButtonRedo = new QPushButton("REFACERE IMPOZITAR LUNA", this);
    common::ui::SetDialogButton(ButtonRedo);
    // Created here but not added to this row: BuildRateLine places it in the grid, and the grid's
    // panel then becomes its parent.
    EditCaen = new QLineEdit(this);
    EditCaen->setFixedWidth(kValueWidth);
    month_row->addWidget(CheckBox1);
    month_row->addSpacing(20);
    month_row->addWidget(LabelMonth);
    month_row->addWidget(EditMonth);
    month_row->addSpacing(8);
    month_row->addWidget(ButtonRedo);
    month_row->addStretch();
    ButtonInForce = new QPushButton("VALORI IN VIGOARE", this);
    common::ui::SetDialogButton(ButtonInForce);
    month_row->addWidget(ButtonInForce);
    // Shown or hidden, the month's controls keep their room: the rates do not move.
    for (QWidget* w : {static_cast<QWidget*>(LabelMonth), static_cast<QWidget*>(EditMonth),
                       static_cast<QWidget*>(ButtonRedo)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    return month_row;
}

QFrame* Tcoef_imp::BuildRates() {
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    for (int line = 0; line < kTaxAllLines; ++line) BuildRateLine(grid, line);
    grid->setColumnMinimumWidth(kCommentColumn, 260);
    grid->setColumnStretch(kCommentColumn, 1);
    return panel;
}

// Line n takes grid rows 2n and 2n+1. For the risk line, n = 3, captions are on row 6 and values
// on row 7: the first four values fill columns 1 to 4, the activity code takes column 5 and the
// risk rate moves to column 6, just before the notes in column 7.
void Tcoef_imp::BuildRateLine(QGridLayout* grid, int line) {
    QWidget* panel = grid->parentWidget();
    // Each line: its name and values on a row, the values' captions on the row above.
    auto* row_label = new QLabel(kRowLabels[line], panel);
    grid->addWidget(row_label, 2 * line + 1, 0);
    auto caption_at = [&](const char* caption, int column) {
        auto* label = new QLabel(caption, panel);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setFixedWidth(kValueWidth);
        grid->addWidget(label, 2 * line, column, Qt::AlignBottom);
    };
    for (int i = 0; i < kTaxLineValueCounts[line]; ++i) {
        int column = 1 + i;
        if (line == kRiskLine && i == kRiskValue) {
            // The activity code stands just before the risk rate it decides.
            caption_at("COD CAEN", column);
            grid->addWidget(EditCaen, 2 * line + 1, column);
            ++column;
        }
        if (const char* caption = kValueCaptions[line][i]) caption_at(caption, column);
        auto* edit = new QLineEdit(panel);
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(kValueWidth);
        Value[line][i] = edit;
        grid->addWidget(edit, 2 * line + 1, column);
    }
    // Lines with index 9 and 10 get no label for their notes, so their entries in comment_labels_
    // stay null. Their notes are still held in comments_ and written back at saving.
    if (line < 9 || line >= kTaxTableLines) {
        // Only the first nine lines have named label members; the lines after the table are
        // reached through comment_labels_ alone.
        QLabel** comment_labels[] = {&Label21, &Label22, &Label23, &Label24, &Label25,
                                     &Label26, &Label27, &Label28, &Label29};
        auto* comment = new QLabel(panel);
        if (line < 9) comment->setObjectName(QString("Label%1").arg(21 + line));
        // The file's own notes: set apart from the captions.
        comment->setStyleSheet("color: #2f4f7f;");
        if (line < 9) *comment_labels[line] = comment;
        comment_labels_[static_cast<std::size_t>(line)] = comment;
        grid->addWidget(comment, 2 * line + 1, kCommentColumn);
    }
}

// Fields are registered in the order they are read on screen, each with the handler for leaving
// it. The lambdas capture line and i by value, since the loop variables are gone by the time they
// run.
void Tcoef_imp::SetFieldOrder() {
    // The activity code sits before the risk rate it decides.
    conventions_->AddField(EditMonth, [this] { EditMonthExit(); });
    for (int line = 0; line < kTaxAllLines; ++line) {
        for (int i = 0; i < kTaxLineValueCounts[line]; ++i) {
            if (line == kRiskLine && i == kRiskValue) {
                conventions_->AddField(EditCaen, [this] { EditCaenExit(); });
            }
            conventions_->AddField(Value[line][i], [this, line, i] { ValueExit(line, i); });
        }
    }
    conventions_->SetSaveButton(Button1);
    conventions_->SetTabTarget(Button2);
    // Up too leaves the month for the first rate and the activity code for the risk.
    conventions_->SetKeyTarget(EditMonth, Qt::Key_Up, Value[0][0]);
    conventions_->SetKeyTarget(EditCaen, Qt::Key_Up, Value[kRiskLine][kRiskValue]);
}

// Null for an index out of range and also for a line without a notes label, so callers must test
// the result.
QLabel* Tcoef_imp::CommentLabel(int line) const {
    return line >= 0 && line < kTaxAllLines ? comment_labels_[static_cast<std::size_t>(line)]
                                            : nullptr;
}

void Tcoef_imp::ShowMonthControls(bool visible) {
    LabelMonth->setVisible(visible);
    EditMonth->setVisible(visible);
    ButtonRedo->setVisible(visible);
}

// Switches the window to another file and replaces whatever the fields held, unsaved edits
// included. The name may be edited_file_ itself, as when FormShow reloads; assigning a string to
// itself leaves it unchanged.
void Tcoef_imp::LoadFile(const std::string& name) {
    edited_file_ = name;
    edited_month_ = 0;
    // The month is recognised by comparing names; a name that matches none of the twelve leaves 0,
    // which stands for the template.
    for (int month = 1; month <= 12; ++month) {
        if (name == MonthTaxFileName(month)) edited_month_ = month;
    }
    const QString shown = QString::fromStdString(name);
    if (edited_month_ == 0) {
        LabelEdited->setText("COEFICIENTI GENERALI (" + shown +
                             "): DIN EI SE FAC COEFICIENTII FIECAREI LUNI NOI");
    } else {
        // Month 3 of 2024 shows as "03.2024", and as "03" alone when no working year is known.
        QString month = QString("%1").arg(edited_month_, 2, 10, QChar('0'));
        if (working_year_ > 0) month += "." + QString::number(working_year_);
        LabelEdited->setText("COEFICIENTII LUNII " + month + " (" + shown + ")");
    }
    const fs::path path = common::FileIn(folder_, name);
    {
        // No other program writes while the file is read and shown.
        const common::CompanyLock lock(folder_, common::LockKind::kShared, "COEFICIENTI");
        // Registered and parsed under the same lock, so the state remembered for the later check
        // and the values shown come from the same content.
        files_.Read(path);
        ShowFile(ReadTaxTableFile(path));
    }
    // The baseline is built from the fields by the same function that saving uses, not taken from
    // the raw file. A stored number written in another format therefore does not count as an edit.
    // It needs edited_file_ and the fields already set.
    files_.SetUnchanged(path, TaxFileContent().bytes);
}

// Fills the fields without touching the baseline or the edited file's name, which lets
// ButtonInForceClick use it for values that are still to be saved.
void Tcoef_imp::ShowFile(const TaxTableFile& file) {
    for (int line = 0; line < kTaxAllLines; ++line) {
        const bool shown = line < kTaxTableLines ||
                           file.extra_present[static_cast<std::size_t>(line - kTaxTableLines)];
        // An extra line the file lacks is shown empty rather than as zero, because TaxFileContent
        // takes an empty field to mean absent.
        for (int i = 0; i < kTaxLineValueCounts[line]; ++i) {
            Value[line][i]->setText(shown ? Shown(GetTaxValue(file.values, line, i), line, i)
                                          : QString());
        }
        // The stored text is kept beside the label's converted text, as saving writes the notes
        // back from here.
        comments_[line] = file.comments[line];
        if (QLabel* label = CommentLabel(line)) label->setText(FromStored(comments_[line]));
    }
}

// With IMP05 edited the month is 5; with the template edited it is the working month. If no values
// are found, the fields stay as they were. Otherwise the notes are replaced along with the
// numbers, and the edited file remains the target of the saving.
void Tcoef_imp::ButtonInForceClick() {
    const int month = edited_month_ > 0 ? edited_month_ : working_month_;
    const auto in_force = ValuesInForceFor(ValuesInForceFile(folder_), month, working_year_);
    if (!in_force) {
        op_.ShowMessage(NoValuesInForceMessage(month, working_year_));
        return;
    }
    ShowFile(*in_force);
}

void Tcoef_imp::LoadActivityCode() {
    const fs::path path = common::FileIn(folder_, kActivityCodeFile);
    {
        const common::CompanyLock lock(folder_, common::LockKind::kShared, "COEFICIENTI");
        files_.Read(path);
        activity_code_ = ReadFirstLine(path);
    }
    SetStoredText(EditCaen, activity_code_);
    // Joined exactly as in Button1Click, so an untouched code gives the same bytes and is not seen
    // as changed.
    files_.SetUnchanged(path, common::JoinLines({activity_code_}));
}

common::FileContent Tcoef_imp::TaxFileContent() const {
    TaxTableFile file;
    bool extras = false;
    for (int line = 0; line < kTaxAllLines; ++line) {
        for (int i = 0; i < kTaxLineValueCounts[line]; ++i) {
            const std::string text = StoredText(Value[line][i]);
            // Filling only "PRAG BRUT" (line index 12, value 1) is enough to set this, and all the
            // extra lines are then marked present. With every extra field empty, none is.
            if (line >= kTaxTableLines && !text.empty()) extras = true;
            SetTaxValue(file.values, line, i, common::TextToNumber(text));
        }
        file.comments[line] = comments_[line];
    }
    // The extra lines go together: one filled writes all seven.
    file.extra_present.fill(extras);
    return {common::FileIn(folder_, edited_file_), common::JoinLines(FormatTaxTableLines(file))};
}

void Tcoef_imp::FormShow() {
    LoadFile(edited_file_);
}

// Rewrites the typed text as the number it was read as, so the operator sees on leaving the field
// what will be saved.
void Tcoef_imp::ValueExit(int line, int index) {
    QLineEdit* edit = Value[line][index];
    // An extra line left empty stays absent.
    if (line >= kTaxTableLines && StoredText(edit).empty()) return;
    edit->setText(Shown(common::TextToNumber(StoredText(edit)), line, index));
}

// Ticking the box loads nothing yet: it moves the focus to the month, and EditMonthExit opens that
// month's file when the field is left. Until then the template remains the edited file. Unticking
// returns to the template as stored on disk.
void Tcoef_imp::CheckBox1Click() {
    if (CheckBox1->isChecked()) {
        ShowMonthControls(true);
        EditMonth->setFocus();
    } else {
        ShowMonthControls(false);
        LoadFile(std::string(kTaxTemplateFileName));
    }
}

// Opens the month's copy, creating it from the template if the operator agrees. A month outside
// 1..12 becomes 1, so "13" opens January. An empty file counts as not yet opened, just like a
// missing one.
void Tcoef_imp::EditMonthExit() {
    if (!CheckBox1->isChecked()) return;
    int month = common::TextToInt(StoredText(EditMonth));
    if (month < 1 || month > 12) month = 1;
    EditMonth->setText(common::ui::RightAlignedNumber(month, 5));
    const std::string name = MonthTaxFileName(month);
    const fs::path month_file = common::FileIn(folder_, name);
    if (common::FileSizeOf(month_file) > 0) {
        LoadFile(name);
        return;
    }
    if (!op_.Confirm("NU A FOST DESCHIS IMPOZITARUL DIN LUNA. SE DESCHIDE? ")) {
        // setChecked does not emit clicked, so the handler is called directly to hide the month's
        // controls and go back to the template.
        CheckBox1->setChecked(false);
        CheckBox1Click();
        return;
    }
    const fs::path template_file = common::FileIn(folder_, kTaxTemplateFileName);
    // Taken only after the operator has answered, so other programs are not held up by the
    // question. It is still held when LoadFile takes its shared lock on the same folder, so this
    // relies on the two nesting within one program.
    const common::CompanyLock lock(folder_, common::LockKind::kExclusive, "COEFICIENTI");
    if (common::FileSizeOf(template_file) < 0 || !common::CopyFileAs(template_file, month_file)) {
        op_.ShowMessage("Nu exista impozitar!!!");
        CheckBox1->setChecked(false);
        CheckBox1Click();
        return;
    }
    LoadFile(name);
}

// Applies only to a month's copy. The source is the template on disk, and the reload afterwards
// drops any values typed for the month but not saved.
void Tcoef_imp::ButtonRedoClick() {
    if (edited_file_ == kTaxTemplateFileName) return;
    if (!op_.Confirm("SUNTETI SGUR CA REFACETI IMPOZITARUL DIN LUNA? ")) return;
    // Copied over the month's file in one step: without a template it stays as it is.
    const fs::path template_file = common::FileIn(folder_, kTaxTemplateFileName);
    const common::CompanyLock lock(folder_, common::LockKind::kExclusive, "COEFICIENTI");
    if (common::FileSizeOf(template_file) < 0 ||
        !common::CopyFileAs(template_file, common::FileIn(folder_, edited_file_))) {
        op_.ShowMessage("Nu exista impozitar!!!");
        return;
    }
    LoadFile(edited_file_);
}

void Tcoef_imp::EditCaenExit() {
    activity_code_ = StoredText(EditCaen);
}

void Tcoef_imp::Button1Click() {
    // Read again here, so the saved code does not depend on EditCaenExit having run before the
    // click.
    activity_code_ = StoredText(EditCaen);
    // Only a file whose fields were changed is written, and only while no
    // other program changed it since it was shown.
    try {
        // Both files go in one call, each with the bytes its fields give now, to be compared with
        // the baselines set by LoadFile and LoadActivityCode.
        files_.Save(
            folder_, "COEFICIENTI", "COEFICIENTI SOCIETATE",
            {TaxFileContent(),
             {common::FileIn(folder_, kActivityCodeFile), common::JoinLines({activity_code_})}});
    } catch (const common::ChangedElsewhereError& e) {
        op_.ShowMessage(e.what());
        // The fields return to what is now stored and get new baselines, so the operator can
        // repeat the changes and save again. The window stays open, since accept is reached only
        // after a successful save.
        LoadFile(edited_file_);
        LoadActivityCode();
        return;
    }
    accept();
}

void Tcoef_imp::Button2Click() {
    reject();
}

}  // namespace company::ui
