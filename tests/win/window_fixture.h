#pragma once

// The main window created hidden with recorders for what it hands to the host,
// and the few moves a user makes, as window messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/decimal_mark.h"
#include "win/Unit3.h"
#include "win/text.h"

class WindowTest : public testing::Test {
 protected:
  WindowTest()
      : form(GetModuleHandleW(nullptr),
             {[this](HWND, std::u16string_view text) { errors.emplace_back(text); },
              [this](HWND, std::u16string_view address) { opened.emplace_back(address); },
              [this] {
                ++regional_reads;
                return regional_mark;
              },
              [this](HWND) { ++layout_files_opened; }}) {}
  ~WindowTest() override { core::SetDecimalMark(u'.'); }

  HWND Control(std::string_view name) const {
    HWND control = form.Control(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  std::u16string Text(std::string_view name) const { return win::WindowText(Control(name)); }
  std::vector<std::u16string> Texts(const std::vector<std::string_view>& names) const {
    std::vector<std::u16string> texts;
    for (std::string_view name : names) texts.push_back(Text(name));
    return texts;
  }

  // Selects the whole text of a list field, then types the characters.
  void TypeOver(std::string_view list, std::u16string_view keys) {
    HWND combo = Control(list);
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    Type(list, keys);
  }
  void Type(std::string_view list, std::u16string_view keys) {
    for (char16_t key : keys) SendMessageW(Control(list), WM_CHAR, key, 1);
  }
  // The selection of a list field's edit as (start, end).
  std::pair<int, int> Selection(std::string_view list) const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Control(list), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
  }
  // What the combo box reports when the user picks an entry of its list.
  void Pick(std::string_view list, int index) {
    HWND combo = Control(list);
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
  }
  void Choose(std::string_view menu_item) {
    SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(TForm3::CommandId(menu_item), 0), 0);
  }
  // Handles what is queued, as the message loop would; a quit request is
  // taken off the queue and its code kept.
  void Pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quit_code = static_cast<int>(message.wParam);
        continue;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  std::vector<std::u16string> errors;
  std::vector<std::u16string> opened;
  char16_t regional_mark = u',';
  int regional_reads = 0;
  int quit_code = -1;
  int layout_files_opened = 0;  // times the layout-file window was asked for
  TForm3 form;
};

inline const std::vector<std::string_view> kRatios{"Label13", "Label14", "Label15", "Label17"};
inline const std::vector<std::string_view> kLengths{"Edit20", "Edit21", "Edit22", "Edit19"};      // X, Y, X(y), Y(x)
inline const std::vector<std::string_view> kCoordinates{"Edit12", "Edit13", "Edit14", "Edit18"};  // X, Y, X(y), Y(x)
using TextList = std::vector<std::u16string>;
