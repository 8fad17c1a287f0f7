#pragma once
// A radio group as the windows use it: a titled box of exclusive items,
// one of them selected (ItemIndex), a click reported with its index.

#include <QButtonGroup>
#include <QGroupBox>
#include <QString>
#include <vector>

class QRadioButton;

namespace common::ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT

  public:
    RadioGroup(const QString& title, const std::vector<QString>& items, int columns = 1,
               QWidget* parent = nullptr);

    int count() const { return static_cast<int>(buttons_.size()); }
    // -1 when none is selected.
    int ItemIndex() const;
    // An index outside the items selects none.
    void SetItemIndex(int index);
    QString ItemText(int index) const;
    QRadioButton* Button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
    // As the operator's click: selects the item and reports it.
    void ClickItem(int index);

  signals:
    void Clicked(int index);

  private:
    QButtonGroup group_;
    std::vector<QRadioButton*> buttons_;
};

// A titled box of radio buttons, one a line, in `group` (made, a child of
// `owner`) with their indexes as ids; none is chosen.
QGroupBox* RadioBox(const QString& title, const std::vector<QString>& items, QButtonGroup*& group,
                    QWidget* parent, QObject* owner);

}  // namespace common::ui
