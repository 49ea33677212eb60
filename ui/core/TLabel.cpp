#include "ui/core/TLabel.h"

#include "ui/core/TApplication.h"
#include "ui/core/definition/PropertyIn.h"

namespace ui {

TLabel::TLabel(TComponent* owner) : TControl(owner) { SetParentColor(true); }

void TLabel::AdjustSize() {
  // While loading, the definition's values arrive one by one; the label is
  // measured once they are all there.
  if (!Loading()) Measure();
}

void TLabel::Measure() {
  if (autoSize_) Measure(Display());
}

void TLabel::Measure(const DisplayText& d) {
  if (!autoSize_) return;
  Size s =
      Application->GetPlatform().MeasureText(Font().Description(), d.text.empty() ? u" " : d.text);
  SetBounds(Left(), Top(), s.width, s.height);
}

void TLabel::Loaded() { Measure(); }

void TLabel::SetFocusControl(TWinControl* control) {
  focusControl_ = control;
  PeersCreated();
}

void TLabel::PeersCreated() {
  if (Peer()) Peer()->SetFocusControl(focusControl_ ? focusControl_->Peer() : nullptr);
}

void TLabel::SyncPeer() {
  TControl::SyncPeer();
  Peer()->SetLabelText(Display());
}

void TLabel::TextChanged() {
  // One display text for the peer and the measure: a caption can be long.
  DisplayText d = Display();
  if (Peer()) Peer()->SetLabelText(d);
  if (!Loading()) Measure(d);
}

void TLabel::FontChanged() {
  TControl::FontChanged();
  AdjustSize();
}

bool TLabel::ReadProperty(PropertyIn& in) {
  if (in.Is("Caption")) return SetCaption(in.Str()), true;
  if (in.Is("AutoSize")) return autoSize_ = in.Bool(), true;
  if (in.Is("FocusControl")) {
    in.Reference([this](TComponent* target) -> std::string {
      auto* control = dynamic_cast<TWinControl*>(target);
      if (!control) return "FocusControl must name a windowed control";
      focusControl_ = control;
      return {};
    });
    return true;
  }
  if (in.Is("Transparent")) {
    if (in.Bool()) in.Fail("transparent labels are not supported");
    return true;
  }
  if (in.Is("WordWrap")) {
    if (in.Bool()) in.Fail("word-wrapped labels are not supported");
    return true;
  }
  return TControl::ReadProperty(in);
}

}  // namespace ui
