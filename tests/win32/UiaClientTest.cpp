// The Windows program as a UI Automation client meets it: tarvelon.exe in a
// process of its own, read through the system's UI Automation core, which
// reads the program's accessible objects through its bridge to Active
// Accessibility, and heard through its events while SendInput clicks and
// types as a user would.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/win32/Client.h"
#include "tests/win32/UiAutomation.h"

using ui::win32::testing::ProgramProcess;
using ui::win32::testing::Utf8;
using ui::win32::testing::WaitFor;

namespace {

// Wine names itself through ntdll; Windows does not.
bool UnderWine() {
  // Every process has ntdll.dll loaded, so the handle needs neither loading nor freeing, and the
  // export is looked up without being called.
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// A reference to an element, released with it.
class Ref {
 public:
  Ref() = default;
  explicit Ref(uia::Element* e) : e_(e) {}  // takes the reference
  // Each Ref owns one reference of its own, so every destructor's Release has an AddRef, or a
  // reference taken over, to match. With no move constructor declared, a move counts as a copy
  // here.
  Ref(const Ref& o) : e_(o.e_) {
    if (e_) e_->AddRef();
  }
  // The argument is already a copy. After the swap it carries the old element and releases it on
  // return, which also makes assigning a Ref to itself work.
  Ref& operator=(Ref o) {
    std::swap(e_, o.e_);
    return *this;
  }
  ~Ref() {
    if (e_) e_->Release();
  }
  // Lends the pointer without adding a reference; it must not be released or used after this Ref
  // is gone.
  uia::Element* get() const { return e_; }
  explicit operator bool() const { return e_ != nullptr; }

 private:
  uia::Element* e_ = nullptr;
};

// A property as the core gives it: whether the element has it at all (the
// core answers a property it does not know with an error or its "not
// supported" object), and the value.
struct Property {
  bool supported = false;
  VARIANT v{};
  // The destructor clears the VARIANT whether or not a read took place, so it has to start as a
  // valid empty one.
  Property() { VariantInit(&v); }
  // A copy would hold the same string or array, and two destructors would free it.
  Property(const Property&) = delete;
  ~Property() { VariantClear(&v); }
};

// An empty Ref reads as not supported. So does any interface pointer, since VT_UNKNOWN is how the
// "not supported" object arrives. Pass a fresh Property: an earlier value in it is not cleared
// before the call writes over it.
void Read(const Ref& e, uia::PropertyId id, Property& out) {
  out.supported = e && SUCCEEDED(e.get()->GetCurrentPropertyValueEx(id, FALSE, &out.v)) &&
                  out.v.vt != VT_UNKNOWN && out.v.vt != VT_EMPTY;
}
// A missing property and an empty string both come back as an empty string; use Read where the
// difference matters. The length is the BSTR's own, not found by looking for a terminator.
std::wstring Text(const Ref& e, uia::PropertyId id) {
  Property p;
  Read(e, id, p);
  return p.supported && p.v.vt == VT_BSTR ? std::wstring(p.v.bstrVal, SysStringLen(p.v.bstrVal))
                                          : L"";
}
// -1 stands for missing or not an integer, and TypeText prints it as (none).
int Number(const Ref& e, uia::PropertyId id) {
  Property p;
  Read(e, id, p);
  return p.supported && p.v.vt == VT_I4 ? p.v.lVal : -1;
}
// 1 true, 0 false, -1 not given.
int Flag(const Ref& e, uia::PropertyId id) {
  // VARIANT_TRUE is -1, the very number that means "not given" here, so the value is turned into 1
  // or 0 first.
  Property p;
  Read(e, id, p);
  return p.supported && p.v.vt == VT_BOOL ? (p.v.boolVal ? 1 : 0) : -1;
}
// The core gives four doubles: left, top, width and height. They become a RECT with edges, so
// {100, 50, 289, 32} turns into {100, 50, 389, 82}. Anything missing or of another shape gives an
// all-zero rectangle.
RECT Bounds(const Ref& e) {
  Property p;
  Read(e, uia::kBoundingRectangle, p);
  RECT r{};
  if (!p.supported || p.v.vt != (VT_ARRAY | VT_R8)) return r;
  double* d = nullptr;
  // Stays -1 if the bound cannot be read, and so fails the test below. An upper bound of 3 means
  // four entries, 0 to 3.
  LONG last = -1;
  SafeArrayGetUBound(p.v.parray, 1, &last);
  if (last == 3 && SUCCEEDED(SafeArrayAccessData(p.v.parray, reinterpret_cast<void**>(&d)))) {
    r = {static_cast<LONG>(d[0]), static_cast<LONG>(d[1]), static_cast<LONG>(d[0] + d[2]),
         static_cast<LONG>(d[1] + d[3])};
    SafeArrayUnaccessData(p.v.parray);
  }
  return r;
}

std::string TypeText(int type) {
  switch (type) {
    case uia::kButton:
      return "Button";
    case uia::kCheckBox:
      return "CheckBox";
    case uia::kComboBox:
      return "ComboBox";
    case uia::kEdit:
      return "Edit";
    case uia::kRadioButton:
      return "RadioButton";
    case uia::kSlider:
      return "Slider";
    case uia::kSpinner:
      return "Spinner";
    case uia::kTab:
      return "Tab";
    case uia::kTabItem:
      return "TabItem";
    case uia::kText:
      return "Text";
    case uia::kGroup:
      return "Group";
    case uia::kWindow:
      return "Window";
    case uia::kPane:
      return "Pane";
    case -1:
      return "(none)";
    // A type without a name here still shows in a message or table, as its number: kList gives
    // 50008.
    default:
      return std::to_string(type);
  }
}

// Tests compare this text word for word, as in Window "Тарвелон", so a change of format changes
// what they expect.
std::string Describe(const Ref& e) {
  if (!e) return "(nothing)";
  return TypeText(Number(e, uia::kControlType)) + " \"" + Utf8(Text(e, uia::kName)) + "\"";
}

// Every element under the window, depth first, each with its parent's index.
struct Found {
  // Holds its own reference, so the element can still be read after the walk that found it.
  Ref element;
  // An index into the same vector, smaller than the element's own because parents are stored
  // first; -1 for the window itself.
  int parent;
};

// One control as a client should find it: what it is, under what, where it
// stands on its page, and the states and values it starts with (-1 or
// null: none to check).
struct Row {
  // A label for the table, the traces and RowOf. It is never looked up in the program; type and
  // name together find the element.
  const char* control;
  int type;
  const wchar_t* name;
  const wchar_t* parent;
  // A RECT used out of its usual sense: right and bottom hold width and height, not edges.
  RECT place;  // left, top, width, height on the page; -1: the text decides
  bool focusable;
  int toggle;  // ToggleState
  int selected;
  // Null skips the check, while an empty string is a value to check: Edit1 must start out empty.
  const wchar_t* value;
  double range;  // RangeValue, or -1
};

// Carried by both the tab and the page it shows, which is why Page has to look at the control type
// too.
const wchar_t* const kPage1 = L"Вкладка 1";
const wchar_t* const kGroup = L"Выбери цвет текста:";
const wchar_t* const kSpin = L"Размер:";

// Names alone are not unique: Label2 and Edit1 share one, as do Label3 and ComboBox1, and the type
// tells them apart. Places are relative to the page even for nested controls. The two UpDown1
// buttons fill the right end of Edit2: 65 + 16 = 8 + 73 across, and 16 + 16 = 32 down.
const Row kPageOne[] = {
    {"Label2",
     uia::kText,
     L"Введи имя в текстовое поле:",
     kPage1,
     {8, 64, -1, -1},
     false,
     -1,
     -1,
     nullptr,
     -1},
    {"Label1",
     uia::kText,
     L"Нажми слева на кнопку!",
     kPage1,
     {168, 8, -1, -1},
     false,
     -1,
     -1,
     nullptr,
     -1},
    {"Label3",
     uia::kText,
     L"Выбери фон из раскрывающего списка:",
     kPage1,
     {8, 136, -1, -1},
     false,
     -1,
     -1,
     nullptr,
     -1},
    {"Label4",
     uia::kText,
     L"Размер: Положение:",
     kPage1,
     {8, 208, -1, -1},
     false,
     -1,
     -1,
     nullptr,
     -1},
    {"Label5", uia::kText, L"Левее Правее", kPage1, {128, 272, -1, -1}, false, -1, -1, nullptr, -1},
    {"Edit1",
     uia::kEdit,
     L"Введи имя в текстовое поле:",
     kPage1,
     {8, 88, 289, 32},
     true,
     -1,
     -1,
     L"",
     -1},
    {"Button1", uia::kButton, L"Нажми", kPage1, {8, 8, 121, 33}, true, -1, -1, nullptr, -1},
    {"ComboBox1",
     uia::kComboBox,
     L"Выбери фон из раскрывающего списка:",
     kPage1,
     {8, 160, 289, -1},
     true,
     -1,
     -1,
     L"Прозрачный",
     -1},
    {"TrackBar1",
     uia::kSlider,
     L"Положение:",
     kPage1,
     {128, 240, 241, 33},
     true,
     -1,
     -1,
     nullptr,
     18},
    {"CheckBox2",
     uia::kCheckBox,
     L"Заблокировать всё",
     kPage1,
     {400, 104, 209, 25},
     true,
     uia::kToggleOff,
     -1,
     nullptr,
     -1},
    {"GroupBox1", uia::kGroup, kGroup, kPage1, {400, 144, 257, 137}, false, -1, -1, nullptr, -1},
    {"RadioButton1",
     uia::kRadioButton,
     L"Белый",
     kGroup,
     {416, 184, 201, 17},
     true,
     -1,
     0,
     nullptr,
     -1},
    {"RadioButton2",
     uia::kRadioButton,
     L"Желтый",
     kGroup,
     {416, 216, 201, 17},
     true,
     -1,
     0,
     nullptr,
     -1},
    {"RadioButton3",
     uia::kRadioButton,
     L"Черный",
     kGroup,
     {416, 248, 201, 17},
     true,
     -1,
     1,
     nullptr,
     -1},
    {"Edit2", uia::kSpinner, kSpin, kPage1, {8, 240, 73, 32}, true, -1, -1, nullptr, 14},
    {"UpDown1 (up)", uia::kButton, L"Больше", kSpin, {65, 240, 16, 16}, false, -1, -1, nullptr, -1},
    {"UpDown1 (down)",
     uia::kButton,
     L"Меньше",
     kSpin,
     {65, 256, 16, 16},
     false,
     -1,
     -1,
     nullptr,
     -1},
    {"CheckBox1",
     uia::kCheckBox,
     L"Внизу/вверху",
     kPage1,
     {400, 72, 225, 25},
     true,
     uia::kToggleOff,
     -1,
     nullptr,
     -1},
};

// Hears the core's focus and automation events.
class Listener : public uia::EventHandler, public uia::FocusChangedEventHandler {
 public:
  struct Heard {
    std::string what;  // "focus" or the event's number
    int type;
    std::wstring name;
  };
  // Filled from the core's callbacks and read by the test, so both Note and Count take lock_
  // around it.
  std::vector<Heard> heard;

  // The two bases have separate tables, so each id needs its own cast; handing out the wrong base
  // would make the core call the wrong method. IUnknown is answered with the same base every time,
  // as COM's identity rule demands.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == uia::kIidEventHandler)
      *out = static_cast<uia::EventHandler*>(this);
    else if (iid == uia::kIidFocusChangedEventHandler)
      *out = static_cast<uia::FocusChangedEventHandler*>(this);
    else
      return *out = nullptr, E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  // Lives in the test's fixture, past every call the core makes.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  // The fixed non-zero count belongs with AddRef above: no reference count is kept, and releasing
  // never deletes the object.
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE HandleAutomationEvent(uia::Element* sender, uia::EventId id) override {
    Note(std::to_string(id), sender);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(uia::Element* sender) override {
    Note("focus", sender);
    return S_OK;
  }
  // Counts exact matches of all three parts. Each comparison yields a bool that adds 0 or 1.
  int Count(const std::string& what, int type, const std::wstring& name) {
    EnterCriticalSection(&lock_);
    int n = 0;
    for (const Heard& h : heard) n += h.what == what && h.type == type && h.name == name;
    LeaveCriticalSection(&lock_);
    return n;
  }
  Listener() { InitializeCriticalSection(&lock_); }
  ~Listener() { DeleteCriticalSection(&lock_); }

 private:
  // The sender is lent for the call while Ref releases what it holds, so a reference is added
  // first. Type and name are read before the lock is taken, since reading them can mean a call
  // into the other process and would keep Count waiting. They are the values at that moment, not
  // necessarily those when the event was raised.
  void Note(const std::string& what, uia::Element* sender) {
    sender->AddRef();
    const Ref e(sender);
    Heard h{what, Number(e, uia::kControlType), Text(e, uia::kName)};
    EnterCriticalSection(&lock_);
    heard.push_back(h);
    LeaveCriticalSection(&lock_);
  }
  CRITICAL_SECTION lock_;
};

// Absolute mouse input runs from 0 to 65535 across the primary screen, whatever its size. On a
// screen 1024 wide, pixel 1023 becomes 1023 * 65535 / 1023 = 65535 and pixel 0 stays 0.
void ClickAtScreen(POINT p) {
  INPUT in[3] = {};
  for (INPUT& i : in) {
    i.type = INPUT_MOUSE;
    i.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    i.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    i.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  }
  // The first input just moves; the second and third repeat the position and add press and
  // release. Sent in one call, they cannot be mixed with other input.
  in[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  in[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  SendInput(3, in, sizeof(INPUT));
}

// Shares its name with the function that names a control type; the argument decides which is
// meant. The characters travel as Unicode and not as keys, so Cyrillic needs no Russian keyboard
// layout. They go to whatever has the focus, so wait for that first.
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

class UiaClientTest : public ::testing::Test {
 protected:
  // Each step needs the one before it: COM, the automation object, the program, its root element,
  // the walker. A failure or skip returns midway, and TearDown still runs, so what was not reached
  // must remain null.
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HRESULT made =
        CoCreateInstance(uia::kClsidCUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                         uia::kIidAutomation, reinterpret_cast<void**>(&automation_));
    // Checked before the program starts, so that a system without the class skips the test and
    // launches nothing.
    if (made == REGDB_E_CLASSNOTREG)
      GTEST_SKIP() << "this system's uiautomationcore has no CUIAutomation class (CoCreateInstance "
                      "answers REGDB_E_CLASSNOTREG): no UI Automation client can read any window";
    ASSERT_HRESULT_SUCCEEDED(made);
    ASSERT_TRUE(program_.Start()) << "the program that TARVELON_EXE names comes up";
    form_ = program_.Form();
    uia::Element* root = nullptr;
    ASSERT_HRESULT_SUCCEEDED(automation_->ElementFromHandle(form_, &root));
    root_ = Ref(root);
    uia::Condition* all = nullptr;
    ASSERT_HRESULT_SUCCEEDED(automation_->CreateTrueCondition(&all));
    const HRESULT walker = automation_->CreateTreeWalker(all, &walker_);
    // Released before the walker's result is asserted, because a failed assertion leaves the
    // function at once.
    all->Release();
    ASSERT_HRESULT_SUCCEEDED(walker);
  }
  void TearDown() override {
    // One at a time: Wine 10's RemoveAllEventHandlers never returns.
    if (listening_) {
      // Both removals come before root_ is emptied, as the second names that element, and before
      // the listener is destroyed with the fixture.
      automation_->RemoveFocusChangedEventHandler(&listener_);
      automation_->RemoveAutomationEventHandler(uia::kLiveRegionChangedEvent, root_.get(),
                                                &listener_);
    }
    // Emptied by hand: the member's own destructor would run after CoUninitialize, too late to
    // release a COM object.
    root_ = Ref();
    // Null when SetUp stopped before making it.
    if (walker_) walker_->Release();
    if (automation_) automation_->Release();
    program_.Close();
    CoUninitialize();
  }

  // The direction is passed as a pointer to one of TreeWalker's methods. An empty start, a failed
  // call and the end of the tree all give an empty Ref, so loops need a single test.
  Ref Step(HRESULT (STDMETHODCALLTYPE uia::TreeWalker::*step)(uia::Element*, uia::Element**),
           const Ref& from) const {
    uia::Element* next = nullptr;
    if (!from || FAILED((walker_->*step)(from.get(), &next))) return {};
    return Ref(next);
  }
  // Stores the element before its children, so its index is known when they record it as their
  // parent. For a window with a tab strip holding two tabs, the parents come out as -1, 0, 1, 1.
  void Walk(const Ref& e, int parent, std::vector<Found>& out) const {
    out.push_back({e, parent});
    const int self = static_cast<int>(out.size()) - 1;
    // Beyond 500 entries an element is still stored but its children are not visited, which stops
    // a tree that nests without end.
    if (out.size() > 500) return;
    for (Ref c = Step(&uia::TreeWalker::GetFirstChildElement, e); c;
         c = Step(&uia::TreeWalker::GetNextSiblingElement, c))
      Walk(c, self, out);
  }
  // Each call walks the window afresh, with the window at index 0. The list is a snapshot, but its
  // elements are live: a property read later gives the value of that moment.
  std::vector<Found> Tree() const {
    std::vector<Found> all;
    Walk(root_, -1, all);
    return all;
  }
  // Gives the first match in depth-first order, or an empty Ref. It takes a new walk each time, so
  // a wait can call it repeatedly until a changed name turns up.
  Ref Find(int type, const std::wstring& name) const {
    for (const Found& f : Tree())
      if (Number(f.element, uia::kControlType) == type && Text(f.element, uia::kName) == name)
        return f.element;
    return {};
  }
  // The first page, found by its name among what is not a tab.
  Ref Page() const {
    for (const Found& f : Tree())
      if (Text(f.element, uia::kName) == kPage1 &&
          Number(f.element, uia::kControlType) != uia::kTabItem)
        return f.element;
    return {};
  }
  // The row's place is turned into screen coordinates through the page's present position. Edit1
  // gives 8 + 289 / 2 = 152 across and 88 + 32 / 2 = 104 down from the page's corner. A size of -1
  // counts as 8, which lands 4 pixels inside the corner.
  POINT Middle(const Row& row) const {
    const RECT page = Bounds(Page());
    const LONG w = row.place.right > 0 ? row.place.right : 8;
    const LONG h = row.place.bottom > 0 ? row.place.bottom : 8;
    return {page.left + row.place.left + w / 2, page.top + row.place.top + h / 2};
  }
  const Row& RowOf(const std::string& control) const {
    for (const Row& row : kPageOne)
      if (control == row.control) return row;
    // Records the failure without stopping the test; a reference has to be returned, so the first
    // row stands in.
    ADD_FAILURE() << "no row for " << control;
    return kPageOne[0];
  }

  uia::Automation* automation_ = nullptr;
  Listener listener_;
  // Tells TearDown that there are handlers to remove; a test sets it before it registers any.
  bool listening_ = false;
  uia::TreeWalker* walker_ = nullptr;
  ProgramProcess program_;
  HWND form_ = nullptr;
  Ref root_;
};

// What the core reads of every control of the first page, printed as a
// table: its control type, name, parent and place, and each state and value
// the core gives.
TEST_F(UiaClientTest, EveryControlOfTheFirstPageHasItsTypeNameParentAndPlace) {
  EXPECT_EQ(Describe(root_), "Window \"Тарвелон\"");
  Ref tabs = Step(&uia::TreeWalker::GetFirstChildElement, root_);
  ASSERT_EQ(Describe(tabs), "Tab \"\"");
  Ref first = Step(&uia::TreeWalker::GetFirstChildElement, tabs);
  EXPECT_EQ(Describe(first), "TabItem \"Вкладка 1\"");
  EXPECT_EQ(Describe(Step(&uia::TreeWalker::GetNextSiblingElement, first)),
            "TabItem \"Вкладка 2\"");
  EXPECT_EQ(Flag(first, uia::kHasKeyboardFocus), 1) << "the focus starts on the selected tab";
  // The places of all rows are measured from this one reading. A page that was not found has zero
  // width and ends the test here.
  const RECT page = Bounds(Page());
  ASSERT_GT(page.right - page.left, 0) << "the first page";

  const std::vector<Found> all = Tree();
  std::vector<std::string> missing;  // properties the core does not give
  // Passes the answer through, so that a property the core lacks skips its check, and notes each
  // lacking name once however many rows want it.
  auto given = [&missing](const char* what, bool has) {
    if (!has && std::find(missing.begin(), missing.end(), what) == missing.end())
      missing.push_back(what);
    return has;
  };
  std::printf(
      "| control | control type | name | enabled | focusable | toggle | selected | value |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  for (const Row& row : kPageOne) {
    SCOPED_TRACE(row.control);
    const Found* found = nullptr;
    // Runs to the end without a break, so of several matches the last one counts, where Find takes
    // the first.
    for (const Found& f : all)
      if (Number(f.element, uia::kControlType) == row.type &&
          Text(f.element, uia::kName) == row.name)
        found = &f;
    ASSERT_NE(found, nullptr) << "no " << TypeText(row.type) << " \"" << Utf8(row.name) << "\"";
    const Ref& e = found->element;
    // The index is cast to an unsigned type below, so the window's -1 must not get that far.
    ASSERT_GE(found->parent, 0);
    EXPECT_EQ(Utf8(Text(all[static_cast<size_t>(found->parent)].element, uia::kName)),
              Utf8(row.parent));
    EXPECT_EQ(Flag(e, uia::kIsEnabled), 1);
    EXPECT_EQ(Flag(e, uia::kIsKeyboardFocusable), row.focusable ? 1 : 0);
    EXPECT_EQ(Flag(e, uia::kIsOffscreen), 0);
    const RECT r = Bounds(e);
    EXPECT_EQ(r.left - page.left, row.place.left);
    EXPECT_EQ(r.top - page.top, row.place.top);
    // Where the text decides the size, no exact number is expected, but the checks further down
    // still want it to be above zero.
    if (row.place.right >= 0) {
      EXPECT_EQ(r.right - r.left, row.place.right);
    }
    if (row.place.bottom >= 0) {
      EXPECT_EQ(r.bottom - r.top, row.place.bottom);
    }
    EXPECT_GT(r.right - r.left, 0);
    EXPECT_GT(r.bottom - r.top, 0);
    // States and values where the core gives them at all.
    Property toggle, selected, value, range;
    Read(e, uia::kToggleToggleState, toggle);
    Read(e, uia::kSelectionItemIsSelected, selected);
    Read(e, uia::kValueValue, value);
    Read(e, uia::kRangeValueValue, range);
    // The row is asked first: a state the row does not expect is never put down as missing.
    if (row.toggle >= 0 && given("ToggleState", toggle.supported)) {
      EXPECT_EQ(toggle.v.lVal, row.toggle);
    }
    if (row.selected >= 0 && given("SelectionItem.IsSelected", selected.supported)) {
      EXPECT_EQ(selected.v.boolVal != 0, row.selected == 1);
    }
    if (row.value && given("Value.Value", value.supported)) {
      EXPECT_EQ(Utf8(Text(e, uia::kValueValue)), Utf8(row.value));
    }
    if (row.range >= 0 && given("RangeValue.Value", range.supported)) {
      // Compared exactly, which works because 18 and 14 are whole numbers a double holds without
      // rounding.
      EXPECT_EQ(range.v.dblVal, row.range);
    }
    std::printf("| %s | %s | %s | %d | %d | %s | %s | %s |\n", row.control,
                TypeText(row.type).c_str(), Utf8(row.name).c_str(), Flag(e, uia::kIsEnabled),
                Flag(e, uia::kIsKeyboardFocusable),
                toggle.supported ? std::to_string(toggle.v.lVal).c_str() : "-",
                selected.supported ? (selected.v.boolVal ? "yes" : "no") : "-",
                value.supported   ? Utf8(Text(e, uia::kValueValue)).c_str()
                : range.supported ? std::to_string(range.v.dblVal).c_str()
                                  : "-");
  }
  std::printf("properties this UI Automation core does not give:");
  for (const std::string& m : missing) std::printf(" %s", m.c_str());
  std::printf("\n");
  // Windows' own core gives every one of them for these controls.
  if (!UnderWine()) {
    EXPECT_TRUE(missing.empty());
  }
}

// Clicking the field moves the core's focus there; the typed name is the
// greeting's, heard where the core turns live regions into events; locking
// disables the locked controls as the core reads them.
TEST_F(UiaClientTest, TypingANameAndLockingAreHeardAndRead) {
  Listener& listener = listener_;
  // Set before the first registration, so TearDown also cleans up when the second one fails.
  listening_ = true;
  ASSERT_HRESULT_SUCCEEDED(automation_->AddFocusChangedEventHandler(nullptr, &listener));
  // The subtree scope is needed because the greeting's label lies below the root element.
  const HRESULT live = automation_->AddAutomationEventHandler(
      uia::kLiveRegionChangedEvent, root_.get(), uia::kSubtree, nullptr, &listener);
  ASSERT_HRESULT_SUCCEEDED(live);
  const std::wstring editName = L"Введи имя в текстовое поле:";
  const std::wstring greeting = L"Здравствуй, Вася! Как дела???";
  // The focus event is awaited before any typing, since characters sent earlier could go to the
  // tab strip, where the focus starts.
  ClickAtScreen(Middle(RowOf("Edit1")));
  EXPECT_TRUE(WaitFor([&] { return listener.Count("focus", uia::kEdit, editName) > 0; }))
      << "the field's focus is heard";
  TypeText(L"Вася");
  // Ref converts to bool only explicitly, so the conditional makes the lambda return a plain bool.
  EXPECT_TRUE(WaitFor([&] { return Find(uia::kText, greeting) ? true : false; }))
      << "Label1 reads the greeting";
  // The wait is shorter under Wine, where the event is reported but not demanded; the full limit
  // would merely delay the test.
  const bool heard = WaitFor(
      [&] {
        return listener.Count(std::to_string(uia::kLiveRegionChangedEvent), uia::kText, greeting) >
               0;
      },
      UnderWine() ? 3000 : 20000);
  std::printf("the greeting's live region event: %s\n", heard ? "heard" : "not heard");
  // Windows' core turns the program's live region changes into its events.
  if (!UnderWine()) {
    EXPECT_TRUE(heard);
  }
  // Kept across the click: the same element is read again below, so its change from 1 to 0 is seen
  // on one object.
  const Ref edit = Find(uia::kEdit, editName);
  EXPECT_EQ(Flag(edit, uia::kIsEnabled), 1);

  ClickAtScreen(Middle(RowOf("CheckBox2")));
  EXPECT_TRUE(WaitFor([&] { return Flag(edit, uia::kIsEnabled) == 0; })) << "the field is locked";
  const std::vector<Found> all = Tree();
  // A control that is not found gives -1, which fails whether 1 or 0 was expected.
  auto enabled = [&all](const Row& row) {
    for (const Found& f : all)
      if (Number(f.element, uia::kControlType) == row.type &&
          Text(f.element, uia::kName) == row.name)
        return Flag(f.element, uia::kIsEnabled);
    return -1;
  };
  for (const Row& row : kPageOne) {
    const std::string name = row.control;
    const bool stays = name == "Button1" || name == "CheckBox2";
    // rfind from position 0 can match nowhere but at the start, so this takes in RadioButton1 to
    // RadioButton3.
    const bool locks = name == "Edit1" || name == "ComboBox1" || name == "Edit2" ||
                       name == "TrackBar1" || name == "CheckBox1" || name == "GroupBox1" ||
                       name.rfind("RadioButton", 0) == 0;
    // The labels and the two UpDown1 buttons are in neither group, and their state is left
    // unchecked.
    if (!stays && !locks) continue;
    SCOPED_TRACE(row.control);
    EXPECT_EQ(enabled(row), stays ? 1 : 0);
  }
  Property toggle;
  Read(Find(uia::kCheckBox, L"Заблокировать всё"), uia::kToggleToggleState, toggle);
  // A core that gives no toggle state passes here without a check; the locked controls above
  // already show that the click worked.
  if (toggle.supported) {
    EXPECT_EQ(toggle.v.lVal, uia::kToggleOn);
  }
}

}  // namespace
