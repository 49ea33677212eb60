// The Windows program as a screen reader meets it: tarvelon.exe in a process
// of its own, read through Active Accessibility (the objects its windows give
// out, their children, parents, neighbours and hit tests) and heard through
// WinEvents while SendInput types and clicks, as a reader's user would.
#include <gtest/gtest.h>

#include <windows.h>
// These need the types windows.h declares.
#include <commctrl.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/win32/Client.h"

using ui::win32::testing::ProgramProcess;
using ui::win32::testing::Utf8;
using ui::win32::testing::WaitFor;

namespace {

constexpr DWORD kLiveRegionChanged = 0x8019;

// An object, or a child of it that has no object of its own.
struct Element {
  IAccessible* acc = nullptr;
  LONG child = CHILDID_SELF;

  Element() = default;
  Element(IAccessible* a, LONG c) : acc(a), child(c) {}  // takes the reference
  Element(const Element& o) : acc(o.acc), child(o.child) {
    if (acc) acc->AddRef();
  }
  Element& operator=(Element o) {
    std::swap(acc, o.acc);
    std::swap(child, o.child);
    return *this;
  }
  ~Element() {
    if (acc) acc->Release();
  }
  explicit operator bool() const { return acc != nullptr; }

  VARIANT Id() const {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = child;
    return v;
  }
  std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const {
    BSTR s = nullptr;
    if (!acc || FAILED((acc->*get)(Id(), &s)) || !s) return L"";
    std::wstring out(s, SysStringLen(s));
    SysFreeString(s);
    return out;
  }
  std::wstring Name() const { return Text(&IAccessible::get_accName); }
  std::wstring Value() const { return Text(&IAccessible::get_accValue); }
  std::wstring Description() const { return Text(&IAccessible::get_accDescription); }
  std::wstring Action() const { return Text(&IAccessible::get_accDefaultAction); }
  LONG Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) const {
    VARIANT v;
    VariantInit(&v);
    if (!acc || FAILED((acc->*get)(Id(), &v)) || v.vt != VT_I4) return -1;
    return v.lVal;
  }
  LONG Role() const { return Number(&IAccessible::get_accRole); }
  LONG State() const { return Number(&IAccessible::get_accState); }
  RECT Location() const {
    LONG x = 0, y = 0, w = 0, h = 0;
    if (acc) acc->accLocation(&x, &y, &w, &h, Id());
    return RECT{x, y, x + w, y + h};
  }
};

// An element from a VARIANT a method gave back, relative to the object asked.
Element FromVariant(const Element& asked, VARIANT& v) {
  if (v.vt == VT_DISPATCH && v.pdispVal) {
    IAccessible* acc = nullptr;
    v.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&acc));
    v.pdispVal->Release();
    return Element(acc, CHILDID_SELF);
  }
  if (v.vt == VT_I4 && asked.acc) {
    asked.acc->AddRef();
    return Element(asked.acc, v.lVal);
  }
  return {};
}

std::vector<Element> ChildrenOf(const Element& e) {
  std::vector<Element> out;
  LONG count = 0;
  if (!e.acc || e.child != CHILDID_SELF || FAILED(e.acc->get_accChildCount(&count)) || count <= 0)
    return out;
  std::vector<VARIANT> children(static_cast<size_t>(count));
  LONG got = 0;
  if (FAILED(AccessibleChildren(e.acc, 0, count, children.data(), &got))) return out;
  for (LONG i = 0; i < got; ++i) {
    Element child = FromVariant(e, children[static_cast<size_t>(i)]);
    if (child) out.push_back(child);
  }
  return out;
}

Element ParentOf(const Element& e) {
  if (e.child != CHILDID_SELF) {
    e.acc->AddRef();
    return Element(e.acc, CHILDID_SELF);
  }
  IDispatch* parent = nullptr;
  if (FAILED(e.acc->get_accParent(&parent)) || !parent) return {};
  VARIANT v;
  v.vt = VT_DISPATCH;
  v.pdispVal = parent;
  return FromVariant(e, v);
}

Element Navigate(const Element& e, LONG direction) {
  VARIANT end;
  VariantInit(&end);
  if (e.acc->accNavigate(direction, e.Id(), &end) != S_OK) return {};
  return FromVariant(e, end);
}

// The deepest element at a point of the screen, asked from the top down as
// a reader asks.
Element HitTest(Element e, POINT p) {
  for (int depth = 0; depth < 16 && e; ++depth) {
    VARIANT v;
    VariantInit(&v);
    if (e.acc->accHitTest(p.x, p.y, &v) != S_OK) return {};
    if (v.vt == VT_I4 && v.lVal == CHILDID_SELF) return e;
    Element next = FromVariant(e, v);
    if (next.child != CHILDID_SELF) return next;
    e = next;
  }
  return e;
}

// Roles by their English names (the system's are in the user's language).
std::wstring RoleText(LONG role) {
  switch (role) {
    case ROLE_SYSTEM_CLIENT:
      return L"client";
    case ROLE_SYSTEM_WINDOW:
      return L"window";
    case ROLE_SYSTEM_PAGETABLIST:
      return L"page tab list";
    case ROLE_SYSTEM_PAGETAB:
      return L"page tab";
    case ROLE_SYSTEM_PROPERTYPAGE:
      return L"property page";
    case ROLE_SYSTEM_GROUPING:
      return L"grouping";
    case ROLE_SYSTEM_STATICTEXT:
      return L"static text";
    case ROLE_SYSTEM_TEXT:
      return L"editable text";
    case ROLE_SYSTEM_SPINBUTTON:
      return L"spin button";
    case ROLE_SYSTEM_PUSHBUTTON:
      return L"push button";
    case ROLE_SYSTEM_CHECKBUTTON:
      return L"check button";
    case ROLE_SYSTEM_RADIOBUTTON:
      return L"radio button";
    case ROLE_SYSTEM_COMBOBOX:
      return L"combo box";
    case ROLE_SYSTEM_SLIDER:
      return L"slider";
    case ROLE_SYSTEM_LIST:
      return L"list";
    case ROLE_SYSTEM_SCROLLBAR:
      return L"scroll bar";
    default:
      return L"role " + std::to_wstring(role);
  }
}

std::string Describe(const Element& e) {
  if (!e) return "(nothing)";
  return Utf8(RoleText(e.Role()) + L" \"" + e.Name() + L"\"");
}

bool Same(const Element& a, const Element& b) {
  return a && b && a.Role() == b.Role() && a.Name() == b.Name();
}

// Every element of the tree under e, depth first, each with its parent's index.
struct Found {
  Element element;
  int parent;
};
void Walk(const Element& e, int parent, std::vector<Found>& out) {
  out.push_back({e, parent});
  const int self = static_cast<int>(out.size()) - 1;
  if (out.size() > 500) return;
  for (const Element& child : ChildrenOf(e)) Walk(child, self, out);
}

// What the client heard.
struct Heard {
  DWORD event;
  LONG role;
  std::wstring name;
  std::wstring value;
  LONG state;
};
std::vector<Heard> heard;

const char* EventName(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS:
      return "focus";
    case EVENT_OBJECT_STATECHANGE:
      return "state";
    case EVENT_OBJECT_VALUECHANGE:
      return "value";
    case EVENT_OBJECT_NAMECHANGE:
      return "name";
    case EVENT_OBJECT_SELECTION:
      return "selection";
    case EVENT_OBJECT_SHOW:
      return "show";
    case EVENT_OBJECT_HIDE:
      return "hide";
    case kLiveRegionChanged:
      return "live region";
    default:
      return "other";
  }
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                      DWORD) {
  if (object != OBJID_CLIENT) return;
  if (event != EVENT_OBJECT_FOCUS && event != EVENT_OBJECT_STATECHANGE &&
      event != EVENT_OBJECT_VALUECHANGE && event != EVENT_OBJECT_NAMECHANGE &&
      event != EVENT_OBJECT_SELECTION && event != EVENT_OBJECT_SHOW && event != EVENT_OBJECT_HIDE &&
      event != kLiveRegionChanged)
    return;
  IAccessible* acc = nullptr;
  VARIANT v;
  VariantInit(&v);
  Heard h{event, -1, L"", L"", 0};
  if (SUCCEEDED(AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(object),
                                          static_cast<DWORD>(child), &acc, &v)) &&
      acc) {
    const Element owner(acc, CHILDID_SELF);
    Element e = FromVariant(owner, v);
    if (!e) e = owner;
    h.role = e.Role();
    h.name = e.Name();
    h.value = e.Value();
    h.state = e.State();
  }
  heard.push_back(h);
}

std::string Line(const Heard& h) {
  std::string s =
      std::string(EventName(h.event)) + ": " + Utf8(RoleText(h.role)) + " \"" + Utf8(h.name) + "\"";
  if (!h.value.empty()) s += " = \"" + Utf8(h.value) + "\"";
  return s;
}

// How many events of a kind came for an element of that role and name since `from`.
int Count(size_t from, DWORD event, LONG role, const std::wstring& name) {
  int n = 0;
  for (size_t i = from; i < heard.size(); ++i)
    if (heard[i].event == event && heard[i].role == role && heard[i].name == name) ++n;
  return n;
}

void ClickAtScreen(POINT p) {
  INPUT in[3] = {};
  for (INPUT& i : in) {
    i.type = INPUT_MOUSE;
    i.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    i.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    i.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  }
  in[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  in[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  SendInput(3, in, sizeof(INPUT));
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

void TypeText(const std::wstring& text) {
  for (wchar_t ch : text) {
    INPUT in[2] = {};
    for (INPUT& i : in) {
      i.type = INPUT_KEYBOARD;
      i.ki.wScan = ch;
      i.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
  }
}

// How many state changes a standard check box raises by itself, for its
// check mark set and for being pressed (Windows' and Wine 10's do, Wine 8's
// do not): a reader hears those from a check box besides the program's own.
struct SystemStateEvents {
  int check = 0;
  int press = 0;
};
int systemStates = 0;
void CALLBACK OnSystemEvent(HWINEVENTHOOK, DWORD, HWND, LONG object, LONG, DWORD, DWORD) {
  systemStates += object == OBJID_CLIENT;
}
SystemStateEvents MeasureSystemStateEvents() {
  HWND top = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 60, 30,
                             nullptr, nullptr, nullptr, nullptr);
  HWND box = CreateWindowExW(0, L"BUTTON", L"x", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 60,
                             30, top, nullptr, nullptr, nullptr);
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE, nullptr, OnSystemEvent,
                      GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
  auto count = [](auto act) {
    systemStates = 0;
    act();
    const DWORD begin = GetTickCount();
    MSG msg;
    while (GetTickCount() - begin < 300) {
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      Sleep(10);
    }
    return systemStates;
  };
  SystemStateEvents out;
  out.check = count([&] { SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0); });
  out.press = count([&] { SendMessageW(box, BM_SETSTATE, TRUE, 0); });
  UnhookWinEvent(hook);
  DestroyWindow(top);
  return out;
}

// One control as a reader should find it: where in the tree, what it is
// called and is, and where it stands on its page (as the window definition
// places it; -1: a size the text or the system decides).
struct Row {
  const char* control;
  LONG role;
  const wchar_t* name;
  const wchar_t* parent;  // the parent's name
  const wchar_t* value;   // null: no value
  const wchar_t* description;
  LONG states;  // states it has, of checked, focusable and read-only
  RECT place;   // left, top, width, height on the page
};

constexpr LONG kFocusable = STATE_SYSTEM_FOCUSABLE;
constexpr LONG kChecked = STATE_SYSTEM_CHECKED;
constexpr LONG kReadOnly = STATE_SYSTEM_READONLY;
const wchar_t* const kPage1 = L"Вкладка 1";
const wchar_t* const kPage2 = L"Вкладка 2";

const Row kPageOne[] = {
    {"Label2",
     ROLE_SYSTEM_STATICTEXT,
     L"Введи имя в текстовое поле:",
     kPage1,
     nullptr,
     nullptr,
     kReadOnly,
     {8, 64, -1, -1}},
    {"Label1",
     ROLE_SYSTEM_STATICTEXT,
     L"Нажми слева на кнопку!",
     kPage1,
     nullptr,
     nullptr,
     kReadOnly,
     {168, 8, -1, -1}},
    {"Label3",
     ROLE_SYSTEM_STATICTEXT,
     L"Выбери фон из раскрывающего списка:",
     kPage1,
     nullptr,
     nullptr,
     kReadOnly,
     {8, 136, -1, -1}},
    {"Label4",
     ROLE_SYSTEM_STATICTEXT,
     L"Размер: Положение:",
     kPage1,
     nullptr,
     nullptr,
     kReadOnly,
     {8, 208, -1, -1}},
    {"Label5",
     ROLE_SYSTEM_STATICTEXT,
     L"Левее Правее",
     kPage1,
     nullptr,
     nullptr,
     kReadOnly,
     {128, 272, -1, -1}},
    {"Edit1",
     ROLE_SYSTEM_TEXT,
     L"Введи имя в текстовое поле:",
     kPage1,
     L"",
     nullptr,
     kFocusable,
     {8, 88, 289, 32}},
    {"Button1",
     ROLE_SYSTEM_PUSHBUTTON,
     L"Нажми",
     kPage1,
     nullptr,
     nullptr,
     kFocusable,
     {8, 8, 121, 33}},
    {"ComboBox1",
     ROLE_SYSTEM_COMBOBOX,
     L"Выбери фон из раскрывающего списка:",
     kPage1,
     L"Прозрачный",
     nullptr,
     kFocusable,
     {8, 160, 289, -1}},
    {"TrackBar1",
     ROLE_SYSTEM_SLIDER,
     L"Положение:",
     kPage1,
     L"18",
     L"Левее … Правее",
     kFocusable,
     {128, 240, 241, 33}},
    {"CheckBox2",
     ROLE_SYSTEM_CHECKBUTTON,
     L"Заблокировать всё",
     kPage1,
     nullptr,
     nullptr,
     kFocusable,
     {400, 104, 209, 25}},
    {"GroupBox1",
     ROLE_SYSTEM_GROUPING,
     L"Выбери цвет текста:",
     kPage1,
     nullptr,
     nullptr,
     0,
     {400, 144, 257, 137}},
    {"RadioButton1",
     ROLE_SYSTEM_RADIOBUTTON,
     L"Белый",
     L"Выбери цвет текста:",
     nullptr,
     nullptr,
     kFocusable,
     {416, 184, 201, 17}},
    {"RadioButton2",
     ROLE_SYSTEM_RADIOBUTTON,
     L"Желтый",
     L"Выбери цвет текста:",
     nullptr,
     nullptr,
     kFocusable,
     {416, 216, 201, 17}},
    {"RadioButton3",
     ROLE_SYSTEM_RADIOBUTTON,
     L"Черный",
     L"Выбери цвет текста:",
     nullptr,
     nullptr,
     kFocusable | kChecked,
     {416, 248, 201, 17}},
    // The field and its spin buttons, one object as wide as both.
    {"Edit2",
     ROLE_SYSTEM_SPINBUTTON,
     L"Размер:",
     kPage1,
     L"14",
     nullptr,
     kFocusable,
     {8, 240, 73, 32}},
    {"UpDown1 (up)",
     ROLE_SYSTEM_PUSHBUTTON,
     L"Больше",
     L"Размер:",
     nullptr,
     nullptr,
     0,
     {65, 240, 16, 16}},
    {"UpDown1 (down)",
     ROLE_SYSTEM_PUSHBUTTON,
     L"Меньше",
     L"Размер:",
     nullptr,
     nullptr,
     0,
     {65, 256, 16, 16}},
    {"CheckBox1",
     ROLE_SYSTEM_CHECKBUTTON,
     L"Внизу/вверху",
     kPage1,
     nullptr,
     nullptr,
     kFocusable,
     {400, 72, 225, 25}},
};

const Row kPageTwo[] = {
    {"Label6",
     ROLE_SYSTEM_STATICTEXT,
     L"А здесь элементов управления нет!!!",
     kPage2,
     nullptr,
     nullptr,
     kReadOnly,
     {64, 120, -1, -1}},
    {"Label7",
     ROLE_SYSTEM_STATICTEXT,
     L"Программа для учеников. Автор: команда Тарвелон",
     kPage2,
     nullptr,
     nullptr,
     kReadOnly,
     {384, 352, -1, -1}},
    {"Button2",
     ROLE_SYSTEM_PUSHBUTTON,
     L"OK",
     kPage2,
     nullptr,
     nullptr,
     kFocusable,
     {280, 168, 75, 25}},
};

class MsaaClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (version_) SetVersion(version_);
    ASSERT_TRUE(program_.Start()) << "the program that TARVELON_EXE names comes up";
    form_ = program_.Form();
    hook_ = SetWinEventHook(EVENT_MIN, 0x80FF, nullptr, OnEvent, program_.Id(), 0,
                            WINEVENT_OUTOFCONTEXT);
    IAccessible* root = nullptr;
    ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(
        form_, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&root)));
    root_ = Element(root, CHILDID_SELF);
    heard.clear();
  }
  void TearDown() override {
    if (HasFailure()) {
      std::printf("heard:\n");
      for (const Heard& h : heard) std::printf("  %s\n", Line(h).c_str());
    }
    if (hook_) UnhookWinEvent(hook_);
    root_ = Element();
    program_.Close();
    if (version_) SetVersion(nullptr);
    CoUninitialize();
  }

  // Has Wine start the program as the given Windows release ("win7",
  // "win10"), or as the prefix's own again (null). Windows ignores the key.
  static void SetVersion(const wchar_t* version) {
    const wchar_t* key = L"Software\\Wine\\AppDefaults\\tarvelon.exe";
    if (!version) {
      RegDeleteKeyW(HKEY_CURRENT_USER, key);
      return;
    }
    HKEY hkey = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hkey,
                        nullptr) != ERROR_SUCCESS)
      return;
    RegSetValueExW(hkey, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                   static_cast<DWORD>((wcslen(version) + 1) * sizeof(wchar_t)));
    RegCloseKey(hkey);
  }

  // The page shown, found as its window, as any reader finds it.
  HWND ShownPage() const {
    HWND tabs = FindWindowExW(form_, nullptr, L"SysTabControl32", nullptr);
    HWND page = nullptr;
    for (HWND w = FindWindowExW(tabs, nullptr, L"TarvelonPanel", nullptr); w;
         w = FindWindowExW(tabs, w, L"TarvelonPanel", nullptr))
      if (IsWindowVisible(w)) page = w;
    return page;
  }
  // The middle of a control of the page shown, where the definition places it.
  POINT PlaceOf(const Row& row) const {
    POINT p{0, 0};
    ClientToScreen(ShownPage(), &p);
    const LONG w = row.place.right > 0 ? row.place.right : 8;
    const LONG h = row.place.bottom > 0 ? row.place.bottom : 8;
    return {p.x + row.place.left + w / 2, p.y + row.place.top + h / 2};
  }
  POINT PlaceOf(const std::string& control) const;

  // The element of that role and name in the window's tree.
  Element Find(LONG role, const std::wstring& name) {
    std::vector<Found> all;
    Walk(root_, -1, all);
    for (const Found& f : all)
      if (f.element.Role() == role && f.element.Name() == name) return f.element;
    return {};
  }
  Element Find(const Row& row) { return Find(row.role, row.name); }

  // Checks every row against the tree: its parent, name, role, value,
  // description, states, and its place on the page found by the page's name.
  void CheckRows(const Row* rows, size_t count, const wchar_t* pageName) {
    std::vector<Found> all;
    Walk(root_, -1, all);
    Element page = Find(ROLE_SYSTEM_PROPERTYPAGE, pageName);
    ASSERT_TRUE(page) << "the page " << Utf8(pageName);
    const RECT origin = page.Location();
    for (size_t i = 0; i < count; ++i) {
      const Row& row = rows[i];
      SCOPED_TRACE(row.control);
      const Found* found = nullptr;
      for (const Found& f : all)
        if (f.element.Role() == row.role && f.element.Name() == row.name) found = &f;
      ASSERT_NE(found, nullptr) << "no " << Utf8(RoleText(row.role)) << " \"" << Utf8(row.name)
                                << "\" in the tree";
      const Element& e = found->element;
      ASSERT_GE(found->parent, 0);
      EXPECT_EQ(Utf8(all[static_cast<size_t>(found->parent)].element.Name()), Utf8(row.parent));
      EXPECT_TRUE(Same(ParentOf(e), all[static_cast<size_t>(found->parent)].element))
          << "its parent says " << Describe(ParentOf(e));
      if (row.value) {
        EXPECT_EQ(Utf8(e.Value()), Utf8(row.value));
      }
      EXPECT_EQ(Utf8(e.Description()), Utf8(row.description ? row.description : L""));
      const LONG state = e.State();
      const LONG mask =
          kFocusable | kChecked | kReadOnly | STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE;
      EXPECT_EQ(state & mask, row.states) << std::hex << state;
      const RECT r = e.Location();
      EXPECT_EQ(r.left - origin.left, row.place.left);
      EXPECT_EQ(r.top - origin.top, row.place.top);
      if (row.place.right >= 0) {
        EXPECT_EQ(r.right - r.left, row.place.right);
      }
      if (row.place.bottom >= 0) {
        EXPECT_EQ(r.bottom - r.top, row.place.bottom);
      }
      EXPECT_GT(r.right - r.left, 0);
      EXPECT_GT(r.bottom - r.top, 0);
      // What stands at its middle on the screen is this element.
      EXPECT_EQ(Describe(HitTest(root_, Centre(r))), Describe(e));
    }
  }

  const wchar_t* version_ = nullptr;
  ProgramProcess program_;
  HWND form_ = nullptr;
  HWINEVENTHOOK hook_ = nullptr;
  Element root_;
};

TEST_F(MsaaClientTest, EveryControlOfBothPagesHasItsNameRoleStatesValueAndPlace) {
  EXPECT_EQ(root_.Role(), ROLE_SYSTEM_CLIENT);
  EXPECT_EQ(Utf8(root_.Name()), "Тарвелон");
  Element tabs = Find(ROLE_SYSTEM_PAGETABLIST, L"");
  ASSERT_TRUE(tabs);
  EXPECT_TRUE(Same(ParentOf(tabs), root_));
  // The tab list: its two tabs, then its two pages.
  std::vector<Element> children = ChildrenOf(tabs);
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(Describe(children[0]), "page tab \"Вкладка 1\"");
  EXPECT_EQ(Describe(children[1]), "page tab \"Вкладка 2\"");
  EXPECT_EQ(Describe(children[2]), "property page \"Вкладка 1\"");
  EXPECT_EQ(Describe(children[3]), "property page \"Вкладка 2\"");
  EXPECT_TRUE(children[0].State() & STATE_SYSTEM_SELECTED);
  EXPECT_FALSE(children[1].State() & STATE_SYSTEM_SELECTED);
  EXPECT_TRUE(children[3].State() & STATE_SYSTEM_INVISIBLE) << "the second page is not shown";
  EXPECT_EQ(Utf8(children[1].Action()), "Переключить");
  // The focus starts on the tab strip: on its selected tab.
  VARIANT focus;
  VariantInit(&focus);
  ASSERT_EQ(tabs.acc->get_accFocus(&focus), S_OK);
  EXPECT_EQ(focus.vt, VT_I4);
  EXPECT_EQ(focus.lVal, 1);
  EXPECT_TRUE(children[0].State() & STATE_SYSTEM_FOCUSED);

  CheckRows(kPageOne, std::size(kPageOne), kPage1);
  EXPECT_EQ(Describe(HitTest(root_, Centre(children[1].Location()))), "page tab \"Вкладка 2\"");

  // The page's children in order, and its neighbours one after another.
  Element page = Find(ROLE_SYSTEM_PROPERTYPAGE, kPage1);
  std::vector<Element> onPage = ChildrenOf(page);
  ASSERT_EQ(onPage.size(), 13u) << "five labels and eight controls";
  EXPECT_TRUE(Same(Navigate(page, NAVDIR_FIRSTCHILD), onPage.front()));
  EXPECT_TRUE(Same(Navigate(page, NAVDIR_LASTCHILD), onPage.back()));
  for (size_t i = 0; i + 1 < onPage.size(); ++i) {
    SCOPED_TRACE(Describe(onPage[i]));
    EXPECT_TRUE(Same(Navigate(onPage[i], NAVDIR_NEXT), onPage[i + 1]));
    EXPECT_TRUE(Same(Navigate(onPage[i + 1], NAVDIR_PREVIOUS), onPage[i]));
  }

  // The second tab's action shows the second page, through the window's rules.
  ASSERT_EQ(children[1].acc->accDoDefaultAction(children[1].Id()), S_OK);
  ASSERT_TRUE(WaitFor([&] { return !(children[3].State() & STATE_SYSTEM_INVISIBLE); }));
  EXPECT_TRUE(children[1].State() & STATE_SYSTEM_SELECTED);
  EXPECT_TRUE(Find(ROLE_SYSTEM_PUSHBUTTON, L"Нажми").State() & STATE_SYSTEM_INVISIBLE);
  EXPECT_TRUE(Find(ROLE_SYSTEM_STATICTEXT, L"Нажми слева на кнопку!").State() &
              STATE_SYSTEM_INVISIBLE);
  CheckRows(kPageTwo, std::size(kPageTwo), kPage2);
}

POINT MsaaClientTest::PlaceOf(const std::string& control) const {
  for (const Row& row : kPageOne)
    if (control == row.control) return PlaceOf(row);
  ADD_FAILURE() << "no row for " << control;
  return {0, 0};
}

std::string StateText(LONG state) {
  struct Name {
    LONG bit;
    const char* text;
  } const names[] = {
      {STATE_SYSTEM_CHECKED, "checked"},     {STATE_SYSTEM_UNAVAILABLE, "unavailable"},
      {STATE_SYSTEM_FOCUSED, "focused"},     {STATE_SYSTEM_FOCUSABLE, "focusable"},
      {STATE_SYSTEM_INVISIBLE, "invisible"}, {STATE_SYSTEM_SELECTED, "selected"},
      {STATE_SYSTEM_READONLY, "read-only"},  {STATE_SYSTEM_COLLAPSED, "collapsed"}};
  if (state < 0) return "?";
  std::string out;
  for (const Name& n : names)
    if (state & n.bit) out += std::string(out.empty() ? "" : ", ") + n.text;
  return out;
}

// What a reader finds at the middle of each control, where the window
// definition places it (the page found as a window, as any reader finds it),
// printed as a table; each must be the control's own object.
TEST_F(MsaaClientTest, AtEachControlAReaderFindsItsObject) {
  std::printf("| control | role | name | states | value | description |\n");
  std::printf("|---|---|---|---|---|---|\n");
  auto check = [this](const Row* rows, size_t count) {
    ASSERT_NE(ShownPage(), nullptr);
    for (size_t i = 0; i < count; ++i) {
      const Row& row = rows[i];
      SCOPED_TRACE(row.control);
      Element at = HitTest(root_, PlaceOf(row));
      std::printf("| %s | %s | %s | %s | %s | %s |\n", row.control,
                  at ? Utf8(RoleText(at.Role())).c_str() : "(nothing)", Utf8(at.Name()).c_str(),
                  StateText(at ? at.State() : -1).c_str(), Utf8(at.Value()).c_str(),
                  Utf8(at.Description()).c_str());
      EXPECT_EQ(Describe(at), Describe(Find(row)));
    }
  };
  check(kPageOne, std::size(kPageOne));
  // Ctrl+Tab from the tab strip, where the focus starts, shows the second page.
  INPUT keys[4] = {};
  for (INPUT& k : keys) k.type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[3].ki.wVk = VK_CONTROL;
  keys[1].ki.wVk = keys[2].ki.wVk = VK_TAB;
  keys[2].ki.dwFlags = keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, keys, sizeof(INPUT));
  HWND tabs = FindWindowExW(form_, nullptr, L"SysTabControl32", nullptr);
  ASSERT_TRUE(WaitFor([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == 1; }));
  check(kPageTwo, std::size(kPageTwo));
}

// A release of Windows the program runs as: from Windows 8 on a read-out is
// a live region's change, before it a name change.
struct Release {
  const char* name;
  const wchar_t* version;
  DWORD readOut;
};
void PrintTo(const Release& release, std::ostream* out) { *out << release.name; }

const Release kReleases[] = {{"Windows7", L"win7", EVENT_OBJECT_NAMECHANGE},
                             {"Windows10", L"win10", kLiveRegionChanged}};

class MsaaEventsTest : public MsaaClientTest, public ::testing::WithParamInterface<Release> {
 protected:
  MsaaEventsTest() { version_ = GetParam().version; }
  // How many read-outs of the text came since `from`, and events of any
  // kind that carried it from `from` to `to`.
  int ReadOuts(size_t from, const std::wstring& text) const {
    return Count(from, GetParam().readOut, ROLE_SYSTEM_STATICTEXT, text);
  }
  static int Carrying(size_t from, size_t to, const std::wstring& text) {
    int n = 0;
    for (size_t i = from; i < to; ++i) n += heard[i].name == text;
    return n;
  }
};

INSTANTIATE_TEST_SUITE_P(Releases, MsaaEventsTest, ::testing::ValuesIn(kReleases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(MsaaEventsTest, TypingANameClickingAndLockingAreHeard) {
  const std::wstring greeting = L"Здравствуй, Вася! Как дела???";
  const std::wstring congratulation = L"Ты нажал на кнопку! Молодец!!!";
  const std::wstring editName = L"Введи имя в текстовое поле:";
  auto report = [](const char* step, size_t from, size_t to) {
    std::printf("%s:\n", step);
    for (size_t i = from; i < to; ++i) std::printf("  %s\n", Line(heard[i]).c_str());
  };
  // Clicked where the controls are, as a user clicks them.
  ClickAtScreen(PlaceOf("Edit1"));
  EXPECT_TRUE(WaitFor([&] { return Count(0, EVENT_OBJECT_FOCUS, ROLE_SYSTEM_TEXT, editName); }))
      << "the field's focus is heard";
  const size_t typed = heard.size();
  TypeText(L"Вася");
  EXPECT_TRUE(WaitFor([&] { return ReadOuts(typed, greeting) > 0; })) << "the greeting is read out";
  const size_t clicked = heard.size();
  ClickAtScreen(PlaceOf("Button1"));
  EXPECT_TRUE(WaitFor([&] { return ReadOuts(clicked, congratulation) > 0; }))
      << "the congratulation is read out";
  const size_t locked = heard.size();
  ClickAtScreen(PlaceOf("CheckBox2"));
  EXPECT_TRUE(WaitFor([&] { return ReadOuts(locked, L"Скрыто: " + congratulation) > 0; }))
      << "the lock is heard as Label1 hiding";
  report("typing \"Вася\"", typed, clicked);
  report("clicking Button1", clicked, locked);
  report("locking", locked, heard.size());

  // Each letter is a new value of the field.
  int values = 0;
  for (size_t i = typed; i < clicked; ++i)
    values += heard[i].event == EVENT_OBJECT_VALUECHANGE && heard[i].role == ROLE_SYSTEM_TEXT;
  EXPECT_GE(values, 4);
  EXPECT_EQ(Utf8(Find(ROLE_SYSTEM_TEXT, editName).Value()), "Вася");
  // Read out once the name had settled: one greeting, not one a letter, and
  // nothing else said it.
  EXPECT_EQ(Carrying(typed, clicked, greeting), 1);
  EXPECT_EQ(Carrying(typed, clicked, L"Здравствуй, Вас! Как дела???"), 0);
  EXPECT_EQ(Count(clicked, EVENT_OBJECT_FOCUS, ROLE_SYSTEM_PUSHBUTTON, L"Нажми"), 1);
  EXPECT_EQ(Carrying(clicked, locked, congratulation), 1);

  Element lock = Find(ROLE_SYSTEM_CHECKBUTTON, L"Заблокировать всё");
  EXPECT_TRUE(lock.State() & STATE_SYSTEM_CHECKED);
  // The program's own change, and the box's own as it is pressed, let go
  // and checked.
  const SystemStateEvents system = MeasureSystemStateEvents();
  EXPECT_EQ(Count(locked, EVENT_OBJECT_STATECHANGE, ROLE_SYSTEM_CHECKBUTTON, L"Заблокировать всё"),
            1 + system.check + 2 * system.press);
  EXPECT_EQ(Count(locked, EVENT_OBJECT_HIDE, ROLE_SYSTEM_STATICTEXT, congratulation), 1);
  // Each locked control is heard to become unavailable, and is. (A system
  // whose own controls tell of their changes too may say it twice.)
  for (const Row& row : kPageOne) {
    const std::string name = row.control;
    const bool locks = name == "Edit1" || name == "ComboBox1" || name == "Edit2" ||
                       name == "TrackBar1" || name == "CheckBox1" || name == "GroupBox1" ||
                       name.rfind("RadioButton", 0) == 0;
    if (!locks) continue;
    SCOPED_TRACE(row.control);
    EXPECT_TRUE(Find(row).State() & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_GE(Count(locked, EVENT_OBJECT_STATECHANGE, row.role, row.name), 1);
  }
  EXPECT_FALSE(Find(ROLE_SYSTEM_PUSHBUTTON, L"Нажми").State() & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_EQ(Count(locked, EVENT_OBJECT_STATECHANGE, ROLE_SYSTEM_PUSHBUTTON, L"Нажми"), 0)
      << "the button the lock leaves alone, which only lost the focus";
  EXPECT_TRUE(Find(ROLE_SYSTEM_STATICTEXT, congratulation).State() & STATE_SYSTEM_INVISIBLE);
}

// Each reader's action, and a value a reader sets, goes through the window's
// rules as the user's input would; a locked control refuses it.
TEST_P(MsaaEventsTest, ActionsAndValuesAreTheWindowsInput) {
  Element edit = Find(ROLE_SYSTEM_TEXT, L"Введи имя в текстовое поле:");
  Element slider = Find(ROLE_SYSTEM_SLIDER, L"Положение:");
  Element spin = Find(ROLE_SYSTEM_SPINBUTTON, L"Размер:");
  Element lock = Find(ROLE_SYSTEM_CHECKBUTTON, L"Заблокировать всё");
  Element white = Find(ROLE_SYSTEM_RADIOBUTTON, L"Белый");
  Element black = Find(ROLE_SYSTEM_RADIOBUTTON, L"Черный");
  Element label1 = Find(ROLE_SYSTEM_STATICTEXT, L"Нажми слева на кнопку!");
  Element more = Find(ROLE_SYSTEM_PUSHBUTTON, L"Больше");
  ASSERT_TRUE(edit && slider && spin && lock && white && black && label1 && more);
  const RECT page = Find(ROLE_SYSTEM_PROPERTYPAGE, kPage1).Location();

  BSTR name = SysAllocString(L"Петя");
  EXPECT_EQ(edit.acc->put_accValue(edit.Id(), name), S_OK);
  SysFreeString(name);
  EXPECT_EQ(Utf8(edit.Value()), "Петя");
  EXPECT_EQ(Utf8(label1.Name()), "Здравствуй, Петя! Как дела???") << "the greeting follows";
  EXPECT_TRUE(WaitFor([&] { return ReadOuts(0, L"Здравствуй, Петя! Как дела???") == 1; }));

  BSTR thirty = SysAllocString(L"30");
  EXPECT_EQ(slider.acc->put_accValue(slider.Id(), thirty), S_OK);
  SysFreeString(thirty);
  EXPECT_EQ(Utf8(slider.Value()), "30");
  EXPECT_EQ(label1.Location().left - page.left, 180) << "Label1 moved with the slider";
  EXPECT_GE(Count(0, EVENT_OBJECT_VALUECHANGE, ROLE_SYSTEM_SLIDER, L"Положение:"), 1);

  EXPECT_EQ(Utf8(more.Action()), "Нажать");
  EXPECT_EQ(more.acc->accDoDefaultAction(more.Id()), S_OK);
  EXPECT_EQ(Utf8(spin.Value()), "15");
  EXPECT_TRUE(WaitFor(
      [&] { return Count(0, EVENT_OBJECT_VALUECHANGE, ROLE_SYSTEM_SPINBUTTON, L"Размер:") > 0; }));

  EXPECT_EQ(white.acc->accDoDefaultAction(white.Id()), S_OK);
  EXPECT_TRUE(white.State() & STATE_SYSTEM_CHECKED);
  EXPECT_FALSE(black.State() & STATE_SYSTEM_CHECKED);
  // The program's own changes, and each button's own as its mark is set.
  const int changes = 1 + MeasureSystemStateEvents().check;
  EXPECT_TRUE(WaitFor([&] {
    return Count(0, EVENT_OBJECT_STATECHANGE, ROLE_SYSTEM_RADIOBUTTON, L"Белый") == changes &&
           Count(0, EVENT_OBJECT_STATECHANGE, ROLE_SYSTEM_RADIOBUTTON, L"Черный") == changes;
  }));

  // Locked, the field, the slider and the spin buttons refuse.
  EXPECT_EQ(Utf8(lock.Action()), "Отметить");
  EXPECT_EQ(lock.acc->accDoDefaultAction(lock.Id()), S_OK);
  EXPECT_TRUE(lock.State() & STATE_SYSTEM_CHECKED);
  BSTR other = SysAllocString(L"Коля");
  EXPECT_NE(edit.acc->put_accValue(edit.Id(), other), S_OK);
  SysFreeString(other);
  EXPECT_EQ(Utf8(edit.Value()), "Петя");
  BSTR five = SysAllocString(L"5");
  EXPECT_NE(slider.acc->put_accValue(slider.Id(), five), S_OK);
  SysFreeString(five);
  EXPECT_EQ(Utf8(slider.Value()), "30");
  EXPECT_NE(more.acc->accDoDefaultAction(more.Id()), S_OK);
  EXPECT_EQ(Utf8(spin.Value()), "15");
  EXPECT_NE(black.acc->accDoDefaultAction(black.Id()), S_OK);
  EXPECT_TRUE(white.State() & STATE_SYSTEM_CHECKED);
}

}  // namespace
