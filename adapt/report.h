#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "layout/result.h"
#include "layout/run.h"

namespace adapt {

// What became of the files, for the summary line.
struct FileCounts {
  std::size_t found = 0;
  std::size_t written = 0;  // or, on a dry run, to be written
  std::size_t refused = 0;
  std::array<std::size_t, layout::kSkips> skipped{};  // by layout::Skip
  void Skipped(layout::Skip why) { ++skipped[static_cast<std::size_t>(why)]; }
};

// What the program tells about the values of one file: a line per change on
// standard output, warnings and errors on standard error, and the same as
// CSV rows for --report. Lines are gathered and written in pieces (Flush):
// a folder's tens of thousands of lines in a few writes.
class Report {
 public:
  Report(std::ostream& out, std::ostream& err, bool csv);

  // The values of a file adapted from a canvas of `canvas`.
  void Values(std::string_view file, const layout::FileResult& result, const layout::Resolution& canvas);
  // A problem with a whole file.
  void FileWarning(std::string_view file, std::size_t line, std::string_view message);
  void FileError(std::string_view file, std::size_t line, std::string_view message);
  // A problem with the whole run, such as a kind the canvas does not need.
  void RunWarning(std::string_view message);
  void RunError(std::string_view message);
  // A line of its own on standard output, such as what a dry run would do.
  void Say(std::string_view line);
  // "6 files: 3 written, 2 skipped (1 would equal its base, 1 output
  // exists), 1 refused; 54 values changed, 10 warnings, 2 errors"
  void Summary(const FileCounts& files, bool dry_run);
  // Writes what was gathered.
  void Flush();

  std::size_t Warnings() const { return warnings_; }
  std::size_t Errors() const { return errors_; }
  const std::string& Csv() const { return csv_; }

 private:
  void CsvRow(std::string_view file, std::size_t line, std::size_t column, std::string_view path,
              std::string_view attribute, std::string_view role, std::string_view rule,
              std::string_view old_text, std::string_view new_text, std::string_view note);
  void CsvField(std::string_view field, bool last);
  void RunProblem(std::string_view kind, std::string_view message);
  void FlushIfLong();

  std::ostream& out_;
  std::ostream& err_;
  std::string out_lines_;
  std::string err_lines_;
  bool csv_wanted_;
  std::string csv_;
  std::size_t changes_ = 0;
  std::size_t warnings_ = 0;
  std::size_t errors_ = 0;
};

}  // namespace adapt
