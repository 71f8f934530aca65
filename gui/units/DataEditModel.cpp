/*
 * Keeps the typed text of a numeric edit and derives the value from it. Number evaluates that
 * text, unless it is still the text written by Show, in which case the stored full-precision value
 * is returned. Outside loading, the bound setters keep the minimum at or below the maximum and
 * pull the current value back into range. Validate evaluates the text, checks range and
 * whole-number rules, and either rewrites the text in the display format or puts the violated
 * bound in its place.
 */
#include "gui/units/DataEditModel.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "gui/units/ExtendedFormat.h"
#include "gui/units/MiscMath.h"
#include "gui/units/NumberFormat.h"
#include "gui/units/Units.h"

namespace dorvik {
namespace {

// The range of a signed 32-bit integer; an integer-only edit clamps its bounds into it.
constexpr long double kSmallestInteger = -2147483648.0L;
constexpr long double kLargestInteger = 2147483647.0L;

long double clampedToIntegers(long double value) {
  return value < kSmallestInteger ? kSmallestInteger : (value > kLargestInteger ? kLargestInteger : value);
}

// Upper-case hexadecimal digits, padded with zeros to at least four: 255 gives "FF", then "00FF".
std::string hexDigits(std::uint32_t value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  while (text.size() < 4) text.insert(text.begin(), '0');
  return text;
}

}  // namespace

long double TDataEditModel::Number() const {
  // For 1/3 shown as "0.3333333333", reading returns 1/3 itself rather than the value of the
  // ten-digit text.
  if (!shownText_.empty() && text_ == shownText_) return shownValue_;
  return Evaluate(text_);
}

void TDataEditModel::Show(long double value) {
  text_ = DisplayText(value);
  shownText_ = hex_ ? std::string() : text_;
  shownValue_ = value;
}

bool TDataEditModel::TryNumber(long double& value) const {
  try {
    value = Number();
    return true;
  } catch (const EEntryError&) {
    return false;
  }
}

void TDataEditModel::SetNumber(long double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("A numeric edit cannot hold a value that is not a number.");
  if (!loading_) {
    // An exclusive minimum is not applied here; a value on or below it is kept for Validate to
    // refuse.
    if (value < minVal_ && !minExclusive_) value = minVal_;
    if (value > maxVal_) value = maxVal_;
  }
  Show(value);
}

void TDataEditModel::SetMaxVal(long double value) {
  if (std::isnan(value)) return;
  if (loading_) {
    maxVal_ = value;
    return;
  }
  // Outside loading the maximum never falls below the minimum; with integer-only, 1e12 becomes
  // 2147483647.
  if (value < minVal_) value = minVal_;
  if (integerOnly_) value = clampedToIntegers(value);
  maxVal_ = value;
  long double number = 0;
  // Only a text that evaluates is pulled back; an unreadable text is left for Validate.
  if (TryNumber(number) && number > maxVal_) SetNumber(maxVal_);
}

void TDataEditModel::SetMinVal(long double value) {
  if (std::isnan(value)) return;
  if (loading_) {
    minVal_ = value;
    return;
  }
  if (value > maxVal_) value = maxVal_;
  if (integerOnly_) value = clampedToIntegers(value);
  minVal_ = value;
  long double number = 0;
  if (TryNumber(number) && number < minVal_) SetNumber(minVal_);
}

void TDataEditModel::SetIntegerOnly(bool integerOnly) {
  integerOnly_ = integerOnly;
  if (integerOnly_ && !loading_) {
    // Re-setting the current bounds applies the 32-bit clamp to both.
    SetMaxVal(maxVal_);
    SetMinVal(minVal_);
  }
}

void TDataEditModel::SetUnits(int system) { units_ = ClampUnitSystem(system); }

TDataEditModel::Validation TDataEditModel::Validate() {
  // Cleared first, so every refusal below leaves Valid false.
  valid_ = false;
  long double value = 0;
  try {
    value = Number();
  } catch (const EAssignError& e) {
    return {false, integerOnly_ ? "Entry must be a valid integer." : e.what()};
  } catch (const EMathError& e) {
    return {false, e.what()};
  }
  // "1e400" is within the evaluator's long double range but not a double's, so it is refused here
  // and the text is kept.
  if (std::fabs(value) > std::numeric_limits<double>::max())
    return {false, std::string(kEntryErrorPrefix) + "value out of range"};
  // From here on, the bound checks and the shown text use the double-rounded value.
  value = static_cast<double>(value);
  if (integerOnly_ && value != std::trunc(value)) return {false, "Entry must be an integer."};
  if (minExclusive_ && value <= minVal_) return {false, "Entry must be greater than " + DisplayText(minVal_)};
  if (value < minVal_) {
    // With an inclusive minimum of 0, "-2" becomes "0" in the text but is still refused.
    SetNumber(minVal_);
    return {false, "Entry must be greater than or equal to " + DisplayText(minVal_)};
  }
  if (value > maxVal_) {
    SetNumber(maxVal_);
    return {false, "Entry must be less than or equal to " + DisplayText(maxVal_)};
  }
  Show(value);
  valid_ = true;
  return {true, ""};
}

std::string TDataEditModel::LabelText() const {
  if (unitsString_.empty()) return caption_;
  return caption_ + " (" + EditLabelText(unitsString_, units_) + ")";
}

std::string TDataEditModel::DisplayText(long double value) const {
  // A negative rounded value passes through int64 into its 32-bit two's complement pattern: -1
  // shows as "$FFFFFFFF". Values outside the range fall through to decimal.
  if (hex_ && std::isfinite(value)) {
    const long double rounded = std::nearbyint(value);
    if (rounded >= kSmallestInteger && rounded <= 4294967295.0L) {
      const auto whole = static_cast<std::int64_t>(rounded);
      return "$" + hexDigits(static_cast<std::uint32_t>(whole));
    }
  }
  return formatShortest(value, kShownDigits);
}

}  // namespace dorvik
