/*
 * Keeps a folder's history of runs as tab-separated text and finds in it the run that wrote a
 * given file. RecordText and ParseRecord are the two directions of the format and must change
 * together. AppendToRecord and RemoveFromRecord read the whole record, change the list and write
 * it all again, so a line that ParseRecord passes over is gone after the next change.
 * Records::Find climbs from a file's folder to the root and compares digests, not names, keeping
 * each record it reads for later calls.
 */
#include "layout/record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "layout/file_io.h"

namespace layout {
namespace fs = std::filesystem;
namespace {

// Each line must start with '#' and hold no real tab (<TAB> is spelled out), so that ParseRecord
// sees one field and passes over it.
constexpr std::string_view kHeading =
    "# Files that coordcalc adapted (coordcalc-adapt in place, or its layout-file window). A later\n"
    "# run refuses a file whose digest is listed here rather than adapt it twice, and the window\n"
    "# undoes a write from it; the backup holds the file as it was before.\n"
    "# run<TAB>when<TAB>settings<TAB>id, then digest<TAB>file<TAB>backup (SHA-256, paths from this folder)\n";
constexpr std::string_view kRun = "run";

std::string Generic(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

// Building the path from char8_t makes the library read the bytes as UTF-8, whatever the
// platform's narrow encoding is; this undoes Generic.
fs::path FromGeneric(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end())).make_preferred();
}

std::string PixelsText(core::Number value) {
  char digits[32];
  const double plain = static_cast<double>(value);
  // Whole numbers go through long long because the shortest form of a double may take an exponent:
  // 100000 would come out as 1e+05. The bound of 1e15 keeps the cast within range, and anything
  // larger or fractional is written as a double.
  const auto end = std::trunc(value) == value && std::fabs(plain) < 1e15
                       ? std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr
                       : std::to_chars(digits, digits + sizeof digits, plain).ptr;
  return std::string(digits, end);
}

std::string TwoDigits(unsigned n) {
  return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

// The fields of a line between tabs.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    // Empty fields are kept, so a line with two tabs always gives three fields. A file without a
    // backup relies on this: its line ends in a tab, and its third field is empty.
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

bool IsDigest(std::string_view text) {
  return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

std::string ResolutionText(const Resolution& r) { return PixelsText(r.width) + "x" + PixelsText(r.height); }

std::string SettingsText(const Settings& settings) {
  std::string text = "--from " + ResolutionText(settings.from) + " --to " + ResolutionText(settings.to) +
                     " --kind " + std::string(NameOf(settings.kind));
  if (settings.exact_factors) text += " --exact-factors";
  if (settings.engine != Engine::Stock) text += " --engine " + std::string(NameOf(settings.engine));
  return text;
}

std::string TimeText(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Rounds down to midnight UTC, so that what is left over is the time of day, never negative even
  // for a time before 1970.
  const auto day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss clock(floor<seconds>(time - day));
  return std::to_string(static_cast<int>(date.year())) + "-" + TwoDigits(static_cast<unsigned>(date.month())) + "-" +
         TwoDigits(static_cast<unsigned>(date.day())) + " " + TwoDigits(static_cast<unsigned>(clock.hours().count())) +
         ":" + TwoDigits(static_cast<unsigned>(clock.minutes().count())) + ":" +
         TwoDigits(static_cast<unsigned>(clock.seconds().count())) + " UTC";
}

// Nothing is escaped, so no field may hold a tab or a line feed. The brackets make each += append
// to the text in turn, since the operator groups from the right.
std::string RecordText(const std::vector<RecordedRun>& runs) {
  std::string text(kHeading);
  for (const RecordedRun& run : runs) {
    ((((((text += kRun) += '\t') += run.when) += '\t') += run.settings) += '\t') += run.id;
    text += '\n';
    for (const RecordedFile& file : run.files) {
      ((((text += file.digest) += '\t') += Generic(file.file)) += '\t') += Generic(file.backup);
      text += '\n';
    }
  }
  return text;
}

std::vector<RecordedRun> ParseRecord(std::string_view text) {
  std::vector<RecordedRun> runs;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final line feed the rest of the text is the last line, and all of it is taken off,
    // which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::vector<std::string_view> fields = Fields(line);
    if ((fields.size() == 3 || fields.size() == 4) && fields[0] == kRun) {
      // With two runs already read, a run line of three fields gets the id "3". RecordText writes
      // that id out at the next change, so the run keeps it even when an earlier one is removed.
      const std::string id = fields.size() == 4 ? std::string(fields[3]) : std::to_string(runs.size() + 1);
      runs.push_back({id, std::string(fields[1]), std::string(fields[2]), {}});
    } else if (fields.size() == 3 && IsDigest(fields[0]) && !runs.empty()) {
      runs.back().files.push_back({std::string(fields[0]), FromGeneric(fields[1]), FromGeneric(fields[2])});
    }
  }
  return runs;
}

std::vector<RecordedRun> ReadRecord(const fs::path& folder) {
  const fs::path path = folder / kRecordName;
  std::error_code error;
  if (!fs::exists(path, error)) return {};
  return ParseRecord(ReadWholeFile(path));
}

std::string AppendToRecord(const fs::path& folder, RecordedRun run) {
  std::vector<RecordedRun> runs = ReadRecord(folder);
  // One past the highest id, and past the count, which older runs' ids
  // count up to.
  unsigned long long next = runs.size() + 1;
  for (const RecordedRun& earlier : runs) {
    unsigned long long id = 0;
    const char* end = earlier.id.data() + earlier.id.size();
    // Only an id that is a number to its last character counts. Ids 1, 2 and 5 start next at 4,
    // and the 5 then raises it to 6. An id too large for the type leaves 0 here and is ignored.
    if (std::from_chars(earlier.id.data(), end, id).ptr == end && id >= next) next = id + 1;
  }
  run.id = std::to_string(next);
  runs.push_back(std::move(run));
  WriteAtomically(folder / kRecordName, RecordText(runs));
  return runs.back().id;
}

void RemoveFromRecord(const fs::path& folder, std::string_view id) {
  std::vector<RecordedRun> runs = ReadRecord(folder);
  const auto removed = std::remove_if(runs.begin(), runs.end(), [id](const RecordedRun& run) { return run.id == id; });
  // An unknown id leaves the file untouched rather than writing the same runs again.
  if (removed == runs.end()) return;
  runs.erase(removed, runs.end());
  if (runs.empty())
    fs::remove(folder / kRecordName);
  else
    WriteAtomically(folder / kRecordName, RecordText(runs));
}

std::optional<WrittenBefore> Records::Find(const fs::path& file, const std::function<std::string()>& digest) {
  std::error_code error;
  fs::path folder = fs::absolute(file, error).parent_path();
  std::optional<std::string> bytes_digest;
  for (;;) {
    auto [it, added] = read_.try_emplace(folder);
    // Marked as read first: a record that cannot be read is said once.
    if (added) it->second = ReadRecord(folder);
    for (const RecordedRun& run : it->second)
      for (const RecordedFile& recorded : run.files) {
        // The digest may mean hashing the whole file, so it is asked for at the first recorded
        // file met and then kept for all the folders above.
        if (!bytes_digest) bytes_digest = digest();
        // The nearest folder wins, and within its record the oldest run that wrote these bytes.
        if (recorded.digest == *bytes_digest) return WrittenBefore{folder, {run.id, run.when, run.settings, {}}, recorded};
      }
    // A root is its own parent, so without this test the climb would never end. The root's own
    // record has been searched by now.
    if (!folder.has_relative_path()) return std::nullopt;
    folder = folder.parent_path();
  }
}

}  // namespace layout
