#pragma once
// The lookup window of every coded list: the operator finds entries by their
// first letters, by a word of the name, by external code, marca or other data,
// or by words anywhere, and picks one entry, several or all.
//
// Result: a code (one line chosen), -1 (nothing chosen, cancelled, or all
// lines chosen), -2 (several but not all: the caller walks the entries marked
// '*'). The window works on the caller's entries (marks) and gives back the
// display order chosen with the order buttons.

#include <QDialog>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/nomenclature.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace common::ui {

class Tshelp : public QDialog {
    Q_OBJECT

  public:
    // A text beginning with "{#" is the title (shown in red, the rest of the
    // text after "{#"); any other text is the initial search text.
    Tshelp(common::lnom_ob& list, std::string_view text, QWidget* parent = nullptr);

    std::int32_t result_code() const { return result_; }
    // The lines shown, in list-box order (each with its entry's code).
    const std::vector<common::LookupLine>& lines() const { return lines_; }
    char display_key() const { return display_key_; }

    QLabel* Label1;         // red title
    QLabel* Label2;         // "Ultimul cod "
    QLineEdit* Edit1;       // incremental search
    QListWidget* ListBox1;  // fixed-pitch lines, several selections
    QPushButton* Button1;   // "COD"
    QPushButton* Button2;   // "COD EXT."
    QPushButton* Button3;   // "DENUMIRE"
    QPushButton* Button4;   // "ALTE"
    QPushButton* Button5;   // "MARCA"
    QPushButton* Button6;   // "selectare toate codurile"
    QPushButton* Button7;   // "OK"
    QLineEdit* Edit2;       // external code (filter 'E')
    QLineEdit* Edit3;       // "Cautare cuvant in denumire " (filter 'D')
    QLineEdit* Edit4;       // other data (filter 'S')
    QLineEdit* Edit5;       // marca (filter 'M')
    QLineEdit* Edit6;       // "Cautare in baza date" (filter 'W' or 'Z')
    QCheckBox* CheckBox1;   // "Numai daca exista toate  cuvintele cautate"

    // Handlers (public so that tests drive them as the events would).
    void FormActivate();
    void Edit1Change();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    void Edit5Exit();
    void Edit6Exit();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Accept();  // "OK", Enter or double-click in the list, Enter in Edit1
    void Cancel();  // Esc in Edit1 or in the list

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

  private:
    void Fill(char mode, const std::string& search, const std::vector<std::string>& words = {});
    void SetDisplayKey(char key);
    void SearchFieldExit(QLineEdit* field, char mode);

    common::lnom_ob& list_;
    char display_key_;
    std::string search_;
    std::vector<common::LookupLine> lines_;
    std::int32_t result_ = common::kLookupNone;
    bool activated_ = false;
    bool closing_ = false;
};

// Opens the lookup window modally on `list` and returns its result.
std::int32_t LookupDialog(common::lnom_ob& list, std::string_view text, QWidget* parent = nullptr);

}  // namespace common::ui
