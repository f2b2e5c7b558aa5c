#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "core/conversion.h"
#include "layout/output.h"
#include "layout/reason.h"
#include "layout/record.h"
#include "layout/result.h"
#include "layout/settings.h"

// A run over layout files, as the command line and the layout-file window
// both make it: which sources are refused and why, what a run warns of, the
// write itself (noted while it runs, recorded once done) and its undoing.
// Decisions come back as codes; each front end words them in its language.
namespace layout {

// Why a source is not adapted, or its output not written.
enum class Refusal : std::uint8_t {
  AdaptedName,    // its name says it is adapted already, and the screen it was made for is not named
  TooLarge,       // larger than kLargestFile: not read
  Unreadable,     // `error`
  NotALayout,     // the engine refused it: `reason`, at `line`
  NotXmlName,     // named alone, its name does not end in .xml: the game loads no other
  WrittenBefore,  // a recorded run wrote these very bytes: `written`
  IsTheSource,    // its output would be the file itself, and the run is not in place
  CannotWrite,    // writing `target` failed: `error`
  ChangedOnDisk,  // the file changed on disk since it was read
};

struct Refused {
  explicit Refused(Refusal refusal, std::size_t at_line = 0) : why(refusal), line(at_line) {}
  Refusal why;
  std::size_t line;
  std::optional<Reason> reason;
  std::error_code error;
  std::filesystem::path target;
  std::optional<WrittenBefore> written;
};

// Why a source is not written although nothing is wrong with it.
enum class Skip : std::uint8_t {
  Unchanged,   // in place, nothing to change
  SameAsBase,  // equal to the file the engine falls back to by itself: a NAME_16.xml equal to NAME.xml,
               // a NAME_21.xml equal to NAME_16.xml (OGSR) or to NAME.xml (Anomaly)
  Exists,      // the output exists and is left alone
  HeldBack,    // the run refused a file it wrote before and writes nothing
};
inline constexpr std::size_t kSkips = 4;

// What a run warns of as a whole.
enum class RunWarning : std::uint8_t {
  ChangesHeights,    // the kind changes y and heights, which the game's 768-high canvas never needs
  WideNotLoaded,     // NAME_16.xml beside the files for a screen not wider than 4:3
  RoleUnmatched,     // a role given matches no element of the files adapted: `role`
  StockMissing,      // the stock folder to learn from is not a folder: `folder`
  StockWithoutPairs, // it holds no NAME.xml / NAME_16.xml pair: `folder`
  OddFromScreen,     // the original resolution is no screen's: a side over 16384, or an aspect beyond 8:1
  OddToScreen,       // the same for the new resolution
  EngineLoadsOther,  // the outputs are named NAME<suffix>.xml by the user, and the engine loads another name on the new screen
  UnquotedValue,     // a file holds a value without quotes, which the engine refuses to load: `folder`, `line`
};

struct Warned {
  RunWarning what;
  std::optional<Override> role;
  std::filesystem::path folder;  // for UnquotedValue, the file
  std::size_t line = 0;          // for UnquotedValue
};

// Where the engine would refuse to load an adapted file because it holds a
// value without quotes (x=1), which IX-Ray's reader refuses: `file` at the
// value's line. None for the other engines, or a file without such a value.
std::optional<Warned> UnquotedWarning(Engine engine, const std::filesystem::path& file, const FileResult& result);

// The warnings a run's settings give before any file is read.
std::vector<Warned> SettingsWarnings(const Settings& settings, const core::Conversion& conversion,
                                     const OutputRule& rule, bool own_suffix);

// Reads a source as a run takes it: refused when its name says it is adapted
// and `from_given` is false, when it is too large or cannot be read.
std::variant<std::string, Refused> ReadSource(const SourceFile& source, bool from_given);

// Whether the source's bytes are what a recorded run wrote: adapting them
// again would apply the change twice. `digest` gives their SHA-256, asked
// only when there is a record to look in. Records that cannot be read, and
// a source that cannot, count as nothing written before. A run that meets
// such a file writes nothing at all: the other files are held back.
std::optional<Refused> RefusedAsWrittenBefore(const SourceFile& source, const std::function<std::string()>& digest,
                                              Records& records);

// The game's stock UI folder given to learn from, as found: the folder
// itself, or the `configs/ui` under it when it is a game's root or its
// `gamedata`, with the number of NAME.xml / NAME_16.xml pairs it holds.
struct StockCheck {
  std::filesystem::path folder;  // the one to learn from
  std::size_t pairs = 0;
  std::optional<Warned> problem;  // missing, or without pairs
};
StockCheck CheckStockFolder(const std::filesystem::path& given);

// The targets of a write noted beside the record while it runs: each file is
// written to a temporary file beside its target and renamed over it, so a
// write killed half-way leaves temporary files, and its note. Whoever next
// opens the folder removes what it left (RemoveWhatAWriteLeft).
inline constexpr std::string_view kWriteNoteName = ".coordcalc-adapt.writing";

// Writes the files of one run and records them in `folder` (the folder the
// sources were given as): notes its targets first, places each output (a
// backup of any file replaced), and on Finish adds the run to the record and
// removes the note. A writer dropped before Finish records what it wrote.
class RunWriter {
 public:
  RunWriter(std::filesystem::path folder, const Settings& settings);
  ~RunWriter();
  RunWriter(const RunWriter&) = delete;
  RunWriter& operator=(const RunWriter&) = delete;

  // Notes the targets about to be written. Raises
  // std::filesystem::filesystem_error when the note cannot be written.
  void Begin(std::span<const std::filesystem::path> targets);
  // Places an accepted output as the rule says and remembers it for the
  // record. Raises std::filesystem::filesystem_error when writing fails.
  Placed Place(const OutputRule& rule, const SourceFile& source, const FileResult& result);
  // Records the files written, if any, and gives the run's id (empty when
  // nothing was written). Raises std::filesystem::filesystem_error when the
  // record cannot be written; the note is removed all the same.
  std::string Finish();
  const RecordedRun& Run() const { return run_; }

 private:
  std::filesystem::path folder_;
  RecordedRun run_;
  bool noted_ = false, finished_ = false;
};

// What an interrupted write in `folder` left: removes the temporary files
// beside the targets its note names, and the note; gives the files removed.
std::vector<std::filesystem::path> RemoveWhatAWriteLeft(const std::filesystem::path& folder);

struct Undone {
  std::size_t removed = 0, restored = 0;
  // Targets left as they are: edited since the write (no error), or failing.
  std::vector<std::pair<std::filesystem::path, std::error_code>> left;
};

// Undoes one recorded run of `folder`: removes what it created and puts back
// what it replaced from its backup; a target that no longer holds what was
// written is left as it is. The run then leaves the record.
Undone UndoRun(const std::filesystem::path& folder, const RecordedRun& run);

// The last run recorded in `folder` whose files still hold, some of them,
// what it wrote; none when there is none.
std::optional<RecordedRun> LastUndoableRun(const std::filesystem::path& folder);

}  // namespace layout
