#pragma once
// The in-memory project: scalar inputs, option switches, stage and long-term
// state, and the names of the project's files. The tabular inputs live in the
// input tables (TInputTables), which the file operations read and write
// cell by cell.
#include "gui/project/FileStamp.h"
#include "gui/tables/TableDefinitions.h"

#include <memory>
#include <string>
#include <vector>

namespace dorvik {

class TWordReader;

// The input tables of a project, by the role they play in it; the comment
// gives the table's component name in the main window (`TInputTables`).
enum class TableRole {
  WallStiffness,         // PileSect: wall stiffness
  Restraints,            // Soillayer: restraints on deflection or slope
  ConcentratedLoads,     // BoundCond: concentrated loads
  Springs,               // SoilStrength: lateral and rotational springs
  Tiebacks,              // TiebackTable1: tiebacks
  PYModifiers,           // PYMod: p-y modification factors
  UserPressure,          // DistLoad: user-specified earth pressure, short-term
  UserPressureLongTerm,  // LongDist: user-specified earth pressure, long-term
  Surcharges,            // SurchargeTable: point, line and strip surcharges
  SoilLayers,            // NewSoil: soil layers, short-term
  SoilLayersLongTerm,    // LongSoil: soil layers, long-term
  PYCurveSets,           // PYCurves2: sets of external p-y curves
  MomentEICurveSets,     // MEICurves2: sets of moment-EI curves
};

inline constexpr TableRole kAllTableRoles[] = {
    TableRole::WallStiffness,      TableRole::Restraints,
    TableRole::ConcentratedLoads,  TableRole::Springs,
    TableRole::Tiebacks,           TableRole::PYModifiers,
    TableRole::UserPressure,       TableRole::UserPressureLongTerm,
    TableRole::Surcharges,         TableRole::SoilLayers,
    TableRole::SoilLayersLongTerm, TableRole::PYCurveSets,
    TableRole::MomentEICurveSets,
};

// The record layout of a project data file or stage block, by generation.
enum class BlockLayout {
  Current,   // kind 1, ".dv5d"
  Previous,  // kind 2, ".dv4d"
  Version3,  // kind 3, ".dvd"
  Version2,  // kind 4, ".dvd"
};

// The layout of the open dialog's format kind (1 to 4; any other reads as 4).
BlockLayout layoutForKind(int kind);
// The format kind for a file from the recent-file list, a dropped file or the
// command line's resave: 2 for ".dv4d", 3 for ".dvd", 1 otherwise.
int kindForExtension(const std::string& fileName);

inline constexpr const char* kNewProjectFileName = "NewWall.dv5d";
// The most increments the analysis takes (the room of the engine's station
// arrays); a project file may hold more, which no run or view takes.
inline constexpr int kMostIncrements = 350;

class TProgramData {
 public:
  // A new project with the defaults; every input table gets its minimum
  // number of default rows.
  explicit TProgramData(TInputTables& tables);

  // A project read from a file of the given format kind. A read failure
  // does not throw: what was read stays, and IncompletelyRead with
  // ReadFailure (the reader's message) tell the caller, who must not
  // overwrite the file without asking.
  static std::unique_ptr<TProgramData> LoadFromFile(TInputTables& tables, const std::string& fileName, int kind);

  // Writes the project to FileName in the current format; a staged project
  // saves its current stage and joins the stage files into FileName.
  // The file is replaced only after the whole text was written, so a
  // failure leaves the old file intact; failures raise ProjectWriteError.
  void SaveToFile();
  // Writes FileName as Save As to a new name would: a staged project saves
  // its current stage, joins the old name's stage files into the new file
  // and copies them to stage files of the new name.
  void SaveAs(const std::string& newFileName);
  // Writes one stage block of the current data to StageFileName.
  void SaveStageFile();
  // Fills this project from one stage block, read with StageLayout.
  // Returns false after a read failure (see IncompletelyRead).
  bool LoadStageFile(const std::string& fileName);

  // The free height (the excavation level) of every stage block of a staged
  // project file, in stage order and in the file's base units; a block that
  // cannot be read ends the list. Empty for a file that cannot be read.
  static std::vector<double> StageFreeHeights(const std::string& projectFile);

  // Stages. Stage k lives in FileName with the extension ".st" + k.
  std::string StageFileFor(int stage) const;
  void SaveCurrentStage();
  // Loads the current stage's file when it exists.
  void LoadCurrentStage();
  // Saves the current stage and loads stage k (nothing when k is current);
  // the modified state is kept.
  void SwitchStage(int stage);
  // Replaces the current stage's data by the previous stage's (after the
  // user agreed) and saves it as the current stage.
  void CopyPreviousStage();
  // The staged-construction dialog's OK with the edit's count.
  void ApplyStageCount(int newCount);
  // Cuts a staged project file into the stage files of FileName. A file
  // with more than five stage blocks, or fewer than StageCount, is refused
  // with ProjectWriteError before any stage file is touched.
  void SplitIntoStageFiles(const std::string& projectFile);
  // Writes `target` as the stage files 1 to StageCount of `sourceName`,
  // line by line, and when the names differ copies those stage files to
  // stage files of `target`. A missing stage file is refused.
  void JoinStageFiles(const std::string& target, const std::string& sourceName);
  // Writes `target` and its stage files from the current stage in memory
  // and, for the other stages, the stage files of `sourceName` or, where
  // those are missing, the stage blocks of `sourceName` itself (a project
  // file of the current format). Raises ProjectWriteError when a stage is
  // in neither.
  void WriteStagesUnder(const std::string& target, const std::string& sourceName);
  // Rewrites every stage file, read with `from`, in the current layout, and
  // loads stage 1.
  void ConvertStageFiles(BlockLayout from);
  // Reads every stage file of the current layout once, into a project of
  // its own, and leaves them as they are; a stage that does not read
  // completely makes the project incompletely read, naming the stage and
  // the line of the project file.
  void CheckStageFiles();

  // The current-format text of the whole project (R1 to R15), after the
  // header and tables were prepared for writing.
  std::string ProjectText();
  // The text of one stage block of the current data.
  std::string StageText();
  // The text Save would write (a staged project: the current stage from
  // memory, the others from their stage files), leaving the project and its
  // tables as they are: what a private analysis of the current data reads.
  // Raises ProjectWriteError for a value that cannot be written or a
  // missing stage file.
  std::string AnalysisText();

  void SetUnits(int system);
  // The unit switch of the Options menu: SetUnits for every stage of a
  // staged project (each stage file is converted and saved), the current
  // stage staying current.
  void SetUnitsOfEveryStage(int system);

  bool IsModified() const;
  void SetModified(bool modified);

  TGridTable& Table(TableRole role) const;
  TInputTables& Tables() { return *tables_; }

  // Scalars, in the base units of Units (English: in, lb; SI: m, kN).
  std::string Title = "New Wall";
  std::string FileName = kNewProjectFileName;
  int Units = 1;
  int IncrementCount = 0;
  double IncrementLength = 0;
  double MaxDeflection = 100;
  double ClosureTolerance = 0.00001;
  double FreeHeight = 0;
  double ActiveWidth = 0;
  double PYWidth = 0;
  double WaterDepthBackfill = 0;
  double WaterDepthExcavation = 0;
  double ActivePressureFactor = 1;
  double BackfillSlope = 0;
  double TopSurcharge = 0;
  int PressureOption = 1;
  double LegacySurchargeDistance = 0;
  double LegacyPointLoad = 0;
  double LegacyLineLoad = 0;
  double LegacyStripLoad = 0;
  double LegacyStripWidth = 0;

  // Option switches.
  bool ApplyRestraints = false;
  bool ApplyConcentratedLoads = false;
  bool ApplySprings = false;
  bool ApplyTiebacks = false;
  bool ApplyPYModification = false;
  bool ApplyExternalPY = false;
  bool ApplyMomentEI = false;
  bool ApplySurcharge = false;
  int EarthPressureChoice = 2;
  bool UserEarthPressure = false;
  bool GenerateEarthPressure = false;
  bool GeneratePY = true;
  bool LongTermAnalysis = false;
  int StageCount = 1;
  int CurrentStage = 1;
  int LongTermMarker = 0;

  // Stage state.
  std::string StageFileName;
  // The line of the project file on which each stage block begins, as the
  // project was split into its stage files (for messages that name a line).
  std::vector<int> StageFirstLines;
  BlockLayout StageLayout = BlockLayout::Current;

  // The largest number of earth-pressure points of the plot data file read
  // last.
  int MaxPressurePoints = 0;

  // Set when reading stopped at a failure; ReadFailure holds its message.
  bool IncompletelyRead = false;
  std::string ReadFailure;
  // The question Save asks before it replaces a file read incompletely
  // (default answer No, which leads to Save As).
  std::string OverwriteQuestion() const;

  bool Modified = false;

  // Whether another program wrote the project file since this project was
  // read from it or last saved to it here. False when the file is gone
  // (saving loses nothing then) or was never read or saved by this project.
  bool FileChangedElsewhere() const;

 private:
  struct ReadState;
  // A project about to be read: the tables the file fills start empty, the
  // others with their minimum default rows, as after the public
  // constructor and emptying those tables, without making rows only to
  // remove them again.
  struct ForReading {};
  TProgramData(TInputTables& tables, ForReading);
  void readBlock(TWordReader& words, BlockLayout layout, bool stageBlock, bool longTerm, ReadState& state);
  void finishReading(const ReadState& state);
  void startStageBlock();
  void prepareForWriting();
  // `keepTables`: the tables of options that are off keep their rows.
  void writeBlock(std::string& out, bool longTerm, int stageNumber, bool keepTables = false);

  TInputTables* tables_;
  // The project file as read or last saved here; no file yet when not.
  TFileStamp fileStamp_;
};

}  // namespace dorvik
