#pragma once
// A pair of spin buttons, usually attached to an edit field that shows the
// position. OnClick comes only when a press moved the position to a value
// other than the last one reported; typing into the field raises nothing and
// is taken up by the next press. A press on a button gives the field the
// keyboard focus with its text selected.
#include "ui/core/Events.h"
#include "ui/core/TControl.h"

namespace ui {

class TEdit;

class TUpDown : public TWinControl {
 public:
  static constexpr const char* kClassName = "TUpDown";
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<ControlPeer> MakePeer(PeerFactory& peers) override { return peers.Make(*this); }
  explicit TUpDown(TComponent* owner);
  ~TUpDown() override;

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetPosition(int position);
  int Increment() const { return increment_; }
  bool Wrap() const { return wrap_; }
  bool ArrowKeys() const { return arrowKeys_; }
  TEdit* Associate() const { return associate_; }
  void SetAssociate(TEdit* edit);

  // One press of the up (or down) button, or of that arrow key in the field.
  void Step(bool up);
  // A position asked for directly (assistive technology setting the value):
  // like a press, it reports only a position other than the last reported.
  void MoveTo(int position);

  TUDClickEvent OnClick;

  bool HandleInput(const Input& input) override;
  bool ReadProperty(PropertyIn& in) override;
  void Loaded() override;
  std::optional<Contradiction> CheckProperties() const override;
  // The buttons are named for what they do to the number.
  AccessibleInfo Accessible() const override;

 protected:
  void SyncPeer() override;
  void Notification(TComponent* component) override;

 private:
  // Raises OnClick for a position other than the last one reported.
  void Report(bool up);
  int min_ = 0, max_ = 100, position_ = 0, increment_ = 1;
  int lastReported_ = 0;
  bool wrap_ = false;
  bool arrowKeys_ = true;
  TEdit* associate_ = nullptr;
};

}  // namespace ui
