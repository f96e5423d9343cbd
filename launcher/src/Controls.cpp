/*
 * Implements the control models' rules. Bad indexes throw a Failure of the list-error class. Trees
 * collapse recursively and are built from indented text. Spin edits accept digit-only text clamped
 * to their bounds. Radio buttons register with their group when constructed and clear the other
 * buttons when checked.
 */
#include "launcher/src/Controls.h"

#include <algorithm>

#include "launcher/src/Failure.h"

namespace qv::ui {

const std::string& ComboBox::LastItem() const {
  // The message reports -1, the last index of an empty list.
  if (items.empty()) throw launcher::Failure(launcher::error_class::kListError, "List index out of bounds (-1)");
  return items.back();
}

const CheckListBox::Item& CheckListBox::At(int index) const {
  if (index < 0 || index >= Count()) {
    throw launcher::Failure(launcher::error_class::kListError, "List index out of bounds (" + std::to_string(index) + ")");
  }
  return items_[static_cast<std::size_t>(index)];
}

bool CheckListBox::Checked(int index) const { return At(index).checked; }

void CheckListBox::SetChecked(int index, bool checked) {
  // This call is made only for its bounds check, which throws before the write when the index is
  // bad.
  At(index);
  items_[static_cast<std::size_t>(index)].checked = checked;
}

const std::string& CheckListBox::Text(int index) const { return At(index).text; }

namespace {

void Collapse(std::vector<TreeView::Node>& nodes) {
  for (auto& node : nodes) {
    node.expanded = false;
    Collapse(node.children);
  }
}

}  // namespace

void TreeView::CollapseAll() { Collapse(roots); }

std::vector<TreeView::Node> TreeView::FromIndentedLines(const std::vector<std::string>& lines) {
  std::vector<Node> roots;
  for (const auto& line : lines) {
    const auto start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    std::vector<Node>* level = &roots;
    // Every three blanks of indent go one level deeper, stopping where no parent exists. For
    // example, seven blanks give depth 2, but with no earlier node the line becomes a root.
    for (std::size_t depth = start / 3; depth > 0 && !level->empty(); --depth) level = &level->back().children;
    level->push_back({line.substr(start), {}, true});
  }
  return roots;
}

bool SpinEdit::SetText(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  // Leading zeros are dropped but one digit is kept: "007" becomes "7" and "000" becomes "0".
  const std::string digits = text.substr(std::min(text.find_first_not_of('0'), text.size() - 1));
  // Nine digits always fit; anything longer is beyond every bound a spin edit has.
  SetValue(digits.size() > 9 ? max_ : std::stoi(digits));
  return true;
}

RadioButton::RadioButton(RadioGroup& group) : group_(group) { group_.buttons_.push_back(this); }

void RadioButton::SetChecked(bool checked) {
  if (checked) {
    // Every button in the group is cleared, this one included, before this one is set; unchecking
    // changes no other button.
    for (RadioButton* other : group_.buttons_) other->checked_ = false;
  }
  checked_ = checked;
}

void RadioButton::Click() {
  SetChecked(true);
  if (onClick) onClick();
}

}  // namespace qv::ui
