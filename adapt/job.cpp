#include "adapt/job.h"

#include <filesystem>
#include <string>

#include "adapt/picture.h"
#include "adapt/report.h"
#include "layout/adapter.h"
#include "layout/file_io.h"
#include "layout/output.h"

namespace adapt {
namespace fs = std::filesystem;
namespace {

class Job {
 public:
  Job(const Options& options, std::ostream& out, std::ostream& err)
      : options_(options), report_(out, err, options.report.has_value()), adapter_(options.settings) {}

  int Run() {
    const layout::Sources sources = layout::CollectSources(options_.paths, options_.output);
    for (const auto& [path, problem] : sources.problems) report_.FileError(path.string(), 0, problem);
    for (const layout::SourceFile& source : sources.files) Adapt(source);
    report_.Summary(sources.files.size());
    if (options_.report) WriteReport();
    if (report_.Errors() > 0) return kErrors;
    return report_.Warnings() > 0 ? kWarnings : kClean;
  }

 private:
  void Adapt(const layout::SourceFile& source) {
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
    if (options_.picture) DrawPicture(*options_.picture, source, result, options_.settings, report_);
    Place(source, result);
  }

  void Place(const layout::SourceFile& source, const layout::FileResult& result) {
    const std::string name = source.file.string();
    layout::Placed placed;
    try {
      placed = layout::PlaceOutput(options_.output, source, result, options_.dry_run);
    } catch (const fs::filesystem_error& e) {
      report_.FileError(name, 0, "cannot write " + layout::TargetFor(options_.output, source).string() + ": " +
                                     e.code().message());
      return;
    }
    const std::string target = placed.target.string();
    switch (placed.outcome) {
      case layout::Outcome::IsTheSource:
        report_.FileError(name, 0, "the output " + target + " would be the file itself; use --in-place");
        return;
      case layout::Outcome::LeftAlone:
        report_.FileWarning(name, 0, target + " exists and is left alone (--overwrite replaces it)");
        return;
      case layout::Outcome::Written:
      case layout::Outcome::Replaced:
        if (options_.dry_run)
          report_.Say("would write " + target +
                      (placed.outcome == layout::Outcome::Replaced ? ", keeping the old one as a backup" : ""));
        return;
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
  std::string bytes_;
};

}  // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err) { return Job(options, out, err).Run(); }

}  // namespace adapt
