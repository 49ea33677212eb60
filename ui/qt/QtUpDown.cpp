// The spin buttons' Qt peer: two arrow buttons that repeat while held, each
// press reported to the core.
#include <QToolButton>

#include "ui/core/TUpDown.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtPeerFactory.h"

namespace ui::qt {

namespace {

// The spin buttons: two arrow buttons that repeat while held.
class UpDownPeer : public WidgetPeer {
 public:
  explicit UpDownPeer(TControl& c)
      : WidgetPeer(c, new QWidget(ParentWidgetFor(c))), box_(static_cast<QWidget*>(Widget())) {
    box_->setFocusPolicy(Qt::NoFocus);
    up_ = MakeButton(Qt::UpArrow, InputKind::SpinUp);
    down_ = MakeButton(Qt::DownArrow, InputKind::SpinDown);
  }
  void SetBounds(int left, int top, int width, int height) override {
    WidgetPeer::SetBounds(left, top, width, height);
    up_->setGeometry(0, 0, width, height / 2);
    down_->setGeometry(0, height / 2, width, height - height / 2);
  }
  void SetAccessible(const AccessibleInfo& info) override {
    WidgetPeer::SetAccessible(info);
    QToolButton* buttons[] = {up_, down_};
    for (size_t i = 0; i < 2 && i < info.partNames.size(); ++i)
      buttons[i]->setAccessibleName(ToQ(info.partNames[i]));
  }

 private:
  QToolButton* MakeButton(Qt::ArrowType arrow, InputKind kind) {
    auto* button = new QToolButton(box_);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QToolButton::clicked, [this, kind] {
      Input input;
      input.kind = kind;
      Report(input);
    });
    return button;
  }
  QWidget* box_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace

std::unique_ptr<ControlPeer> QtPeerFactory::Make(TUpDown& c) {
  return std::make_unique<UpDownPeer>(c);
}

}  // namespace ui::qt
