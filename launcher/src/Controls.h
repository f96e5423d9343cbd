#pragma once
// Models of the window's controls: the state a control shows and the rules it keeps, with
// no window behind it. The main window's behaviour works on these; the Win32 window binds
// real controls to them, and tests use them alone.

#include <functional>
#include <string>
#include <vector>

namespace qv::ui {

// An editable combo box: a list of entries and a text that need not be one of them.
struct ComboBox {
  std::vector<std::string> items;
  std::string text;

  // The last entry; throws Failure (EStringListError) when the list is empty.
  const std::string& LastItem() const;
};

// A memo: lines of text (the main window keeps one hidden, holding the rules template).
struct Memo {
  std::vector<std::string> lines;
};

// A tree view: nodes with their children and whether each is expanded.
struct TreeView {
  struct Node {
    std::string text;
    std::vector<Node> children;
    bool expanded = true;
  };
  std::vector<Node> roots;

  // Collapses every node at every level.
  void CollapseAll();
  // Builds the nodes from lines indented by three blanks per level, all expanded.
  static std::vector<Node> FromIndentedLines(const std::vector<std::string>& lines);
};

// A page control: which tab is in front (its index, counted from 0).
struct PageControl {
  int activePage = 0;
};

// A read-only labelled edit: the text it shows.
struct Edit {
  std::string text;
};

// A check list box: items with a text and a check state, kept in the order they were added.
class CheckListBox {
 public:
  struct Item {
    std::string text;
    bool checked = false;
  };
  void Clear() { items_.clear(); }
  void Add(const std::string& text) { items_.push_back({text, false}); }
  int Count() const { return static_cast<int>(items_.size()); }
  // Throw Failure (EStringListError) for an item that does not exist.
  bool Checked(int index) const;
  void SetChecked(int index, bool checked);
  const std::string& Text(int index) const;

 private:
  const Item& At(int index) const;
  std::vector<Item> items_;
};

struct CheckBox {
  bool checked = false;
};

// A spin edit that keeps its value within its bounds.
class SpinEdit {
 public:
  SpinEdit(int minValue, int maxValue, int value) : min_(minValue), max_(maxValue) { SetValue(value); }
  int Value() const { return value_; }
  void SetValue(int value) { value_ = value < min_ ? min_ : (value > max_ ? max_ : value); }
  // Takes the edit's text: digits alone, however many, are a number, kept within the
  // bounds; any other text (empty, a sign, a blank, a letter) is none and changes nothing.
  // Returns whether the text was a number.
  bool SetText(const std::string& text);
  int Min() const { return min_; }
  int Max() const { return max_; }

 private:
  int min_;
  int max_;
  int value_ = 0;
};

class RadioGroup;

// A radio button of a group: checking one unchecks the others, so a group always has exactly
// one checked button once one has been checked.
class RadioButton {
 public:
  explicit RadioButton(RadioGroup& group);
  RadioButton(const RadioButton&) = delete;
  RadioButton& operator=(const RadioButton&) = delete;

  bool Checked() const { return checked_; }
  // Set from code: no handler runs.
  void SetChecked(bool checked);
  // The player chooses this button: it becomes checked, then onClick runs (also when it
  // was checked already).
  void Click();

  std::function<void()> onClick;

 private:
  RadioGroup& group_;
  bool checked_ = false;
};

class RadioGroup {
 public:
  RadioGroup() = default;
  RadioGroup(const RadioGroup&) = delete;
  RadioGroup& operator=(const RadioGroup&) = delete;

 private:
  friend class RadioButton;
  std::vector<RadioButton*> buttons_;
};

}  // namespace qv::ui
