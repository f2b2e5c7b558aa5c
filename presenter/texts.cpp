#include "presenter/texts.h"

#include <array>
#include <new>

namespace filewin {

std::string TextOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string GenericTextOf(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

std::string_view RoleText(layout::Role role) {
  return kRoleTexts[static_cast<std::size_t>(role)];
}

std::string_view RuleText(layout::Rule rule) {
  static constexpr std::array<std::string_view, 16> kRules = {
      "задано вами",         "значение разработчиков", "как у разработчиков",    "вложенный элемент",
      "во весь экран",       "картинка во весь экран", "размещается кодом игры", "полоса во всю ширину",
      "по положению центра", "метки карты",            "ноль остаётся нулём",    "прямоугольник в текстуре",
      "вид пересчёта не меняет", "следует за шириной", "растянуть текстуру",
      "вписано: в файле не было"};
  return kRules[static_cast<std::size_t>(rule)];
}

std::string AnchorCell(layout::Role role, layout::Rule rule) {
  std::string text(RoleText(role));
  ((text += " (") += RuleText(rule)) += ')';
  return text;
}

std::string_view SettingsProblemText(layout::SettingsProblem problem) {
  static constexpr std::array<std::string_view, 6> kProblems = {
      "Исходное разрешение: нужны ширина и высота, отличные от нуля",
      "Новое разрешение: нужны ширина и высота, отличные от нуля",
      "При таком разрешении коэффициенты изменения не вычисляются",
      "При таком разрешении коэффициент ширины показывается как 0,000",
      "При таком разрешении коэффициент высоты показывается как 0,000",
      "У привязки не указан путь элемента",
  };
  return kProblems[static_cast<std::size_t>(problem)];
}

std::string ReasonText(const layout::Reason& reason) {
  static constexpr std::array<std::string_view, 20> kReasons = {
      "больше {0} МиБ: не файл разметки",
      "управляющий байт: не текстовый файл",
      "комментарий не закрыт",
      "раздел CDATA не закрыт",
      "инструкция обработки не закрыта",
      "объявление не закрыто",
      "закрывающий тег не закрыт",
      "закрывающий тег </{0}> ничего не закрывает",
      "закрывающий тег </{0}> не закрывает <{1}> из строки {2}",
      "знак «<» не начинает тега",
      "тег <{0}> не закрыт",
      "лишний знак в теге <{0}>",
      "у атрибута {0} нет значения",
      "значение атрибута {0} не закрыто",
      "атрибут {0} повторяется в <{1}>",
      "элементы вложены глубже {0}: не файл разметки",
      "пути элементов в {0} раза длиннее файла (длинные имена глубоко вложены): не файл разметки",
      "элемент <{0}> не закрыт",
      "строка {0} стала бы длиной 4096 байт или больше",
      "пересчитанный текст отличается от файла не только числами",
  };
  return layout::Filled(kReasons[static_cast<std::size_t>(reason.problem)], reason.values);
}

std::string_view NoteText(layout::Note note) {
  switch (note) {
    case layout::Note::None:
      return {};
    case layout::Note::NotANumber:
      return "не число: оставлено как есть";
    case layout::Note::AtEdge:
      return "у края холста или за ним";
    case layout::Note::Overflow:
      return "переполнение: оставлено как есть";
  }
  return {};
}

std::string Counted(std::size_t count, const NounForms& forms) {
  // 11 to 14 take the form for many, whatever their last digit.
  const std::size_t last_two = count % 100;
  const std::size_t last = count % 10;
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
  for (const Known& known : kKnown)
    if (error == known.code) return std::string(known.text);
  return error.message();
}

std::string ErrorText(const std::exception& error) {
  if (const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&error))
    return file->path1().empty() ? SystemErrorText(file->code())
                                 : SystemErrorText(file->code()) + ": " + TextOf(file->path1());
  if (const auto* system = dynamic_cast<const std::system_error*>(&error)) return SystemErrorText(system->code());
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "не хватает памяти";
  return error.what();
}

}  // namespace filewin
