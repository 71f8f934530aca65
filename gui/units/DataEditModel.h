#pragma once
// The value rules of the numeric edit box used in the data dialogs: the
// typed text, its evaluation, bounds, whole-number and hexadecimal modes, the
// unit label, and the exit validation with its messages. The edit widget owns
// one of these, shows Text() and LabelText(), and shows the message of a
// refused validation in an information box before returning the focus.
//
//   TDataEditModel edit;
//   edit.SetMinVal(-45);
//   edit.SetMaxVal(45);
//   edit.SetText("50");
//   auto result = edit.Validate();   // refused; Text() is now "45"
//   result.message                   "Entry must be less than or equal to 45"
#include <limits>
#include <string>

namespace dorvik {

class TDataEditModel {
 public:
  struct Validation {
    bool accepted = false;
    std::string message;  // empty when accepted
  };

  // The value: reading it evaluates the current text (EEntryError when the
  // text is no valid entry); setting it clamps into [MinVal, MaxVal] (not
  // while loading) and shows it in the display format. A NaN or infinity is
  // refused with std::invalid_argument. While the text is the one shown for
  // a value set or accepted, reading gives that value in full, not the
  // value of its shorter text.
  long double Number() const;
  void SetNumber(long double value);

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  long double MinVal() const { return minVal_; }
  long double MaxVal() const { return maxVal_; }
  void SetMinVal(long double value);
  void SetMaxVal(long double value);

  // With an exclusive minimum a value equal to MinVal is refused as well
  // ("Entry must be greater than " and MinVal) and the typed text is kept,
  // since no value on the bound is acceptable (lengths that must be > 0).
  bool MinExclusive() const { return minExclusive_; }
  void SetMinExclusive(bool exclusive) { minExclusive_ = exclusive; }

  bool IntegerOnly() const { return integerOnly_; }
  void SetIntegerOnly(bool integerOnly);

  bool Hex() const { return hex_; }
  void SetHex(bool hex) { hex_ = hex; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

  const std::string& UnitsString() const { return unitsString_; }
  void SetUnitsString(std::string units) { unitsString_ = std::move(units); }

  // Changing the unit system never converts Number.
  int Units() const { return units_; }
  void SetUnits(int system);

  // While loading from a definition the setters store values unchanged.
  bool Loading() const { return loading_; }
  void SetLoading(bool loading) { loading_ = loading; }

  // True after the last exit validation accepted the text.
  bool Valid() const { return valid_; }

  // The exit validation (on losing the focus, on Enter, and in IsValid):
  // evaluates the text, rewrites an accepted value in the display format,
  // replaces a value out of bounds by the violated bound. A value beyond the
  // range of a double ("1e400") is refused as "value out of range", as in the
  // table cells, and the typed text stays; an accepted value is rounded to a
  // double, the precision in which the project keeps it.
  Validation Validate();

  // The text of the attached label: Caption, " (", the written-out unit
  // label and ")" when UnitsString is not empty, else Caption alone.
  std::string LabelText() const;

  // A value in the display format: "$" and at least four upper-case
  // hexadecimal digits of its rounded value for a Hex edit, else the
  // shortest general-format text of at most 10 significant digits that
  // reads back to the value ("0.1", "2.54").
  std::string DisplayText(long double value) const;

 private:
  bool TryNumber(long double& value) const;
  void Show(long double value);

  std::string text_ = "0";
  long double minVal_ = std::numeric_limits<long double>::lowest();
  long double maxVal_ = std::numeric_limits<long double>::max();
  bool minExclusive_ = false;
  bool integerOnly_ = false;
  bool hex_ = false;
  std::string caption_;
  std::string unitsString_;
  int units_ = 1;
  bool loading_ = false;
  bool valid_ = false;
  // The value behind the text last shown by SetNumber or Validate.
  std::string shownText_;
  long double shownValue_ = 0;
};

}  // namespace dorvik
