#pragma once
// The browser backend's peers: each owns one DOM element, placed at the
// control's pixels inside its parent's, mirrors the core's values onto it and
// reports the element's raw DOM events to its control.
#include <emscripten/val.h>

#include <functional>
#include <string>

#include "ui/core/Platform.h"
#include "ui/core/TControl.h"

namespace ui::web {

using emscripten::val;

// A raw DOM event as the page forwards it (see dom.js).
struct DomEvent {
  std::string type;
  val raw;
  std::string Key() const { return raw["key"].as<std::string>(); }
  bool Shift() const { return raw["shift"].as<bool>(); }
  bool Ctrl() const { return raw["ctrl"].as<bool>(); }
  bool Alt() const { return raw["alt"].as<bool>(); }
  bool Meta() const { return raw["meta"].as<bool>(); }
  bool Plain() const { return !Ctrl() && !Alt() && !Meta(); }
  int Part() const { return raw["partIndex"].as<int>(); }
  double X() const { return raw["x"].as<double>(); }
  double Y() const { return raw["y"].as<double>(); }
  String Value() const;
  int SelStart() const { return raw["selStart"].as<int>(); }
  int SelEnd() const { return raw["selEnd"].as<int>(); }
};

class DomPeer : public ControlPeer {
 public:
  DomPeer(TControl& control, const char* tag, const char* cssClass);
  ~DomPeer() override;

  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool drawnEnabled, bool usable) override;
  void SetFont(const FontSpec& font, TColor color) override;
  void SetColor(TColor color) override;
  void SetFocus() override;
  void SetAccessible(const AccessibleInfo& info) override;

  // The element placed at the control's rectangle, with its name as id.
  const val& Element() const { return element_; }
  // Where the elements of child controls go.
  virtual val ChildParent() const { return element_; }
  // The element that takes the keyboard focus and carries the role.
  virtual val FocusElement() const { return element_; }
  TControl& Control() const { return control_; }

  // A DOM event on one of this peer's elements; true takes it (its default
  // action is stopped).
  virtual bool OnEvent(const DomEvent& e);
  // The peer that Module.tarvelonEvent names, or null once it is gone.
  static DomPeer* Find(int id);

 protected:
  // Forwards the types of DOM event on the element to OnEvent.
  void Listen(val element, std::initializer_list<const char*> types);
  // Hands input to the control; called inside RunGuarded.
  bool Report(const Input& input);
  bool ReportKey(Key key, const DomEvent& e);
  // Wheel turns in notches (120 a notch, positive away from the user).
  bool ReportWheel(const DomEvent& e);
  // The focus came to one of the peer's elements.
  void ReportFocusIn();

  TControl& control_;
  val element_;

 private:
  int id_;
};

// The element a new control's element belongs in: its parent peer's.
val ParentElementFor(const TControl& control);
// Everything the browser's event loop hands the program (a DOM event, a
// timeout) runs through here: what the core or a handler raises is shown in
// the error box, and the page goes on.
void RunGuarded(const std::function<void()>& work);
val Document();
val NewElement(const char* tag, const char* cssClass = nullptr);
void SetStyle(val element, const char* property, const std::string& value);
void SetAttr(val element, const char* name, const std::string& value);
void RemoveAttr(val element, const char* name);
std::string Px(int pixels);
// A colour as CSS, system colours from the classic palette.
std::string CssColor(TColor color);
// The CSS font shorthand the peers draw in and the canvas measures with.
std::string CssFont(const FontSpec& font);
// The DOM key name as the core's key.
Key ToKey(const std::string& domKey);
val Text(std::u16string_view text);

std::unique_ptr<ControlPeer> CreateWebPeer(TControl& control);

}  // namespace ui::web
