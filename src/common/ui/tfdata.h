#pragma once
// The date dialog "Data lucru": one date, or an interval of two. Dates travel
// as packed yyyymmdd integers, 0 meaning none.

#include <QDialog>
#include <cstdint>

#include "common/calendar_date.h"
#include "common/operator.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace common::ui {

class FieldConventions;

class Tfdata : public QDialog {
    Q_OBJECT

  public:
    // mode 'I' asks an interval; any other letter one date.
    Tfdata(char mode, std::int32_t first, std::int32_t second, common::Operator& op,
           QWidget* parent = nullptr);

    QLabel* Label1;        // "Data (zz.ll.aaaa)" / "Data de inceput (zz.ll.aaa)"
    QLineEdit* MaskEdit1;  // mask 99.99.9999
    QLabel* Label2;        // "Data de sfarsit (zz.ll.aaa)"
    QLineEdit* MaskEdit2;
    QPushButton* Button1;  // "&O.k."

    // The dates as read from the fields when the dialog was last closed.
    std::int32_t first() const { return first_; }
    std::int32_t second() const { return second_; }

    // "&O.k." (and closing the window): reads the fields; a wrong date shows
    // "Data eronata" and keeps the dialog open with the dates as typed.
    void Button1Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    bool ReadFields();

    common::Operator& op_;
    bool interval_;
    std::int32_t first_ = 0;
    std::int32_t second_ = 0;
};

// Shows Tfdata modally until its dates are right. With mode 'I' the fields
// start at the first and last day of the month of `first` (of the working
// date when that has no month); otherwise the field holds `first`. The dates
// read are put into first and second (second stays 0 in single mode).
void AskDates(char mode, std::int32_t& first, std::int32_t& second,
              const common::CalendarDate& working_date, common::Operator& op,
              QWidget* parent = nullptr);

}  // namespace common::ui
