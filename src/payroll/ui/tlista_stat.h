#pragma once
// "STAT DE PLATA": the payroll run on opening and closing, and every listing of
// the month (payroll list, calculation sheet, signatures, pay slips, errors,
// centralizer, note, cost distribution, recapitulation, deductions) and the
// exports; in liquidation mode ('L') the liquidation payroll of the leavers.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "common/calendar_date.h"
#include "common/operator.h"
#include "payroll/payroll_listings.h"
#include "payroll/payroll_run.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;
class QButtonGroup;
class QChartView;

namespace company {
struct WorkContext;
}

namespace payroll::ui {

class Tlista_stat : public QDialog {
    Q_OBJECT

  public:
    Tlista_stat(company::WorkContext& ctx, common::Operator& op, char mode,
                QWidget* parent = nullptr);
    ~Tlista_stat() override;

    QLabel* Label1 = nullptr;             // "DATA DE LUCRU " and the date
    QLineEdit* Edit3 = nullptr;           // payment-place filter
    QLabel* Label3 = nullptr;             // the filter's name
    QLineEdit* Edit4 = nullptr;           // "DATA VIRAMENTE"
    QTableWidget* list_p = nullptr;       // payment places, '*' marks the selection
    QButtonGroup* RadioGroup1 = nullptr;  // "TIP LISTARE ANGAJATI SALARII"
    QButtonGroup* RadioGroup2 = nullptr;  // "TIP SORTARE LOCURI PLATA"
    QCheckBox* CheckBox1 = nullptr;       // "Salt de pagina la fiecare loc plata"
    // "FLUTURASI": protected files, mailed, or the messages into a folder.
    QCheckBox* CheckBox2 = nullptr;  // "PROTEJATI CU PAROLA (DATA NASTERII DIN CNP)"
    QCheckBox* CheckBox3 = nullptr;  // "TRIMITERE PE E-MAIL"
    QLineEdit* Edit5 = nullptr;      // "MESAJE IN FOLDER, NETRIMISE"
    // Asks the mail password when neither the environment nor a file gives
    // it (a password dialog; tests answer instead).
    std::function<std::optional<std::string>(const std::string& user)> ask_password;
    QPushButton* Button1 = nullptr;   // "STAT DE PLATA"
    QPushButton* Button2 = nullptr;   // "FOAIE DE CALCUL"
    QPushButton* Button3 = nullptr;   // "STAT SEMNATURI CASERIE"
    QPushButton* Button4 = nullptr;   // "FLUTURASI SALARII"
    QPushButton* Button5 = nullptr;   // "LISTA ERORI STAT"
    QPushButton* Button6 = nullptr;   // "CENTRALIZATOR STAT"
    QPushButton* Button7 = nullptr;   // "NOTA CONTABILA"
    QPushButton* Button8 = nullptr;   // "REPARTIZARE CHELTUIELI"
    QPushButton* Button9 = nullptr;   // "RECAPITULATIE"
    QPushButton* Button10 = nullptr;  // "CENTRALIZATOR RETINERI"
    QPushButton* Button11 = nullptr;  // "EXPORT DATE "
    QPushButton* Button12 = nullptr;  // "TABEL VIRAMENTE PE CARD"
    QPushButton* Button13 = nullptr;  // "EXPORT CARD BANCA" / "BCR "
    QPushButton* Button14 = nullptr;  // "TERMINARE"
    QPushButton* Button15 = nullptr;  // "FLUTURASI"
    QChartView* ChartView = nullptr;  // the month's totals against the previous month's

    // The month as the last run left it (nullopt when it could not be opened).
    const std::optional<PayrollMonth>& month() const { return month_; }
    // The listings' options as the controls say.
    ListingOptions Options() const;
    // The last listing handed to the list printer.
    const std::filesystem::path& last_printed() const { return last_printed_; }

    void FormShow();  // the run and the centralizer set
    void Edit3Exit();
    void Edit4Exit();
    void list_pDblClick(int row);  // marks or unmarks a place
    void RadioGroup2Click();
    void ListingClick(std::string_view listing);  // STAT.LST, FOI.LST, ...
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();  // TERMINARE
    // The pay slips as one PDF per employee in the company's FLUTURASI_MMYYYY
    // folder, protected and mailed as the "FLUTURASI" box says, and all of
    // them to print in FLUTURASI_MMYYYY.pdf beside it; returns the folder
    // (empty when nothing was written).
    std::filesystem::path Button15Click();
    // Closing: normal mode runs the run and the centralizer set again; mode L
    // marks the leavers' liquidation listed.
    void done(int result) override;

  private:
    void Build();
    QGridLayout* BuildFilters();  // LOC PLATA and DATA VIRAMENTE
    QVBoxLayout* BuildChoices();
    QGridLayout* BuildButtons();
    void ConnectControls();
    void ShowMonthChart();
    bool Run();  // the run and the centralizer set (normal mode)
    void FillPlaces();
    void Print(const std::filesystem::path& listing);

    company::WorkContext& ctx_;
    common::Operator& op_;
    bool liquidation_;
    common::CalendarDate date_;
    common::CalendarDate transfer_date_;
    std::int32_t place_filter_ = -1;  // -1 all, -2 the marked places, else one code
    std::optional<PayrollMonth> month_;
    std::filesystem::path last_printed_;
    bool closed_ = false;
    // The month is closed: computed for its listings, nothing stored.
    bool month_closed_ = false;
};

}  // namespace payroll::ui
