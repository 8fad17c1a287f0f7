/*
 * Builds boxes of radio buttons whose button-group ids are the item indexes, so one index serves
 * the group, the button vector and the reported click. The selection is kept only in the button
 * group: reading asks the group, setting goes through the buttons. A click by the operator is
 * passed on from the group's own signal.
 */
#include "common/ui/radio_group.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace common::ui {

RadioGroup::RadioGroup(const QString& title, const std::vector<QString>& items, int columns,
                       QWidget* parent)
    : QGroupBox(title, parent) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(1);
    // Rounded up, with items running down each column first: 5 items in 2 columns give (5 + 2 - 1)
    // / 2 = 3, so items 0-2 fill the first column and 3-4 the second.
    const int per_column = (static_cast<int>(items.size()) + columns - 1) / std::max(columns, 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        const int n = static_cast<int>(i);
        layout->addWidget(b, n % std::max(per_column, 1), n / std::max(per_column, 1));
        group_.addButton(b, n);
        buttons_.push_back(b);
    }
    connect(&group_, &QButtonGroup::idClicked, this, &RadioGroup::Clicked);
}

int RadioGroup::ItemIndex() const {
    return group_.checkedId();
}

void RadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < count()) {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // are cleared.
    group_.setExclusive(false);
    for (QRadioButton* b : buttons_) b->setChecked(false);
    group_.setExclusive(true);
}

QString RadioGroup::ItemText(int index) const {
    return index >= 0 && index < count() ? buttons_[static_cast<std::size_t>(index)]->text()
                                         : QString();
}

// setChecked raises no idClicked, so the signal is emitted here by hand.
void RadioGroup::ClickItem(int index) {
    SetItemIndex(index);
    emit Clicked(index);
}

QGroupBox* RadioBox(const QString& title, const std::vector<QString>& items, QButtonGroup*& group,
                    QWidget* parent, QObject* owner) {
    auto* box = new QGroupBox(title, parent);
    auto* column = new QVBoxLayout(box);
    group = new QButtonGroup(owner);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        group->addButton(b, static_cast<int>(i));
        column->addWidget(b);
    }
    return box;
}

}  // namespace common::ui
