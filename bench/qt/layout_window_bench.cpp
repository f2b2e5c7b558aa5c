// The layout-file window on a UI folder of a large mod's size (150 files,
// 25,800 geometry values): a folder chosen until its table is shown, an
// anchor picked for a subtree of the element tree until the table and the
// tree are shown again, and a row picked until its excerpt and pictures are
// painted. Each is printed as a ratio to its goal and to work measured in the
// same run that it cannot do without: reading the files, adapting one file.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "layout/adapter.h"
#include "layout/file_io.h"
#include "layout/output.h"
#include "layout_folder.h"
#include "ui/layout_window.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kLoadGoal = 0.100, kAnchorGoal = 0.016;  // seconds

// The generated folder, made once and removed at the end of the run.
class Folder {
 public:
  Folder()
      : path_(fs::temp_directory_path() /
              ("layout_window_bench_" + std::to_string(QCoreApplication::applicationPid()))) {
    fs::remove_all(path_);
    WriteLayoutFolder(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  fs::path AnyFile() const { return layout::LayoutFilesUnder(path_, std::span(&layout::kWideSuffix, 1)).front(); }

 private:
  fs::path path_;
};

const Folder& TheFolder() {
  static const Folder folder;
  return folder;
}

// The quickest of a few runs of `work`, in seconds: the baseline a figure is set against.
template <class Work>
double Quickest(Work&& work) {
  double quickest = 1e9;
  for (int run = 0; run < 5; ++run) {
    const Clock::time_point start = Clock::now();
    work();
    quickest = std::min(quickest, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return quickest;
}

double ReadingTheFiles() {
  return Quickest([] {
    for (const fs::path& file : layout::LayoutFilesUnder(TheFolder().path(), std::span(&layout::kWideSuffix, 1)))
      benchmark::DoNotOptimize(layout::ReadWholeFile(file).data());
  });
}

double AdaptingOneFile() {
  const std::string bytes = layout::ReadWholeFile(TheFolder().AnyFile());
  return Quickest([&] {
    layout::Settings settings;
    settings.to = {1280, 768};
    layout::Adapter adapter(settings);
    benchmark::DoNotOptimize(adapter.Adapt("one.xml", bytes).Output().data());
  });
}

// Times each iteration's `step` on the wall clock, the user's time, and
// reports it against the goal and the baseline.
template <class Step>
void Measure(benchmark::State& state, double goal, double baseline, const char* baseline_name, Step&& step) {
  double total = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    step();
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double each = total / static_cast<double>(state.iterations());
  state.counters["ms"] = each * 1e3;
  state.counters["of goal"] = each / goal;
  state.counters[baseline_name] = each / baseline;
}

std::unique_ptr<ui::LayoutWindow> ShownWindow() {
  auto window = std::make_unique<ui::LayoutWindow>(nullptr, [](QWidget*, const QString&) { return false; });
  window->resize(1400, 760);
  window->show();
  QCoreApplication::processEvents();
  return window;
}

void Load(ui::LayoutWindow& window) {
  window.session().Load(TheFolder().path());
  window.session().Finish();
  QCoreApplication::processEvents();  // the reset table painted
}

void Count(benchmark::State& state, ui::LayoutWindow& window) {
  state.counters["files"] = static_cast<double>(window.session().preview().files().size());
  state.counters["rows"] = static_cast<double>(window.session().preview().RowCount());
}

// The folder chosen (as the source field's Enter, a drop or the dialog do)
// until the table is shown: the load off the window's thread, the rows taken
// and painted.
void BM_FolderChosenToTableShown(benchmark::State& state) {
  auto window = ShownWindow();
  Measure(state, kLoadGoal, ReadingTheFiles(), "x reading", [&] { Load(*window); });
  Count(state, *window);
}
BENCHMARK(BM_FolderChosenToTableShown)->Unit(benchmark::kMillisecond)->UseRealTime();

// The wrapper of the shown file picked in the tree (its whole subtree, 172
// values), then an anchor picked for it, in turn scaled and centred, until
// the table and the tree are shown again.
void BM_AnchorOnSubtreeToTableAndTree(benchmark::State& state) {
  auto window = ShownWindow();
  Load(*window);
  auto* tree = window->findChild<QTreeView*>("Elements");
  const QModelIndex root = tree->model()->index(0, 0);
  const QModelIndex wrapper = tree->model()->index(0, 0, tree->model()->index(0, 0, root));
  tree->selectionModel()->select(wrapper, QItemSelectionModel::ClearAndSelect);
  QCoreApplication::processEvents();
  state.SetLabel(wrapper.data().toString().toStdString());
  auto* anchor = window->findChild<QComboBox*>("Anchor");
  bool scaled = true;
  Measure(state, kAnchorGoal, AdaptingOneFile(), "x adapting a file", [&] {
    emit anchor->activated(static_cast<int>(scaled ? layout::Role::Scaled : layout::Role::Centre));
    QCoreApplication::processEvents();
    scaled = !scaled;
  });
  Count(state, *window);
}
BENCHMARK(BM_AnchorOnSubtreeToTableAndTree)->Unit(benchmark::kMillisecond)->UseRealTime();

// A row picked until the excerpt and the pictures «Было» and «Станет» are
// painted, against the same with the pictures hidden (their scene is still
// made, not painted).
void PickRowAndPaint(benchmark::State& state, bool pictures) {
  auto window = ShownWindow();
  Load(*window);
  window->findChild<QWidget*>("Pictures")->setVisible(pictures);
  QCoreApplication::processEvents();
  auto* table = window->findChild<QTableView*>("Rows");
  int row = 0;
  for (auto _ : state) {
    row = row == 0 ? 50 : 0;
    table->setCurrentIndex(table->model()->index(row, 0));
    QCoreApplication::processEvents();
  }
  Count(state, *window);
}
void BM_WindowPickRowAndPaint(benchmark::State& state) { PickRowAndPaint(state, true); }
void BM_WindowPickRowWithoutPictures(benchmark::State& state) { PickRowAndPaint(state, false); }
BENCHMARK(BM_WindowPickRowAndPaint)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WindowPickRowWithoutPictures)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
