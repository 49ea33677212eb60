// The label's Qt peer: a widget that paints its background and one line of
// text with the underlines the core asked for, and reads out what the core
// announces. The text is read from the label where it is, never copied
// whole: it can be a pasted name of megabytes.
#include <QAccessible>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "ui/core/TLabel.h"
#include "ui/qt/QtAccessible.h"
#include "ui/qt/QtFonts.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtPeerFactory.h"
#include "ui/qt/QtTextWidths.h"

namespace ui::qt {

namespace {

// A label paints itself: its background over the whole rectangle, then one
// line of text with the underlines the core asked for.

class LabelWidget : public QLabel {
 public:
  LabelWidget(const TLabel& label, QWidget* parent) : QLabel(parent), label_(label) {}
  void SetBackground(const QColor& color) {
    background_ = color;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setFont(font());
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(ink);
    QFontMetrics metrics(font());
    const QStringView shown = ViewOf(label_.Shown());
    // Only the parts of the line that the exposed area reaches are drawn,
    // each where the label's measure puts it; a glyph's height either side
    // covers what overhangs its advance.
    const int overhang = metrics.height();
    const auto parts = TextPartsCovering(font(), shown, event->rect().left() - overhang,
                                         event->rect().right() + 1 + overhang);
    for (const TextPart& part : parts) {
      const QString piece = shown.mid(part.start, part.length).toString();
      painter.drawText(QPointF(part.x, metrics.ascent()), piece);
      for (int index : label_.Underlines()) {
        if (index < part.start || index >= part.start + part.length) continue;
        const qsizetype at = index - part.start;
        qreal x = part.x + metrics.horizontalAdvance(piece.left(at));
        int w = metrics.horizontalAdvance(piece.mid(at, 1));
        painter.fillRect(QRectF(x, metrics.ascent() + metrics.underlinePos(), w,
                                std::max(1, metrics.lineWidth())),
                         ink);
      }
    }
  }

 private:
  const TLabel& label_;
  QColor background_;
};

class LabelPeer : public WidgetPeer {
 public:
  explicit LabelPeer(TLabel& c)
      : WidgetPeer(c, new LabelWidget(c, ParentWidgetFor(c))),
        label_(static_cast<LabelWidget*>(Widget())) {
    label_->setTextFormat(Qt::PlainText);
    label_->setFocusPolicy(Qt::NoFocus);
    RouteAccessible(label_, Routing::Label);
  }
  void SetLabelText(std::u16string_view, const std::vector<int>&) override {
    ForgetAnnouncementFor(label_);
    label_->update();
  }
  // A name that is the text shown, as a label's mostly is, is not kept by
  // the widget: its interface reads it from the control when asked.
  void SetAccessible(const AccessibleInfo& info) override {
    if (!SameText(info.name, static_cast<const TLabel&>(Control()).Shown()))
      return WidgetPeer::SetAccessible(info);
    if (!label_->accessibleName().isEmpty())
      return label_->setAccessibleName(QString());  // which Qt tells as a change of name
    // Only a reader listening hears of the change.
    if (!QAccessible::isActive()) return;
    const TextFingerprint name = FingerprintOf(info.name);
    if (name != named_) NameChanged(label_);
    named_ = name;
  }
  void SetColor(TColor color) override { label_->SetBackground(ToQColor(color)); }
  // Qt's accessibility reads a label as the name of its buddy and reports
  // the pair as "label for" and "labelled by".
  void SetFocusControl(ControlPeer* target) override {
    label_->setBuddy(target ? static_cast<WidgetPeer*>(target)->Widget() : nullptr);
  }
  void Announce(const String& text) override { AnnounceFor(label_, text); }

 private:
  LabelWidget* label_;
  TextFingerprint named_;
};

}  // namespace

std::unique_ptr<ControlPeer> QtPeerFactory::Make(TLabel& c) {
  return std::make_unique<LabelPeer>(c);
}

}  // namespace ui::qt
