#include "layout/record.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "layout/file_io.h"

namespace layout {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kHeading =
    "# Files that coordcalc adapted (coordcalc-adapt in place, or its layout-file window). A later\n"
    "# run refuses a file whose digest is listed here rather than adapt it twice, and the window\n"
    "# undoes the last write from it; the backup holds the file as it was before.\n"
    "# run<TAB>when<TAB>settings, then digest<TAB>file<TAB>backup (SHA-256, paths from this folder)\n";
constexpr std::string_view kRun = "run";

std::string Generic(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

fs::path FromGeneric(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end())).make_preferred();
}

std::string PixelsText(core::Number value) {
  char digits[32];
  const double plain = static_cast<double>(value);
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
  return text;
}

std::string TimeText(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss clock(floor<seconds>(time - day));
  return std::to_string(static_cast<int>(date.year())) + "-" + TwoDigits(static_cast<unsigned>(date.month())) + "-" +
         TwoDigits(static_cast<unsigned>(date.day())) + " " + TwoDigits(static_cast<unsigned>(clock.hours().count())) +
         ":" + TwoDigits(static_cast<unsigned>(clock.minutes().count())) + " UTC";
}

std::string RecordText(const RecordedRun& run, bool heading) {
  std::string text = heading ? std::string(kHeading) : std::string();
  ((((text += kRun) += '\t') += run.when) += '\t') += run.settings;
  text += '\n';
  for (const RecordedFile& file : run.files) {
    ((((text += file.digest) += '\t') += Generic(file.file)) += '\t') += Generic(file.backup);
    text += '\n';
  }
  return text;
}

std::vector<RecordedFile> ParseRecord(std::string_view text) {
  std::vector<RecordedFile> files;
  std::string_view when, settings;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() == 3 && fields[0] == kRun) {
      when = fields[1];
      settings = fields[2];
    } else if (fields.size() == 3 && IsDigest(fields[0])) {
      files.push_back({std::string(fields[0]), std::string(when), std::string(settings), FromGeneric(fields[1]),
                       FromGeneric(fields[2])});
    }
  }
  return files;
}

std::vector<RecordedFile> ReadRecord(const fs::path& folder) {
  const fs::path path = folder / kRecordName;
  std::error_code error;
  if (!fs::exists(path, error)) return {};
  return ParseRecord(ReadWholeFile(path));
}

void AppendToRecord(const fs::path& folder, const RecordedRun& run) {
  const fs::path path = folder / kRecordName;
  std::error_code error;
  std::string text = fs::exists(path, error) ? ReadWholeFile(path) : std::string();
  text += RecordText(run, text.empty());
  WriteAtomically(path, text);
}

}  // namespace layout
