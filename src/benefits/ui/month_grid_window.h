#pragma once
// The frame of the windows that edit the month's employees in a grid (the
// advances, the meal tickets): the month opened, the payment place filter,
// the cells typed in the grid, and the grid of the window's buttons.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

#include "benefits/benefit_rows.h"
#include "common/operator.h"
#include "company/work_context.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace common::ui {
class FieldConventions;
}

namespace benefits::ui {

class MonthGridWindow : public QDialog {
    Q_OBJECT

  public:
    ~MonthGridWindow() override;

  protected:
    MonthGridWindow(company::WorkContext& ctx, common::Operator& op, QWidget* parent,
                    const char* name, const char* caption);

    // The month's index made, then every place shown: `place` set to -1 and left.
    void OpenMonth(QLineEdit* place, const std::function<void()>& place_exit);
    // LOC PLATA left: the filter taken, the place's name in `name`.
    void TakePlaceFilter(QLineEdit* place, QLabel* name);

    // A button of the window: where it is made into, its caption and its cell.
    struct ButtonPlace {
        QPushButton** button;
        const char* caption;
        int row;
        int column;
    };
    // The buttons made in the order given, in a grid under the employees.
    QGridLayout* ButtonGrid(std::initializer_list<ButtonPlace> places);

    // Each button's click calls its handler of the window.
    template <class Window>
    void ConnectClicks(std::initializer_list<std::pair<QPushButton*, void (Window::*)()>> clicks) {
        auto* window = static_cast<Window*>(this);
        for (const auto& [button, handler] : clicks) {
            ConnectClick(button, [window, h = handler] { (window->*h)(); });
        }
    }
    // A cell typed and left (row 1.., column); not the cells the window fills.
    void ConnectCellEdits(QTableWidget* grid, std::function<void(int, int)> edited);

    // While it stands, the window is filling its grid (and restores the state
    // before it when it goes).
    class Filling {
      public:
        explicit Filling(MonthGridWindow& window) : filling_(window.filling_), was_(filling_) {
            filling_ = true;
        }
        ~Filling() { filling_ = was_; }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

      private:
        bool& filling_;
        bool was_;
    };

    company::WorkContext& ctx_;
    common::Operator& op_;
    common::ui::FieldConventions* conventions_ = nullptr;
    std::int32_t place_filter_ = kAllPaymentPlaces;
    bool filling_ = false;

  private:
    void ConnectClick(QPushButton* button, std::function<void()> handler);
};

}  // namespace benefits::ui
