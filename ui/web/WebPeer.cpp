// Behaviour common to every web peer: the element's place, visibility,
// enabled state, font and colours, focus, accessible name, and the one
// guarded funnel from DOM events into the core.
#include "ui/web/WebPeer.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <unordered_map>

#include "ui/core/TApplication.h"
#include "ui/core/TForm.h"

namespace ui::web {

namespace {
std::unordered_map<int, DomPeer*>& Peers() {
  static std::unordered_map<int, DomPeer*> peers;
  return peers;
}
int nextId = 1;

// The page calls this for every event it forwards; the peer may be gone.
bool OnDomEvent(int id, std::string type, val raw) {
  DomPeer* peer = DomPeer::Find(id);
  if (!peer) return false;
  bool taken = false;
  RunGuarded([&] { taken = peer->OnEvent(DomEvent{std::move(type), std::move(raw)}); });
  return taken;
}

// The heights a definition gives its fonts are character heights without
// internal leading: the face's em size in CSS pixels.
int PixelsOf(const FontSpec& font) {
  int pixels = font.height < 0 ? -font.height : (font.height * 4 + 2) / 5;
  return pixels > 0 ? pixels : 11;
}
}  // namespace

EMSCRIPTEN_BINDINGS(tarvelon_dom) { emscripten::function("tarvelonEvent", &OnDomEvent); }

String DomEvent::Value() const { return Utf8ToString(raw["value"].as<std::string>()); }

val Document() { return val::global("document"); }

val NewElement(const char* tag, const char* cssClass) {
  val element = Document().call<val>("createElement", std::string(tag));
  if (cssClass) element.set("className", std::string(cssClass));
  return element;
}

void SetStyle(val element, const char* property, const std::string& value) {
  element["style"].call<void>("setProperty", std::string(property), value);
}

void SetAttr(val element, const char* name, const std::string& value) {
  element.call<void>("setAttribute", std::string(name), value);
}

void RemoveAttr(val element, const char* name) {
  element.call<void>("removeAttribute", std::string(name));
}

std::string Px(int pixels) { return std::to_string(pixels) + "px"; }

val Text(std::u16string_view text) { return val(StringToUtf8(text)); }

std::string CssColor(TColor color) {
  if (IsSystemColor(color)) {
    // The system colours as the Linux build's toolkit draws them by default,
    // so that the two look alike.
    switch (SystemColorIndex(color)) {
      case 5:  // window background
        color = 0xFFFFFF;
        break;
      case 8:   // window text
      case 18:  // button text
        color = 0x000000;
        break;
      case 17:  // grey text
        color = 0xBEBEBE;
        break;
      default:  // button face and the rest
        color = 0xEFEFEF;
        break;
    }
  }
  char css[8];
  std::snprintf(css, sizeof css, "#%02x%02x%02x", RedOf(color), GreenOf(color), BlueOf(color));
  return css;
}

std::string CssFont(const FontSpec& font) {
  // Liberation Sans, bundled in the page, stands in for the definition's
  // face at every size: its widths are those of the classic sans serif the
  // window was designed in, and the page draws the same glyphs wherever it
  // is opened. The design's own face is a bitmap one (the Linux build draws
  // its 8-point texts in it), which Chromium loads as a web font and then
  // draws nothing with: its sanitiser keeps outlines only.
  std::string css;
  if (font.style & fsItalic) css += "italic ";
  if (font.style & fsBold) css += "bold ";
  css += Px(PixelsOf(font));
  css += " \"Tarvelon Sans\", \"Liberation Sans\", sans-serif";
  return css;
}

Key ToKey(const std::string& k) {
  static const std::unordered_map<std::string, Key> keys = {{"Tab", Key::Tab},
                                                            {"Enter", Key::Return},
                                                            {"Escape", Key::Escape},
                                                            {" ", Key::Space},
                                                            {"Backspace", Key::Backspace},
                                                            {"Delete", Key::Delete},
                                                            {"ArrowLeft", Key::Left},
                                                            {"ArrowRight", Key::Right},
                                                            {"ArrowUp", Key::Up},
                                                            {"ArrowDown", Key::Down},
                                                            {"PageUp", Key::PageUp},
                                                            {"PageDown", Key::PageDown},
                                                            {"Home", Key::Home},
                                                            {"End", Key::End},
                                                            {"F4", Key::F4}};
  auto it = keys.find(k);
  return it == keys.end() ? Key::None : it->second;
}

DomPeer::DomPeer(TControl& control, const char* tag, const char* cssClass)
    : control_(control), element_(NewElement(tag, cssClass)), id_(nextId++) {
  Peers()[id_] = this;
  element_.set("id", control.Name());
  val parent = ParentElementFor(control);
  if (!parent.isNull()) parent.call<void>("appendChild", element_);
}

DomPeer::~DomPeer() {
  Peers().erase(id_);
  element_.call<void>("remove");
}

DomPeer* DomPeer::Find(int id) {
  auto it = Peers().find(id);
  return it == Peers().end() ? nullptr : it->second;
}

void DomPeer::Listen(val element, std::initializer_list<const char*> types) {
  val list = val::array();
  for (const char* type : types) list.call<void>("push", std::string(type));
  val::global("TarvelonDom").call<void>("listen", element, id_, list);
}

void DomPeer::SetBounds(int left, int top, int width, int height) {
  SetStyle(element_, "left", Px(left));
  SetStyle(element_, "top", Px(top));
  SetStyle(element_, "width", Px(width));
  SetStyle(element_, "height", Px(height));
}

void DomPeer::SetVisible(bool visible) { SetStyle(element_, "display", visible ? "" : "none"); }

void DomPeer::SetEnabled(bool, bool usable) {
  val focus = FocusElement();
  // Real form elements are disabled, which the browser's accessibility reads
  // as unavailable and which keeps the mouse off them.
  if (!focus["disabled"].isUndefined()) focus.set("disabled", !usable);
  // A press on a control that takes no input goes to what is under it, as
  // a disabled native control lets it through; Chromium would take the
  // focus away to the page's body for a press on a disabled element.
  SetStyle(element_, "pointer-events", usable ? "" : "none");
  if (usable)
    RemoveAttr(focus, "aria-disabled");
  else
    SetAttr(focus, "aria-disabled", "true");
}

void DomPeer::SetFont(const FontSpec& font, TColor color) {
  SetStyle(element_, "font", CssFont(font));
  std::string decoration;
  if (font.style & fsUnderline) decoration += "underline ";
  if (font.style & fsStrikeOut) decoration += "line-through";
  SetStyle(element_, "text-decoration", decoration.empty() ? "none" : decoration);
  SetStyle(element_, "color", CssColor(color));
}

void DomPeer::SetColor(TColor color) { SetStyle(element_, "background-color", CssColor(color)); }

void DomPeer::SetFocus() { FocusElement().call<void>("focus"); }

void DomPeer::SetAccessible(const AccessibleInfo& info) {
  val focus = FocusElement();
  if (info.name.empty())
    RemoveAttr(focus, "aria-label");
  else
    SetAttr(focus, "aria-label", StringToUtf8(info.name));
  if (info.description.empty())
    RemoveAttr(focus, "aria-description");
  else
    SetAttr(focus, "aria-description", StringToUtf8(info.description));
}

bool DomPeer::OnEvent(const DomEvent& e) {
  if (e.type == "focusin") {
    ReportFocusIn();
    return false;
  }
  if (e.type == "keydown" && e.Key() == "Tab" && !e.Alt() && !e.Meta()) {
    // Tab and Ctrl+Tab belong to the form, which owns the tab order.
    Input input;
    input.kind = InputKind::KeyDown;
    input.key = Key::Tab;
    input.shift = e.Shift();
    input.ctrl = e.Ctrl();
    TForm* form = control_.ParentForm();
    if (!form) return false;
    form->HandleInput(input);
    // Taken either way: the browser's own Tab would leave for the page's
    // other elements.
    return true;
  }
  if (e.type == "wheel") return ReportWheel(e);
  return false;
}

bool DomPeer::Report(const Input& input) { return control_.HandleInput(input); }

void RunGuarded(const std::function<void()>& work) { Application->Dispatch(work); }

bool DomPeer::ReportKey(Key key, const DomEvent& e) {
  Input input;
  input.kind = InputKind::KeyDown;
  input.key = key;
  input.shift = e.Shift();
  input.ctrl = e.Ctrl();
  input.alt = e.Alt();
  return Report(input);
}

bool DomPeer::ReportWheel(const DomEvent& e) {
  // The turn as the browser gives it, with the modifiers as held; the core
  // adds the turns up and decides what they move. Chromium's wheelDelta is
  // 120 a notch, positive away from the user, as the core counts; without it
  // the delta (positive towards the user) is in pixels, of which a notch is
  // 100, or in lines (3 a notch) or pages (1).
  Input input;
  input.kind = InputKind::Wheel;
  input.shift = e.Shift();
  input.ctrl = e.Ctrl();
  input.alt = e.Alt();
  input.meta = e.Meta();
  input.value = e.raw["wheelDelta"].as<int>();
  input.notch = 120;
  if (input.value == 0) {
    const int mode = e.raw["deltaMode"].as<int>();
    // Clamped first: a double beyond int's range has no int value.
    input.value = -static_cast<int>(std::clamp(e.raw["deltaY"].as<double>(), -1e9, 1e9));
    input.notch = mode == 1 ? 3 : mode == 2 ? 1 : 100;
  }
  return Report(input);
}

void DomPeer::ReportFocusIn() {
  Input input;
  input.kind = InputKind::FocusIn;
  Report(input);
}

val ParentElementFor(const TControl& control) {
  TWinControl* parent = control.Parent();
  if (!parent || !parent->Peer()) return val::null();
  return static_cast<DomPeer*>(parent->Peer())->ChildParent();
}

}  // namespace ui::web
