#pragma once
// The narrow seam between the component library's rules and a native toolkit.
// The core decides every value and calls a peer to show it; a backend reports
// native input, raw, through TApplication::Deliver and decides nothing on its own.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/core/Graphics.h"
#include "ui/core/Strings.h"

namespace ui {

class TControl;
class TForm;
class TLabel;
class TEdit;
class TButton;
class TCheckBox;
class TRadioButton;
class TGroupBox;
class TComboBox;
class TPageControl;
class TTabSheet;
class TTrackBar;
class TUpDown;

enum class Key {
  None,
  Tab,
  Return,
  Escape,
  Space,
  Backspace,
  Delete,
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
  Home,
  End,
  F4,
};

enum class InputKind {
  Click,         // a button, check box or radio button was activated (mouse or its key)
  TextEdited,    // the user changed an edit field's text natively (typing, paste, cut)
  Char,          // a printable character typed into a field whose typing the core handles
  KeyDown,       // a key the core handles (navigation, arrows, Backspace in a combo box)
  Wheel,         // the mouse wheel turned over the control; value is its turn in the
                 // platform's units (notch of them a notch), positive away; modifiers as held
  ItemPicked,    // an item was picked in a list; value is its index
  TrackNotify,   // a slider movement notification; value is the slider's position
  SpinUp,        // the up button of a spin pair was pressed
  SpinDown,      // the down button of a spin pair was pressed
  PagePicked,    // a tab was clicked; value is its index
  ListDropped,   // a drop-down list opened (value 1) or closed (0) natively
  FocusIn,       // the control received keyboard focus natively
  CloseRequest,  // the user asked to close the window
  Undo,          // the user asked a field to undo or redo (its keys or its menu), before it does
  Paste,         // the user asked a field to paste, before it does; value is the pasted length.
                 // Taken: the field may paste; refused: it pastes nothing
  // The window is on a screen of another resolution; value is its pixels per inch.
  DensityChanged,
  // What assistive technology asks of a control (a reader's activate
  // command, a value or a text it sets, an item it selects). The control's
  // rules take it as they take the user's own input, and a control that is
  // hidden or locked refuses it as it refuses a click.
  Activate,    // the control's action: press, toggle, select, drop its list down or close it;
               // a slider or spin field steps up (value 1) or down (-1)
  SetValue,    // a slider's or spin field's value set; value is it
  SetText,     // a field's whole text set; text is it, caret where the caret goes (-1: the end)
  SelectItem,  // an item of a list selected; value is its index
};

// Whether the input came from assistive technology rather than from the
// user's own keys and mouse.
constexpr bool IsAssistiveInput(InputKind kind) {
  return kind == InputKind::Activate || kind == InputKind::SetValue || kind == InputKind::SetText ||
         kind == InputKind::SelectItem;
}

struct Input {
  InputKind kind = InputKind::Click;
  Key key = Key::None;
  // The modifiers held, as they are (Wheel, KeyDown, Char).
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;  // the logo key (Windows, Super)
  // TextEdited: the field's new text; Char: the typed text. A control that
  // keeps the text takes it over (TakeText) instead of copying it: a field
  // can hold a pasted name of megabytes.
  mutable String text;
  String editText;   // Char/KeyDown in a field: the field's text before the key
  int selStart = 0;  // Char/KeyDown in a field: the selection before the key
  int selLength = 0;
  int caret = -1;   // TextEdited, SetText: where the caret stands after the edit, if known
  int value = 0;    // ItemPicked, TrackNotify, PagePicked, Wheel, ListDropped, Paste, Activate,
                    // SetValue, SelectItem
  int notch = 120;  // Wheel: how many of the platform's units one notch of the wheel turns

  String TakeText() const { return std::move(text); }
};

// Whether the text a key produced is typing, for a field whose typing the
// core handles: control characters (Enter, Escape, Ctrl+letter) are not.
bool IsTypedText(const String& text);
// Whether a key was pressed with Ctrl, Alt or the logo key held: a shortcut
// of the system or of the native control, never a control's own navigation.
inline bool WithCommandKey(const Input& input) { return input.ctrl || input.alt || input.meta; }
// Whether a character typed with modifiers held is a shortcut rather than
// typing. Ctrl and Alt together are AltGr on Windows, which types the
// characters of many layouts.
inline bool TypedAsShortcut(const Input& input) { return input.ctrl != input.alt || input.meta; }

// The most notches one wheel report moves a control by: a flung wheel or a
// broken driver is not a thousand steps.
constexpr int kMaxWheelNotches = 10;

inline Input MakeInput(InputKind kind, int value = 0) {
  Input input;
  input.kind = kind;
  input.value = value;
  return input;
}

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// What assistive technology is told about a control besides its text and
// states. The core decides every field; a backend mirrors them onto its
// accessibility layer.
struct AccessibleInfo {
  String name;         // empty: the control has no name
  String description;  // read after the name and role
  // A field and its spin buttons, read as one spin button with a value.
  bool spinButton = false;
  int minimum = 0;
  int maximum = 0;
  int value = 0;
  // Names of the parts a control draws itself (spin buttons: up, then down).
  std::vector<String> partNames;
  bool operator==(const AccessibleInfo&) const = default;
};

// Everything a native control can be told. Each backend peer implements what
// its control shows; the rest keep these empty defaults.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  virtual void SetVisible(bool visible) = 0;
  // drawnEnabled: how the control looks; usable: whether it takes input,
  // which also needs every container around it to be enabled.
  virtual void SetEnabled(bool drawnEnabled, bool usable) = 0;
  virtual void SetFont(const FontSpec& font, TColor color) = 0;
  virtual void SetColor(TColor /*color*/) {}
  virtual void SetText(const String& /*text*/) {}
  // Whether the native control keeps the text itself (a field does), and
  // the text read from it.
  virtual bool KeepsText() const { return false; }
  virtual String ReadText() const { return String(); }
  // Label only: what the label shows now, and the indexes in it of the
  // characters drawn underlined. The text stays readable where it is, from
  // the label (TLabel::Shown), until the next call: a peer reads it there
  // rather than keeping a copy of what can be a pasted name of megabytes.
  virtual void SetLabelText(std::u16string_view /*shown*/, const std::vector<int>& /*underlines*/) {
  }
  // Label only: the peer of the control that assistive technology reads
  // this label as the name of, or null.
  virtual void SetFocusControl(ControlPeer* /*target*/) {}
  virtual void SetAccessible(const AccessibleInfo& /*info*/) {}
  // Whether SetAccessible and Announce reach an accessibility layer. Where
  // they do not, the core does not work out what they would say: a label's
  // words are measured one by one, and its text may be a pasted name of
  // megabytes.
  virtual bool MirrorsAccessibility() const { return true; }
  // Asks assistive technology to read the text out, politely: after what
  // it is saying, without moving the focus.
  virtual void Announce(const String& /*text*/) {}
  virtual void SetFocus() {}
  virtual void SetChecked(bool /*checked*/) {}
  virtual void SetItems(const std::vector<String>& /*items*/) {}
  virtual void SetItemIndex(int /*index*/) {}
  // Combo box only: whether its list is dropped down, and how many items it shows.
  virtual void SetDroppedDown(bool /*dropped*/) {}
  virtual void SetDropDownCount(int /*count*/) {}
  virtual void SetSelection(int /*start*/, int /*length*/) {}
  virtual void SetRange(int /*min*/, int /*max*/) {}
  virtual void SetPosition(int /*position*/) {}
  virtual void SetActivePage(int /*index*/) {}
  // Slider only: steps for native paging and where tick marks stand.
  struct TrackStyle {
    int lineSize = 1;
    int pageSize = 2;
    int frequency = 1;
    bool ticksBelow = true;
    bool ticksAbove = false;
  };
  virtual void SetTrackStyle(const TrackStyle& /*style*/) {}
  // Form only: the size with the window frame, placing the frame's top-left
  // corner on the screen, and showing the window.
  struct FrameStyle {
    bool sizeable = true;
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
  };
  virtual void SetFrame(const FrameStyle& /*frame*/) {}
  virtual Size OuterSize() { return {}; }
  virtual void MoveWindow(int /*x*/, int /*y*/) {}
  virtual void Show() {}
};

// Makes the native peer of each kind of control. A backend derives from it
// and overrides every Make; each control class calls the Make of its own kind,
// so a control class without a peer in some backend does not compile.
class PeerFactory {
 public:
  virtual ~PeerFactory() = default;
  virtual std::unique_ptr<ControlPeer> Make(TForm& form) = 0;
  virtual std::unique_ptr<ControlPeer> Make(TLabel& label) = 0;
  virtual std::unique_ptr<ControlPeer> Make(TEdit& edit) = 0;
  virtual std::unique_ptr<ControlPeer> Make(TButton& button) = 0;
  virtual std::unique_ptr<ControlPeer> Make(TCheckBox& checkBox) = 0;
  virtual std::unique_ptr<ControlPeer> Make(TRadioButton& radioButton) = 0;
  virtual std::unique_ptr<ControlPeer> Make(TGroupBox& groupBox) = 0;
  virtual std::unique_ptr<ControlPeer> Make(TComboBox& comboBox) = 0;
  virtual std::unique_ptr<ControlPeer> Make(TPageControl& pageControl) = 0;
  virtual std::unique_ptr<ControlPeer> Make(TTabSheet& tabSheet) = 0;
  virtual std::unique_ptr<ControlPeer> Make(TTrackBar& trackBar) = 0;
  virtual std::unique_ptr<ControlPeer> Make(TUpDown& upDown) = 0;
};

// A label's text with the size the definition gives it, which is what its
// font measured where the definition was made.
struct DesignedText {
  FontSpec font;
  String text;
  Size size;
  bool operator==(const DesignedText&) const = default;
};

// A one-shot timer of the event loop: Start (again) restarts it.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void Start(int milliseconds) = 0;
  virtual void Stop() = 0;
};

// What the core needs from the system it runs on.
class Platform {
 public:
  virtual ~Platform() = default;
  // The size of one line of text in a font, as a label would draw it.
  virtual Size MeasureText(const FontSpec& font, std::u16string_view text) = 0;
  // A form's sized labels as designed, told before any of them is measured.
  // A system that has to stand other typefaces in for the definition's may
  // choose the one whose measures come closest to these.
  virtual void NoteDesignedTexts(const std::vector<DesignedText>& /*texts*/) {}
  virtual int ScreenPixelsPerInch() = 0;
  virtual Size ScreenSize() = 0;
  // The resource of that name, or nothing.
  virtual std::optional<std::string> LoadResource(std::string_view name) = 0;
  // A native peer for a control whose parent already has one (the form has none).
  virtual std::unique_ptr<ControlPeer> CreatePeer(TControl& control) = 0;
  // A timer that calls back on the event loop; null where the system has
  // none, and what waits for it then happens at once.
  virtual std::unique_ptr<Timer> CreateTimer(std::function<void()> /*onTimeout*/) {
    return nullptr;
  }
  // About how many bytes a native text field keeps for each character it
  // holds (the text, its undo steps, its layout): what a paste needs room for.
  virtual size_t FieldBytesPerCharacter() { return 48; }
  virtual void SetApplicationTitle(const String& title) = 0;
  virtual void ShowError(const String& caption, const String& message) = 0;
  // Runs the event loop until Terminate is called; returns the exit code.
  virtual int RunLoop() = 0;
  virtual void Terminate(int exitCode) = 0;
};

// Defined by the backend the program is linked with.
std::unique_ptr<Platform> CreateNativePlatform();

}  // namespace ui
