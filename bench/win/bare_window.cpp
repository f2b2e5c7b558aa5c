// The floor for the Windows program's start-up measurement: a Win32 window with
// a menu and the calculator's kinds and numbers of controls at the same places
// in a fixed 348 × 312 client area, and nothing else (the system's GUI font, no
// lists, no calculation, no handlers beyond closing).

#ifndef UNICODE
#define UNICODE
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <commctrl.h>

namespace {

// Pixels in the parent's client area, with the fields in the order CreateWindowExW takes a
// position and size.
struct Box {
  int x, y, width, height;
};

constexpr Box kLabels[] = {
    {16, 9, 70, 13},    {98, 11, 51, 13},   {149, 10, 51, 13},  {207, 9, 49, 13},
    {264, 9, 48, 13},   {10, 31, 76, 18},   {14, 57, 72, 13},   {44, 82, 272, 13},
    {44, 97, 272, 13},  {37, 111, 278, 13}, {37, 125, 278, 13}, {27, 165, 99, 13},
    {21, 207, 102, 13}, {140, 207, 49, 13}, {218, 207, 31, 13}, {275, 207, 54, 13},
    {83, 234, 40, 13},  {273, 234, 57, 18}, {86, 261, 37, 13},  {273, 261, 57, 18},
    {16, 287, 107, 13}, {137, 288, 50, 13}, {207, 288, 56, 13}};
constexpr Box kReadOnlyEdits[] = {{98, 28, 51, 21},  {149, 28, 51, 21}, {207, 28, 51, 21},
                                  {264, 28, 51, 21}, {98, 55, 51, 21},  {149, 55, 51, 21},
                                  {207, 55, 51, 21}, {264, 55, 51, 21}};
// Height with the drop-down list open: eight rows.
constexpr Box kComboBoxes[] = {{139, 162, 60, 150}, {136, 231, 60, 150}, {207, 231, 60, 150},
                               {136, 258, 60, 150}, {207, 258, 60, 150}};
// The first divider is 350 wide in a 348-pixel client area, so its right end is clipped and the
// line runs from edge to edge.
constexpr Box kDividers[] = {{0, 0, 350, 2}, {11, 150, 326, 2}, {11, 198, 326, 2}};
constexpr Box kButton = {214, 162, 108, 21};
constexpr int kClientWidth = 348;
constexpr int kClientHeight = 312;

HWND Child(HWND parent, const wchar_t* window_class, const wchar_t* text, DWORD style, DWORD ex_style,
           const Box& box) {
  HWND child = CreateWindowExW(ex_style, window_class, text, WS_CHILD | WS_VISIBLE | style, box.x, box.y,
                               box.width, box.height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  // A new control draws in the system font until it is sent one. The stock font needs no deleting,
  // and FALSE skips a redraw because the parent is still hidden.
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return child;
}

// Creation order is also Tab order: with WS_TABSTOP on the combo boxes and the button alone, Tab
// goes through the five combo boxes and then the button.
void CreateControls(HWND window) {
  for (const Box& box : kLabels) Child(window, L"STATIC", L"Label", SS_LEFT, 0, box);
  for (const Box& box : kReadOnlyEdits)
    Child(window, L"EDIT", L"0", ES_CENTER | ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, box);
  for (const Box& box : kComboBoxes)
    Child(window, L"COMBOBOX", L"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0, box);
  for (const Box& box : kDividers) Child(window, L"STATIC", L"", SS_ETCHEDHORZ, 0, box);
  Child(window, L"BUTTON", L"Button1", BS_PUSHBUTTON | WS_TABSTOP, 0, kButton);
}

// Each popup belongs to the bar once appended, and the bar to the window it is given to, so
// destroying that window frees them all.
HMENU CreateMenuBar() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 1, L"E&xit");
  HMENU window = CreatePopupMenu();
  AppendMenuW(window, MF_STRING, 2, L"On &top");
  HMENU help = CreatePopupMenu();
  AppendMenuW(help, MF_STRING, 3, L"&About");
  AppendMenuW(help, MF_STRING, 4, L"&Support");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(window), L"&Window");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");
  return bar;
}

// Closing reaches DefWindowProcW, which destroys the window; the WM_DESTROY that follows posts the
// quit message that ends the loop in WinMain.
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  const INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = WindowProcedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // A class background may be a system colour index plus one in place of a brush; the one keeps
  // index 0 distinct from a null brush.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = L"bare_window";
  RegisterClassExW(&window_class);

  constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  HMENU menu = CreateMenuBar();
  RECT frame = {0, 0, kClientWidth, kClientHeight};
  // Grows the client rectangle by the borders, caption and one menu row (TRUE). Left and top turn
  // negative, so the outer size is right minus left and bottom minus top.
  AdjustWindowRectEx(&frame, kStyle, TRUE, 0);
  HWND window = CreateWindowExW(0, L"bare_window", L"bare_window", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, menu, instance,
                                nullptr);
  // A failed class registration also ends here, since no window can then be created.
  if (!window) return 1;
  // The controls are made while the window is hidden, so it first appears complete.
  CreateControls(window);
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message;
  // Zero means WM_QUIT and -1 an error; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Handles Tab and arrow keys between controls. A message it accepts is already dispatched, so
    // it must not be dispatched again below.
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
