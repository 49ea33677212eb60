#pragma once
// The Win32 backend as the core's platform: the application window that owns
// the forms, text measurement, the screen,
// resources compiled into the program, peers, message boxes and the event loop.
#include <memory>
#include <vector>

#include "ui/core/Platform.h"
#include "ui/core/TextBlocks.h"
#include "ui/win32/WinApi.h"

namespace ui::win32 {

class Win32Platform : public Platform {
 public:
  Win32Platform();
  ~Win32Platform() override;

  Size MeasureText(const FontSpec& font, std::u16string_view text) override;
  int ScreenPixelsPerInch() override;
  Size ScreenSize() override;
  std::optional<std::string> LoadResource(std::string_view name) override;
  std::unique_ptr<ControlPeer> CreatePeer(TControl& control) override;
  // An edit control holds its text and the line shaped (glyphs, advances,
  // clusters): some 16 bytes a character under Wine, 24 with room to spare.
  size_t FieldBytesPerCharacter() override { return 24; }
  std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout) override;
  void SetApplicationTitle(const String& title) override;
  void ShowError(const String& caption, const String& message) override;
  int RunLoop() override;
  void Terminate(int exitCode) override;

  // Handles every message waiting in the queue, as the event loop would, and
  // returns; false once the loop has been told to end.
  bool ProcessMessages();

  // The hidden window of the application: it holds the title and owns every
  // form. It is made when first asked for, or once the first form is on the
  // screen (MakeApplicationWindowSoon): under Wine every top-level window is
  // an X window of its own, and one made before the form held up the form's
  // first drawing by some milliseconds.
  HWND ApplicationWindow();
  // A top-level window for the application window to own: at once if it is
  // there, else when it is made.
  void Own(HWND form);
  void Disown(HWND form);
  // Makes the application window when the queue has nothing left to do
  // before it: a timer's message comes after every paint.
  void MakeApplicationWindowSoon();
  // How the process was asked to show its first window (SW_* value); the
  // first form shown takes it, later ones show normally.
  int TakeStartupShow();

  static Win32Platform* Current();

 private:
  // Tab and Ctrl+Tab go to the form before any window sees them: the core
  // owns the tab order. True when the message was consumed.
  bool PreTranslate(const MSG& msg);
  static LRESULT CALLBACK AppWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static void CALLBACK MakeApplicationWindowNow(HWND, UINT, UINT_PTR timer, DWORD);

  HINSTANCE instance_ = nullptr;
  HWND appWindow_ = nullptr;
  String title_;
  std::vector<HWND> unowned_;
  UINT_PTR makeTimer_ = 0;
  int startupShow_ = SW_SHOWNORMAL;
  // The blocks of the last long line measured, in which font, and its height.
  HFONT measuredFont_ = nullptr;
  LineBlocks measuredBlocks_;
  LONG measuredHeight_ = 0;
  bool quit_ = false;
  int exitCode_ = 0;
};

}  // namespace ui::win32
