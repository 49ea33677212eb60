// The slider's Qt peer: a horizontal slider whose movements, keys and wheel
// turns go to the core.
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QSlider>

#include "ui/core/TTrackBar.h"
#include "ui/qt/QtAccessible.h"
#include "ui/qt/QtInputFilters.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtPeerFactory.h"

namespace ui::qt {

namespace {

// The slider: every native movement notification goes to the core, and the
// keys too, since which way each key moves is the core's decision.

class TrackBarPeer : public WidgetPeer {
 public:
  explicit TrackBarPeer(TControl& c)
      : WidgetPeer(c, new QSlider(Qt::Horizontal, ParentWidgetFor(c))),
        slider_(static_cast<QSlider*>(Widget())) {
    // The base class has already been built around the slider, so Widget() can be cast back to it
    // before these filters and connections are attached.
    RouteAccessible(slider_, Routing::Slider);
    // Qt emits actionTriggered once sliderPosition has moved but before value() follows, so the
    // position is read from sliderPosition; value() would still give the old one.
    QObject::connect(slider_, &QAbstractSlider::actionTriggered, [this](int action) {
      if (action != QAbstractSlider::SliderNoAction) Notify(slider_->sliderPosition());
    });
    // The release is reported too, even if the position equals the last one sent.
    QObject::connect(slider_, &QAbstractSlider::sliderReleased,
                     [this] { Notify(slider_->sliderPosition()); });
    new KeyFilter(slider_, [this](QKeyEvent* e) {
      Key key = ToKey(e->key());
      bool nav = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down ||
                 key == Key::PageUp || key == Key::PageDown || key == Key::Home || key == Key::End;
      // The short circuit keeps other keys from being reported: for them the filter's answer is
      // false.
      return nav && ReportKey(key, e->modifiers());
    });
    new WheelFilter(slider_, [this](const Input& input) { return Report(input); });
  }
  void SetRange(int min, int max) override {
    QSignalBlocker block(slider_);
    slider_->setRange(min, max);
  }
  void SetPosition(int position) override {
    QSignalBlocker block(slider_);
    // setSliderPosition can raise actionTriggered, so without the block a position set by the core
    // could come back through Notify as a user's movement.
    slider_->setValue(position);
    slider_->setSliderPosition(position);
  }
  void SetTrackStyle(const TrackStyle& style) override {
    slider_->setSingleStep(style.lineSize);
    slider_->setPageStep(style.pageSize);
    slider_->setTickInterval(style.frequency);
    // With neither flag set the ticks still go below, since that is the last case.
    slider_->setTickPosition(style.ticksBelow && style.ticksAbove ? QSlider::TicksBothSides
                             : style.ticksAbove                   ? QSlider::TicksAbove
                                                                  : QSlider::TicksBelow);
  }

 private:
  void Notify(int position) {
    Input input;
    input.kind = InputKind::TrackNotify;
    input.value = position;
    Report(input);
  }
  // The same widget as Widget(), kept under its own type for the slider calls.
  QSlider* slider_;
};

}  // namespace

std::unique_ptr<ControlPeer> QtPeerFactory::Make(TTrackBar& c) {
  return std::make_unique<TrackBarPeer>(c);
}

}  // namespace ui::qt
