/*
 * Turns a run's refusals and warnings, and the result of checking a stock folder, into the Russian
 * sentences a window shows. The functions keep no state: they look at the enum value in the struct
 * they are given, pick a sentence for it, and fill in paths, sizes and names from the struct's
 * other members or from the settings. Which of those optional members has to be set therefore
 * depends on the enum value.
 */
#include "presenter/run_texts.h"

#include "layout/engine_files.h"
#include "layout/output.h"
#include "layout/record.h"
#include "layout/scanner.h"
#include "presenter/texts.h"

namespace presenter {
namespace fs = std::filesystem;
namespace {

// Begins in lower case because RefusalText puts "Файл " before it. An empty backup name means the
// earlier write created the file, so the advice is to undo that write or delete the file;
// otherwise the advice names the backup to rename back.
std::string WrittenBeforeText(const layout::WrittenBefore& written, const fs::path& file) {
  std::string text = "записан этой программой " + written.run.when + " (" + written.run.settings +
                     "): повторная адаптация применила бы изменение дважды; ";
  if (written.file.backup.empty())
    return text + "до записи его не было: отмените ту запись («Отменить запись») или удалите файл";
  return text + "чтобы вернуть его прежним, отмените ту запись («Отменить запись») или переименуйте копию " +
         TextOf((written.folder / written.file.backup).lexically_normal()) + " в " + TextOf(file.filename());
}

}  // namespace

// Dereferences refused.reason only for NotALayout and refused.written only for WrittenBefore, so
// whoever makes a Refused with one of these values must fill in the matching member.
std::string RefusalText(const layout::Refused& refused, const fs::path& file) {
  switch (refused.why) {
    case layout::Refusal::AdaptedName:
      return "Имя файла говорит, что он уже адаптирован (игра загружает NAME" + std::string(layout::kWideSuffix) +
             ".xml на широких экранах): повторная адаптация применила бы изменение дважды; чтобы адаптировать его "
             "с экрана, для которого он сделан, укажите этот экран как исходное разрешение";
    case layout::Refusal::TooLarge:
      // The shift turns bytes into whole MiB and drops any remainder: 16777216 >> 20 is 16.
      return "Файл больше " + std::to_string(layout::kLargestFile >> 20) + " МиБ: это не файл разметки";
    case layout::Refusal::Unreadable: return "Не удалось прочитать файл: " + SystemErrorText(refused.error);
    case layout::Refusal::NotALayout: return "Файл не принят: " + ReasonText(*refused.reason);
    case layout::Refusal::NotXmlName:
      return "Не файл разметки: игра загружает разметку только из файлов с расширением .xml";
    case layout::Refusal::WrittenBefore: return "Файл " + WrittenBeforeText(*refused.written, file);
    case layout::Refusal::IsTheSource: return "запись пришлась бы на сам исходный файл";
    case layout::Refusal::CannotWrite:
      return "не удалось записать " + TextOf(refused.target) + ": " + SystemErrorText(refused.error);
    case layout::Refusal::ChangedOnDisk: return "файл изменился после загрузки";
  }
  // The switch has no default, so a compiler that checks enum switches can point out a new Refusal
  // without a text; at run time such a value ends here and gives an empty string.
  return {};
}

// Dereferences warned.role for RoleUnmatched, which must therefore carry one. The resolutions and
// the engine come from the settings, so pass those the run was made with.
std::string WarningText(const layout::Warned& warned, const layout::Settings& settings) {
  switch (warned.what) {
    case layout::RunWarning::ChangesHeights:
      return "Вид «" + std::string(layout::NameOf(settings.kind)) +
             "» меняет y и высоты, но игра рисует разметку на холсте высотой 768 при любом разрешении: вид x(y) "
             "меняет только x и ширины";
    case layout::RunWarning::WideNotLoaded:
      return "Игра загружает файлы NAME" + std::string(layout::kWideSuffix) + ".xml только на экранах шире 4:3, а " +
             layout::ResolutionText(settings.to) + " не шире";
    case layout::RunWarning::RoleUnmatched:
      return "Привязка " + layout::TextOf(*warned.role) + " не подходит ни к одному элементу";
    case layout::RunWarning::StockMissing: return "Папки игры нет: " + TextOf(warned.folder);
    // Both odd-screen warnings share one sentence; the flag picks the adjective and the resolution
    // together, so that they can't disagree.
    case layout::RunWarning::OddFromScreen:
    case layout::RunWarning::OddToScreen: {
      const bool from = warned.what == layout::RunWarning::OddFromScreen;
      return std::string(from ? "Исходное" : "Новое") + " разрешение " +
             layout::ResolutionText(from ? settings.from : settings.to) +
             " не похоже на экран (сторона больше 16384 точек или шире 8:1): проверьте его";
    }
    case layout::RunWarning::EngineLoadsOther:
      return "Движок «" + std::string(layout::NameOf(settings.engine)) + "» на экране " +
             layout::ResolutionText(settings.to) + " загружает файлы NAME" +
             std::string(layout::SuffixOf(layout::FileFor(settings.engine, settings.to))) +
             ".xml, а не файлы с выбранным суффиксом";
    // Here warned.folder holds the path of the file with the unquoted value, and warned.line the
    // line in it.
    case layout::RunWarning::UnquotedValue:
      return "Движок «" + std::string(layout::NameOf(settings.engine)) + "» не загрузит " + TextOf(warned.folder) +
             ": в строке " + std::to_string(warned.line) + " значение без кавычек; возьмите его в кавычки";
    case layout::RunWarning::StockWithoutPairs:
      return "В папке игры " + TextOf(warned.folder) + " нет пар NAME.xml и NAME" + std::string(layout::kWideSuffix) +
             ".xml (ни в ней, ни в configs/ui, ни в gamedata/configs/ui): учиться не на чем";
  }
  return {};
}

std::string WarningsAfter(std::span<const layout::Warned> warnings, const layout::Settings& settings) {
  std::string text;
  for (const layout::Warned& warned : warnings) text += "; " + WarningText(warned, settings);
  return text;
}

// Asks about a missing folder before the pair count, so that it is reported as missing and not as
// a folder without pairs.
std::string StockFoundText(const layout::StockCheck& check, const fs::path& given) {
  if (check.problem && check.problem->what == layout::RunWarning::StockMissing) return "папки нет";
  if (check.pairs == 0) return "нет пар ИМЯ.xml и ИМЯ" + std::string(layout::kWideSuffix) + ".xml";
  // The path added below is worked out from the text of the two paths alone, so both have to be
  // written in the same form: a folder /game/gamedata/configs/ui against a given /game adds
  // "gamedata/configs/ui".
  std::string text = Counted(check.pairs, kPairs);
  // Found under a game's root or its gamedata: where, so that the user knows.
  if (check.folder != given) text += " в " + GenericTextOf(check.folder.lexically_relative(given));
  return text;
}

}  // namespace presenter
