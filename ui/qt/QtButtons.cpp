// Qt peers of the buttons: the push button, the check box and radio button
// (clickable over their whole rectangle, drawn enabled where the core says),
// and the group box around them.
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <type_traits>

#include "ui/core/TButton.h"
#include "ui/core/TCheckBox.h"
#include "ui/core/TGroupBox.h"
#include "ui/core/TRadioButton.h"
#include "ui/qt/QtAccessible.h"
#include "ui/qt/QtInputFilters.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtPeerFactory.h"

namespace ui::qt {

namespace {

class ButtonPeer : public WidgetPeer {
 public:
  explicit ButtonPeer(TControl& c)
      : WidgetPeer(c, new QPushButton(ParentWidgetFor(c))),
        button_(static_cast<QPushButton*>(Widget())) {
    RouteAccessible(button_, Routing::Action);
    // Enter and the arrows are the core's; Qt's own Enter, for a default
    // button, stays off.
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, [this] {
      Input input;
      input.kind = InputKind::Click;
      Report(input);
    });
    new KeyFilter(button_, [this](QKeyEvent* e) {
      Key key = ToKey(e->key());
      bool known = key == Key::Return || key == Key::Up || key == Key::Down || key == Key::Left ||
                   key == Key::Right;
      return known && ReportKey(key, e->modifiers());
    });
  }
  void SetText(const String& text) override { button_->setText(ToQ(text)); }

 private:
  QPushButton* button_;
};

// A check or radio button takes a click anywhere in its rectangle, as the
// native buttons of the design's platform do, not only on its box and text.
template <class Base>
class WholeButton : public Base {
 public:
  using Base::Base;
  // How the button looks, which inside a disabled group box is enabled.
  bool drawnEnabled = true;

 protected:
  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
  void paintEvent(QPaintEvent* event) override {
    if (!drawnEnabled || this->isEnabled()) return Base::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(this->isActiveWindow() ? QPalette::Active
                                                               : QPalette::Inactive);
    painter.drawControl(
        std::is_same_v<Base, QRadioButton> ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, option);
  }
  // A click checks only this button; clearing the others is the core's call.
  void nextCheckState() override {
    const bool exclusive = this->autoExclusive();
    this->setAutoExclusive(false);
    Base::nextCheckState();
    this->setAutoExclusive(exclusive);
  }
};

template <class Button>
class CheckPeer : public WidgetPeer {
 public:
  explicit CheckPeer(TControl& c)
      : WidgetPeer(c, new WholeButton<Button>(ParentWidgetFor(c))),
        button_(static_cast<WholeButton<Button>*>(Widget())) {
    RouteAccessible(button_, Routing::Action);
    // Radio buttons keep Qt's exclusivity only because Qt's accessibility
    // tells a radio button from a check box by it; which one is selected is
    // still the core's decision, set through SetChecked.
    QObject::connect(button_, &QAbstractButton::clicked, [this] {
      Input input;
      input.kind = InputKind::Click;
      Report(input);
    });
    new KeyFilter(button_, [this](QKeyEvent* e) {
      bool arrow = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Left ||
                   e->key() == Qt::Key_Right;
      return arrow && ReportKey(ToKey(e->key()), e->modifiers());
    });
  }
  void SetText(const String& text) override { button_->setText(ToQ(text)); }
  void SetEnabled(bool drawnEnabled, bool usable) override {
    static_cast<WholeButton<Button>*>(button_)->drawnEnabled = drawnEnabled;
    button_->update();
    WidgetPeer::SetEnabled(drawnEnabled, usable);
  }
  void SetChecked(bool checked) override {
    QSignalBlocker block(button_);
    // An exclusive button refuses to be cleared while it is the checked one.
    const bool exclusive = button_->autoExclusive();
    button_->setAutoExclusive(false);
    button_->setChecked(checked);
    button_->setAutoExclusive(exclusive);
  }

 private:
  Button* button_;
};

// A group box the core disables is disabled for Qt too, so that Qt and
// assistive technology treat it and the buttons in it as unavailable, and
// still drawn as an enabled one, as the core asks.
class GroupBoxWidget : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;
  bool drawnEnabled = true;

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!drawnEnabled || isEnabled()) return QGroupBox::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    // The title's colour was taken from the disabled state; take it again.
    option.textColor =
        QColor(style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, &option, this));
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
  }
};

class GroupBoxPeer : public WidgetPeer {
 public:
  explicit GroupBoxPeer(TControl& c)
      : WidgetPeer(c, new GroupBoxWidget(ParentWidgetFor(c))),
        box_(static_cast<GroupBoxWidget*>(Widget())) {
    box_->setFocusPolicy(Qt::NoFocus);
  }
  void SetText(const String& text) override { box_->setTitle(ToQ(text)); }
  void SetEnabled(bool drawnEnabled, bool usable) override {
    box_->drawnEnabled = drawnEnabled;
    WidgetPeer::SetEnabled(usable, usable);
  }

 private:
  GroupBoxWidget* box_;
};

}  // namespace

std::unique_ptr<ControlPeer> QtPeerFactory::Make(TButton& c) {
  return std::make_unique<ButtonPeer>(c);
}
std::unique_ptr<ControlPeer> QtPeerFactory::Make(TCheckBox& c) {
  return std::make_unique<CheckPeer<QCheckBox>>(c);
}
std::unique_ptr<ControlPeer> QtPeerFactory::Make(TRadioButton& c) {
  return std::make_unique<CheckPeer<QRadioButton>>(c);
}
std::unique_ptr<ControlPeer> QtPeerFactory::Make(TGroupBox& c) {
  return std::make_unique<GroupBoxPeer>(c);
}

}  // namespace ui::qt
