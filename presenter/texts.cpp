/*
 * Puts the engine's codes, records, paths, counts and exceptions into Russian words for display.
 * Fixed wording lives in constexpr tables whose rows carry their enum value; a static_assert
 * checks the row order at compile time and RowOf then picks the row. Texts with changing parts are
 * built on top of these: slots in a phrase are filled from the record's values, or pieces are
 * joined around numbers and names. Nothing here keeps state between calls, so the functions can be
 * called in any order.
 */
#include "presenter/texts.h"

#include <new>

namespace presenter {

std::string TextOf(const std::filesystem::path& path) {
  // u8string() converts to UTF-8 and keeps the system's own separators. Its char8_t elements are a
  // different type from char, so the bytes are copied one by one through iterators; the text
  // itself does not change.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string GenericTextOf(const std::filesystem::path& path) {
  // The generic form has '/' between names on Windows too, so the same relative path gives the
  // same text on either system.
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

// The returned view points at a string literal, so a caller may keep it for as long as the program
// runs.
std::string_view RuleText(layout::Rule rule) {
  using layout::Rule;
  struct Row {
    Rule value;
    std::string_view words;
  };
  static constexpr Row kRules[] = {
      {Rule::Given, "задано вами"},
      {Rule::StockValue, "значение разработчиков"},
      {Rule::StockChange, "как у разработчиков"},
      {Rule::Nested, "вложенный элемент"},
      {Rule::FullScreen, "во весь экран"},
      {Rule::FullScreenPicture, "картинка во весь экран"},
      {Rule::PlacedByCode, "размещается кодом игры"},
      {Rule::FullWidthBar, "полоса во всю ширину"},
      {Rule::ByPosition, "по положению центра"},
      {Rule::MapSpots, "метки карты"},
      {Rule::Zero, "ноль остаётся нулём"},
      {Rule::Texture, "прямоугольник в текстуре"},
      {Rule::NotAdapted, "вид пересчёта не меняет"},
      {Rule::Companion, "следует за шириной"},
      {Rule::StretchAdded, "растянуть текстуру"},
      {Rule::PositionInserted, "вписано: в файле не было"},
      {Rule::RealPixels, "настоящие пиксели"},
      {Rule::EngineScales, "движок масштабирует сам"},
      {Rule::EngineAligns, "движок выравнивает сам"},
      {Rule::FullScreenPanels, "панели во весь экран"},
      {Rule::WithWindow, "вместе со своим окном"},
  };
  // The second argument is the value of the last row. A rule added after WithWindow needs its row
  // at the end of the table and its name here.
  static_assert(layout::RowsInValueOrder(kRules, Rule::WithWindow));
  return layout::RowOf(kRules, rule).words;
}

// Each += returns the string itself, so the nested calls append from the inside out: Role::Kept
// with Rule::Zero gives "без изменений (ноль остаётся нулём)".
std::string AnchorCell(layout::Role role, layout::Rule rule) {
  std::string text(RoleText(role));
  ((text += " (") += RuleText(rule)) += ')';
  return text;
}

// Each phrase is whole, with no slots to fill, so a view of the literal is enough and no string is
// built.
std::string_view SettingsProblemText(layout::SettingsProblem problem) {
  using layout::SettingsProblem;
  struct Row {
    SettingsProblem value;
    std::string_view words;
  };
  static constexpr Row kProblems[] = {
      {SettingsProblem::NoOriginalSize, "Исходное разрешение: нужны ширина и высота, отличные от нуля"},
      {SettingsProblem::NoNewSize, "Новое разрешение: нужны ширина и высота, отличные от нуля"},
      {SettingsProblem::FactorsOverflow, "При таком разрешении коэффициенты изменения не вычисляются"},
      {SettingsProblem::WidthFactorZero, "При таком разрешении коэффициент ширины показывается как 0,000"},
      {SettingsProblem::HeightFactorZero, "При таком разрешении коэффициент высоты показывается как 0,000"},
      {SettingsProblem::EmptyAnchorPath, "У привязки не указан путь элемента"},
  };
  static_assert(layout::RowsInValueOrder(kProblems, SettingsProblem::EmptyAnchorPath));
  return layout::RowOf(kProblems, problem).words;
}

// Unlike the other tables, this one holds patterns: {0}, {1} and {2} stand for the entries of
// reason.values in that order, so the result has to be a new string.
std::string ReasonText(const layout::Reason& reason) {
  using layout::Problem;
  struct Row {
    Problem value;
    std::string_view words;
  };
  // The slot numbers are a contract with whoever fills reason.values. EndTagMismatch takes the
  // closing name, the open element's name and its line: "b", "a", "12" read "закрывающий тег </b>
  // не закрывает <a> из строки 12". Changing the order on one side only would give a fluent but
  // false message.
  static constexpr Row kReasons[] = {
      {Problem::TooLarge, "больше {0} МиБ: не файл разметки"},
      {Problem::ControlByte, "управляющий байт: не текстовый файл"},
      {Problem::CommentNotClosed, "комментарий не закрыт"},
      {Problem::CdataNotClosed, "раздел CDATA не закрыт"},
      {Problem::InstructionNotClosed, "инструкция обработки не закрыта"},
      {Problem::DeclarationNotClosed, "объявление не закрыто"},
      {Problem::EndTagNotClosed, "закрывающий тег не закрыт"},
      {Problem::EndTagClosesNothing, "закрывающий тег </{0}> ничего не закрывает"},
      {Problem::EndTagMismatch, "закрывающий тег </{0}> не закрывает <{1}> из строки {2}"},
      {Problem::LessThanStartsNoTag, "знак «<» не начинает тега"},
      {Problem::TagNotClosed, "тег <{0}> не закрыт"},
      {Problem::StrayCharacter, "лишний знак в теге <{0}>"},
      {Problem::NoValue, "у атрибута {0} нет значения"},
      {Problem::ValueNotClosed, "значение атрибута {0} не закрыто"},
      {Problem::DuplicateAttribute, "атрибут {0} повторяется в <{1}>"},
      {Problem::NestedTooDeep, "элементы вложены глубже {0}: не файл разметки"},
      {Problem::PathsTooLong,
       "пути элементов в {0} раза длиннее файла (длинные имена глубоко вложены): не файл разметки"},
      {Problem::ElementNotClosed, "элемент <{0}> не закрыт"},
      {Problem::LineTooLong, "строка {0} стала бы длиной 4096 байт или больше"},
      {Problem::OutsideNumbersChanged, "пересчитанный текст отличается от файла не только числами"},
  };
  static_assert(layout::RowsInValueOrder(kReasons, Problem::OutsideNumbersChanged));
  return layout::Filled(layout::RowOf(kReasons, reason.problem).words, reason.values);
}

std::string_view NoteText(layout::Note note) {
  // There is no default, so a compiler that checks switches over enums can point out a note added
  // without words. The return after the switch covers a value outside the enum and gives the same
  // empty text as None.
  switch (note) {
    case layout::Note::None:
      return {};
    case layout::Note::NotANumber:
      return "не число: оставлено как есть";
    case layout::Note::AtEdge:
      return "у края холста или за ним";
    case layout::Note::Overflow:
      return "переполнение: оставлено как есть";
    case layout::Note::Torn:
      return "выходит за окно, на котором лежало";
  }
  return {};
}

// Two flags choose the edge: far_side tells right or bottom from left or top, and across tells
// horizontal from vertical. Only a far edge distinguishes being past it (beyond) from being at it;
// near edges have the one wording.
std::string EdgeText(const layout::EdgeReach& reach) {
  std::string text;
  if (!reach.far_side)
    text = reach.across ? "за левым краем холста" : "за верхним краем холста";
  else if (reach.beyond)
    text = reach.across ? "за правым краем холста" : "за нижним краем холста";
  else
    text = reach.across ? "у правого края холста" : "у нижнего края холста";
  // Only a far edge needs the canvas size to be understood, as a near edge lies at zero. The cast
  // drops any fraction, so a canvas of 1024 prints as "(1024)" and not with the decimals to_string
  // gives a floating-point number.
  if (reach.far_side) text += " (" + std::to_string(static_cast<long long>(reach.canvas)) + ")";
  return text + ": " + layout::EdgeFormula(reach);
}

// The kinds are tried in order: an opened band first, then several panels, then a single window.
// If both flags were set, the band would be the one described.
std::string TearText(const layout::Tear& tear, std::string_view window) {
  const auto range = [](float from, float to) {
    return layout::PlainText(from) + "…" + layout::PlainText(to);
  };
  // The band runs from where the other panel now ends to where this one starts: an end of 264 and
  // a start of 375 give "264…375". The other panel is therefore taken to be the one before this.
  if (tear.band)
    return "между " + std::string(window) + " и этой панелью открылась полоса " +
           range(tear.other_becomes.End(), tear.becomes.start);
  // The window names just one of the panels, hence "и соседние"; the second range is that of
  // other_becomes, set against the element's own new extent on the same axis.
  if (tear.panels)
    return "выходит за панели, на которых лежало (" + std::string(window) + " и соседние): " +
           (tear.across ? "x " : "y ") + range(tear.becomes.start, tear.becomes.End()) + ", панели " +
           range(tear.other_becomes.start, tear.other_becomes.End());
  return "выходит за окно, на котором лежало (" + std::string(window) + "): " + (tear.across ? "x " : "y ") +
         range(tear.becomes.start, tear.becomes.End()) + ", окно " +
         range(tear.other_becomes.start, tear.other_becomes.End());
}

// For 21 the last two digits are 21 and the last is 1, giving "21 файл"; for 112 they are 12,
// inside the exception, giving "112 файлов".
std::string Counted(std::size_t count, const NounForms& forms) {
  // 11 to 14 take the form for many, whatever their last digit.
  const std::size_t last_two = count % 100;
  const std::size_t last = count % 10;
  // The form for many is the starting value, so 0, endings 5 to 9 and the exception need no branch
  // of their own.
  std::string_view noun = forms.many;
  if (last_two < 11 || last_two > 14) {
    if (last == 1)
      noun = forms.one;
    else if (last >= 2 && last <= 4)
      noun = forms.few;
  }
  std::string text = std::to_string(count);
  text += ' ';
  text += noun;
  return text;
}

std::string SystemErrorText(std::error_code error) {
  struct Known {
    std::errc code;
    std::string_view text;
  };
  static constexpr Known kKnown[] = {
      {std::errc::no_such_file_or_directory, "нет такого файла или папки"},
      {std::errc::permission_denied, "нет прав"},
      {std::errc::operation_not_permitted, "нет прав"},
      {std::errc::no_space_on_device, "на диске нет места"},
      {std::errc::read_only_file_system, "диск только для чтения"},
      {std::errc::is_a_directory, "это папка"},
      {std::errc::not_a_directory, "это не папка"},
      {std::errc::file_exists, "такой файл уже есть"},
      {std::errc::device_or_resource_busy, "файл занят другой программой"},
      {std::errc::file_too_large, "файл слишком велик"},
      {std::errc::filename_too_long, "слишком длинное имя"},
      {std::errc::io_error, "ошибка ввода-вывода"},
      {std::errc::not_enough_memory, "не хватает памяти"},
  };
  // Comparing an error_code with an errc asks the code's category whether the two are equivalent,
  // so a native Windows or POSIX code matches without its number being listed here.
  for (const Known& known : kKnown)
    if (error == known.code) return std::string(known.text);
  return error.message();
}

std::string ErrorText(const std::exception& error) {
  // filesystem_error derives from system_error, so it has to be tested first; the other way round
  // its path would be lost from the message. The path is added only when the exception carries
  // one, which avoids a dangling ": ".
  if (const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&error))
    return file->path1().empty() ? SystemErrorText(file->code())
                                 : SystemErrorText(file->code()) + ": " + TextOf(file->path1());
  if (const auto* system = dynamic_cast<const std::system_error*>(&error)) return SystemErrorText(system->code());
  // The text of what() for bad_alloc depends on the standard library, so it is replaced by the
  // same words SystemErrorText has for not_enough_memory.
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "не хватает памяти";
  // Other exceptions show their own message unchanged, in whatever language it was thrown with.
  return error.what();
}

}  // namespace presenter
