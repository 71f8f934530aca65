#pragma once
// The rows of a design study: one per case, with the varied values and the
// condensed outcome, passed from the analysis processes as text and printed
// as JSON or CSV.
#include <ostream>
#include <string>
#include <vector>

#include "cli/CaseOutcome.h"
#include "cli/ProjectVariants.h"

namespace dorvik::cli {

struct StudyRow {
  std::size_t caseNumber = 0;  // from 1
  std::vector<VariedValue> values;
  std::string file;  // the written case file's name, empty when none was written
  CaseOutcome outcome;
};

// A lossless text form of an outcome and back (numbers in their shortest
// exact form).
std::string encodeOutcome(const CaseOutcome& outcome);
CaseOutcome decodeOutcome(const std::string& text);

// The shortest text that reads back as the same double.
std::string exactNumber(double value);

// {"cases": [...]}: one object per row, "file" only when a file was written.
void printStudyJson(std::ostream& out, const std::vector<StudyRow>& rows);
// A header line and one line per row, the same fields flattened.
void printStudyCsv(std::ostream& out, const std::vector<StudyRow>& rows);

// One row's "envelope" and "tiebacks" JSON values.
std::string envelopeJson(const Envelope& envelope);
std::string tiebacksJson(const std::vector<TiebackPeak>& tiebacks);

}  // namespace dorvik::cli
