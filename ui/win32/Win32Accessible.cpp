// Accessible objects of the Win32 backend. Under Wine the system's own
// objects for the standard controls know no roles or states, and labels,
// painted by their page, have no window to have an object at all: each
// control gets an object of ours, built from the core's accessibility data
// and its properties, read when a reader asks. Labels, the tabs and the
// spin buttons' halves are children of the object of their container.
#include "ui/win32/Win32Accessible.h"

#include <oleacc.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "ui/core/TApplication.h"
#include "ui/core/TButton.h"
#include "ui/core/TCheckBox.h"
#include "ui/core/TComboBox.h"
#include "ui/core/TEdit.h"
#include "ui/core/TForm.h"
#include "ui/core/TGroupBox.h"
#include "ui/core/TLabel.h"
#include "ui/core/TPageControl.h"
#include "ui/core/TRadioButton.h"
#include "ui/core/TTrackBar.h"
#include "ui/core/TUpDown.h"
#include "ui/win32/Win32Peer.h"

namespace ui::win32 {

namespace {

// Windows 8 and later: a live region's change, and the polite live setting
// of UI Automation that readers take it with (neither is in the headers).
constexpr DWORD kLiveRegionChanged = 0x8019;
const GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;
// The child ids of a container's read-outs, one for each of its labels,
// apart from the ids of its children.
constexpr LONG kReadOutIds = 0x10000;

enum class Kind {
  Form,
  Pages,
  Page,
  Group,
  Label,
  Edit,
  Spin,
  Button,
  Check,
  Radio,
  Combo,
  Track,
  Arrows
};

// Spin buttons attached to a field are a part of the field's object.
const TUpDown* MergedUpDown(const TControl* c) {
  auto* upDown = dynamic_cast<const TUpDown*>(c);
  return upDown && upDown->Associate() ? upDown : nullptr;
}

Kind KindOf(const TControl* c) {
  if (dynamic_cast<const TForm*>(c)) return Kind::Form;
  if (dynamic_cast<const TPageControl*>(c)) return Kind::Pages;
  if (dynamic_cast<const TTabSheet*>(c)) return Kind::Page;
  if (dynamic_cast<const TGroupBox*>(c)) return Kind::Group;
  if (dynamic_cast<const TLabel*>(c)) return Kind::Label;
  if (auto* edit = dynamic_cast<const TEdit*>(c)) return edit->UpDown() ? Kind::Spin : Kind::Edit;
  if (dynamic_cast<const TButton*>(c)) return Kind::Button;
  if (dynamic_cast<const TCheckBox*>(c)) return Kind::Check;
  if (dynamic_cast<const TRadioButton*>(c)) return Kind::Radio;
  if (dynamic_cast<const TComboBox*>(c)) return Kind::Combo;
  if (dynamic_cast<const TTrackBar*>(c)) return Kind::Track;
  return Kind::Arrows;  // spin buttons of their own
}

// Kinds that take the keyboard focus.
bool TakesFocus(Kind k) {
  return k == Kind::Pages || k == Kind::Edit || k == Kind::Spin || k == Kind::Button ||
         k == Kind::Check || k == Kind::Radio || k == Kind::Combo || k == Kind::Track;
}

const TUpDown* ArrowsOf(const TControl* c) {
  if (auto* edit = dynamic_cast<const TEdit*>(c)) return edit->UpDown();
  return dynamic_cast<const TUpDown*>(c);
}

HWND HandleOf(const TControl* c) {
  auto* peer = c ? dynamic_cast<WindowPeer*>(c->Peer()) : nullptr;
  return peer ? peer->Handle() : nullptr;
}

// One child of an object: a control with an object of its own, or a part
// (a tab, a spin button) of the object's control, by index.
struct Child {
  const TControl* control;
  int part;
};

std::vector<Child> ChildrenOf(const TControl* c) {
  std::vector<Child> out;
  const Kind kind = KindOf(c);
  if (kind == Kind::Spin || kind == Kind::Arrows) return {{nullptr, 0}, {nullptr, 1}};
  if (kind == Kind::Pages) {
    const size_t pages = static_cast<const TPageControl*>(c)->Pages().size();
    for (size_t i = 0; i < pages; ++i) out.push_back({nullptr, static_cast<int>(i)});
  }
  if (auto* win = dynamic_cast<const TWinControl*>(c)) {
    for (const TControl* child : win->Controls())
      if (!MergedUpDown(child)) out.push_back({child, -1});
  }
  return out;
}

// The child id a control has in its parent's object, or 0.
LONG ChildIdOf(const TControl* c) {
  if (!c->Parent()) return 0;
  const std::vector<Child> siblings = ChildrenOf(c->Parent());
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].control == c) return static_cast<LONG>(i + 1);
  return 0;
}

// What a call is about: a control's object, a part of it, or the read-out
// of a label.
struct Target {
  const TControl* control = nullptr;
  int part = -1;
  bool readOut = false;
};

class Object;

// The objects given out, and what readers were last told of each control.
struct Entry {
  const TControl* control;
  Object* object = nullptr;   // made when a reader first asks
  Object* readOut = nullptr;  // a label's read-out, made at its first
  String said;                // the read-out's text
  String name;                // a windowed control's name as last told
  LONG state = -1;
  int value = INT_MIN;
  int focusTab = -2;  // the tab with the focus, -2 for none
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
Entry* EntryOf(const TControl* c) {
  for (Entry& e : Entries())
    if (e.control == c) return &e;
  return nullptr;
}
// Whether a reader has asked for an object: until then no event is worked out.
bool active = false;

BSTR ToBstr(const String& s) { return SysAllocStringLen(AsWide(s), static_cast<UINT>(s.size())); }

String NumberText(int value) { return IntToStr(value); }

// The focused control, as the system has it: the window with the focus,
// or the part of a control that has it.
const TControl* FocusedControl() {
  WindowPeer* peer = WindowPeer::FromHandle(GetFocus());
  if (!peer) return nullptr;
  const TControl* c = &peer->Control();
  if (const TUpDown* merged = MergedUpDown(c)) return merged->Associate();
  return c;
}

String NameOf(const Target& t) {
  if (t.readOut) {
    const Entry* e = EntryOf(t.control);
    return e ? e->said : String();
  }
  const Kind kind = KindOf(t.control);
  if (t.part >= 0) {
    if (kind == Kind::Pages) {
      auto pages = static_cast<const TPageControl*>(t.control)->Pages();
      return static_cast<size_t>(t.part) < pages.size()
                 ? pages[static_cast<size_t>(t.part)]->Accessible().name
                 : String();
    }
    const TUpDown* arrows = ArrowsOf(t.control);
    const AccessibleInfo info = arrows ? arrows->Accessible() : AccessibleInfo();
    return static_cast<size_t>(t.part) < info.partNames.size()
               ? info.partNames[static_cast<size_t>(t.part)]
               : String();
  }
  return t.control->Accessible().name;
}

LONG RoleOf(const Target& t) {
  if (t.readOut) return ROLE_SYSTEM_STATICTEXT;
  const Kind kind = KindOf(t.control);
  if (t.part >= 0) return kind == Kind::Pages ? ROLE_SYSTEM_PAGETAB : ROLE_SYSTEM_PUSHBUTTON;
  switch (kind) {
    case Kind::Form:
      return ROLE_SYSTEM_CLIENT;
    case Kind::Pages:
      return ROLE_SYSTEM_PAGETABLIST;
    case Kind::Page:
      return ROLE_SYSTEM_PROPERTYPAGE;
    case Kind::Group:
      return ROLE_SYSTEM_GROUPING;
    case Kind::Label:
      return ROLE_SYSTEM_STATICTEXT;
    case Kind::Edit:
      return ROLE_SYSTEM_TEXT;
    case Kind::Spin:
    case Kind::Arrows:
      return ROLE_SYSTEM_SPINBUTTON;
    case Kind::Button:
      return ROLE_SYSTEM_PUSHBUTTON;
    case Kind::Check:
      return ROLE_SYSTEM_CHECKBUTTON;
    case Kind::Radio:
      return ROLE_SYSTEM_RADIOBUTTON;
    case Kind::Combo:
      return ROLE_SYSTEM_COMBOBOX;
    case Kind::Track:
      return ROLE_SYSTEM_SLIDER;
  }
  return ROLE_SYSTEM_CLIENT;
}

// Whether the control is on the screen: the core shows it, and the window
// it is in (its own, or its container's for a label) is shown.
bool OnScreen(const TControl* c) {
  if (!c->Showing()) return false;
  HWND hwnd = HandleOf(c);
  if (!hwnd && c->Parent()) hwnd = HandleOf(c->Parent());
  return hwnd && IsWindowVisible(hwnd);
}

LONG StateOf(const Target& t, const TControl* focused) {
  const TControl* c = t.control;
  LONG s = 0;
  if (!OnScreen(c)) s |= STATE_SYSTEM_INVISIBLE;
  if (t.readOut) return s | STATE_SYSTEM_READONLY;
  const Kind kind = KindOf(c);
  const TUpDown* arrows = ArrowsOf(c);
  if (t.part >= 0) {
    if (kind == Kind::Pages) {
      if (!c->Usable()) s |= STATE_SYSTEM_UNAVAILABLE;
      s |= STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
      if (t.part == static_cast<const TPageControl*>(c)->ActivePageIndex()) {
        s |= STATE_SYSTEM_SELECTED;
        if (focused == c) s |= STATE_SYSTEM_FOCUSED;
      }
    } else if (arrows && !arrows->Usable()) {
      s |= STATE_SYSTEM_UNAVAILABLE;
    }
    return s;
  }
  if (!c->Usable()) s |= STATE_SYSTEM_UNAVAILABLE;
  if (kind == Kind::Label) s |= STATE_SYSTEM_READONLY;
  if (TakesFocus(kind) && c->Usable() && c->Showing()) s |= STATE_SYSTEM_FOCUSABLE;
  // The tab list's focus is its selected tab's.
  if (focused == c && kind != Kind::Pages) s |= STATE_SYSTEM_FOCUSED;
  if (kind == Kind::Check && static_cast<const TCheckBox*>(c)->Checked()) s |= STATE_SYSTEM_CHECKED;
  if (kind == Kind::Radio && static_cast<const TRadioButton*>(c)->Checked())
    s |= STATE_SYSTEM_CHECKED;
  if (kind == Kind::Combo && static_cast<const TComboBox*>(c)->DroppedDown())
    s |= STATE_SYSTEM_EXPANDED;
  else if (kind == Kind::Combo)
    s |= STATE_SYSTEM_COLLAPSED;
  return s;
}

bool ValueOf(const Target& t, String& value) {
  if (t.readOut || t.part >= 0) return false;
  switch (KindOf(t.control)) {
    case Kind::Edit:
    case Kind::Combo:
      value = t.control->Text();
      return true;
    case Kind::Spin:
      value = NumberText(t.control->Accessible().value);
      return true;
    case Kind::Arrows:
      value = NumberText(static_cast<const TUpDown*>(t.control)->Position());
      return true;
    case Kind::Track:
      value = NumberText(static_cast<const TTrackBar*>(t.control)->Position());
      return true;
    default:
      return false;
  }
}

RECT ScreenRectOf(HWND hwnd) {
  RECT r{};
  if (hwnd) GetWindowRect(hwnd, &r);
  return r;
}

RECT LocationOf(const Target& t) {
  const TControl* c = t.control;
  if (t.readOut || KindOf(c) == Kind::Label) {
    // Drawn by its container, where the core placed it.
    RECT r{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
    MapWindowPoints(HandleOf(c->Parent()), nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  const Kind kind = KindOf(c);
  if (kind == Kind::Form) {
    RECT r{};
    GetClientRect(HandleOf(c), &r);
    MapWindowPoints(HandleOf(c), nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  if (t.part >= 0 && kind == Kind::Pages) {
    RECT r{};
    SendMessageW(HandleOf(c), TCM_GETITEMRECT, static_cast<WPARAM>(t.part),
                 reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(HandleOf(c), nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  const TUpDown* arrows = ArrowsOf(c);
  if (t.part >= 0) {
    // The upper half is the up button.
    RECT r = ScreenRectOf(HandleOf(arrows));
    const LONG middle = r.top + (r.bottom - r.top) / 2;
    (t.part == 0 ? r.bottom : r.top) = middle;
    return r;
  }
  RECT r = ScreenRectOf(HandleOf(c));
  if (kind == Kind::Spin) {
    // The field and its buttons are one object.
    RECT buttons = ScreenRectOf(HandleOf(arrows));
    UnionRect(&r, &r, &buttons);
  }
  return r;
}

const wchar_t* DefaultActionOf(const Target& t) {
  if (t.readOut) return nullptr;
  const Kind kind = KindOf(t.control);
  if (t.part >= 0) return kind == Kind::Pages ? L"Переключить" : L"Нажать";
  switch (kind) {
    case Kind::Button:
      return L"Нажать";
    case Kind::Check:
      return static_cast<const TCheckBox*>(t.control)->Checked() ? L"Снять отметку" : L"Отметить";
    case Kind::Radio:
      return L"Выбрать";
    default:
      return nullptr;
  }
}

// What a reader asks for, given to the core through the backend's one
// funnel, as the window's own input is; the core takes it by its rules
// (a hidden or locked control refuses it).
void Ask(const TControl* c, const Input& input) {
  if (c) Deliver(const_cast<TControl&>(*c), input);
}

HRESULT DoDefaultAction(const Target& t) {
  if (!DefaultActionOf(t)) return DISP_E_MEMBERNOTFOUND;
  const Kind kind = KindOf(t.control);
  const TControl* acted = t.control;
  if (t.part >= 0 && kind == Kind::Pages) {
    Ask(t.control, MakeInput(InputKind::PagePicked, t.part));
  } else if (t.part >= 0 && kind == Kind::Spin) {
    // The field steps as its buttons step it.
    Ask(t.control, MakeInput(InputKind::Activate, t.part == 0 ? 1 : -1));
    acted = ArrowsOf(t.control);
  } else if (t.part >= 0) {
    Ask(t.control, MakeInput(t.part == 0 ? InputKind::SpinUp : InputKind::SpinDown));
  } else {
    Ask(t.control, MakeInput(InputKind::Activate));
  }
  // What the core refused is no action done.
  return acted->TakesAssistiveInput() ? S_OK : E_FAIL;
}

HRESULT SetValue(const Target& t, const String& value) {
  if (t.readOut || t.part >= 0) return DISP_E_MEMBERNOTFOUND;
  const Kind kind = KindOf(t.control);
  if (kind == Kind::Edit || kind == Kind::Combo) {
    Input input = MakeInput(InputKind::SetText);
    input.text = value;
    Ask(t.control, input);
  } else if (kind == Kind::Spin || kind == Kind::Track) {
    // A number: the spin buttons' position or the slider's.
    int number = 0;
    if (!TryStrToInt(value, number)) return E_INVALIDARG;
    Ask(t.control, MakeInput(InputKind::SetValue, number));
  } else {
    return DISP_E_MEMBERNOTFOUND;
  }
  return t.control->TakesAssistiveInput() ? S_OK : E_FAIL;
}

IDispatch* DispatchOf(const TControl* c);

void SetChild(VARIANT* out, const Child& child, LONG id) {
  if (child.control) {
    out->vt = VT_DISPATCH;
    out->pdispVal = DispatchOf(child.control);
  } else {
    out->vt = VT_I4;
    out->lVal = id;
  }
}

bool Contains(const RECT& r, LONG x, LONG y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// An object for one control (or a label's read-out). The control may go
// before a reader lets go of the object: it then answers no more.
class Object final : public IAccessible {
 public:
  Object(const TControl* control, bool readOut) : control_(control), readOut_(readOut) {}
  void Disconnect() { control_ = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  // Readers use the methods themselves, not scripting.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!control_) return CO_E_OBJNOTCONNECTED;
    if (control_->Parent()) {
      *parent = DispatchOf(control_->Parent());
      return *parent ? S_OK : S_FALSE;
    }
    // The form's client area is inside the form's window object.
    return AccessibleObjectFromWindow(HandleOf(control_), static_cast<DWORD>(OBJID_WINDOW),
                                      IID_IDispatch, reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    if (!control_) return CO_E_OBJNOTCONNECTED;
    *count = readOut_ ? 0 : static_cast<LONG>(ChildrenOf(control_).size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** child) override {
    if (!child) return E_POINTER;
    *child = nullptr;
    Target t;
    if (HRESULT hr = Resolve(id, t); FAILED(hr)) return hr;
    if (t.readOut && !readOut_) {
      *child = ReadOutOf(t.control);
      return S_OK;
    }
    if (t.part >= 0 || t.control == control_) return S_FALSE;
    *child = DispatchOf(t.control);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) override {
    return Text(id, name, [](const Target& t, String& s) { return s = NameOf(t), true; });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* value) override {
    return Text(id, value, ValueOf);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* description) override {
    return Text(id, description, [](const Target& t, String& s) {
      if (t.readOut || t.part >= 0) return false;
      s = t.control->Accessible().description;
      return !s.empty();
    });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) override {
    return Number(id, role, RoleOf);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) override {
    return Number(id, state, [](const Target& t) -> LONG { return StateOf(t, FocusedControl()); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR* help) override {
    return Text(id, help, Nothing);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* shortcut) override {
    return Text(id, shortcut, Nothing);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    if (!control_) return CO_E_OBJNOTCONNECTED;
    const TControl* focused = readOut_ ? nullptr : FocusedControl();
    if (!focused) return S_FALSE;
    if (focused == control_) {
      focus->vt = VT_I4;
      focus->lVal = CHILDID_SELF;
      if (KindOf(control_) == Kind::Pages)
        focus->lVal = static_cast<const TPageControl*>(control_)->ActivePageIndex() + 1;
      return S_OK;
    }
    auto* win = dynamic_cast<const TWinControl*>(control_);
    if (!win || !win->Contains(focused)) return S_FALSE;
    focus->vt = VT_DISPATCH;
    focus->pdispVal = DispatchOf(focused);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    VariantInit(selection);
    if (!control_) return CO_E_OBJNOTCONNECTED;
    if (readOut_ || KindOf(control_) != Kind::Pages) return S_FALSE;
    const int active = static_cast<const TPageControl*>(control_)->ActivePageIndex();
    if (active < 0) return S_FALSE;
    selection->vt = VT_I4;
    selection->lVal = active + 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* action) override {
    return Text(id, action, [](const Target& t, String& s) {
      const wchar_t* name = DefaultActionOf(t);
      if (name) s = FromW(name, wcslen(name));
      return name != nullptr;
    });
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override {
    Target t;
    if (HRESULT hr = Resolve(id, t); FAILED(hr)) return hr;
    if (t.readOut) return DISP_E_MEMBERNOTFOUND;
    const Kind kind = KindOf(t.control);
    if (t.part >= 0 && kind == Kind::Pages &&
        (flags & (SELFLAG_TAKESELECTION | SELFLAG_TAKEFOCUS))) {
      Ask(t.control, MakeInput(InputKind::PagePicked, t.part));
      if (flags & SELFLAG_TAKEFOCUS) Focus(t.control);
      return S_OK;
    }
    if (t.part < 0 && flags == SELFLAG_TAKEFOCUS && TakesFocus(kind)) return Focus(t.control);
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT id) override {
    if (!left || !top || !width || !height) return E_POINTER;
    Target t;
    if (HRESULT hr = Resolve(id, t); FAILED(hr)) return hr;
    const RECT r = LocationOf(t);
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    VariantInit(end);
    Target t;
    if (HRESULT hr = Resolve(start, t); FAILED(hr)) return hr;
    const bool self = start.lVal == CHILDID_SELF;
    if (readOut_) return S_FALSE;
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
      if (!self) return S_FALSE;
      const std::vector<Child> children = ChildrenOf(control_);
      if (children.empty()) return S_FALSE;
      const bool first = direction == NAVDIR_FIRSTCHILD;
      const LONG id = first ? 1 : static_cast<LONG>(children.size());
      SetChild(end, children[static_cast<size_t>(id - 1)], id);
      return S_OK;
    }
    if (direction != NAVDIR_NEXT && direction != NAVDIR_PREVIOUS) return S_FALSE;
    const LONG step = direction == NAVDIR_NEXT ? 1 : -1;
    if (!self) {
      // Among this object's children.
      const std::vector<Child> children = ChildrenOf(control_);
      const LONG id = start.lVal + step;
      if (id < 1 || id > static_cast<LONG>(children.size()) || start.lVal >= kReadOutIds)
        return S_FALSE;
      SetChild(end, children[static_cast<size_t>(id - 1)], id);
      return S_OK;
    }
    // Among the objects of the parent's other children; its parts have
    // no object to be given out from here.
    if (!control_->Parent()) return S_FALSE;
    const std::vector<Child> siblings = ChildrenOf(control_->Parent());
    LONG id = ChildIdOf(control_) + step;
    if (id < 1 || id > static_cast<LONG>(siblings.size())) return S_FALSE;
    const Child& next = siblings[static_cast<size_t>(id - 1)];
    if (!next.control) return S_FALSE;
    SetChild(end, next, id);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
    if (!hit) return E_POINTER;
    VariantInit(hit);
    if (!control_) return CO_E_OBJNOTCONNECTED;
    if (!Contains(LocationOf({control_, -1, readOut_}), x, y)) return S_FALSE;
    if (!readOut_) {
      // Windows are drawn over the labels of their container.
      const std::vector<Child> children = ChildrenOf(control_);
      for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < children.size(); ++i) {
          const Child& child = children[i];
          const bool windowless = !child.control || KindOf(child.control) == Kind::Label;
          if (windowless != (pass == 1)) continue;
          const Target t{child.control ? child.control : control_, child.part, false};
          if ((StateOf(t, nullptr) & STATE_SYSTEM_INVISIBLE) || !Contains(LocationOf(t), x, y))
            continue;
          SetChild(hit, child, static_cast<LONG>(i + 1));
          return S_OK;
        }
      }
    }
    hit->vt = VT_I4;
    hit->lVal = CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override {
    Target t;
    if (HRESULT hr = Resolve(id, t); FAILED(hr)) return hr;
    return DoDefaultAction(t);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT id, BSTR value) override {
    Target t;
    if (HRESULT hr = Resolve(id, t); FAILED(hr)) return hr;
    return SetValue(t, value ? FromW(value, SysStringLen(value)) : String());
  }

 private:
  ~Object() = default;

  HRESULT Resolve(const VARIANT& id, Target& t) const {
    if (!control_) return CO_E_OBJNOTCONNECTED;
    if (id.vt != VT_I4) return E_INVALIDARG;
    t = {control_, -1, readOut_};
    if (id.lVal == CHILDID_SELF) return S_OK;
    if (readOut_) return E_INVALIDARG;
    const std::vector<Child> children = ChildrenOf(control_);
    const bool readOut = id.lVal > kReadOutIds;
    const LONG index = (readOut ? id.lVal - kReadOutIds : id.lVal) - 1;
    if (index < 0 || index >= static_cast<LONG>(children.size())) return E_INVALIDARG;
    const Child& child = children[static_cast<size_t>(index)];
    if (readOut && (!child.control || KindOf(child.control) != Kind::Label)) return E_INVALIDARG;
    t = child.control ? Target{child.control, -1, readOut} : Target{control_, child.part, false};
    return S_OK;
  }

  // One text or number of the target, through a function that gives it.
  using TextOf = bool (*)(const Target&, String&);
  HRESULT Text(const VARIANT& id, BSTR* out, TextOf get) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    Target t;
    if (HRESULT hr = Resolve(id, t); FAILED(hr)) return hr;
    String s;
    if (!get(t, s)) return S_FALSE;
    *out = ToBstr(s);
    return *out || s.empty() ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT Number(const VARIANT& id, VARIANT* out, LONG (*get)(const Target&)) const {
    if (!out) return E_POINTER;
    VariantInit(out);
    Target t;
    if (HRESULT hr = Resolve(id, t); FAILED(hr)) return hr;
    out->vt = VT_I4;
    out->lVal = get(t);
    return S_OK;
  }

  static bool Nothing(const Target&, String&) { return false; }
  static IDispatch* ReadOutOf(const TControl* label);
  static HRESULT Focus(const TControl* c) {
    auto* win = dynamic_cast<const TWinControl*>(c);
    if (!win || !win->CanFocus()) return E_FAIL;
    const_cast<TWinControl*>(win)->SetFocus();
    AccessibleSync();
    return S_OK;
  }

  ULONG refs_ = 1;
  const TControl* control_;
  bool readOut_;
};

IDispatch* DispatchOf(const TControl* c) {
  if (const TUpDown* merged = MergedUpDown(c)) c = merged->Associate();
  Entry* e = c ? EntryOf(c) : nullptr;
  if (!e) return nullptr;
  if (!e->object) e->object = new Object(c, false);
  e->object->AddRef();
  return e->object;
}

IDispatch* Object::ReadOutOf(const TControl* label) {
  Entry* e = EntryOf(label);
  if (!e) return nullptr;
  if (!e->readOut) e->readOut = new Object(label, true);
  e->readOut->AddRef();
  return e->readOut;
}

// Where a control's object is told of: its window, or its container's
// window and its place there.
void Notify(DWORD event, const TControl* c, LONG child = CHILDID_SELF) {
  if (const TUpDown* merged = MergedUpDown(c)) c = merged->Associate();
  HWND hwnd = HandleOf(c);
  if (!hwnd && c->Parent()) {
    hwnd = HandleOf(c->Parent());
    child = ChildIdOf(c) + (child == kReadOutIds ? kReadOutIds : 0);
  }
  if (hwnd) NotifyWinEvent(event, hwnd, OBJID_CLIENT, child);
}

// Windows 8 is where live regions begin; before it, a read-out is a name change.
bool HasLiveRegions() {
  const DWORD version = GetVersion();
  const int major = LOBYTE(LOWORD(version)), minor = HIBYTE(LOWORD(version));
  return major > 6 || (major == 6 && minor >= 2);
}

// Marks a label's read-out as a polite live region, where the system keeps
// such marks for an object.
void MarkPolite(const TControl* label) {
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&services))))
    return;
  VARIANT polite;
  VariantInit(&polite);
  polite.vt = VT_I4;
  polite.lVal = kPolite;
  services->SetHwndProp(HandleOf(label->Parent()), static_cast<DWORD>(OBJID_CLIENT),
                        static_cast<DWORD>(ChildIdOf(label) + kReadOutIds), kLiveSettingProperty,
                        polite);
  services->Release();
}

void RegisterAccessible(const TControl& control) {
  if (EntryOf(&control)) return;
  Entry entry{};
  entry.control = &control;
  // The name it has now, against which a new one is told of.
  if (KindOf(&control) != Kind::Label) entry.name = control.Accessible().name;
  Entries().push_back(std::move(entry));
}

void RegisterTree(const TControl* c) {
  if (!c->Peer()) return;
  RegisterAccessible(*c);
  if (auto* win = dynamic_cast<const TWinControl*>(c))
    for (const TControl* child : win->Controls()) RegisterTree(child);
}

}  // namespace

bool ReaderPresent() { return active; }

bool AnswerGetObject(TControl& control, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return false;
  // Objects go to readers in other processes through COM, which this
  // thread joins when the first reader asks. From then on the core tells
  // the peers what readers are to hear, and every control of the window is
  // followed, from what it is now.
  if (!active) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    active = true;
    const TControl* root = &control;
    while (root->Parent()) root = root->Parent();
    RegisterTree(root);
    AccessibleSync();
  }
  IDispatch* object = DispatchOf(&control);
  if (!object) return false;
  result = LresultFromObject(IID_IAccessible, wParam, object);
  object->Release();
  return true;
}

void ForgetAccessible(const TControl& control) {
  auto& entries = Entries();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->control != &control) continue;
    for (Object* o : {it->object, it->readOut}) {
      if (!o) continue;
      o->Disconnect();
      CoDisconnectObject(o, 0);
      o->Release();
    }
    entries.erase(it);
    return;
  }
}

void AccessibleInfoChanged(const TControl& control, const AccessibleInfo& info) {
  RegisterAccessible(control);
  Entry* e = EntryOf(&control);
  const Kind kind = KindOf(&control);
  // A label's name is its text, which is new each time it is told (and
  // may be a pasted name of megabytes, kept once, by the core). A label that
  // the core reads out is heard once its text has settled (AnnounceFor), not
  // at each letter of a name being typed.
  if (kind == Kind::Label) {
    if (active && !static_cast<const TLabel&>(control).Announces())
      Notify(EVENT_OBJECT_NAMECHANGE, &control);
    return;
  }
  if (SameText(e->name, info.name)) return;
  e->name = info.name;
  if (active) Notify(EVENT_OBJECT_NAMECHANGE, &control);
}

void AccessibleTextChanged(const TControl& control) {
  if (!active) return;
  const Kind kind = KindOf(&control);
  if (kind == Kind::Edit || kind == Kind::Combo) Notify(EVENT_OBJECT_VALUECHANGE, &control);
}

void AnnounceFor(const TControl& label, const String& text) {
  Entry* e = EntryOf(&label);
  if (!e || !active || !label.Parent()) return;
  const bool first = e->said.empty() && !e->readOut;
  e->said = text;
  if (first) MarkPolite(&label);
  Notify(HasLiveRegions() ? kLiveRegionChanged : EVENT_OBJECT_NAMECHANGE, &label, kReadOutIds);
}

void AccessibleSync() {
  if (!active) return;
  const TControl* focused = FocusedControl();
  for (size_t i = 0; i < Entries().size(); ++i) {
    Entry& e = Entries()[i];
    // Spin buttons attached to a field are told of with the field.
    if (MergedUpDown(e.control)) continue;
    // The focus is told of by the focus event alone, as the system does.
    const LONG state = StateOf({e.control, -1, false}, focused) & ~STATE_SYSTEM_FOCUSED;
    const Kind kind = KindOf(e.control);
    if (state != e.state && e.state != -1) {
      Notify(EVENT_OBJECT_STATECHANGE, e.control);
      // A window's showing and hiding the system tells of; a label's, this.
      if (kind == Kind::Label && ((state ^ e.state) & STATE_SYSTEM_INVISIBLE))
        Notify(state & STATE_SYSTEM_INVISIBLE ? EVENT_OBJECT_HIDE : EVENT_OBJECT_SHOW, e.control);
    }
    e.state = state;
    int value = INT_MIN;
    if (kind == Kind::Track) value = static_cast<const TTrackBar*>(e.control)->Position();
    if (kind == Kind::Spin || kind == Kind::Arrows) value = ArrowsOf(e.control)->Position();
    if (kind == Kind::Pages) value = static_cast<const TPageControl*>(e.control)->ActivePageIndex();
    if (value != e.value && e.value != INT_MIN) {
      if (kind == Kind::Pages)
        Notify(EVENT_OBJECT_SELECTION, e.control, value + 1);
      else
        Notify(EVENT_OBJECT_VALUECHANGE, e.control);
    }
    e.value = value;
    // The tab list's focus is its selected tab's: told of as the focus comes
    // to the list, and as it moves among the tabs.
    const int focusTab = kind == Kind::Pages && focused == e.control ? value : -2;
    if (focusTab >= 0 && focusTab != e.focusTab)
      Notify(EVENT_OBJECT_FOCUS, e.control, focusTab + 1);
    e.focusTab = focusTab;
  }
}

}  // namespace ui::win32
