// One window with a title, closed by Escape: what every Win32 program pays at start-up before
// it does anything of its own.
#include <windows.h>

namespace {

// Ties the class registered below to the window created from it.
constexpr wchar_t kClassName[] = L"Win32Floor";
constexpr wchar_t kTitle[] = L"最小窗口";

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
  switch (message) {
    case WM_KEYDOWN:
      // Destroying the window sends WM_DESTROY, which ends the message loop below.
      if (w_param == VK_ESCAPE) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      // Posts WM_QUIT, on which GetMessageW returns 0.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, w_param, l_param);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = window_procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour index plus one stands for that colour's brush.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kClassName;
  if (!RegisterClassW(&window_class)) return 1;
  HWND window = CreateWindowExW(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 480, 320, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, show);
  MSG message;
  // GetMessageW returns -1 on error and 0 on WM_QUIT; both stop the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // After WM_QUIT, wParam carries the code given to PostQuitMessage, here 0.
  return static_cast<int>(message.wParam);
}
