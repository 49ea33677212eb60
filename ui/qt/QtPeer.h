#pragma once
// The Qt backend's peers: each owns one widget, mirrors the core's values
// onto it and reports the widget's input to its control.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui/core/Platform.h"
#include "ui/core/TControl.h"
#include "ui/qt/QtStrings.h"

namespace ui::qt {

class WidgetPeer : public ControlPeer {
 public:
  WidgetPeer(TControl& control, QWidget* widget);
  ~WidgetPeer() override;

  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool drawnEnabled, bool usable) override;
  void SetFont(const FontSpec& font, TColor color) override;
  void SetFocus() override;
  // The core's name and description, over what Qt would read.
  void SetAccessible(const AccessibleInfo& info) override;

  QWidget* Widget() const { return widget_; }
  // Where the widgets of child controls go.
  virtual QWidget* ChildParent() const { return widget_; }
  TControl& Control() const { return control_; }
  // The control whose peer owns the widget, or null.
  static TControl* ControlOf(const QWidget* widget);
  // Reports input to the control of the widget (or of the widget it is
  // part of), as that control's peer reports its own; false if it has none.
  static bool ReportFor(const QWidget* widget, const Input& input);

 protected:
  bool Report(const Input& input);
  // A key the core may take, with the modifiers held as they are.
  bool ReportKey(Key key, Qt::KeyboardModifiers modifiers);

 private:
  TControl& control_;
  QPointer<QWidget> widget_;
};

// The backend's one way into the core for native input: the control's rules
// run under the application's guard. True if the control took the input.
bool Deliver(TControl& control, const Input& input);

// The widget a new control's widget belongs in: its parent's, or none.
QWidget* ParentWidgetFor(const TControl& control);

// Copies the modifiers held into an input, as they are.
void SetModifiers(Input& input, Qt::KeyboardModifiers modifiers);

// Translates a Qt key to the keys the core knows.
Key ToKey(int qtKey);

std::unique_ptr<ControlPeer> CreateQtPeer(TControl& control);

}  // namespace ui::qt
