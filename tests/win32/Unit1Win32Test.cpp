// The main window on the Win32 backend under real input: the real form and
// its native windows, driven by component name with SendInput, checked in
// the core's state and in what the windows themselves hold and show.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <stdexcept>
#include <vector>

#include "forms/Unit1.h"
#include "tests/support/GoldenTree.h"
#include "tests/support/TestApplication.h"
#include "tests/win32/Driver.h"
#include "ui/core/TApplication.h"
#include "ui/win32/Win32Graphics.h"
#include "ui/win32/Win32Platform.h"

// The component library by its own names, as the form's unit uses them.
using namespace ui;

namespace {

using namespace ui::win32::testing;
using ui::win32::Win32Platform;

class Unit1Win32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    Application->SetTitle(u"Тарвелон");
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    Form1->Show();
    form = HandleOf(Form1);
    app = Win32Platform::Current()->ApplicationWindow();
    Activate(form);
  }
  void TearDown() override { Application->Reset(); }

  static HWND H(const TControl* c) { return HandleOf(c); }
  static LRESULT Send(const TControl* c, UINT msg, WPARAM w = 0, LPARAM l = 0) {
    return SendMessageW(H(c), msg, w, l);
  }
  static bool Checked(const TControl* c) { return Send(c, BM_GETCHECK) == BST_CHECKED; }
  static void Spin(bool up) { ClickSpin(H(Form1->UpDown1), up); }
  static HWND ComboEdit() { return ComboEditOf(H(Form1->ComboBox1)); }
  static void PickColour(int index) { PickItem(H(Form1->ComboBox1), index); }
  static void ClickTab(int index) { ui::win32::testing::ClickTab(H(Form1->PageControl1), index); }

  HWND form = nullptr;
  HWND app = nullptr;
};

TEST(Win32System, RunsWithTheRussianAnsiCodePage) { EXPECT_EQ(GetACP(), 1251u); }

TEST_F(Unit1Win32Test, StartsAsAFixedCentredWindowOwnedByTheApplication) {
  EXPECT_EQ(TextOf(form), u"Тарвелон");
  RECT client;
  GetClientRect(form, &client);
  EXPECT_EQ(client.right, 730);
  EXPECT_EQ(client.bottom, 441);
  LONG style = GetWindowLongW(form, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "bsSingle cannot be resized";
  RECT outer;
  GetWindowRect(form, &outer);
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
  // One taskbar button, the form's, with the title and the icon; the
  // application window that owns the form holds the title and stays hidden,
  // so that no window manager takes the form for a dialog of another window.
  EXPECT_EQ(GetWindow(form, GW_OWNER), app);
  EXPECT_TRUE(GetWindowLongW(form, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_EQ(TextOf(app), u"Тарвелон");
  EXPECT_FALSE(IsWindowVisible(app));
  EXPECT_NE(GetClassLongPtrW(form, GCLP_HICON), 0u);
}

// Every control's native window shows its starting values as the golden
// dump of the definition states them. Labels have no window: the page draws
// them, and LabelsTakeTheSizeOfTheTextTheyDraw reads where.
TEST_F(Unit1Win32Test, StartsWithTheDefinitionsValuesInTheNativeControls) {
  for (const ui::testing::GoldenControl& c : ui::testing::GoldenTree()) {
    if (c.parent.empty() || c.className == "TLabel") continue;
    SCOPED_TRACE(c.name);
    auto* control = dynamic_cast<TControl*>(Form1->FindComponent(c.name));
    ASSERT_NE(control, nullptr);
    HWND h = H(control);
    ASSERT_NE(h, nullptr);
    // Its own visibility: the controls of a hidden page are not hidden themselves.
    EXPECT_EQ((GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0, c.Visible());
    EXPECT_EQ(IsWindowEnabled(h) != 0, c.Enabled());
    if (c.className != "TTabSheet") {
      // The page control places its pages itself.
      RECT r;
      GetWindowRect(h, &r);
      MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
      EXPECT_EQ(r.left, c.Left());
      EXPECT_EQ(r.top, c.Top());
      EXPECT_EQ(r.right - r.left, c.Width());
      // A combo box's window is as tall as its field, whatever it was asked for.
      if (c.className != "TComboBox") {
        EXPECT_EQ(r.bottom - r.top, c.Height());
      }
    }
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    if (font && GetObjectW(font, sizeof logFont, &logFont)) {
      EXPECT_EQ(logFont.lfWeight >= FW_BOLD, c.Bold());
    }
    if (c.className == "TEdit" || c.className == "TButton" || c.className == "TCheckBox" ||
        c.className == "TRadioButton" || c.className == "TGroupBox") {
      EXPECT_EQ(TextOf(h), c.Text());
    }
    if (c.className == "TCheckBox" || c.className == "TRadioButton") {
      EXPECT_EQ(Checked(control), c.Flag("checked"));
    }
    if (c.className == "TComboBox") {
      const std::vector<String> items = c.Items();
      ASSERT_EQ(Send(control, CB_GETCOUNT), static_cast<LRESULT>(items.size()));
      for (size_t i = 0; i < items.size(); ++i) {
        String item(static_cast<size_t>(Send(control, CB_GETLBTEXTLEN, i)), u'\0');
        Send(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        EXPECT_EQ(item, items[i]);
      }
      EXPECT_EQ(Send(control, CB_GETCURSEL), c.Int("item index"));
      EXPECT_EQ(TextOf(ComboEdit()), c.Text());
    }
    if (c.className == "TTrackBar") {
      EXPECT_EQ(Send(control, TBM_GETRANGEMIN), c.Min());
      EXPECT_EQ(Send(control, TBM_GETRANGEMAX), c.Max());
      EXPECT_EQ(Send(control, TBM_GETPOS), c.Int("position"));
      EXPECT_EQ(Send(control, TBM_GETLINESIZE), c.Int("line size"));
      EXPECT_EQ(Send(control, TBM_GETPAGESIZE), c.Int("page size"));
      EXPECT_EQ(Send(control, TBM_GETNUMTICS), (c.Max() - c.Min()) / c.Int("ticks every") + 1);
      const std::map<std::string, LONG> ticks = {
          {"tmBottomRight", 0}, {"tmTopLeft", TBS_TOP}, {"tmBoth", TBS_BOTH}};
      EXPECT_EQ(GetWindowLongW(h, GWL_STYLE) & (TBS_TOP | TBS_BOTH),
                ticks.at(c.Line("tick marks")));
    }
    if (c.className == "TUpDown") {
      INT low = 0, high = 0;
      Send(control, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
           reinterpret_cast<LPARAM>(&high));
      EXPECT_EQ(low, c.Min());
      EXPECT_EQ(high, c.Max());
      EXPECT_EQ(Send(control, UDM_GETPOS32), c.Int("position"));
      auto* field = dynamic_cast<TControl*>(Form1->FindComponent(c.Line("associate")));
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(TextOf(H(field)), IntToStr(c.Int("position")));
    }
    if (c.className == "TTabSheet") {
      int index = 0;
      for (const auto& other : ui::testing::GoldenTree()) {
        if (&other == &c) break;
        index += other.className == "TTabSheet" && other.parent == c.parent;
      }
      wchar_t caption[64] = {};
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = caption;
      item.cchTextMax = 64;
      HWND tabs = H(dynamic_cast<TControl*>(Form1->FindComponent(c.parent)));
      ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item)));
      EXPECT_EQ(ui::win32::FromW(caption, wcslen(caption)), c.Text());
      EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == index, c.Visible());
    }
  }
  EXPECT_EQ(FocusedName(), "PageControl1") << "the focus starts on the tab strip";
}

// Where a label's text left ink on the page: the box around the pixels of
// `area` (page coordinates) that are not the label's background colour,
// leaving out the windows on the page, which are drawn over labels.
RECT InkOf(HWND page, RECT area, COLORREF background) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  const std::vector<COLORREF> pixels = PixelsOf(page, area.left, area.top, w, h);
  std::vector<RECT> windows;
  for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    windows.push_back(r);
  }
  RECT ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      POINT at{area.left + x, area.top + y};
      bool covered = false;
      for (const RECT& r : windows) covered = covered || PtInRect(&r, at);
      if (covered || pixels[static_cast<size_t>(y) * w + x] == background) continue;
      ink = {std::min<LONG>(ink.left, at.x), std::min<LONG>(ink.top, at.y),
             std::max<LONG>(ink.right, at.x + 1), std::max<LONG>(ink.bottom, at.y + 1)};
    }
  }
  return ink;
}

// Each label is as large as the text it draws: given room, the label's text
// leaves all its ink inside the size the label took, and reaches close to
// its right edge. The widths and heights of the definition are those of the
// design's machine and are printed beside the measured ones.
TEST_F(Unit1Win32Test, LabelsTakeTheSizeOfTheTextTheyDraw) {
  struct Row {
    const char* name;
    TLabel* label;
    int page;
    int designWidth, designHeight;
  };
  const Row rows[] = {
      {"Label1", Form1->Label1, 0, 237, 24}, {"Label2", Form1->Label2, 0, 264, 24},
      {"Label3", Form1->Label3, 0, 355, 24}, {"Label4", Form1->Label4, 0, 225, 24},
      {"Label5", Form1->Label5, 0, 238, 13}, {"Label6", Form1->Label6, 1, 521, 37},
      {"Label7", Form1->Label7, 1, 287, 13},
  };
  constexpr int kRoom = 40;  // beyond the label's own size, to show a cut-off text
  for (const Row& row : rows) {
    if (Form1->PageControl1->ActivePage() != Form1->PageControl1->Pages()[row.page])
      ClickTab(row.page);
    TLabel* label = row.label;
    HWND page = H(label->Parent());
    RECT client;
    GetClientRect(page, &client);
    const RECT box{label->Left(), label->Top(), label->Left() + label->Width(),
                   label->Top() + label->Height()};
    const RECT roomy{box.left, box.top, std::min<LONG>(box.right + kRoom, client.right),
                     std::min<LONG>(box.bottom + kRoom / 4, client.bottom)};
    label->SetBounds(roomy.left, roomy.top, roomy.right - roomy.left, roomy.bottom - roomy.top);
    const RECT ink = InkOf(page, roomy, ui::win32::ToColorRef(label->Color()));
    label->AdjustSize();
    ASSERT_EQ(label->Width(), box.right - box.left) << row.name << " measures the same again";
    const int pixels = std::abs(label->Font().Height());
    ASSERT_LT(ink.left, ink.right) << row.name << " left no ink";
    EXPECT_GE(ink.left, box.left) << row.name;
    EXPECT_LE(ink.right, box.right) << row.name << ": its text is cut off at its right edge";
    EXPECT_LE(box.right - ink.right, pixels / 3) << row.name << " is wider than its text";
    EXPECT_GE(ink.top, box.top) << row.name;
    EXPECT_LE(ink.bottom, box.bottom) << row.name << ": its text is cut off at its bottom";
    EXPECT_GE(ink.bottom - ink.top, pixels * 3 / 5) << row.name << ": its glyphs are too small";
    std::printf("%s: %d x %d (design %d x %d), ink %ld x %ld from %ld, %ld\n", row.name,
                label->Width(), label->Height(), row.designWidth, row.designHeight,
                ink.right - ink.left, ink.bottom - ink.top, ink.left - box.left, ink.top - box.top);
  }
}

TEST_F(Unit1Win32Test, GreetsTheNameTypedAndCongratulatesOnTheButton) {
  Click(Form1->Edit1);
  Type(u"Вася");
  EXPECT_EQ(TextOf(H(Form1->Edit1)), u"Вася");
  EXPECT_EQ(Form1->Label1->Caption(), u"Здравствуй, Вася! Как дела???");
  int greetingWidth = Form1->Label1->Width();
  Press(VK_BACK);
  EXPECT_EQ(Form1->Label1->Caption(), u"Здравствуй, Вас! Как дела???");
  EXPECT_LT(Form1->Label1->Width(), greetingWidth);

  Click(Form1->Button1);
  EXPECT_EQ(Form1->Label1->Caption(), u"Ты нажал на кнопку! Молодец!!!");
  Form1->Label1->SetCaption(u"");
  // Space and Enter press the focused button too.
  for (WORD key : {VK_SPACE, VK_RETURN}) {
    Form1->Label1->SetCaption(u"");
    Press(key);
    EXPECT_EQ(Form1->Label1->Caption(), u"Ты нажал на кнопку! Молодец!!!") << key;
  }
}

// A greeting far wider than the window: the label is as wide as all of its
// text, which is pasted whole and greeted whole.
TEST_F(Unit1Win32Test, LongNameIsGreetedWholeAndMeasuredWhole) {
  String name;
  for (int i = 0; i < 2000; ++i) name += u"Ёжик ";
  Click(Form1->Edit1);
  SetClipboardText(name);
  Press('V', false, true);
  const String greeting = u"Здравствуй, " + name + u"! Как дела???";
  ASSERT_EQ(Form1->Label1->Caption(), greeting);
  HWND page = H(Form1->TabSheet1);
  HDC dc = GetDC(page);
  HGDIOBJ old = SelectObject(dc, ui::win32::FontFor(Form1->Label1->Font().Description()));
  auto whole = [dc](const String& text) {
    SIZE extent;
    GetTextExtentPoint32W(dc, ui::win32::AsWide(text), static_cast<int>(text.size()), &extent);
    return extent.cx;
  };
  SIZE one;
  GetTextExtentPoint32W(dc, L"Ёжик ", 5, &one);
  EXPECT_GT(whole(greeting), 2000 * one.cx);
  EXPECT_EQ(Form1->Label1->Width(), whole(greeting));
  // Still answering, and still as wide as the whole line after each edit at
  // its end, in its middle and at its start (a long line is measured again
  // where it changed).
  Type(u"я");
  name += u"я";
  EXPECT_EQ(Form1->Label1->Caption(), u"Здравствуй, " + name + u"! Как дела???");
  EXPECT_EQ(Form1->Label1->Width(), whole(Form1->Label1->Caption()));
  Press(VK_BACK);
  Press(VK_BACK);
  name.resize(name.size() - 2);
  ASSERT_EQ(Form1->Label1->Caption(), u"Здравствуй, " + name + u"! Как дела???");
  EXPECT_EQ(Form1->Label1->Width(), whole(Form1->Label1->Caption()));
  Press(VK_HOME);
  Type(u"Ww");
  name = u"Ww" + name;
  ASSERT_EQ(Form1->Label1->Caption(), u"Здравствуй, " + name + u"! Как дела???");
  EXPECT_EQ(Form1->Label1->Width(), whole(Form1->Label1->Caption()));
  SelectObject(dc, old);
  ReleaseDC(page, dc);
}

// "&" in a name underlines the letter after it where the page draws the
// label: below the letter's baseline, where "Ж" itself leaves no ink.
TEST_F(Unit1Win32Test, AmpersandInTheNameUnderlinesTheNextLetter) {
  HWND page = H(Form1->TabSheet1);
  HDC dc = GetDC(page);
  HGDIOBJ old = SelectObject(dc, ui::win32::FontFor(Form1->Label1->Font().Description()));
  SIZE before, letter;
  GetTextExtentPoint32W(dc, L"Здравствуй, ", 12, &before);
  GetTextExtentPoint32W(dc, L"Ж", 1, &letter);
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(page, dc);
  // Dark pixels in the descent under the letter.
  auto inkUnderTheLetter = [&] {
    const int left = Form1->Label1->Left() + before.cx, top = Form1->Label1->Top();
    int ink = 0;
    for (int y = top + tm.tmAscent + 1; y < top + tm.tmHeight; ++y) {
      for (int x = left + 1; x < left + letter.cx - 1; ++x) {
        COLORREF c = PixelOf(page, x, y);
        ink += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
      }
    }
    return ink;
  };
  Click(Form1->Edit1);
  Type(u"Ж");
  ASSERT_EQ(Form1->Label1->Caption(), u"Здравствуй, Ж! Как дела???");
  EXPECT_EQ(inkUnderTheLetter(), 0);
  Press(VK_HOME);
  Type(u"&");
  ASSERT_EQ(Form1->Label1->Caption(), u"Здравствуй, &Ж! Как дела???");
  EXPECT_GE(inkUnderTheLetter(), letter.cx - 2) << "a line under the letter";
}

TEST_F(Unit1Win32Test, ColourListSetsTheBackgroundByPickAndByCompletion) {
  PickColour(2);
  EXPECT_EQ(TextOf(ComboEdit()), u"Травяной");
  EXPECT_EQ(Form1->ComboBox1->ItemIndex(), 2);
  EXPECT_EQ(Form1->Label1->Color(), clLime);
  // The parent paints the label over its whole rectangle in that colour.
  EXPECT_EQ(PixelOf(H(Form1->TabSheet1), Form1->Label1->Left() + 1, Form1->Label1->Top() + 1),
            RGB(0, 255, 0));

  // With the whole text selected, a first letter completes an item.
  Send(Form1->ComboBox1, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  SendMessageW(ComboEdit(), EM_SETSEL, 0, -1);
  Form1->ComboBox1->SetSelection(0, 100);
  Type(u"с");
  EXPECT_EQ(TextOf(ComboEdit()), u"Синий");
  EXPECT_EQ(Form1->ComboBox1->ItemIndex(), 4);
  EXPECT_EQ(Form1->Label1->Color(), clBlue);
  Press(VK_BACK);
  EXPECT_EQ(Form1->ComboBox1->ItemIndex(), -1);
  EXPECT_EQ(TextOf(ComboEdit()), u"С");
  EXPECT_EQ(Form1->Label1->Color(), clBlue) << "Backspace leaves the colour";
  Type(u"ы");
  EXPECT_EQ(Form1->Label1->Color(), clBlue) << "text that begins no item";
  PickColour(0);
  EXPECT_EQ(Form1->Label1->Color(), clBtnFace);
  // Deleting the whole text natively is an edit: no item, no colour change.
  SendMessageW(ComboEdit(), EM_SETSEL, 0, -1);
  Press(VK_DELETE);
  EXPECT_EQ(TextOf(ComboEdit()), u"");
  EXPECT_EQ(Form1->ComboBox1->ItemIndex(), -1);
  EXPECT_EQ(Form1->Label1->Color(), clBtnFace);
}

TEST_F(Unit1Win32Test, DroppedColourListSelectsOnEveryArrowAndShowsEightItems) {
  HWND combo = H(Form1->ComboBox1);
  Click(Form1->ComboBox1);
  ParkPointer();  // the dropped list follows a pointer over it
  Press(VK_DOWN, false, false, true);
  ASSERT_TRUE(Send(Form1->ComboBox1, CB_GETDROPPEDSTATE)) << "Alt+Down drops the list down";
  EXPECT_TRUE(Form1->ComboBox1->DroppedDown());
  // Made for eight items; Wine shows the five there are without a scroll bar.
  RECT list, room;
  GetWindowRect(ComboListOf(combo), &list);
  Send(Form1->ComboBox1, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&room));
  const int item = static_cast<int>(Send(Form1->ComboBox1, CB_GETITEMHEIGHT));
  EXPECT_EQ((list.bottom - list.top - 2) / item, 5);
  EXPECT_GE(room.bottom - room.top, 8 * item);
  EXPECT_LT(room.bottom - room.top, 10 * item);
  for (int i : {1, 2}) {
    Press(VK_DOWN);
    EXPECT_EQ(TextOf(ComboEdit()), Form1->ComboBox1->Items()[size_t(i)]);
    EXPECT_EQ(static_cast<int>(Send(Form1->ComboBox1, CB_GETCURSEL)), i);
    EXPECT_EQ(Form1->Label1->Color(), i == 1 ? clBlack : clLime);
  }
  Press(VK_ESCAPE);
  EXPECT_FALSE(Send(Form1->ComboBox1, CB_GETDROPPEDSTATE));
  EXPECT_FALSE(Form1->ComboBox1->DroppedDown());
  EXPECT_EQ(Form1->ComboBox1->ItemIndex(), 2) << "Escape keeps the selection";
  EXPECT_EQ(TextOf(ComboEdit()), u"Травяной");
  Press(VK_F4);
  EXPECT_TRUE(Send(Form1->ComboBox1, CB_GETDROPPEDSTATE)) << "F4 too";
  Press(VK_UP);
  Press(VK_RETURN);
  EXPECT_FALSE(Send(Form1->ComboBox1, CB_GETDROPPEDSTATE));
  EXPECT_EQ(Form1->Label1->Color(), clBlack) << "Enter keeps it";
}

// Undo requests go to the core first, which lets the name field undo as a
// field does.
TEST_F(Unit1Win32Test, TheNameFieldUndoesItsTyping) {
  Click(Form1->Edit1);
  Type(u"Петя");
  SendMessageW(H(Form1->Edit1), WM_UNDO, 0, 0);
  Pump();
  EXPECT_EQ(TextOf(H(Form1->Edit1)), u"");
  EXPECT_EQ(Form1->Edit1->Text(), u"");
}

TEST_F(Unit1Win32Test, RadioButtonsSetTheTextColour) {
  struct Row {
    TRadioButton* radio;
    TColor colour;
  };
  for (const Row& row : {Row{Form1->RadioButton1, clWhite}, Row{Form1->RadioButton2, clYellow},
                         Row{Form1->RadioButton3, clBlack}}) {
    Click(row.radio);
    EXPECT_EQ(Form1->Label1->Font().Color(), row.colour) << row.radio->Name();
    for (TRadioButton* r : {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3})
      EXPECT_EQ(Checked(r), r == row.radio) << r->Name();
  }
  // Arrow keys move the selection, and the colour with it.
  Press(VK_UP);
  EXPECT_TRUE(Checked(Form1->RadioButton2));
  EXPECT_EQ(Form1->Label1->Font().Color(), clYellow);
  EXPECT_EQ(FocusedName(), "RadioButton2");
}

// Label1 is bold, and the design's bitmap face has no bold strike: at every
// size the label is drawn in an outline face, so its letters grow with every
// point: wider at each step, and taller at least every second step (hinting
// rounds some steps' heights alike). A system that hands out one bitmap strike
// for many sizes leaves the ink the same over them.
TEST_F(Unit1Win32Test, Label1GrowsWithEveryPointOfItsSize) {
  HWND page = H(Form1->TabSheet1);
  struct Ink {
    int width, height;
  };
  auto ink = [&] {
    const int width = Form1->Label1->Width(), height = Form1->Label1->Height();
    const auto pixels = PixelsOf(page, Form1->Label1->Left(), Form1->Label1->Top(), width, height);
    int x0 = INT_MAX, x1 = -1, y0 = INT_MAX, y1 = -1;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        COLORREF c = pixels[static_cast<size_t>(y) * width + x];
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
      }
    }
    return x1 < 0 ? Ink{0, 0} : Ink{x1 - x0 + 1, y1 - y0 + 1};
  };
  std::vector<Ink> seen;
  for (int size = 8; size <= 30; ++size) {
    Form1->Label1->Font().SetSize(size);
    Pump();
    seen.push_back(ink());
    const Ink& now = seen.back();
    if (seen.size() < 2) continue;
    const Ink& before = seen[seen.size() - 2];
    EXPECT_GT(now.width, before.width) << "at " << size << " points";
    EXPECT_GE(now.height, before.height) << "at " << size << " points";
    if (seen.size() >= 3) {
      EXPECT_GT(now.height, seen[seen.size() - 3].height) << "from " << size - 2 << " to " << size;
    }
  }
}

TEST_F(Unit1Win32Test, SpinButtonsAndArrowKeysSetTheFontSizeUpToTheEnds) {
  Spin(true);
  EXPECT_EQ(TextOf(H(Form1->Edit2)), u"15");
  EXPECT_EQ(Form1->Label1->Font().Size(), 15);
  for (int i = 0; i < 12; ++i) Spin(true);
  EXPECT_EQ(TextOf(H(Form1->Edit2)), u"24");
  EXPECT_EQ(Send(Form1->UpDown1, UDM_GETPOS32), 24);
  // At the end a press reports nothing: the size set aside stays.
  Form1->Label1->Font().SetSize(10);
  Spin(true);
  EXPECT_EQ(Form1->Label1->Font().Size(), 10);
  EXPECT_EQ(TextOf(H(Form1->Edit2)), u"24");

  Click(Form1->Edit2);
  Press(VK_DOWN);
  EXPECT_EQ(TextOf(H(Form1->Edit2)), u"23");
  EXPECT_EQ(Form1->Label1->Font().Size(), 23);
  // Typing a number moves nothing until the next press, which starts from it.
  SendMessageW(H(Form1->Edit2), EM_SETSEL, 0, -1);
  Type(u"9");
  EXPECT_EQ(Form1->Label1->Font().Size(), 23);
  Spin(false);
  EXPECT_EQ(TextOf(H(Form1->Edit2)), u"8");
  EXPECT_EQ(Form1->Label1->Font().Size(), 8);
  Form1->Label1->Font().SetSize(10);
  Spin(false);
  EXPECT_EQ(Form1->Label1->Font().Size(), 10) << "no event below 8";
}

TEST_F(Unit1Win32Test, SliderMovesTheLabelForEveryNotification) {
  HWND bar = H(Form1->TrackBar1);
  Click(Form1->TrackBar1);
  Press(VK_HOME);
  EXPECT_EQ(Form1->Label1->Left(), 150);
  EXPECT_EQ(Send(Form1->TrackBar1, TBM_GETPOS), 0);
  Press(VK_END);
  EXPECT_EQ(Form1->Label1->Left(), 200);
  Press(VK_LEFT);
  EXPECT_EQ(Form1->Label1->Left(), 199);
  Press(VK_PRIOR);
  EXPECT_EQ(Form1->Label1->Left(), 197);

  // A drag of the thumb: the label follows each step.
  RECT thumb, channel;
  SendMessageW(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  SendMessageW(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  const int y = (thumb.top + thumb.bottom) / 2;
  MouseAt(bar, (thumb.left + thumb.right) / 2, y, MOUSEEVENTF_LEFTDOWN);
  const int middle = (channel.left + channel.right) / 2;
  MouseAt(bar, middle, y);
  int during = Form1->Label1->Left();
  EXPECT_EQ(during, Form1->TrackBar1->Position() + 150);
  EXPECT_LT(during, 197);
  MouseAt(bar, middle, y, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Form1->Label1->Left(), static_cast<int>(SendMessageW(bar, TBM_GETPOS, 0, 0)) + 150);
  EXPECT_EQ(Form1->Label1->Top(), 8);
}

TEST_F(Unit1Win32Test, BottomTopSwitchMovesTheLabel) {
  PickColour(1);  // black, to see where the page paints the label
  HWND page = H(Form1->TabSheet1);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  Click(Form1->CheckBox1);
  EXPECT_TRUE(Checked(Form1->CheckBox1));
  EXPECT_EQ(Form1->Label1->Top(), 320);
  EXPECT_EQ(Form1->Label1->Left(), 168);
  EXPECT_EQ(PixelOf(page, 169, 321), RGB(0, 0, 0));
  EXPECT_EQ(PixelOf(page, 169, 9), face) << "the old place is repainted";
  Press(VK_SPACE);
  EXPECT_FALSE(Checked(Form1->CheckBox1));
  EXPECT_EQ(Form1->Label1->Top(), 8);
}

// The page marks a place it is to repaint once until it paints: a caption
// narrowed and widened again must find the wide place marked anew after the
// paint between, and changes that come before one paint leave the last one.
TEST_F(Unit1Win32Test, CaptionsSetBetweenPaintsRepaintEveryPlaceTheLabelLeftOrTook) {
  PickColour(1);  // black: the label's whole rectangle is black on the page
  HWND page = H(Form1->TabSheet1);
  const COLORREF face = GetSysColor(COLOR_BTNFACE), black = RGB(0, 0, 0);
  const String wide = u"Длинная строка для метки", narrow = u"Я";
  Form1->Label1->SetCaption(wide);
  const int farX = Form1->Label1->Left() + Form1->Label1->Width() - 2, y = 9;
  ASSERT_GT(farX, Form1->Label1->Left() + 40);
  EXPECT_EQ(PixelOf(page, farX, y), black);
  Form1->Label1->SetCaption(narrow);
  EXPECT_EQ(PixelOf(page, farX, y), face) << "the place the label left";
  Form1->Label1->SetCaption(wide);
  EXPECT_EQ(PixelOf(page, farX, y), black) << "the same place taken again after a paint";
  Form1->Label1->SetCaption(narrow);
  Form1->Label1->SetCaption(wide);
  Form1->Label1->SetCaption(narrow);
  EXPECT_EQ(PixelOf(page, farX, y), face) << "three captions before one paint";
  Form1->Label1->SetCaption(wide);
  EXPECT_EQ(PixelOf(page, farX, y), black);
}

TEST_F(Unit1Win32Test, LockHidesTheLabelAndLeavesTheGroupDrawnButUnreachable) {
  PickColour(1);
  HWND page = H(Form1->TabSheet1);
  EXPECT_EQ(PixelOf(page, 169, 9), RGB(0, 0, 0));
  Click(Form1->CheckBox2);
  ASSERT_TRUE(Checked(Form1->CheckBox2));
  EXPECT_FALSE(Form1->Label1->Visible());
  EXPECT_EQ(PixelOf(page, 169, 9), GetSysColor(COLOR_BTNFACE)) << "the hidden label is gone";
  for (TControl* c :
       std::initializer_list<TControl*>{Form1->Edit1, Form1->ComboBox1, Form1->Edit2,
                                        Form1->UpDown1, Form1->TrackBar1, Form1->CheckBox1})
    EXPECT_FALSE(IsWindowEnabled(H(c))) << c->Name();
  EXPECT_FALSE(IsWindowEnabled(H(Form1->GroupBox1)));
  // The radio buttons keep their own enabled window, and so their look.
  EXPECT_TRUE(IsWindowEnabled(H(Form1->RadioButton1)));
  EXPECT_TRUE(IsWindowEnabled(H(Form1->Button1)));

  Click(Form1->RadioButton1);
  EXPECT_TRUE(Checked(Form1->RadioButton3)) << "a click inside the disabled group does nothing";
  EXPECT_EQ(Form1->Label1->Font().Color(), clBlack);
  Click(Form1->Button1);
  EXPECT_EQ(Form1->Label1->Caption(), u"Ты нажал на кнопку! Молодец!!!");

  Click(Form1->CheckBox2);
  EXPECT_TRUE(Form1->Label1->Visible());
  EXPECT_EQ(PixelOf(page, 169, 9), RGB(0, 0, 0));
  EXPECT_TRUE(IsWindowEnabled(H(Form1->GroupBox1)));
  EXPECT_TRUE(IsWindowEnabled(H(Form1->Edit1)));
  Click(Form1->RadioButton1);
  EXPECT_EQ(Form1->Label1->Font().Color(), clWhite);
}

TEST_F(Unit1Win32Test, TabFollowsTheCoresOrderAndSkipsALockedGroup) {
  const char* const order[] = {"Button1",   "Edit1",     "ComboBox1",    "Edit2",       "TrackBar1",
                               "CheckBox1", "CheckBox2", "RadioButton3", "PageControl1"};
  for (const char* name : order) {
    Press(VK_TAB);
    EXPECT_EQ(FocusedName(), name);
  }
  Press(VK_TAB, true);
  EXPECT_EQ(FocusedName(), "RadioButton3") << "Shift+Tab goes back";

  Form1->CheckBox2->SetChecked(true);
  Pump();
  Form1->CheckBox2->SetFocus();
  Pump();
  Press(VK_TAB);
  EXPECT_EQ(FocusedName(), "PageControl1") << "the locked group is skipped";
  Press(VK_TAB);
  EXPECT_EQ(FocusedName(), "Button1") << "disabled fields are skipped too";
  Press(VK_TAB);
  EXPECT_EQ(FocusedName(), "CheckBox2");
}

TEST_F(Unit1Win32Test, SecondPageByTabAndByCtrlTabKeepsItsReply) {
  ClickTab(1);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet2);
  EXPECT_TRUE(IsWindowVisible(H(Form1->TabSheet2)));
  EXPECT_FALSE(IsWindowVisible(H(Form1->TabSheet1)));
  Click(Form1->Button2);
  EXPECT_EQ(Form1->Label6->Caption(), u"Я согласен с тобой!!!!!!!");
  Press(VK_TAB, false, true);
  EXPECT_EQ(Send(Form1->PageControl1, TCM_GETCURSEL), 0);
  EXPECT_TRUE(IsWindowVisible(H(Form1->TabSheet1)));
  Press(VK_TAB, true, true);
  EXPECT_EQ(Send(Form1->PageControl1, TCM_GETCURSEL), 1);
  EXPECT_EQ(Form1->Label6->Caption(), u"Я согласен с тобой!!!!!!!");
}

// The message box the application shows for a handler's error, read and
// closed from a timer that runs inside its modal loop.
struct SeenBox {
  String caption, text;
  HWND owner = nullptr;
};
SeenBox seenBox;

BOOL CALLBACK FindBox(HWND hwnd, LPARAM) {
  wchar_t cls[16];
  GetClassNameW(hwnd, cls, 16);
  if (std::wstring(cls) != L"#32770") return TRUE;
  seenBox.caption = TextOf(hwnd);
  seenBox.text = TextOf(GetDlgItem(hwnd, 0xFFFF));
  seenBox.owner = GetWindow(hwnd, GW_OWNER);
  PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
  return FALSE;
}

void CALLBACK CloseBox(HWND, UINT, UINT_PTR id, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), FindBox, 0);
  if (!seenBox.caption.empty()) KillTimer(nullptr, id);
}

TEST_F(Unit1Win32Test, HandlerErrorIsShownInAMessageBoxCaptionedWithTheTitle) {
  Form1->Button1->OnClick = [](TObject*) { throw std::runtime_error("Something broke"); };
  SetTimer(nullptr, 0, 100, CloseBox);
  Click(Form1->Button1);
  ASSERT_TRUE(WaitUntil([] { return !seenBox.caption.empty(); }, "the message box"));
  EXPECT_EQ(seenBox.caption, u"Тарвелон");
  EXPECT_EQ(seenBox.text, u"Something broke.");
  EXPECT_EQ(seenBox.owner, form);
  // The loop goes on.
  Click(Form1->CheckBox1);
  EXPECT_EQ(Form1->Label1->Top(), 320);
}

TEST_F(Unit1Win32Test, MinimisingTheWindowLeavesItsTaskbarButton) {
  SendMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  EXPECT_TRUE(IsIconic(form));
  EXPECT_TRUE(IsWindowVisible(form)) << "an icon on the taskbar";
  EXPECT_FALSE(IsWindowVisible(app));
  SendMessageW(form, WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  EXPECT_FALSE(IsIconic(form));
  EXPECT_TRUE(IsWindowVisible(form));
}

TEST_F(Unit1Win32Test, ClosingTheWindowEndsTheLoop) {
  SendMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_FALSE(Win32Platform::Current()->ProcessMessages());
  EXPECT_FALSE(IsWindowVisible(form));
}

}  // namespace
