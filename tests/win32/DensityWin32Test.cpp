// The main window moved between screens of different densities: a
// WM_DPICHANGED lays it out as a start on the new screen does. Each layout
// is taken in a process of its own started at the density wanted (the
// prefix's LogPixels, read by a process when it starts): the same program,
// run with --layouts, writes what it shows at the start and after each move.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "forms/Unit1.h"
#include "tests/win32/Driver.h"
#include "ui/core/TApplication.h"
#include "ui/win32/Win32Graphics.h"
#include "ui/win32/Win32Peer.h"
#include "ui/win32/Win32Platform.h"

namespace {

using namespace ui;
using namespace ui::win32::testing;

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// What the window shows: its client area, and for every control the
// core's place, size and font height, and where its window (or the label
// its container paints) stands in its parent, in which font.
std::string Layout() {
  HWND form = HandleOf(Form1);
  RECT client;
  GetClientRect(form, &client);
  std::ostringstream out;
  out << "Form1 client " << client.right << "x" << client.bottom << " font "
      << Form1->Font().Height() << "\n";
  // What the system makes of the form's font in this process: the face it
  // gives for a size can depend on the density the process started at.
  HDC screen = ui::win32::ScreenDC();
  HGDIOBJ old =
      SelectObject(screen, ui::win32::FontFor({Form1->Font().Name(), Form1->Font().Height(), 0}));
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, old);
  out << "text " << metrics.tmHeight << "x" << metrics.tmAveCharWidth << "\n";
  for (const TComponent* c : Form1->Components()) {
    auto* control = dynamic_cast<const TControl*>(c);
    if (!control) continue;
    RECT core{control->Left(), control->Top(), control->Left() + control->Width(),
              control->Top() + control->Height()};
    out << control->Name() << " core " << RectText(core) << " font " << control->Font().Height();
    if (auto* label = dynamic_cast<const ui::win32::LabelPeer*>(control->Peer())) {
      out << " painted " << RectText(label->Bounds());
    } else if (HWND hwnd = HandleOf(control)) {
      RECT r;
      GetWindowRect(hwnd, &r);
      MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
      LOGFONTW font{};
      auto hfont = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
      if (hfont) GetObjectW(hfont, sizeof font, &font);
      out << " window " << RectText(r) << " hfont " << font.lfHeight;
    }
    out << "\n";
  }
  return out.str();
}

struct Move {
  int dpi = 0;
  std::string layout;
  SIZE asked{};       // what the window answered WM_GETDPISCALEDSIZE with
  POINT suggested{};  // the top-left corner of the suggested rectangle
  RECT outer{};       // where the window stood after the move
  DWORD style = 0, exStyle = 0;
};

// The program's side: starts the window, then moves it to each density.
int WriteLayouts(const char* file, const std::vector<int>& densities) {
  TApplication application;  // Application, as main makes it in the program
  Application->Initialize();
  Application->SetTitle(u"Тарвелон");
  Application->CreateForm(Form1);
  if (!Form1) return 2;
  Form1->Show();
  HWND form = HandleOf(Form1);
  Pump();
  // Written aside and put in place whole, for a starter that cannot wait
  // for this process.
  const std::string part = std::string(file) + ".part";
  std::ofstream out(part, std::ios::binary);
  HDC screen = GetDC(nullptr);
  using DpiForWindow = UINT(WINAPI*)(HWND);
  auto dpiForWindow = reinterpret_cast<DpiForWindow>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  out << GetDeviceCaps(screen, LOGPIXELSY) << " " << (dpiForWindow ? dpiForWindow(form) : 0) << "\n"
      << Layout() << "--\n";
  ReleaseDC(nullptr, screen);
  for (int dpi : densities) {
    // As Windows 10 does: asks the size for the new density first, then
    // suggests a rectangle of that size, here a little off the old place.
    SIZE asked{};
    SendMessageW(form, 0x02E4 /* WM_GETDPISCALEDSIZE */, static_cast<WPARAM>(dpi),
                 reinterpret_cast<LPARAM>(&asked));
    RECT was;
    GetWindowRect(form, &was);
    RECT suggested{was.left + 40, was.top + 30, was.left + 40 + asked.cx, was.top + 30 + asked.cy};
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    RECT outer;
    GetWindowRect(form, &outer);
    out << dpi << " " << asked.cx << " " << asked.cy << " " << suggested.left << " "
        << suggested.top << " " << outer.left << " " << outer.top << " " << outer.right << " "
        << outer.bottom << " " << GetWindowLongW(form, GWL_STYLE) << " "
        << GetWindowLongW(form, GWL_EXSTYLE) << "\n"
        << Layout() << "--\n";
  }
  Application->Reset();
  out.close();
  if (!out || !MoveFileExA(part.c_str(), file, MOVEFILE_REPLACE_EXISTING)) return 3;
  return 0;
}

// Sets the prefix's screen density for the processes started until it is
// put back.
class ScreenDensity {
 public:
  explicit ScreenDensity(DWORD dpi) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS,
                    nullptr, &key_, nullptr);
    DWORD size = sizeof old_;
    had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&old_),
                            &size) == ERROR_SUCCESS;
    RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                   sizeof dpi);
  }
  ~ScreenDensity() {
    if (had_)
      RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_),
                     sizeof old_);
    else
      RegDeleteValueW(key_, L"LogPixels");
    RegCloseKey(key_);
  }

 private:
  HKEY key_ = nullptr;
  DWORD old_ = 0;
  bool had_ = false;
};

struct Started {
  int startDpi = 0;   // what the started program's screen reported
  int windowDpi = 0;  // and what its window's did
  std::string start;
  std::vector<Move> moves;
};

// Runs a command line and waits for it to end; its exit code, or 99.
DWORD RunToEnd(std::wstring command, const wchar_t* program) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return 99;
  DWORD code = 99;
  if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

// Reads what a started program wrote.
Started ReadLayouts(const wchar_t* file) {
  Started run;
  std::ifstream in(file, std::ios::binary);
  std::string line, block;
  std::vector<std::string> headers{""}, blocks;
  in >> run.startDpi >> run.windowDpi;
  std::getline(in, line);
  while (std::getline(in, line)) {
    if (line == "--") {
      blocks.push_back(block);
      block.clear();
      if (std::getline(in, line)) headers.push_back(line);
    } else {
      block += line + "\n";
    }
  }
  if (blocks.empty()) return run;
  run.start = blocks[0];
  for (size_t i = 1; i < blocks.size() && i < headers.size(); ++i) {
    Move m;
    m.layout = blocks[i];
    std::istringstream h(headers[i]);
    h >> m.dpi >> m.asked.cx >> m.asked.cy >> m.suggested.x >> m.suggested.y >> m.outer.left >>
        m.outer.top >> m.outer.right >> m.outer.bottom >> m.style >> m.exStyle;
    run.moves.push_back(m);
  }
  return run;
}

// Starts this program at a density, moving it on to each of the others.
// Wine 8 gives every screen the density a process reads when it starts;
// Wine 10 gives the screens the density its desktop read when it started,
// so where the window's screen has another, the program is started again
// on a Wine desktop of its own, made at the density asked.
Started StartAt(DWORD dpi, const std::vector<int>& moves) {
  wchar_t self[MAX_PATH], dir[MAX_PATH], file[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  GetTempPathW(MAX_PATH, dir);
  GetTempFileNameW(dir, L"lay", 0, file);
  std::wstring arguments = L" --layouts \"" + std::wstring(file) + L"\"";
  for (int m : moves) arguments += L" " + std::to_wstring(m);
  ScreenDensity density(dpi);
  EXPECT_EQ(RunToEnd(L"\"" + std::wstring(self) + L"\"" + arguments, self), 0u);
  Started run = ReadLayouts(file);
  if (run.windowDpi != 0 && run.windowDpi != static_cast<int>(dpi)) {
    std::printf("started at %lu, the window's screen had %d: again on a desktop made at %lu\n", dpi,
                run.windowDpi, dpi);
    DeleteFileW(file);
    const std::wstring desktop = L"explorer.exe /desktop=tarvelon" + std::to_wstring(dpi) + L"," +
                                 std::to_wstring(GetSystemMetrics(SM_CXSCREEN)) + L"x" +
                                 std::to_wstring(GetSystemMetrics(SM_CYSCREEN)) + L" \"" + self +
                                 L"\"" + arguments;
    RunToEnd(desktop, nullptr);
    // The desktop's program cannot be waited for from here: its layouts
    // are put in place whole as it ends.
    const DWORD begin = GetTickCount();
    while (GetFileAttributesW(file) == INVALID_FILE_ATTRIBUTES && GetTickCount() - begin < 60000)
      Sleep(50);
    run = ReadLayouts(file);
  }
  DeleteFileW(file);
  EXPECT_EQ(run.windowDpi, static_cast<int>(dpi)) << "the window's screen has the density asked";
  return run;
}

// The client area a move's layout gives the window.
SIZE ClientOf(const std::string& layout) {
  SIZE s{};
  std::sscanf(layout.c_str(), "Form1 client %ldx%ld", &s.cx, &s.cy);
  return s;
}

// A layout without what the system's text metrics decide: the sizes of the
// labels, which fit their text, and the pages' places below the tab strip.
std::string WithoutTextSizes(const std::string& layout) {
  std::istringstream in(layout);
  std::string line, out;
  while (std::getline(in, line)) {
    if (line.rfind("text ", 0) == 0) continue;
    if (line.find(" painted ") != std::string::npos) {
      // name core x,y wxh font f painted x,y wxh
      std::istringstream words(line);
      std::vector<std::string> w;
      for (std::string word; words >> word;) w.push_back(word);
      if (w.size() == 9) line = w[0] + " core " + w[2] + " font " + w[5] + " painted " + w[7];
    }
    if (line.rfind("TabSheet", 0) == 0) line = line.substr(0, line.find(" window "));
    out += line + "\n";
  }
  return out;
}

// A move's layout is the start's; where the system gives the form's font
// other metrics in the two processes (Wine 10 picks the face of a size by
// the density a process started at), every place and size the rules decide
// is the start's.
void ExpectSameLayout(const std::string& moved, const std::string& start, const char* what) {
  auto text = [](const std::string& layout) {
    const size_t at = layout.find("\ntext ");
    return at == std::string::npos ? std::string()
                                   : layout.substr(at + 1, layout.find('\n', at + 1) - at - 1);
  };
  if (text(moved) == text(start)) {
    EXPECT_EQ(moved, start) << what;
    return;
  }
  std::printf("%s: the form's font measures %s moved, %s started there\n", what,
              text(moved).c_str(), text(start).c_str());
  EXPECT_EQ(WithoutTextSizes(moved), WithoutTextSizes(start)) << what;
}

TEST(DensityWin32, MovesBetween96And144GiveTheLayoutsOfStartsThere) {
  const Started at96 = StartAt(96, {144, 96});
  const Started at144 = StartAt(144, {96, 144});
  ASSERT_EQ(at96.moves.size(), 2u);
  ASSERT_EQ(at144.moves.size(), 2u);
  // Each process started at the density asked for: the definition's 730x441
  // at 96, and at 144 scaled by how tall its 13-pixel font is there (20).
  EXPECT_EQ(at96.startDpi, 96);
  EXPECT_EQ(at144.startDpi, 144);
  EXPECT_EQ(ClientOf(at96.start).cx, 730);
  EXPECT_EQ(ClientOf(at96.start).cy, 441);
  EXPECT_EQ(ClientOf(at144.start).cx, 1123);
  EXPECT_EQ(ClientOf(at144.start).cy, 678);
  std::printf("started at 96 (the window's density: %d):\n%s\nstarted at 144 (%d):\n%s\n",
              at96.windowDpi, at96.start.c_str(), at144.windowDpi, at144.start.c_str());

  ExpectSameLayout(at96.moves[0].layout, at144.start, "96 moved to 144");
  ExpectSameLayout(at96.moves[1].layout, at96.start, "96 moved to 144 and back");
  ExpectSameLayout(at144.moves[0].layout, at96.start, "144 moved to 96");
  ExpectSameLayout(at144.moves[1].layout, at144.start, "144 moved to 96 and back");

  // The window stands where the suggested rectangle puts it, and the size
  // it asked for is its client area at the new density in the frame drawn
  // there.
  using ForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  auto adjustForDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  ASSERT_NE(adjustForDpi, nullptr);
  for (const Started* run : {&at96, &at144}) {
    for (const Move& m : run->moves) {
      EXPECT_EQ(m.outer.left, m.suggested.x);
      EXPECT_EQ(m.outer.top, m.suggested.y);
      const SIZE client = ClientOf(m.layout);
      RECT frame{0, 0, client.cx, client.cy};
      adjustForDpi(&frame, m.style, FALSE, m.exStyle, static_cast<UINT>(m.dpi));
      EXPECT_EQ(m.asked.cx, frame.right - frame.left) << m.dpi;
      EXPECT_EQ(m.asked.cy, frame.bottom - frame.top) << m.dpi;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--layouts") {
    std::vector<int> densities;
    for (int i = 3; i < argc; ++i) densities.push_back(std::atoi(argv[i]));
    return WriteLayouts(argv[2], densities);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
