#pragma once
// A label draws its caption on its parent: opaque, one line, sized to its
// text (an empty caption measures as one space), "&" marking an underline.
#include "ui/core/TControl.h"

namespace ui {

class TLabel : public TControl {
 public:
  static constexpr const char* kClassName = "TLabel";
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<ControlPeer> MakePeer(PeerFactory& peers) override { return peers.Make(*this); }
  explicit TLabel(TComponent* owner);

  bool AutoSize() const { return autoSize_; }
  // Measures the caption again and resizes, keeping left and top.
  void AdjustSize();
  DisplayText Display() const { return StripAccelerator(text_); }
  // The control this label names: assistive technology reads the label as
  // that control's name.
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* control);

  bool ReadProperty(PropertyIn& in) override;
  void Loaded() override;
  void PeersCreated() override;

 protected:
  void SyncPeer() override;
  void TextChanged() override;
  void FontChanged() override;

 private:
  void Measure();
  void Measure(const DisplayText& d);
  bool autoSize_ = true;
  TWinControl* focusControl_ = nullptr;
};

}  // namespace ui
