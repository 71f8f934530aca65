#pragma once
// The options of the search for the shortest passing wall, shared by
// `dorvik embed` and the program's Find Minimum Embedment dialog: the limits
// on the largest deflection and moment and the bracket of wall lengths, in
// the project's units.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace dorvik {

struct TEmbedmentOptions {
  std::optional<double> maxDeflection;  // absolute value, project length unit
  std::optional<double> maxMoment;      // absolute value, project moment unit
  double from = 0, to = 0;              // wall lengths, project length unit
};

// The bracket searched unless told otherwise: one increment to three times
// the wall's length, at most 350 increments.
std::pair<double, double> defaultEmbedmentBracket(double wallLength, double incrementLength);

// A field that cannot stand: the message names it.
class EmbedmentOptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The options from the texts of the dialog's fields: an empty limit is no
// limit, a limit must be a number greater than 0, the lengths numbers with
// `from` not longer than `to`.
TEmbedmentOptions readEmbedmentOptions(const std::string& maxDeflection, const std::string& maxMoment,
                                       const std::string& from, const std::string& to);

// The words of `dorvik embed` for the project file and the options, with
// --json.
std::vector<std::string> embedmentArguments(const std::string& projectFile, const TEmbedmentOptions& options);

}  // namespace dorvik
