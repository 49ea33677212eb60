#pragma once
// What the tests that read the Windows program from another process share:
// starting it (TARVELON_EXE), finding its form, waiting while this thread's
// messages (the WinEvents among them) are handled, and closing it again.
#include <windows.h>

#include <cstdlib>
#include <string>

namespace ui::win32::testing {

// The Wine path of a path on the Unix side (Wine's Z: drive).
inline std::wstring WindowsPath(const char* unixPath) {
  std::wstring path = L"Z:";
  for (const char* p = unixPath; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
  return path;
}

inline std::string Utf8(const std::wstring& w) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr,
                              nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

// Handles what this thread was sent until `holds`, for up to `ms`.
template <class Condition>
bool WaitFor(Condition holds, DWORD ms = 20000) {
  const DWORD begin = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (holds()) return true;
    if (GetTickCount() - begin > ms) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

// The program that TARVELON_EXE names, started in a process of its own,
// with its form found once it is shown and in the foreground.
class ProgramProcess {
 public:
  ProgramProcess() = default;
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;
  ~ProgramProcess() { Close(); }

  // False when it could not be started or showed no form.
  bool Start() {
    const char* exe = std::getenv("TARVELON_EXE");
    if (!exe) return false;
    std::wstring path = WindowsPath(exe);
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process_))
      return false;
    if (!WaitFor([this] {
          form_ = nullptr;
          EnumWindows(FindForm, reinterpret_cast<LPARAM>(this));
          return form_ != nullptr;
        }))
      return false;
    SetForegroundWindow(form_);
    WaitFor([this] { return GetForegroundWindow() == form_; });
    return true;
  }

  // Asks the form to close, as its close box does, and ends the process if
  // it has not ended after 20 seconds.
  void Close() {
    if (!process_.hProcess) return;
    PostMessageW(form_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 20000) != WAIT_OBJECT_0)
      TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    process_ = {};
  }

  HWND Form() const { return form_; }
  DWORD Id() const { return process_.dwProcessId; }

 private:
  static BOOL CALLBACK FindForm(HWND hwnd, LPARAM self) {
    auto* program = reinterpret_cast<ProgramProcess*>(self);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 64);
    if (pid == program->process_.dwProcessId && std::wstring(cls) == L"TarvelonForm" &&
        IsWindowVisible(hwnd))
      program->form_ = hwnd;
    return TRUE;
  }

  PROCESS_INFORMATION process_{};
  HWND form_ = nullptr;
};

}  // namespace ui::win32::testing
