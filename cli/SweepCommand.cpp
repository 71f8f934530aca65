/*
 * Runs the sweep command. It turns the words after "sweep" into a project file, varied ranges and
 * output choices, then checks every output path and every varied value against the project before
 * any case runs. It builds the per-case value lists in case order, hands them to runStudy to run
 * in several processes, and prints the rows as JSON, into a CSV file, or as CSV on standard
 * output. Argument errors end with status 2 and the usage text. Refusals and write errors end with
 * status 2 and no usage text. Any row whose status is not "closed" makes the status 1.
 */
#include "cli/SweepCommand.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <system_error>

#include "cli/ProcessPool.h"
#include "cli/StudyGrid.h"
#include "cli/StudyRunner.h"
#include "gui/project/SafeFile.h"
#include "gui/run/ProjectFiles.h"

namespace dorvik::cli {
namespace {

// Parsed options. A jobs value of 0 means --jobs was not given, and the count of processors is
// then used. An empty csvFile or casesFolder means that option was absent.
struct SweepArguments {
  std::string projectFile;
  std::vector<VariedRange> ranges;
  int jobs = 0;
  bool json = false;
  std::string csvFile;
  std::string casesFolder;
};

// strtol skips leading blanks, so " 8" is accepted, but the end-pointer test rejects trailing text
// such as "4x". The separate empty test is needed because strtol on "" leaves end at the
// terminator. For example, "0" and "2048" both fail the range test.
int readJobs(const std::string& text) {
  char* end = nullptr;
  const long jobs = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || jobs < 1 || jobs > 1024)
    throw StudyArgumentError("--jobs " + text + ": give a whole number from 1 to 1024");
  return static_cast<int>(jobs);
}

// Options may come in any order. --vary collects one range per use, while a repeated --jobs, --csv
// or --write-cases keeps the last value given. A lone "-" is not taken as an option, so it becomes
// the project file name.
SweepArguments parse(const std::vector<std::string>& args) {
  SweepArguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next word as this option's value by advancing the loop index, so the loop does not
    // read that word again. When the option is the last word, it throws instead.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw StudyArgumentError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--vary")
      parsed.ranges.push_back(parseVariedRange(value()));
    else if (arg == "--jobs")
      parsed.jobs = readJobs(value());
    else if (arg == "--csv")
      parsed.csvFile = value();
    else if (arg == "--json")
      parsed.json = true;
    else if (arg == "--write-cases")
      parsed.casesFolder = value();
    else if (arg.size() > 1 && arg[0] == '-')
      throw StudyArgumentError("unknown option " + arg);
    else if (parsed.projectFile.empty())
      parsed.projectFile = arg;
    else
      throw StudyArgumentError("name one project data file (" + arg + " is a second one)");
  }
  // These checks run only after all words are read, so a missing file or range is reported even
  // when it is the only problem.
  if (parsed.projectFile.empty()) throw StudyArgumentError("name the project data file");
  if (parsed.ranges.empty()) throw StudyArgumentError("give at least one --vary NAME=FROM:TO:STEP");
  if (parsed.json && !parsed.csvFile.empty()) throw StudyArgumentError("give --csv or --json, not both");
  return parsed;
}

// Checked before parsing, so --help or -h prints usage and succeeds even when the other words
// would be rejected.
bool wantsHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") return true;
  return false;
}

}  // namespace

std::string sweepUsageText() {
  return "Usage: dorvik sweep FILE.dv5d --vary NAME=FROM:TO:STEP [--vary ...] [--jobs N]\n"
         "                    [--csv OUT.csv | --json] [--write-cases DIR]\n"
         "\n"
         "Analyses every combination of the varied inputs (at most 10000 cases) in\n"
         "N processes side by side (default: the number of processors) and prints\n"
         "one row per case in case order: the varied values, the status (closed,\n"
         "not closed, error with the engine's text), the iterations per block, the\n"
         "largest deflection, moment and shear with depth and block over all\n"
         "blocks, and the largest force of every tieback row. Without --csv or\n"
         "--json the rows are printed as CSV. The first --vary changes slowest.\n"
         "\n"
         "Inputs (project units: lengths in in or m, pressures in F/L^2):\n"
         "  length       wall length, a whole number of increments; the last wall\n"
         "               stiffness row and the deepest soil layer follow the tip\n"
         "  ei           factor on every EI value\n"
         "  free-height  free height (excavation depth)\n"
         "  surcharge    uniform surface pressure\n"
         "  phi          degrees added to every sand and silt friction angle\n"
         "  cohesion     factor on every cohesive strength\n"
         "  k            factor on every layer's k\n"
         "\n"
         "--write-cases DIR also writes every case as DIR/case-0001.dv5d, ...\n"
         "Exit status: 0 every case closed, 1 a case did not close or stopped with\n"
         "an error, 2 the study was refused or the arguments are wrong.\n";
}

int runSweepCommand(const std::vector<std::string>& args) {
  if (wantsHelp(args)) {
    std::cout << sweepUsageText();
    return 0;
  }
  SweepArguments parsed;
  std::size_t caseCount = 0;
  // studyCaseCount sits in the same try block as parse, so a StudyArgumentError it throws is also
  // reported with the usage text and status 2.
  try {
    parsed = parse(args);
    caseCount = studyCaseCount(parsed.ranges);
  } catch (const StudyArgumentError& e) {
    std::cerr << "dorvik sweep: " << e.what() << "\n" << sweepUsageText();
    return 2;
  }
  try {
    // A non-empty text is a refusal. The CSV path and every case file are checked before the
    // project is loaded, so a refused output path stops the study before any folder is created or
    // any case runs.
    if (const std::string refusal = OwnFileRefusal(parsed.projectFile, parsed.csvFile); !refusal.empty())
      throw VariationRefused("--csv " + refusal);
    if (!parsed.casesFolder.empty())
      for (std::size_t number = 1; number <= caseCount; ++number) {
        const std::string caseFile = (std::filesystem::path(parsed.casesFolder) / caseFileName(number)).string();
        if (const std::string refusal = OwnFileRefusal(parsed.projectFile, caseFile); !refusal.empty())
          throw VariationRefused("--write-cases " + refusal);
      }
    // Each input name and every value of its range are checked against the loaded project before
    // the folder is made and before any case runs.
    const ProjectVariants variants(parsed.projectFile);
    for (const VariedRange& range : parsed.ranges) {
      variants.Check(range.input);
      for (double value : range.values) variants.CheckValue(range.input, value);
    }
    if (!parsed.casesFolder.empty()) {
      // The error_code overload reports failure without throwing. The is_directory test also
      // refuses a path that exists but is not a folder.
      std::error_code ec;
      std::filesystem::create_directories(parsed.casesFolder, ec);
      if (ec || !std::filesystem::is_directory(parsed.casesFolder))
        throw VariationRefused("--write-cases " + parsed.casesFolder + ": cannot create the folder" +
                               (ec ? ": " + ec.message() : std::string()));
    }
    // Index i gives one combination of the varied values, and the rows keep this order.
    std::vector<std::vector<VariedValue>> cases;
    cases.reserve(caseCount);
    for (std::size_t i = 0; i < caseCount; ++i) cases.push_back(studyCaseValues(parsed.ranges, i));

    StudyOptions options;
    options.jobs = parsed.jobs > 0 ? parsed.jobs : availableProcessors();
    options.casesFolder = parsed.casesFolder;
    const std::vector<StudyRow> rows = runStudy(variants, cases, options);

    if (parsed.json) {
      printStudyJson(std::cout, rows);
    } else if (!parsed.csvFile.empty()) {
      // The CSV text is built in memory and written through writeFileReplacing only after all rows
      // exist. With --csv, nothing is printed to standard output.
      std::ostringstream csv;
      printStudyCsv(csv, rows);
      writeFileReplacing(parsed.csvFile, csv.str());
    } else {
      printStudyCsv(std::cout, rows);
    }
    // The status is decided only after the rows have been printed or written, so a failing case
    // still appears in the output.
    for (const StudyRow& row : rows)
      if (row.outcome.status != "closed") return 1;
    return 0;
  } catch (const VariationRefused& e) {
    std::cerr << "dorvik sweep: " << parsed.projectFile << ": " << e.what() << "\n";
    return 2;
  } catch (const ProjectWriteError& e) {
    std::cerr << "dorvik sweep: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace dorvik::cli
