/*
 * Turns results and problems into text lines and CSV rows, and counts them on the way. Lines wait
 * in two buffers, one per stream, and the methods that add to them first let FlushIfLong empty
 * both when either has grown long. CSV rows gather in a string of their own that stays in memory
 * until the caller reads it. Summary prints the counters, so it belongs after the last value or
 * problem. Nothing is written on destruction: a caller that skips Summary must call Flush itself.
 */
#include "adapt/report.h"

#include <charconv>
#include <initializer_list>
#include <iterator>

#include "layout/value_rows.h"

namespace adapt {
namespace {

// Lines are written in pieces of a few pages: a folder's lines need no more
// memory than that, and few writes. The buffers are sized once, with room
// for the line that passes the mark, so that they do not double.
constexpr std::size_t kPiece = 16 * 1024;
constexpr std::size_t kBuffer = kPiece + 4096;

void AppendNumber(std::string& out, std::size_t n) {
  // The largest 64-bit number, 18446744073709551615, has 20 digits, so the conversion always fits
  // and its error code needs no look.
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

// The pieces of a line, made room for once: a folder has tens of thousands
// of lines of a dozen pieces each.
void AppendAll(std::string& out, std::initializer_list<std::string_view> pieces) {
  // Adds up the sizes first so that the string grows at most once, then copies each piece into
  // place. No piece may point into the string itself, because the resize can move its memory.
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  std::size_t at = out.size();
  out.resize(at + size);
  for (const std::string_view piece : pieces) {
    piece.copy(out.data() + at, piece.size());
    at += piece.size();
  }
}

// "FILE:LINE: ", or "FILE: " for the whole file.
void AppendWhere(std::string& out, std::string_view file, std::size_t line) {
  if (line == 0) return AppendAll(out, {file, ": "});
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, line).ptr;
  AppendAll(out, {file, ":", std::string_view(digits, static_cast<std::size_t>(end - digits)), ": "});
}

// "beyond the right canvas edge (1024): x + width = 900 + 200 = 1100"
std::string EdgeText(const layout::EdgeReach& reach) {
  // The two flags pick one of four edges: far and across is right, far alone is bottom, across
  // alone is left, neither is top. Only the far edges show the canvas size.
  std::string text = reach.beyond ? "beyond the " : "at the ";
  text += reach.far_side ? (reach.across ? "right" : "bottom") : (reach.across ? "left" : "top");
  text += " canvas edge";
  if (reach.far_side) {
    text += " (";
    AppendNumber(text, static_cast<std::size_t>(reach.canvas));
    text += ')';
  }
  return text + ": " + layout::EdgeFormula(reach);
}

// "leaves the window it lay on (w/main/back): x 766 to 1011, the window 375
// to 921", "leaves the panels it lay on (w/left and those beside it): …, the
// panels …", or "a band from 264 to 375 opens between w/left and this panel".
std::string TearText(const layout::Tear& tear, std::string_view other) {
  const auto range = [](float from, float to) {
    return layout::PlainText(from) + " to " + layout::PlainText(to);
  };
  // The band runs from the other element's new end to this one's new start: an end of 264 and a
  // start of 375 give "from 264 to 375".
  if (tear.band)
    return "a band from " + range(tear.other_becomes.End(), tear.becomes.start) + " opens between " +
           std::string(other) + " and this panel";
  const std::string window = tear.panels ? "panels" : "window";
  return "leaves the " + window + " it lay on (" + std::string(other) + (tear.panels ? " and those beside it" : "") +
         "): " + (tear.across ? "x " : "y ") + range(tear.becomes.start, tear.becomes.End()) + ", the " + window +
         " " + range(tear.other_becomes.start, tear.other_becomes.End());
}

}  // namespace

Report::Report(std::ostream& out, std::ostream& err, bool csv) : out_(out), err_(err), csv_wanted_(csv) {
  out_lines_.reserve(kBuffer);
  err_lines_.reserve(kBuffer);
  // The header's order must match the order in which CsvRow writes its fields. Without a wish for
  // CSV the string stays empty.
  if (csv_wanted_) csv_ = "file,line,column,element path,attribute,role,rule,old,new,note\r\n";
}

// Reports each value that changed or carries a note. The two are independent: one value can give a
// line on each stream, but gets a single CSV row.
void Report::Values(std::string_view file, const layout::FileResult& result, const layout::Resolution& canvas) {
  for (const layout::Value& v : result.Values()) {
    // Checked per value, not per file, so that a file with very many values cannot make the
    // buffers grow without limit.
    FlushIfLong();
    if (!v.changed && v.note == layout::Note::None) continue;
    const std::string_view path = result.PathOf(v);
    const std::string_view attribute = layout::NameOf(v.attribute);
    const std::string_view role = layout::NameOf(v.role);
    const std::string_view rule = layout::NameOf(v.rule);
    if (v.changed) {
      ++changes_;
      AppendWhere(out_lines_, file, v.line);
      AppendAll(out_lines_, {path, " ", attribute, " ", role, " (", rule, ") ", result.OldText(v), " -> ",
                             result.NewText(v), "\n"});
    }
    const std::optional<layout::EdgeReach> edge = result.EdgeOf(v, canvas);
    const layout::Tear* tear = result.TearOf(v);
    // A tear's text goes before an edge's, and the note's plain name serves when there is neither.
    // This string owns the built text, which the view below refers to, so it must live until the
    // CSV row is written.
    const std::string note_text = tear   ? TearText(*tear, result.PathOfElement(tear->other))
                                  : edge ? EdgeText(*edge)
                                         : std::string();
    const std::string_view note = tear || edge ? std::string_view(note_text) : layout::NameOf(v.note);
    if (v.note != layout::Note::None) {
      const bool error = layout::IsError(v.note);
      // The choice yields the counter itself, not a copy, so the increment lands in the member.
      ++(error ? errors_ : warnings_);
      AppendWhere(err_lines_, file, v.line);
      AppendAll(err_lines_, {error ? "error: " : "warning: ", path, " ", attribute, "=\"", result.OldText(v), "\": ",
                             note, "\n"});
    }
    if (csv_wanted_)
      CsvRow(file, v.line, result.ColumnOf(v), path, attribute, role, rule, result.OldText(v), result.NewText(v), note);
  }
}

void Report::FileWarning(std::string_view file, std::size_t line, std::string_view message) {
  ++warnings_;
  FlushIfLong();
  AppendWhere(err_lines_, file, line);
  ((err_lines_ += "warning: ") += message) += '\n';
  if (csv_wanted_) CsvRow(file, line, 0, "", "", "", "", "", "", message);
}

void Report::FileError(std::string_view file, std::size_t line, std::string_view message) {
  ++errors_;
  FlushIfLong();
  AppendWhere(err_lines_, file, line);
  ((err_lines_ += "error: ") += message) += '\n';
  if (csv_wanted_) CsvRow(file, line, 0, "", "", "", "", "", "", message);
}

void Report::RunWarning(std::string_view message) {
  ++warnings_;
  RunProblem("warning: ", message);
}

void Report::RunError(std::string_view message) {
  ++errors_;
  RunProblem("error: ", message);
}

// Puts the program's name where a file's line has its path, and leaves the CSV row's cells empty
// but for the note. The callers have already counted the problem.
void Report::RunProblem(std::string_view kind, std::string_view message) {
  FlushIfLong();
  (((err_lines_ += "coordcalc-adapt: ") += kind) += message) += '\n';
  if (csv_wanted_) CsvRow("", 0, 0, "", "", "", "", "", "", message);
}

void Report::Say(std::string_view line) {
  FlushIfLong();
  (out_lines_ += line) += '\n';
}

void Report::FlushIfLong() {
  // A buffer holds at most 16,384 bytes after this check, so a following line of up to 4,096 bytes
  // still fits the 20,480 reserved.
  if (out_lines_.size() > kPiece || err_lines_.size() > kPiece) Flush();
}

// Writes both buffers together, errors first, so the order of lines between the two streams holds
// only from piece to piece. Clearing keeps the reserved memory for the next piece.
void Report::Flush() {
  err_.write(err_lines_.data(), static_cast<std::streamsize>(err_lines_.size()));
  out_.write(out_lines_.data(), static_cast<std::streamsize>(out_lines_.size()));
  err_lines_.clear();
  out_lines_.clear();
}

void Report::Summary(const FileCounts& files, bool dry_run) {
  struct Row {
    layout::Skip value;
    std::string_view why;
  };
  static constexpr Row kWhy[] = {
      {layout::Skip::Unchanged, "nothing to change"},
      {layout::Skip::SameAsBase, "would equal its base"},
      {layout::Skip::Exists, "output exists"},
      {layout::Skip::HeldBack, "held back"},
  };
  // Stops the build when a skip reason is added without a row here, as its count would enter the
  // total but not be explained in the brackets.
  static_assert(layout::RowsInValueOrder(kWhy, layout::Skip::HeldBack) && std::size(kWhy) == layout::kSkips);
  std::string line;
  AppendNumber(line, files.found);
  line += " files: ";
  AppendNumber(line, files.written);
  line += dry_run ? " to write, " : " written, ";
  std::size_t skipped = 0;
  for (const std::size_t n : files.skipped) skipped += n;
  AppendNumber(line, skipped);
  line += " skipped";
  // The first reason with a count opens the bracket and later ones follow a comma. Counts of 0, 1,
  // 1, 0 give "2 skipped (1 would equal its base, 1 output exists)".
  std::string_view separator = " (";
  for (const Row& row : kWhy) {
    const std::size_t count = files.skipped[static_cast<std::size_t>(row.value)];
    if (count == 0) continue;
    line += separator;
    AppendNumber(line, count);
    (line += ' ') += row.why;
    separator = ", ";
  }
  // A total above zero means that some reason opened the bracket, so it is closed in just that
  // case.
  if (skipped > 0) line += ')';
  line += ", ";
  AppendNumber(line, files.refused);
  line += " refused; ";
  AppendNumber(line, changes_);
  line += " values changed, ";
  AppendNumber(line, warnings_);
  line += " warnings, ";
  AppendNumber(line, errors_);
  line += " errors\n";
  // The gathered lines must go out first, since the summary bypasses the buffer and would
  // otherwise appear ahead of them.
  Flush();
  out_ << line;
}

// Writes the ten fields in the header's order. A line or column of 0 means there is none and
// leaves its cell blank, with the comma kept so that later cells stay in their columns.
void Report::CsvRow(std::string_view file, std::size_t line, std::size_t column, std::string_view path,
                    std::string_view attribute, std::string_view role, std::string_view rule,
                    std::string_view old_text, std::string_view new_text, std::string_view note) {
  CsvField(file, false);
  if (line != 0) AppendNumber(csv_, line);
  csv_ += ',';
  if (column != 0) AppendNumber(csv_, column);
  csv_ += ',';
  CsvField(path, false);
  CsvField(attribute, false);
  CsvField(role, false);
  CsvField(rule, false);
  CsvField(old_text, false);
  CsvField(new_text, false);
  CsvField(note, true);
}

// Quoted when it holds a comma, a quote, a line break or a blank at an end.
void Report::CsvField(std::string_view field, bool last) {
  const bool quote = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!field.empty() && (field.front() == ' ' || field.back() == ' '));
  if (quote) {
    csv_ += '"';
    for (const char c : field) {
      // A quote inside a quoted field is doubled: say "hi" becomes "say ""hi""".
      if (c == '"') csv_ += '"';
      csv_ += c;
    }
    csv_ += '"';
  } else {
    csv_ += field;
  }
  // The last field ends the row instead of adding a comma, so each row needs exactly one call with
  // last set, at its end.
  csv_ += last ? "\r\n" : ",";
}

}  // namespace adapt
