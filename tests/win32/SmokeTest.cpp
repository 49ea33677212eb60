// The Windows program as a user starts it: tarvelon.exe in a process of its
// own, with each show request it may be started with, found by its window,
// measured, photographed and closed.
#include <gtest/gtest.h>

#include <windows.h>
// The common controls' header needs the types windows.h declares.
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// The path of a file on the Linux side, as the Wine process sees it.
std::wstring WindowsPath(const char* unixPath) {
  std::wstring path = L"Z:";
  for (const char* p = unixPath; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
  return path;
}

std::wstring TextOf(HWND hwnd) {
  wchar_t buffer[256] = {};
  GetWindowTextW(hwnd, buffer, 256);
  return buffer;
}

struct Started {
  PROCESS_INFORMATION process{};
  HWND form = nullptr;
  HWND app = nullptr;
  DWORD milliseconds = 0;
};

struct Search {
  DWORD pid;
  Started* started;
};

BOOL CALLBACK FindWindows(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != search->pid) return TRUE;
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  if (std::wstring(cls) == L"TarvelonForm") search->started->form = hwnd;
  if (std::wstring(cls) == L"TarvelonApplication") search->started->app = hwnd;
  return TRUE;
}

// Starts the program and waits until its window is up (or it is an icon).
Started Start(WORD show, bool useShow) {
  Started s;
  const char* exe = std::getenv("TARVELON_EXE");
  EXPECT_NE(exe, nullptr) << "TARVELON_EXE names the program";
  if (!exe) return s;
  std::wstring path = WindowsPath(exe);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (useShow) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
  }
  DWORD begin = GetTickCount();
  std::wstring commandLine = L"\"" + path + L"\"";
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &s.process)) {
    ADD_FAILURE() << "cannot start " << exe;
    return s;
  }
  WaitForInputIdle(s.process.hProcess, 20000);
  Search search{s.process.dwProcessId, &s};
  while (GetTickCount() - begin < 20000) {
    EnumWindows(FindWindows, reinterpret_cast<LPARAM>(&search));
    bool up = s.form && s.app && IsWindowVisible(s.form);
    if (up) break;
    Sleep(20);
  }
  s.milliseconds = GetTickCount() - begin;
  return s;
}

// Looks again every 20 ms until the condition holds; false if it did not
// within 20 seconds.
template <class Condition>
bool WaitFor(Condition holds) {
  for (DWORD begin = GetTickCount(); GetTickCount() - begin < 20000; Sleep(20)) {
    if (holds()) return true;
  }
  return holds();
}

// Closing the window ends the program with exit code 0.
void Close(Started& s) {
  if (!s.process.hProcess) return;
  if (s.form) PostMessageW(s.form, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(s.process.hProcess, 20000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(s.process.hProcess, &code);
  EXPECT_EQ(code, 0u);
  if (code == STILL_ACTIVE) TerminateProcess(s.process.hProcess, 1);
  CloseHandle(s.process.hThread);
  CloseHandle(s.process.hProcess);
}

// Copies a window's rectangle from the screen into a BMP file; returns how
// many different colours it holds.
size_t Screenshot(HWND hwnd, const std::string& file) {
  RECT rc;
  GetWindowRect(hwnd, &rc);
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(mem, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bitmap);
  BitBlt(mem, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
  GdiFlush();
  auto* pixels = static_cast<DWORD*>(bits);
  size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  // BitBlt leaves the fourth byte 0, which viewers read as fully transparent.
  for (size_t i = 0; i < count; ++i) pixels[i] |= 0xFF000000u;
  std::set<DWORD> colours(pixels, pixels + count);
  BITMAPFILEHEADER header{};
  DWORD size = static_cast<DWORD>(w) * static_cast<DWORD>(h) * 4;
  header.bfType = 0x4D42;
  header.bfOffBits = sizeof header + sizeof info.bmiHeader;
  header.bfSize = header.bfOffBits + size;
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(&header, sizeof header, 1, f);
    std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, f);
    std::fwrite(bits, size, 1, f);
    std::fclose(f);
  }
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return colours.size();
}

TEST(TarvelonExe, StartsCentredWithItsTitleAndClientSizeAndClosesWithCodeZero) {
  Started s = Start(SW_SHOWNORMAL, false);
  ASSERT_NE(s.form, nullptr);
  std::printf("tarvelon.exe: window up %lu ms after CreateProcess\n", s.milliseconds);
  EXPECT_EQ(TextOf(s.form), L"Тарвелон");
  EXPECT_EQ(TextOf(s.app), L"Тарвелон");
  RECT client;
  GetClientRect(s.form, &client);
  EXPECT_EQ(client.right, 730);
  EXPECT_EQ(client.bottom, 441);
  EXPECT_FALSE(GetWindowLongW(s.form, GWL_STYLE) & WS_MAXIMIZEBOX);
  RECT outer;
  GetWindowRect(s.form, &outer);
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);

  // The first paint has reached the screen once the page's texts are there.
  EXPECT_TRUE(WaitFor([&] { return Screenshot(s.form, "tarvelon-page1.bmp") > 8u; }))
      << "the window shows something";
  // Ctrl+Tab from the tab strip, where the focus starts, shows the second page.
  SetForegroundWindow(s.form);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == s.form; }));
  INPUT keys[4] = {};
  for (INPUT& k : keys) k.type = INPUT_KEYBOARD;
  keys[0].ki.wVk = VK_CONTROL;
  keys[1].ki.wVk = VK_TAB;
  keys[2].ki.wVk = VK_TAB;
  keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
  keys[3].ki.wVk = VK_CONTROL;
  keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, keys, sizeof(INPUT));
  HWND tabs = FindWindowExW(s.form, nullptr, L"SysTabControl32", nullptr);
  EXPECT_TRUE(WaitFor([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == 1; }));
  EXPECT_TRUE(WaitFor([&] { return Screenshot(s.form, "tarvelon-page2.bmp") > 8u; }));
  Close(s);
}

// The program's manifest as the system reads it: an activation context
// made from tarvelon.exe's manifest resource, as the loader makes one when
// the program starts.
class Manifest {
 public:
  explicit Manifest(const std::wstring& exe) {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = exe.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);
    context_ = CreateActCtxW(&request);
  }
  ~Manifest() {
    if (Read()) ReleaseActCtx(context_);
  }
  bool Read() const { return context_ != INVALID_HANDLE_VALUE; }
  // A setting of the manifest's windowsSettings, or "(none)".
  std::wstring Setting(const wchar_t* nameSpace, const wchar_t* name) const {
    wchar_t value[128] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, context_, nameSpace, name, value, 128, &written)) return L"(none)";
    return value;
  }
  // What the context says of one kind, as bytes.
  std::vector<unsigned char> Query(ACTIVATION_CONTEXT_INFO_CLASS kind) const {
    SIZE_T needed = 0;
    QueryActCtxW(0, context_, nullptr, kind, nullptr, 0, &needed);
    std::vector<unsigned char> info(needed);
    if (needed == 0 || !QueryActCtxW(0, context_, nullptr, kind, info.data(), needed, &needed))
      info.clear();
    return info;
  }

 private:
  HANDLE context_ = INVALID_HANDLE_VALUE;
};

bool Holds(const std::vector<unsigned char>& bytes, const GUID& id) {
  auto* p = reinterpret_cast<const unsigned char*>(&id);
  return std::search(bytes.begin(), bytes.end(), p, p + sizeof id) != bytes.end();
}

TEST(TarvelonExe, ManifestAsksForEachMonitorsDensityAndNoVisualStyles) {
  const char* exe = std::getenv("TARVELON_EXE");
  ASSERT_NE(exe, nullptr);
  Manifest manifest(WindowsPath(exe));
  ASSERT_TRUE(manifest.Read()) << "error " << GetLastError();
  // Per monitor (the second version where the release has it) from Windows
  // 10 1607 on; per monitor on 8.1, the system's density on 7 and 8.
  EXPECT_EQ(
      manifest.Setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
      L"PerMonitorV2, PerMonitor");
  EXPECT_EQ(manifest.Setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
            L"true/pm");
  // Started with the rights of whoever starts it.
  const auto level = manifest.Query(RunlevelInformationInActivationContext);
  ASSERT_GE(level.size(), sizeof(ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION));
  const auto* run = reinterpret_cast<const ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION*>(level.data());
  EXPECT_EQ(run->RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(run->UiAccess, 0u);
  // Made for Windows 7, 8, 8.1 and 10/11.
  const auto compatibility = manifest.Query(CompatibilityInformationInActivationContext);
  ASSERT_GE(compatibility.size(), sizeof(DWORD));
  EXPECT_EQ(*reinterpret_cast<const DWORD*>(compatibility.data()), 4u);
  const GUID releases[] = {
      {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}},   // 7
      {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}},   // 8
      {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}},   // 8.1
      {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}}};  // 10
  for (const GUID& id : releases) EXPECT_TRUE(Holds(compatibility, id)) << std::hex << id.Data1;
  // The program's own assembly alone: no dependency on the common controls
  // version 6, whose visual styles would replace the classic look.
  const auto detail = manifest.Query(ActivationContextDetailedInformation);
  ASSERT_GE(detail.size(), sizeof(ACTIVATION_CONTEXT_DETAILED_INFORMATION));
  EXPECT_EQ(reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(detail.data())
                ->ulAssemblyCount,
            1u);
}

TEST(TarvelonExe, RunsAwareOfEachMonitorsDensity) {
  Started s = Start(SW_SHOWNORMAL, false);
  ASSERT_NE(s.form, nullptr);
  // Asked of the program's window, which another process can ask of.
  const DPI_AWARENESS awareness =
      GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(s.form));
  std::printf("tarvelon.exe's window: DPI awareness %d, %u dpi\n", static_cast<int>(awareness),
              GetDpiForWindow(s.form));
  EXPECT_EQ(awareness, DPI_AWARENESS_PER_MONITOR_AWARE);
  Close(s);
}

struct ShowRequest {
  const char* name;
  WORD show;
  bool maximised, iconic;
};

void PrintTo(const ShowRequest& r, std::ostream* out) { *out << r.name; }

class StartRequest : public ::testing::TestWithParam<ShowRequest> {};

TEST_P(StartRequest, IsHonoured) {
  const ShowRequest& r = GetParam();
  Started s = Start(r.show, true);
  ASSERT_NE(s.form, nullptr);
  // A window may show before the request has been carried out in full: the
  // state asked for is awaited, then each part of it is checked.
  WaitFor([&] {
    return (IsZoomed(s.form) != FALSE) == r.maximised && (IsIconic(s.form) != FALSE) == r.iconic;
  });
  EXPECT_EQ(IsZoomed(s.form) != FALSE, r.maximised);
  EXPECT_EQ(IsIconic(s.form) != FALSE, r.iconic);
  EXPECT_FALSE(IsWindowVisible(s.app));
  if (r.iconic) {
    // The taskbar button restores the window.
    SendMessageW(s.form, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(WaitFor([&] { return IsIconic(s.form) == FALSE; }));
  }
  Close(s);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, StartRequest,
    ::testing::Values(ShowRequest{"Normal", SW_SHOWNORMAL, false, false},
                      ShowRequest{"Maximised", SW_SHOWMAXIMIZED, true, false},
                      ShowRequest{"MinimisedWithoutActivation", SW_SHOWMINNOACTIVE, false, true}),
    [](const ::testing::TestParamInfo<ShowRequest>& info) { return info.param.name; });

}  // namespace
