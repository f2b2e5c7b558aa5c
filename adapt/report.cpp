#include "adapt/report.h"

namespace adapt {
namespace {

// "FILE:LINE: ", or "FILE: " for the whole file.
std::string Where(std::string_view file, std::size_t line) {
  std::string where(file);
  if (line != 0) where += ":" + std::to_string(line);
  return where + ": ";
}

}  // namespace

Report::Report(std::ostream& out, std::ostream& err, bool csv) : out_(out), err_(err), csv_wanted_(csv) {
  if (csv_wanted_) csv_ = "file,line,column,element path,attribute,role,old,new,note\r\n";
}

void Report::Values(std::string_view file, const layout::FileResult& result) {
  for (const layout::Value& v : result.Values()) {
    if (!v.changed && v.note == layout::Note::None) continue;
    const std::string_view path = result.PathOf(v);
    const std::string_view attribute = layout::NameOf(v.attribute);
    const std::string_view role = layout::NameOf(v.role);
    if (v.changed) {
      ++changes_;
      out_ << file << ':' << v.line << ": " << path << ' ' << attribute << ' ' << role << ' ' << result.OldText(v)
           << " -> " << result.NewText(v) << '\n';
    }
    if (v.note != layout::Note::None) {
      const bool error = layout::IsError(v.note);
      ++(error ? errors_ : warnings_);
      err_ << file << ':' << v.line << ": " << (error ? "error" : "warning") << ": " << path << ' ' << attribute
           << "=\"" << result.OldText(v) << "\": " << layout::NameOf(v.note) << '\n';
    }
    if (csv_wanted_)
      CsvRow(file, v.line, v.column, path, attribute, role, result.OldText(v), result.NewText(v),
             layout::NameOf(v.note));
  }
}

void Report::FileWarning(std::string_view file, std::size_t line, std::string_view message) {
  ++warnings_;
  err_ << Where(file, line) << "warning: " << message << '\n';
  if (csv_wanted_) CsvRow(file, line, 0, "", "", "", "", "", message);
}

void Report::FileError(std::string_view file, std::size_t line, std::string_view message) {
  ++errors_;
  err_ << Where(file, line) << "error: " << message << '\n';
  if (csv_wanted_) CsvRow(file, line, 0, "", "", "", "", "", message);
}

void Report::Summary(std::size_t files) {
  out_ << files << " files, " << changes_ << " values changed, " << warnings_ << " warnings, " << errors_
       << " errors\n";
}

void Report::CsvRow(std::string_view file, std::size_t line, std::size_t column, std::string_view path,
                    std::string_view attribute, std::string_view role, std::string_view old_text,
                    std::string_view new_text, std::string_view note) {
  CsvField(file, false);
  CsvField(line == 0 ? std::string() : std::to_string(line), false);
  CsvField(column == 0 ? std::string() : std::to_string(column), false);
  CsvField(path, false);
  CsvField(attribute, false);
  CsvField(role, false);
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
      if (c == '"') csv_ += '"';
      csv_ += c;
    }
    csv_ += '"';
  } else {
    csv_ += field;
  }
  csv_ += last ? "\r\n" : ",";
}

}  // namespace adapt
