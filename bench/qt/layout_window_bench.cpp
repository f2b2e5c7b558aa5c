// The layout-file window on a UI folder of a game's size (150 files, about
// 26,000 geometry values, the largest file 1,400): loading and previewing,
// and a role change, each in the presenter alone and through the real window
// (the source field's Enter or the role cell's edit, then the repaints it
// schedules). Beside them, in the same run, what they are measured against:
// reading the files alone, and the engine adapting the largest file once.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "layout/adapter.h"
#include "layout/file_io.h"
#include "layout/output.h"
#include "presenter/preview.h"
#include "ui/layout_window.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 150;
constexpr int kValues = 26000;
constexpr int kLargestPanels = 100;  // 4 + 14 × 100 = 1,404 values

// A file in the shapes of the fixtures: a full-screen wrapper holding panels,
// each with a caption, a texture and a text: 4 + 14 × panels values.
std::string LayoutFile(int panels, std::mt19937& random) {
  std::string file =
      "<w>\r\n"
      "\t<!-- <old x=\"10\" y=\"10\" width=\"50\" height=\"50\"/> -->\r\n"
      "\t<main x=\"0\" y=\"0\" width=\"1024\" height=\"768\">\r\n";
  for (int i = 0; i < panels; ++i) {
    const std::string n = std::to_string(i);
    const auto number = [&](int below) { return std::to_string(random() % below); };
    file += "\t\t<panel_" + n + " x=\"" + number(1000) + "\" y=\"" + number(740) + "\" width=\"" + number(400) +
            "\" height=\"" + number(300) + "\">\r\n" + "\t\t\t<caption width=\"" + number(200) + "\" x=\"" +
            number(60) + "\" y=\"" + number(40) + "\" height=\"20\"/>\r\n" +
            "\t\t\t<texture x=\"0\" y=\"0\" width=\"64\" height=\"64\">ui_frame</texture>\r\n" +
            "\t\t\t<text x=\"5\" y=\"3\">ui_caption_" + n + "</text>\r\n" + "\t\t</panel_" + n + ">\r\n";
  }
  file += "\t</main>\r\n</w>\r\n";
  return file;
}

// The generated folder, made once and removed at the end of the run.
class Folder {
 public:
  Folder() : path_(fs::temp_directory_path() / ("layout_window_bench_" + std::to_string(QCoreApplication::applicationPid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
    std::mt19937 random(150);
    // Median about 100 values a file, as in a game's folder, scaled to the total.
    std::lognormal_distribution<double> spread(std::log(7.0), 0.8);
    std::vector<double> weights(kFiles - 1);
    double sum = 0;
    for (double& weight : weights) sum += (weight = spread(random));
    const double panels_left = (kValues - 4.0 * kFiles) / 14.0 - kLargestPanels;
    layout::WriteAtomically(path_ / "ui_000.xml", LayoutFile(kLargestPanels, random));
    for (int i = 1; i < kFiles; ++i) {
      const int panels = std::max(1, static_cast<int>(std::lround(weights[i - 1] / sum * panels_left)));
      char name[16];
      std::snprintf(name, sizeof name, "ui_%03d.xml", i);
      layout::WriteAtomically(path_ / name, LayoutFile(panels, random));
    }
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const Folder& TheFolder() {
  static const Folder folder;
  return folder;
}

layout::Settings Wide() {
  layout::Settings settings;
  settings.to = {1280, 1024};
  return settings;
}

void Count(benchmark::State& state, const filewin::Preview& preview) {
  state.counters["files"] = static_cast<double>(preview.counts().files);
  std::size_t values = 0;
  for (const filewin::LoadedFile& file : preview.files()) values += file.result.Values().size();
  state.counters["values"] = static_cast<double>(values);
  state.counters["rows"] = static_cast<double>(preview.RowCount());
}

// What any load costs at least: the files' bytes.
void BM_ReadFolder(benchmark::State& state) {
  const fs::path folder = TheFolder().path();
  for (auto _ : state)
    for (const fs::path& file : layout::LayoutFilesUnder(folder, std::span(&layout::kWideSuffix, 1)))
      benchmark::DoNotOptimize(layout::ReadWholeFile(file).data());
}
BENCHMARK(BM_ReadFolder)->Unit(benchmark::kMillisecond);

void BM_PreviewLoad(benchmark::State& state) {
  filewin::Preview preview;
  preview.SetSettings(Wide());
  for (auto _ : state) benchmark::DoNotOptimize(preview.Load(TheFolder().path()));
  Count(state, preview);
}
BENCHMARK(BM_PreviewLoad)->Unit(benchmark::kMillisecond);

void Press(QWidget* widget, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

std::unique_ptr<ui::LayoutWindow> ShownWindow() {
  auto window = std::make_unique<ui::LayoutWindow>(nullptr, [](QWidget*, const QString&) { return false; });
  window->SetResolutions("1024", "768", "1280", "1024");
  window->show();
  QCoreApplication::processEvents();
  return window;
}

// Enter in the source field until the new rows are painted.
void BM_WindowLoadAndPaint(benchmark::State& state) {
  auto window = ShownWindow();
  auto* source = window->findChild<QLineEdit*>("SourcePath");
  source->setText(QString::fromStdU16String(TheFolder().path().u16string()));
  for (auto _ : state) {
    Press(source, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  Count(state, window->preview());
}
BENCHMARK(BM_WindowLoadAndPaint)->Unit(benchmark::kMillisecond);

// What a role change re-adapts at most: the largest file, once.
void BM_AdaptLargestFile(benchmark::State& state) {
  const std::string bytes = layout::ReadWholeFile(TheFolder().path() / "ui_000.xml");
  for (auto _ : state) {
    layout::Adapter adapter(Wide());
    benchmark::DoNotOptimize(adapter.Adapt("ui_000.xml", bytes).Output().data());
  }
}
BENCHMARK(BM_AdaptLargestFile)->Unit(benchmark::kMicrosecond);

// The first panel of the largest file, between coordinate and length.
void BM_PreviewRoleChange(benchmark::State& state) {
  filewin::Preview preview;
  preview.SetSettings(Wide());
  preview.Load(TheFolder().path());
  bool length = true;
  for (auto _ : state) {
    preview.SetRole(0, length ? layout::Role::Scaled : layout::Role::Centre);
    length = !length;
  }
  Count(state, preview);
}
BENCHMARK(BM_PreviewRoleChange)->Unit(benchmark::kMicrosecond);

// The same through the window's table, until the new rows are painted.
void BM_WindowRoleChangeAndPaint(benchmark::State& state) {
  auto window = ShownWindow();
  window->LoadSource(QString::fromStdU16String(TheFolder().path().u16string()));
  QCoreApplication::processEvents();
  QAbstractItemModel* model = window->findChild<QTableView*>("Rows")->model();
  bool length = true;
  for (auto _ : state) {
    model->setData(model->index(0, 4), length ? 1 : 0, Qt::EditRole);
    QCoreApplication::processEvents();
    length = !length;
  }
  Count(state, window->preview());
}
BENCHMARK(BM_WindowRoleChangeAndPaint)->Unit(benchmark::kMicrosecond);

// A row of the largest file picked in the table, until the excerpt and the
// pictures «Было» and «Станет» (the file's scene, its 200 rectangles, the
// highlight) are painted; and the same with the pictures hidden, in the same
// run (their scene is still made, not painted).
void PickRowsAndPaint(benchmark::State& state, bool pictures) {
  auto window = ShownWindow();
  window->resize(1400, 760);
  window->LoadSource(QString::fromStdU16String(TheFolder().path().u16string()));
  window->findChild<QWidget*>("Pictures")->setVisible(pictures);
  QCoreApplication::processEvents();
  auto* table = window->findChild<QTableView*>("Rows");
  int row = 0;
  for (auto _ : state) {
    row = row == 0 ? 50 : 0;  // two panels of ui_000.xml
    table->setCurrentIndex(table->model()->index(row, 4));
    QCoreApplication::processEvents();
  }
  Count(state, window->preview());
}
void BM_WindowPickRowAndPaint(benchmark::State& state) { PickRowsAndPaint(state, true); }
void BM_WindowPickRowWithoutPictures(benchmark::State& state) { PickRowsAndPaint(state, false); }
BENCHMARK(BM_WindowPickRowAndPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowPickRowWithoutPictures)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
