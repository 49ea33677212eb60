// Faults made on purpose while the Win32 window handles real input: an
// allocation failure and an error at each way the backend reports input.
// Each shows the error box captioned with the title, and the window goes on.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/Unit1.h"
#include "tests/win32/Driver.h"
#include "ui/core/TApplication.h"
#include "ui/win32/Win32Platform.h"

namespace {

using namespace ui;
using namespace ui::win32::testing;
using ui::Input;
using ui::InputKind;

struct Box {
  String caption, text;
};
// Filled by the timer callback and read by the test body. Both run on the test's thread, the
// callback while messages are being dispatched, so no lock guards it.
std::vector<Box> boxes;

// Called for each window of the thread. TRUE carries on to the next window and FALSE ends the
// enumeration, so one pass closes at most one box and another waits for the next tick.
BOOL CALLBACK CloseBox(HWND hwnd, LPARAM) {
  wchar_t cls[16];
  GetClassNameW(hwnd, cls, 16);
  if (std::wstring(cls) != L"#32770" || !IsWindowVisible(hwnd)) return TRUE;
  // The texts are read before EndDialog, while the dialog and its controls still exist.
  boxes.push_back({TextOf(hwnd), TextOf(GetDlgItem(hwnd, 0xFFFF))});
  EndDialog(hwnd, IDOK);
  return FALSE;
}
// A message box blocks its caller but runs a message loop of its own, which dispatches this timer
// too. That is how a box gets closed while the call that raised it is still waiting.
void CALLBACK CloseBoxes(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), CloseBox, 0);
}

enum class What { OutOfMemory, Error };

class Faults : public ui::FaultInjector {
 public:
  void AtInput(const TControl& control, const Input& input) override {
    // The control is matched by address and the kind must match too, so other input a site causes
    // on its way passes through untouched.
    if (&control != target || input.kind != kind) return;
    // Counted before the throw, since nothing after it runs.
    ++raised;
    if (what == What::OutOfMemory) throw std::bad_alloc();
    throw std::runtime_error("Сбой при вводе");
  }
  const TControl* target = nullptr;
  InputKind kind = InputKind::Click;
  What what = What::OutOfMemory;
  int raised = 0;
};

// The control is given as a function, not a pointer, because the table is built before any test
// has created Form1.
struct Site {
  const char* name;
  std::function<TControl*()> control;
  InputKind kind;
  std::function<void()> perform;
};

HWND H(const TControl* c) { return HandleOf(c); }
void Centre(const TControl* c, int notches) {
  RECT rc;
  GetClientRect(H(c), &rc);
  WheelAt(H(c), rc.right / 2, rc.bottom / 2, notches);
}

// Each name becomes part of a test's name, so it must be unique and hold only letters and digits.
const Site kSites[] = {
    {"ButtonClick", [] { return Form1->Button1; }, InputKind::Click, [] { Click(Form1->Button1); }},
    {"Typing", [] { return Form1->Edit1; }, InputKind::TextEdited,
     [] {
       Click(Form1->Edit1);
       Type(u"a");
     }},
    {"SliderKey", [] { return Form1->TrackBar1; }, InputKind::KeyDown,
     [] {
       Form1->TrackBar1->SetFocus();
       Press(VK_RIGHT);
     }},
    {"SliderWheel", [] { return Form1->TrackBar1; }, InputKind::Wheel,
     [] {
       Form1->TrackBar1->SetFocus();
       Centre(Form1->TrackBar1, -1);
     }},
    {"ListWheel", [] { return Form1->ComboBox1; }, InputKind::Wheel,
     [] {
       Form1->ComboBox1->SetFocus();
       Centre(Form1->ComboBox1, -1);
     }},
    {"SpinFieldWheel", [] { return Form1->Edit2; }, InputKind::Wheel,
     [] {
       Form1->Edit2->SetFocus();
       Centre(Form1->Edit2, 1);
     }},
    {"ListTyping", [] { return Form1->ComboBox1; }, InputKind::Char,
     [] {
       Form1->ComboBox1->SetFocus();
       Type(u"С");
     }},
    {"ListUndo", [] { return Form1->ComboBox1; }, InputKind::Undo,
     [] {
       Form1->ComboBox1->SetFocus();
       Press('Z', false, true);
     }},
    {"Paste", [] { return Form1->Edit1; }, InputKind::Paste,
     [] {
       SetClipboardText(u"Петя");
       Form1->Edit1->SetFocus();
       Press('V', false, true);
     }},
    {"ListPaste", [] { return Form1->ComboBox1; }, InputKind::Paste,
     [] {
       SetClipboardText(u"Петя");
       Form1->ComboBox1->SetFocus();
       Press('V', false, true);
     }},
    {"SpinButton", [] { return Form1->UpDown1; }, InputKind::SpinUp,
     [] { ClickSpin(H(Form1->UpDown1), true); }},
    {"Tab", [] { return Form1; }, InputKind::KeyDown, [] { Press(VK_TAB); }},
    {"PageTab", [] { return Form1->PageControl1; }, InputKind::PagePicked,
     [] { ClickTab(H(Form1->PageControl1), 1); }},
    {"FocusMoved", [] { return Form1->Edit1; }, InputKind::FocusIn, [] { Click(Form1->Edit1); }},
    {"Close", [] { return Form1; }, InputKind::CloseRequest,
     [] { SendMessageW(H(Form1), WM_CLOSE, 0, 0); }},
};

class FaultWin32Test : public ::testing::TestWithParam<const Site*> {
 protected:
  void SetUp() override {
    boxes.clear();
    Application->Initialize();
    Application->SetTitle(u"Тарвелон");
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    Form1->Show();
    Activate(H(Form1));
    // Without a window the system picks the timer's id, so the returned value is the one KillTimer
    // needs.
    timer_ = SetTimer(nullptr, 0, 50, CloseBoxes);
  }
  void TearDown() override {
    KillTimer(nullptr, timer_);
    // A failed ASSERT leaves the test body early with the injector still set to a local that is
    // gone by now.
    Application->SetFaultInjector(nullptr);
    Application->Reset();
  }

 private:
  UINT_PTR timer_ = 0;
};

// Both faults at one site, one after the other: the window goes on after each.
TEST_P(FaultWin32Test, ShowsTheBoxAndTheWindowGoesOn) {
  const Site& site = *GetParam();
  for (What what : {What::OutOfMemory, What::Error}) {
    SCOPED_TRACE(what == What::OutOfMemory ? "out of memory" : "an error");
    boxes.clear();
    // A page picked natively whose report failed stays picked natively.
    ClickTab(H(Form1->PageControl1), 0);
    // Known text for the paste check below, set before the injector so that this preparation
    // raises no fault.
    Form1->Edit1->SetText(u"Вася");
    Faults faults;
    faults.target = site.control();
    faults.kind = site.kind;
    faults.what = what;
    Application->SetFaultInjector(&faults);
    site.perform();
    // An ASSERT, because boxes[0] is read next and needs at least one entry.
    ASSERT_TRUE(WaitUntil([] { return !boxes.empty(); }, "the error box"));
    EXPECT_GE(faults.raised, 1);
    EXPECT_EQ(boxes[0].caption, u"Тарвелон");
    // The thrown text has no full stop but the box shows one: "Сбой при вводе" becomes "Сбой при
    // вводе."
    EXPECT_EQ(boxes[0].text,
              what == What::OutOfMemory ? u"Недостаточно памяти." : u"Сбой при вводе.");
    if (site.kind == InputKind::Paste) {
      EXPECT_EQ(TextOf(H(Form1->Edit1)), u"Вася") << "a refused paste puts nothing in";
      EXPECT_EQ(Form1->Edit1->Text(), u"Вася");
    }
    Application->SetFaultInjector(nullptr);
    ASSERT_TRUE(IsWindowVisible(H(Form1)));
    ClickTab(H(Form1->PageControl1), 0);
    Click(Form1->Button1);
    EXPECT_EQ(Form1->Label1->Caption(), u"Ты нажал на кнопку! Молодец!!!");
    // Emptied so that the next round's check can pass only through a new click.
    Form1->Label1->SetCaption(u"");
    // Still the one box: the clicks made after the injector was removed added none.
    EXPECT_EQ(boxes.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryInput, FaultWin32Test, ::testing::ValuesIn([] {
                           std::vector<const Site*> sites;
                           for (const Site& s : kSites) sites.push_back(&s);
                           return sites;
                         }()),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
