#include "launcher/src/Controls.h"

#include "launcher/src/Failure.h"

namespace qv::ui {

const std::string& ComboBox::LastItem() const {
  if (items.empty()) throw launcher::Failure(launcher::error_class::kListError, "List index out of bounds (-1)");
  return items.back();
}

RadioButton::RadioButton(RadioGroup& group) : group_(group) { group_.buttons_.push_back(this); }

void RadioButton::SetChecked(bool checked) {
  if (checked) {
    for (RadioButton* other : group_.buttons_) other->checked_ = false;
  }
  checked_ = checked;
}

void RadioButton::Click() {
  SetChecked(true);
  if (onClick) onClick();
}

}  // namespace qv::ui
