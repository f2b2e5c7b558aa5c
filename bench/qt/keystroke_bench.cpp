// One keystroke through the real main window against the same recalculation on
// the in-memory window, and a width field holding a long pasted text, at both
// levels. Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
//
// A keystroke through the widgets is: a key event into a list field, the
// field's completion from its list, calc with its four ratios and eight
// results, and the writes of their texts to the labels and fields. The
// "...AndPaint" variant also handles the repaints it schedules.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>
#include <string>

#include "core/calculation.h"
#include "core/startup.h"
#include "testing/memory_fields.h"
#include "ui/Unit3.h"
#include "ui/window_font.h"

namespace {

// The main window as the program shows it, with the program's font.
std::unique_ptr<TForm3> ShownWindow() {
  auto window = std::make_unique<TForm3>([](QWidget*, const QString&) {});
  window->show();
  QCoreApplication::processEvents();
  return window;
}

QComboBox* ListFieldNamed(TForm3& window, const char* name) {
  auto* field = window.findChild<QComboBox*>(QString::fromLatin1(name));
  if (field == nullptr) std::abort();
  return field;
}

void Press(QWidget* widget, Qt::Key key, const QString& text,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

// Typing over the selected new width: "1" completes to 1024, "7" to 720, so
// every keystroke changes the current entry and runs calc.
void TypeOverNewWidth(TForm3& window, benchmark::State& state, bool paint) {
  QComboBox* field = ListFieldNamed(window, "ComboBox3");
  field->setFocus();
  bool one = true;
  for (auto _ : state) {
    field->lineEdit()->selectAll();
    Press(field, one ? Qt::Key_1 : Qt::Key_7, one ? QStringLiteral("1") : QStringLiteral("7"));
    if (paint) QCoreApplication::processEvents();
    one = !one;
  }
  if (window.ReadText(core::Field::Label14) == u"1") state.SkipWithError("calc did not run");
}

void BM_KeystrokeThroughWidgets(benchmark::State& state) {
  auto window = ShownWindow();
  TypeOverNewWidth(*window, state, false);
}
BENCHMARK(BM_KeystrokeThroughWidgets);

void BM_KeystrokeThroughWidgetsAndPaint(benchmark::State& state) {
  auto window = ShownWindow();
  TypeOverNewWidth(*window, state, true);
}
BENCHMARK(BM_KeystrokeThroughWidgetsAndPaint);

// The same change on the in-memory window: the new text and calc.
void BM_KeystrokeCore(benchmark::State& state) {
  core::MemoryFields fields;
  core::FormCreate(fields);
  bool one = true;
  for (auto _ : state) {
    fields.SetUserText(core::Field::ComboBox3, one ? u"1024" : u"720");
    core::calc(fields, u'.');
    one = !one;
  }
  benchmark::DoNotOptimize(fields.ReadText(core::Field::Edit18));
}
BENCHMARK(BM_KeystrokeCore);

// A width of `length` characters that still reads as a screen width: leading
// zeros, then 1024 or 1280 (alternating, so that each paste changes the text).
std::u16string LongWidth(std::size_t length, bool first) {
  std::u16string text(length - 4, u'0');
  text += first ? u"1024" : u"1280";
  return text;
}

void BM_LongWidthCore(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  const std::u16string texts[] = {LongWidth(length, true), LongWidth(length, false)};
  core::MemoryFields fields;
  core::FormCreate(fields);
  bool first = true;
  for (auto _ : state) {
    fields.SetUserText(core::Field::ComboBox2, texts[first ? 0 : 1]);
    core::calc(fields, u'.');
    first = !first;
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LongWidthCore)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Complexity();

// Pasting the long width over the selected text of the original-width field
// with Ctrl+V: the clipboard, the field's edit and its text layout, and calc.
void BM_LongWidthThroughWidgets(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  const QString texts[] = {QString::fromStdU16String(LongWidth(length, true)),
                           QString::fromStdU16String(LongWidth(length, false))};
  auto window = ShownWindow();
  QComboBox* field = ListFieldNamed(*window, "ComboBox2");
  field->setFocus();
  bool first = true;
  for (auto _ : state) {
    QGuiApplication::clipboard()->setText(texts[first ? 0 : 1]);
    field->lineEdit()->selectAll();
    Press(field, Qt::Key_V, QString(), Qt::ControlModifier);
    first = !first;
  }
  if (field->currentText().size() != static_cast<qsizetype>(length))
    state.SkipWithError("the paste did not reach the field");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LongWidthThroughWidgets)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setFont(ui::WindowFont());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
