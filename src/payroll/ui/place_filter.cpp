/*
 * Turns the text of a payment-place field into a place code, through a modal lookup or a number
 * parse.
 */
#include "payroll/ui/place_filter.h"

#include <QLineEdit>
#include <string>

#include "common/numeric.h"
#include "common/ui/field_conventions.h"
#include "common/ui/tshelp.h"

namespace payroll::ui {

std::int32_t ReadPlaceFilter(QLineEdit* field, common::lnom_ob& places, int width,
                             QWidget* parent) {
    std::string text = common::ui::StoredText(field);
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    std::int32_t code = -1;
    // Only a letter opens the lookup: "cas" becomes "CAS" and goes there, while "12" and "-2" go
    // to the number parse.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        common::ui::Tshelp help(places, text, parent);
        help.exec();
        code = help.result_code();
    } else if (!text.empty()) {
        code = common::TextToInt(text);
    }
    field->setText(common::ui::RightAlignedNumber(code, static_cast<std::size_t>(width)));
    return code;
}

}  // namespace payroll::ui
