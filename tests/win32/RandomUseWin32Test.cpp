// Long random sequences of real mouse and key input (SendInput) on the Win32
// window, compared after every event with the reference model. On a mismatch
// the test prints the seed and the shortest event list it could find that
// still goes wrong. TARVELON_EVENTS and TARVELON_SEED change the length and seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "forms/Unit1.h"
#include "tests/model/PageModel.h"
#include "tests/model/RandomUse.h"
#include "tests/support/TestApplication.h"
#include "tests/win32/Driver.h"
#include "ui/core/TApplication.h"

// The component library by its own names, as the form's unit uses them.
using namespace ui;

namespace {

using model::Ctl;
using model::Event;
using model::Kind;
using model::State;
using namespace ui::win32::testing;

HWND H(const TControl* c) { return HandleOf(c); }
LRESULT Send(const TControl* c, UINT msg, WPARAM w = 0, LPARAM l = 0) {
  return SendMessageW(H(c), msg, w, l);
}
bool Checked(const TControl* c) { return Send(c, BM_GETCHECK) == BST_CHECKED; }

class Win32Window : public model::Window {
 public:
  Win32Window() {
    Application->Initialize();
    Application->SetTitle(u"Тарвелон");
    Application->CreateForm(Form1);
    if (!Form1) return;
    Form1->Show();
    Activate(H(Form1));
    ok_ = GetForegroundWindow() == H(Form1) && FocusedName() == "PageControl1";
  }
  ~Win32Window() override { Application->Reset(); }
  bool Ok() const override { return ok_; }

  model::Carets Perform(const Event& e) override {
    model::Carets carets;
    switch (e.kind) {
      case Kind::Click:
        if (e.target == Ctl::SpinUp || e.target == Ctl::SpinDown)
          ClickSpin(H(Form1->UpDown1), e.target == Ctl::SpinUp);
        else
          ClickOn(Form1->FindComponent(model::Name(e.target)));
        break;
      case Kind::ClickText: {
        HWND edit = Field(e.target);
        RECT rc;
        GetClientRect(edit, &rc);
        ClickAt(edit, rc.right * e.value / 100, rc.bottom / 2);
        break;
      }
      case Kind::PickItem:
        // A list that did not open picks nothing; the comparison tells.
        PickItem(H(Form1->ComboBox1), e.value);
        break;
      case Kind::ClickTab:
        ClickTab(H(Form1->PageControl1), e.value);
        break;
      case Kind::Groove: {
        HWND bar = H(Form1->TrackBar1);
        RECT thumb = Thumb(bar), channel = Channel(bar);
        ClickAt(bar, e.value ? channel.right - 2 : channel.left + 2,
                (thumb.top + thumb.bottom) / 2);
        break;
      }
      case Kind::Drag: {
        HWND bar = H(Form1->TrackBar1);
        RECT thumb = Thumb(bar);
        const int y = (thumb.top + thumb.bottom) / 2;
        const int from = (thumb.left + thumb.right) / 2, to = ThumbCentreAt(bar, e.value);
        MouseAt(bar, from, y, MOUSEEVENTF_LEFTDOWN);
        for (int step = 1; step <= 3; ++step) MouseAt(bar, from + (to - from) * step / 3, y);
        MouseAt(bar, to, y, MOUSEEVENTF_LEFTUP);
        break;
      }
      case Kind::Press: {
        static const WORD keys[] = {VK_TAB,    VK_LEFT, VK_RIGHT,  VK_UP,   VK_DOWN,
                                    VK_HOME,   VK_END,  VK_PRIOR,  VK_NEXT, VK_SPACE,
                                    VK_RETURN, VK_BACK, VK_ESCAPE, VK_F4};
        // A dropped list follows the pointer over it: the pointer is kept
        // out of its way, as the model knows nothing of where it stands.
        if (e.key == model::Key::F4) ParkPointer();
        Press(keys[static_cast<int>(e.key)], e.shift, e.ctrl);
        break;
      }
      case Kind::Type:
        Type(e.text);
        break;
      case Kind::Paste:
        SetClipboardText(e.text);
        Press('V', false, true);
        break;
      case Kind::Wheel: {
        HWND over = e.target == Ctl::Combo ? H(Form1->ComboBox1) : Field(e.target);
        if (e.target == Ctl::Track) over = H(Form1->TrackBar1);
        RECT rc;
        GetClientRect(over, &rc);
        WheelAt(over, rc.right / 2, rc.bottom / 2, e.value, e.shift, e.ctrl);
        break;
      }
      default:  // assistive technology's requests: not taken here (TakesAssistiveInput)
        break;
    }
    Pump();
    for (Ctl field : {Ctl::Edit1, Ctl::Edit2, Ctl::Combo}) {
      if (GetFocus() == Field(field)) SelectionOf(Field(field), carets.anchor, carets.caret);
    }
    SelectionOf(H(Form1->Edit2), carets.edit2Anchor, carets.edit2Caret);
    return carets;
  }

  std::string Compare(const State& s) const override {
    model::Diff diff;
    model::CompareForm(s, diff);
    if (!Form1) return diff.Str();
    TForm1* f = Form1;
    if (s.visible && s.page == 0) {
      // As drawn: a pixel of the label's top-left corner, above its first
      // letter, against the page's own colour in a corner where nothing stands.
      HWND page = H(f->TabSheet1);
      COLORREF face = PixelOf(page, 5, 360);
      COLORREF expected = s.background == model::kBtnFace ? face : s.background;
      diff.Check("Label1 drawn background", static_cast<unsigned>(expected),
                 static_cast<unsigned>(PixelOf(page, s.left + 1, s.top + 1)));
    }
    diff.Check("page shown", s.page, static_cast<int>(Send(f->PageControl1, TCM_GETCURSEL)));
    diff.Check("page one's window shown", s.page == 0, IsWindowVisible(H(f->TabSheet1)) != 0);
    diff.Check("native focus", std::string(model::Name(s.focus)), FocusedName());
    diff.Check("Edit1 window text", s.edit1.text, TextOf(H(f->Edit1)));
    diff.Check("Edit2 window text", s.edit2.text, TextOf(H(f->Edit2)));
    diff.Check("ComboBox1 window text", s.combo.text, TextOf(ComboEditOf(H(f->ComboBox1))));
    diff.Check("ComboBox1 window item", s.comboIndex,
               static_cast<int>(Send(f->ComboBox1, CB_GETCURSEL)));
    if (s.focus == Ctl::Edit1 || s.focus == Ctl::Edit2 || s.focus == Ctl::Combo) {
      const model::Line& line = s.focus == Ctl::Edit1   ? s.edit1
                                : s.focus == Ctl::Edit2 ? s.edit2
                                                        : s.combo;
      int start = 0, end = 0;
      SelectionOf(Field(s.focus), start, end);
      diff.Check("selection start", line.SelStart(), start);
      diff.Check("selection end", line.SelEnd(), end);
    }
    diff.Check("slider shows", s.track, static_cast<int>(Send(f->TrackBar1, TBM_GETPOS)));
    diff.Check("spin buttons hold", s.spin, static_cast<int>(Send(f->UpDown1, UDM_GETPOS32)));
    diff.Check("CheckBox1 window checked", s.checkBox1, Checked(f->CheckBox1));
    diff.Check("CheckBox2 window checked", s.locked, Checked(f->CheckBox2));
    for (Ctl r : {Ctl::Radio1, Ctl::Radio2, Ctl::Radio3})
      diff.Check("radio window checked", s.radio == r,
                 Checked(static_cast<TControl*>(f->FindComponent(model::Name(r)))));
    for (TControl* c : model::LockedControls()) {
      if ((IsWindowEnabled(H(c)) != 0) == s.locked)
        diff.Note(c->Name() + "'s window enabled while the lock is " + (s.locked ? "on" : "off"));
    }
    return diff.Str();
  }

 private:
  static HWND Field(Ctl c) {
    if (c == Ctl::Combo) return ComboEditOf(H(Form1->ComboBox1));
    return H(c == Ctl::Edit1 ? static_cast<TControl*>(Form1->Edit1) : Form1->Edit2);
  }
  static RECT Thumb(HWND bar) {
    RECT rc{};
    SendMessageW(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rc));
    return rc;
  }
  static RECT Channel(HWND bar) {
    RECT rc{};
    SendMessageW(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rc));
    return rc;
  }
  // Where the thumb's centre stands at a position: the positions spread
  // evenly over the channel less the thumb's width.
  static int ThumbCentreAt(HWND bar, int position) {
    RECT thumb = Thumb(bar), channel = Channel(bar);
    const int width = thumb.right - thumb.left;
    const int travel = channel.right - channel.left - width;
    return channel.left + width / 2 + MulDiv(travel, position, 50);
  }
  // A click where a user would make it: in the middle of a control's
  // window, or for a label (drawn by its page) in the middle of the part of
  // it inside the page.
  static void ClickOn(TComponent* component) {
    auto* control = dynamic_cast<TControl*>(component);
    if (!control) return;
    if (HWND own = H(control); own && dynamic_cast<TWinControl*>(control)) {
      Click(control);
      return;
    }
    HWND page = H(control->Parent());
    RECT in;
    GetClientRect(page, &in);
    RECT label{control->Left(), control->Top(), control->Left() + control->Width(),
               control->Top() + control->Height()};
    IntersectRect(&label, &label, &in);
    ClickAt(page, (label.left + label.right) / 2, (label.top + label.bottom) / 2);
  }

  bool ok_ = false;
};

std::unique_ptr<model::Window> Open() { return std::make_unique<Win32Window>(); }

TEST(RandomUseWin32, FoundListsAgreeWithTheModel) { model::CheckFoundLists(Open); }

TEST(RandomUseWin32, EveryEventAgreesWithTheModel) { model::CheckRandomRun(Open, 1000); }

}  // namespace
