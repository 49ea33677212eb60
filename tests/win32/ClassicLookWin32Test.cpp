// The common controls on the screen under Wine's default prefix, whose
// visual theme is active: drawn in the classic look, in the system colours
// alone, as for a program without a themed-controls manifest.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "forms/Unit1.h"
#include "tests/support/TestApplication.h"
#include "tests/win32/Driver.h"
#include "ui/core/TApplication.h"

// After the API headers, which it needs before it.
#include <uxtheme.h>

// The component library by its own names, as the form's unit uses them.
using namespace ui;

namespace {

using namespace ui::win32::testing;

class ClassicLookWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    std::printf("a visual theme is %s\n", IsThemeActive() ? "active" : "not active");
    Application->Initialize();
    Application->SetTitle(u"Тарвелон");
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    Form1->Show();
    Activate(HandleOf(Form1));
  }
  void TearDown() override { Application->Reset(); }

  // A window's client area as it is on the screen, row by row.
  static std::vector<COLORREF> Pixels(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return PixelsOf(hwnd, 0, 0, rc.right, rc.bottom);
  }
  // The colours among them that are not system colours, as "RRGGBB" texts.
  static std::set<std::string> OtherColours(const std::vector<COLORREF>& pixels) {
    std::set<COLORREF> system;
    for (int i = 0; i <= COLOR_MENUBAR; ++i) system.insert(GetSysColor(i));
    std::set<std::string> others;
    for (COLORREF c : pixels) {
      if (system.count(c)) continue;
      char text[8];
      std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
      others.insert(text);
    }
    return others;
  }
};

TEST_F(ClassicLookWin32Test, SpinButtonsAndSliderDrawInSystemColoursEnabledAndDisabled) {
  struct Row {
    const char* name;
    TControl* control;
  };
  const Row rows[] = {{"UpDown1", Form1->UpDown1}, {"TrackBar1", Form1->TrackBar1}};
  std::vector<std::vector<COLORREF>> enabled;
  for (const Row& row : rows) {
    enabled.push_back(Pixels(HandleOf(row.control)));
    EXPECT_EQ(OtherColours(enabled.back()), std::set<std::string>{}) << row.name;
  }
  Click(Form1->CheckBox2);  // the lock disables both
  Pump();
  ASSERT_FALSE(IsWindowEnabled(HandleOf(Form1->TrackBar1)));
  for (size_t i = 0; i < std::size(rows); ++i) {
    std::vector<COLORREF> disabled = Pixels(HandleOf(rows[i].control));
    EXPECT_EQ(OtherColours(disabled), std::set<std::string>{}) << rows[i].name << " disabled";
    EXPECT_NE(disabled, enabled[i]) << rows[i].name << " looks disabled";
  }
}

TEST_F(ClassicLookWin32Test, PageFrameHasTheClassicRaisedEdge) {
  HWND tabs = HandleOf(Form1->PageControl1);
  RECT rc;
  GetClientRect(tabs, &rc);
  // The right and bottom sides of a raised edge: the dark shadow outside,
  // the shadow inside it.
  const int y = rc.bottom / 2;
  const int x = rc.right / 2;
  EXPECT_EQ(PixelOf(tabs, rc.right - 1, y), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(PixelOf(tabs, rc.right - 2, y), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(PixelOf(tabs, x, rc.bottom - 1), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(PixelOf(tabs, x, rc.bottom - 2), GetSysColor(COLOR_BTNSHADOW));
}

}  // namespace
