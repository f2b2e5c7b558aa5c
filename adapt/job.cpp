#include "adapt/job.h"

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "adapt/report.h"
#include "layout/adapter.h"
#include "layout/file_io.h"

namespace adapt {
namespace fs = std::filesystem;
namespace {

// A file to adapt, with the folder its relative path (for --out) counts from.
struct Source {
  fs::path file;
  fs::path base;
};

fs::path TargetFor(const Options& options, const Source& source) {
  switch (options.output) {
    case Output::Suffix:
      return source.file.parent_path() /
             (source.file.stem().string() + options.suffix + source.file.extension().string());
    case Output::Folder:
      return options.out_folder / source.file.lexically_relative(source.base);
    case Output::InPlace:
      return source.file;
  }
  return source.file;
}

class Job {
 public:
  Job(const Options& options, std::ostream& out, std::ostream& err)
      : options_(options), report_(out, err, options.report.has_value()), adapter_(options.settings) {}

  int Run() {
    for (const fs::path& path : options_.paths) Collect(path);
    report_.Flush();
    for (const Source& source : sources_) {
      Adapt(source);
      report_.Flush();
    }
    report_.Summary(sources_.size());
    if (options_.report) WriteReport();
    if (report_.Errors() > 0) return kErrors;
    return report_.Warnings() > 0 ? kWarnings : kClean;
  }

 private:
  void Collect(const fs::path& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
      try {
        for (fs::path& file : layout::LayoutFilesUnder(path, options_.output == Output::Suffix ? options_.suffix : ""))
          sources_.push_back({std::move(file), path});
      } catch (const fs::filesystem_error& e) {
        report_.FileError(path.string(), 0, e.code().message());
      }
    } else if (fs::is_regular_file(path, error)) {
      sources_.push_back({path, path.parent_path()});
    } else {
      report_.FileError(path.string(), 0, "no such file or folder");
    }
  }

  void Adapt(const Source& source) {
    const std::string name = source.file.string();
    try {
      bytes_ = layout::ReadWholeFile(source.file);
    } catch (const fs::filesystem_error& e) {
      report_.FileError(name, 0, "cannot read: " + e.code().message());
      return;
    }
    const layout::FileResult& result = adapter_.Adapt(source.file.generic_string(), bytes_);
    if (!result.Accepted()) {
      report_.FileError(name, result.error->line, result.error->message + "; nothing written");
      return;
    }
    report_.Values(name, result);
    Write(source, result.Output());
  }

  void Write(const Source& source, std::string_view output) {
    const std::string name = source.file.string();
    const fs::path target = TargetFor(options_, source);
    std::error_code error;
    const bool exists = fs::exists(target, error);
    if (options_.output != Output::InPlace && exists && fs::equivalent(target, source.file, error)) {
      report_.FileError(name, 0, "the output " + target.string() + " would be the file itself; use --in-place");
      return;
    }
    if (exists && options_.output != Output::InPlace && !options_.overwrite) {
      report_.FileWarning(name, 0, target.string() + " exists and is left alone (--overwrite replaces it)");
      return;
    }
    if (options_.dry_run) {
      report_.Say("would write " + target.string() + (exists ? ", keeping the old one as a backup" : ""));
      return;
    }
    try {
      if (exists)
        layout::KeepBackup(target);
      else if (target.has_parent_path())
        fs::create_directories(target.parent_path());
      layout::WriteAtomically(target, output);
    } catch (const fs::filesystem_error& e) {
      report_.FileError(name, 0, "cannot write " + target.string() + ": " + e.code().message());
    }
  }

  void WriteReport() {
    if (options_.dry_run) return;
    try {
      if (fs::exists(*options_.report)) layout::KeepBackup(*options_.report);
      layout::WriteAtomically(*options_.report, report_.Csv());
    } catch (const fs::filesystem_error& e) {
      report_.FileError(options_.report->string(), 0, "cannot write the report: " + e.code().message());
    }
  }

  const Options& options_;
  Report report_;
  layout::Adapter adapter_;
  std::vector<Source> sources_;
  std::string bytes_;
};

}  // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err) { return Job(options, out, err).Run(); }

}  // namespace adapt
