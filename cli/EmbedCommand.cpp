/*
 * Implements `dorvik embed`. It parses the arguments, loads the project's variants and turns the
 * length bracket into whole increment counts. findShortestPassing then drives an evaluator that
 * runs each batch of counts as a study in parallel, judges every outcome with judgeWall and
 * records it by count. The wall found is written as its own project file, analysed again and
 * judged again. The limit that governs is taken from the wall one increment shorter. Results print
 * as text or JSON, with exit status 0 when a wall is found, 1 when none passes and 2 when refused.
 */
#include "cli/EmbedCommand.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <system_error>

#include "cli/EmbedSearch.h"
#include "cli/ProcessPool.h"
#include "cli/StudyGrid.h"
#include "cli/StudyRunner.h"
#include "cli/SummaryPrinter.h"
#include "gui/project/EmbedmentOptions.h"
#include "gui/project/SafeFile.h"
#include "gui/units/NumberFormat.h"

namespace dorvik::cli {
namespace {

namespace fs = std::filesystem;

// jobs of 0 means no --jobs option was given, and the processor count is used instead.
struct EmbedArguments {
  std::string projectFile;
  EmbedLimits limits;
  std::optional<double> from, to;
  int jobs = 0;
  bool json = false;
  std::string writeFolder;
};

// The whole text must parse as a finite number. "", "12m", "inf" and "nan" are all refused.
double readValue(const std::string& option, const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(value))
    throw StudyArgumentError(option + " " + text + ": not a number");
  return value;
}

EmbedArguments parse(const std::vector<std::string>& args) {
  EmbedArguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The lambda advances i past the value it consumes, so the value is never read again as a file
    // name. An option given last with no value throws.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw StudyArgumentError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--max-deflection" || arg == "--max-moment") {
      const double limit = readValue(arg, value());
      // Zero and negative limits are refused. Only the limit named by the option is set.
      if (!(limit > 0)) throw StudyArgumentError(arg + " must be greater than 0");
      (arg == "--max-deflection" ? parsed.limits.maxDeflection : parsed.limits.maxMoment) = limit;
    } else if (arg == "--from") {
      parsed.from = readValue(arg, value());
    } else if (arg == "--to") {
      parsed.to = readValue(arg, value());
    } else if (arg == "--jobs") {
      const double jobs = readValue(arg, value());
      // Fractional job counts are refused as well as counts outside the range; 2.5 fails the floor
      // test, for example.
      if (jobs < 1 || jobs > 1024 || jobs != std::floor(jobs))
        throw StudyArgumentError("--jobs: give a whole number from 1 to 1024");
      parsed.jobs = static_cast<int>(jobs);
    } else if (arg == "--json") {
      parsed.json = true;
    } else if (arg == "--write") {
      parsed.writeFolder = value();
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw StudyArgumentError("unknown option " + arg);
    } else if (parsed.projectFile.empty()) {
      parsed.projectFile = arg;
    } else {
      throw StudyArgumentError("name one project data file (" + arg + " is a second one)");
    }
  }
  if (parsed.projectFile.empty()) throw StudyArgumentError("name the project data file");
  return parsed;
}

// Used for numbers in human-readable messages. The JSON output uses exactNumber instead.
std::string number(double value) { return formatGeneral(value, 6); }

// The object of one project in `dorvik run --json`.
std::string projectJson(const TRunResult& outcome) {
  std::ostringstream whole;
  printJson(whole, {outcome});
  const std::string text = whole.str();
  const std::string opening = "\"projects\": [\n  ";
  const std::size_t start = text.find(opening);
  const std::size_t end = text.rfind("\n]}");
  if (start == std::string::npos || end == std::string::npos || end < start + opening.size()) return "null";
  return text.substr(start + opening.size(), end - start - opening.size());
}

// Every wall the search analysed, shortest first: its largest deflection
// and moment (absolute values; null when none was read) and whether it passes.
std::string wallsJson(const std::map<int, CaseOutcome>& outcomes, double step, const EmbedLimits& limits) {
  std::string text = "[";
  for (const auto& [increments, outcome] : outcomes) {
    const auto largest = [](const std::optional<EnvelopeValue>& value) {
      return value ? exactNumber(std::fabs(value->value)) : std::string("null");
    };
    if (text.size() > 1) text += ", ";
    text += "{\"increments\": " + std::to_string(increments) + ", \"length\": " + exactNumber(increments * step) +
            ", \"status\": " + jsonString(outcome.status) +
            ", \"passes\": " + (judgeWall(outcome, limits).passes ? "true" : "false") +
            ", \"deflection\": " + largest(outcome.envelope.deflection) +
            ", \"moment\": " + largest(outcome.envelope.moment) + "}";
  }
  return text + "]";
}

std::string governingJson(const EmbedVerdict& governing) {
  return "{\"limit\": " + jsonString(governing.limit) + ", \"block\": " + std::to_string(governing.block) +
         ", \"text\": " + jsonString(governing.text) + "}";
}

}  // namespace

// The checks run in a fixed order and the first failure wins: error stop, closure, deflection
// warning, max-deflection, max-moment. When a limit is set but no value was read for it, the wall
// fails. A default EmbedVerdict passes.
EmbedVerdict judgeWall(const CaseOutcome& outcome, const EmbedLimits& limits) {
  if (outcome.status == "error") return {false, "error stop", 0, outcome.message};
  if (outcome.firstOpenBlock > 0)
    return {false, "closure", outcome.firstOpenBlock,
            "block " + std::to_string(outcome.firstOpenBlock) + " did not close"};
  if (outcome.firstDeflectionWarningBlock > 0)
    return {
        false, "deflection warning", outcome.firstDeflectionWarningBlock,
        "block " + std::to_string(outcome.firstDeflectionWarningBlock) + " exceeded the maximum allowable deflection"};
  const auto& deflection = outcome.envelope.deflection;
  // The comparison uses the absolute value, but the message keeps the sign. With a limit of 2 and
  // a deflection of -2.5, the text reads "largest deflection -2.5 exceeds 2".
  if (limits.maxDeflection && (!deflection || std::fabs(deflection->value) > *limits.maxDeflection))
    return {false, "max-deflection", deflection ? deflection->block : 0,
            deflection ? "largest deflection " + number(deflection->value) + " exceeds " + number(*limits.maxDeflection)
                       : std::string("no deflection was read")};
  const auto& moment = outcome.envelope.moment;
  if (limits.maxMoment && (!moment || std::fabs(moment->value) > *limits.maxMoment))
    return {false, "max-moment", moment ? moment->block : 0,
            moment ? "largest moment " + number(moment->value) + " exceeds " + number(*limits.maxMoment)
                   : std::string("no moment was read")};
  return {};
}

std::string embedUsageText() {
  return "Usage: dorvik embed FILE.dv5d [--max-deflection D] [--max-moment M]\n"
         "                    [--from L1 --to L2] [--jobs N] [--json] [--write DIR]\n"
         "\n"
         "Finds the shortest wall, in whole increments of the project's increment\n"
         "length, for which every block closes with no deflection warning and no\n"
         "error stop, and the largest deflection and moment (absolute values,\n"
         "project units) keep within the limits given. The wall length varies as\n"
         "in `dorvik sweep --vary length`. The bracket is L1 to L2 (default: one\n"
         "increment to three times the project's length, at most 350 increments).\n"
         "Prints the length, the increment count, the limit that governs (the one\n"
         "the wall one increment shorter fails) and the results of the wall found;\n"
         "--json prints {\"length\", \"increments\", \"governing\", \"project\", \"walls\"}, where\n"
         "\"walls\" lists every length analysed with its largest deflection and moment\n"
         "and whether it passes; without a passing length it prints {\"length\": null,\n"
         "\"longest\", \"walls\"}, \"longest\" saying why the longest wall fails.\n"
         "--write DIR writes the wall found to DIR and keeps its report there.\n"
         "Exit status: 0 found, 1 no passing length in the bracket, 2 refused or\n"
         "wrong arguments.\n";
}

int runEmbedCommand(const std::vector<std::string>& args) {
  // A help word anywhere among the arguments prints the usage before any parsing, even after
  // invalid options.
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") {
      std::cout << embedUsageText();
      return 0;
    }
  EmbedArguments parsed;
  try {
    parsed = parse(args);
  } catch (const StudyArgumentError& e) {
    std::cerr << "dorvik embed: " << e.what() << "\n" << embedUsageText();
    return 2;
  }
  try {
    const ProjectVariants variants(parsed.projectFile);
    // The project is checked for a length variation, and both ends of the bracket are checked,
    // before any analysis runs.
    variants.Check(VariedInput::Length);
    const double step = variants.IncrementLength();
    const auto [defaultFrom, defaultTo] = defaultEmbedmentBracket(variants.WallLength(), step);
    const double fromLength = parsed.from.value_or(defaultFrom);
    const double toLength = parsed.to.value_or(defaultTo);
    variants.CheckValue(VariedInput::Length, fromLength);
    variants.CheckValue(VariedInput::Length, toLength);
    // Lengths are rounded to the nearest whole count, so the bracket actually searched can differ
    // from the one given. With a step of 0.5, --from 3.2 becomes 6 increments, which is 3.0. The
    // from > to check is made on the rounded counts.
    const int from = static_cast<int>(std::lround(fromLength / step));
    const int to = static_cast<int>(std::lround(toLength / step));
    if (from > to) throw VariationRefused("--from " + number(fromLength) + " is longer than --to " + number(toLength));

    StudyOptions options;
    options.jobs = parsed.jobs > 0 ? parsed.jobs : availableProcessors();
    // Each count becomes a single variation that sets the wall length to count × step.
    const auto lengthCase = [step](int n) { return std::vector<VariedValue>{{VariedInput::Length, n * step}}; };
    std::map<int, CaseOutcome> outcomes;
    // Every row's outcome is stored by its count, so the JSON walls, the governing verdict and the
    // top-of-bracket message can reuse them without another analysis. Rows are paired with counts
    // by position.
    const EmbedEvaluator evaluate = [&](const std::vector<int>& counts) {
      std::vector<std::vector<VariedValue>> cases;
      for (int n : counts) cases.push_back(lengthCase(n));
      const std::vector<StudyRow> rows = runStudy(variants, cases, options);
      std::vector<bool> passes;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        outcomes[counts[i]] = rows[i].outcome;
        passes.push_back(judgeWall(rows[i].outcome, parsed.limits).passes);
      }
      return passes;
    };
    // The batch size equals the job count, so each search round can keep every process busy.
    const EmbedSearchResult search = findShortestPassing(from, to, options.jobs, evaluate);
    if (!search.shortest) {
      // The top count is always among the search's first samples, so its outcome has been
      // recorded.
      const EmbedVerdict atTop = judgeWall(outcomes[to], parsed.limits);
      std::cerr << "dorvik embed: " << parsed.projectFile << ": no wall from " << number(from * step) << " to "
                << number(to * step) << " passes (the longest fails: " << atTop.text << ")\n";
      if (parsed.json)
        std::cout << "{\"length\": null, \"increments\": null, \"longest\": " << governingJson(atTop)
                  << ", \"walls\": " << wallsJson(outcomes, step, parsed.limits) << "}\n";
      return 1;
    }
    const int found = *search.shortest;
    const double length = found * step;

    // The wall found, analysed once more as a project file of its own.
    const std::string text = variants.VariantText(lengthCase(found));
    TRunResult run;
    std::optional<fs::path> scratch;
    std::string wallFile;
    if (!parsed.writeFolder.empty()) {
      std::error_code ec;
      // A failure to create the folder is not reported at this point.
      fs::create_directories(parsed.writeFolder, ec);
      wallFile =
          (fs::path(parsed.writeFolder) / (fs::path(parsed.projectFile).stem().string() + "-embedment.dv5d")).string();
    } else {
      // mkdtemp replaces the XXXXXX in the string in place, so the string then holds the folder
      // that was created.
      std::string pattern = (fs::temp_directory_path() / "dorvik-embed-XXXXXX").string();
      if (!mkdtemp(pattern.data())) throw VariationRefused("cannot create a working folder");
      scratch = pattern;
      wallFile = (*scratch / (fs::path(parsed.projectFile).stem().string() + "-embedment.dv5d")).string();
    }
    writeFileReplacing(wallFile, text);
    const CaseOutcome confirmed = analyseCase(wallFile, &run);
    // The scratch folder is removed right after the analysis. Its results are already held in run
    // and confirmed.
    if (scratch) {
      std::error_code ec;
      fs::remove_all(*scratch, ec);
    }
    const EmbedVerdict check = judgeWall(confirmed, parsed.limits);
    // A wall that passed in the search but fails when analysed again ends with status 1, and no
    // result is printed.
    if (!check.passes) {
      std::cerr << "dorvik embed: " << parsed.projectFile << ": the wall of length " << number(length)
                << " passed in the search but fails when analysed again: " << check.text << "\n";
      return 1;
    }
    // This default stands when the shortest count of the bracket passes, since there is no shorter
    // wall to judge.
    EmbedVerdict governing{false, "bracket", 0, "the shortest wall of the bracket passes"};
    // The shorter neighbour of the answer is always among the counts analysed, so at() finds it.
    if (found > from) governing = judgeWall(outcomes.at(found - 1), parsed.limits);

    if (parsed.json) {
      std::cout << "{\"length\": " << exactNumber(length) << ", \"increments\": " << found
                << ", \"governing\": " << governingJson(governing)
                << ", \"monotonic\": " << (search.monotonic ? "true" : "false") << ", \"project\": " << projectJson(run)
                << ", \"walls\": " << wallsJson(outcomes, step, parsed.limits) << "}\n";
    } else {
      std::cout << parsed.projectFile << ": shortest passing wall " << number(length) << " (" << found
                << " increments of " << number(step) << ")\n";
      std::cout << "  governing: " << governing.limit;
      if (governing.block > 0) std::cout << " in block " << governing.block;
      std::cout << " -- one increment shorter: " << governing.text << "\n";
      if (!search.monotonic)
        std::cout << "  the outcome is not monotonic in length: every length of the bracket was analysed\n";
      // The scratch file no longer exists, so the report names the wall "wall found" instead of
      // its path.
      if (scratch) run.projectFile = "wall found";
      printText(std::cout, run);
      if (scratch) std::cout << "  (the wall's files were not kept; --write DIR keeps them)\n";
    }
    return 0;
  } catch (const VariationRefused& e) {
    std::cerr << "dorvik embed: " << parsed.projectFile << ": " << e.what() << "\n";
    return 2;
  } catch (const VariantError& e) {
    std::cerr << "dorvik embed: " << parsed.projectFile << ": " << e.what() << "\n";
    return 2;
  } catch (const ProjectWriteError& e) {
    std::cerr << "dorvik embed: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace dorvik::cli
