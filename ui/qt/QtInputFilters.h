#pragma once
// Event filters that hand a widget's raw input (keys, wheel turns, middle
// clicks, focus, being shown) to a function before the widget sees it.
#include <QObject>
#include <QWidget>
#include <functional>

#include "ui/core/Platform.h"

class QKeyEvent;

namespace ui::qt {

// Hands a widget's key presses to a function first; true consumes the key.
// A widget that acts on keys already when Qt asks whether they override a
// shortcut (the popup list of a combo box does, for Enter) can be kept from
// that: the press that follows is the function's.
class KeyFilter : public QObject {
 public:
  KeyFilter(QObject* target, std::function<bool(QKeyEvent*)> onKey, bool takeOverrides = false)
      : QObject(target), onKey_(std::move(onKey)), takeOverrides_(takeOverrides) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override;

 private:
  std::function<bool(QKeyEvent*)> onKey_;
  bool takeOverrides_;
};

// Tells when a widget was shown or hidden. Qt may hide and show a popup
// more than once while it places it: what counts is where it ends, so the
// state is told once the events of the change have been handled.
class ShownFilter : public QObject {
 public:
  ShownFilter(QWidget* target, std::function<void(bool)> onShown)
      : QObject(target), target_(target), onShown_(std::move(onShown)) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override;

 private:
  QWidget* target_;
  std::function<void(bool)> onShown_;
  bool pending_ = false;
  bool told_ = false;
};

// Hands a widget's middle-button releases to a function first, where the
// system has a selection to paste with it (X11); true consumes the release.
class MiddleClickFilter : public QObject {
 public:
  MiddleClickFilter(QObject* target, std::function<bool()> onRelease)
      : QObject(target), onRelease_(std::move(onRelease)) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override;

 private:
  std::function<bool()> onRelease_;
};

// Calls a function once a widget's focus-in has been handled.
class FocusInFilter : public QObject {
 public:
  FocusInFilter(QWidget* target, std::function<void(Qt::FocusReason)> onFocusIn)
      : QObject(target), onFocusIn_(std::move(onFocusIn)) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override;

 private:
  std::function<void(Qt::FocusReason)> onFocusIn_;
};

// Hands a widget's wheel turns to the core as Qt reports them: the vertical
// turn in Qt's units (eighths of a degree, 120 a notch) and the modifiers
// held. What a turn does, if anything, is the core's; true consumes it.
class WheelFilter : public QObject {
 public:
  WheelFilter(QObject* target, std::function<bool(const Input&)> report)
      : QObject(target), report_(std::move(report)) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override;

 private:
  std::function<bool(const Input&)> report_;
};

}  // namespace ui::qt
