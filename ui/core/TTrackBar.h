/*
 * Declares the slider's state and the names its tick marks have in a window definition. The range,
 * step sizes and tick style can be read by callers but are set only through ReadProperty, while
 * the position can also be changed by SetPosition or by input. Input handling and the wheel share
 * the private Notify.
 */
#pragma once
// A slider. OnChange comes for every movement notification (each step of a
// drag, each key, each click on the bar) even when the position stays.
#include "ui/core/EnumNames.h"
#include "ui/core/TControl.h"

namespace ui {

enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };
// Pairs each definition name with its value; ReadProperty looks up TickMarks here, so a new
// enumerator needs an entry to be readable.
inline constexpr EnumName<TTickMark> kTickMarkNames[] = {
    {"tmBottomRight", TTickMark::tmBottomRight},
    {"tmTopLeft", TTickMark::tmTopLeft},
    {"tmBoth", TTickMark::tmBoth}};

class TTrackBar : public TWinControl {
 public:
  static constexpr const char* kClassName = "TTrackBar";
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<ControlPeer> MakePeer(PeerFactory& peers) override { return peers.Make(*this); }
  explicit TTrackBar(TComponent* owner);

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  // Limits the position to Min and Max and raises no OnChange.
  void SetPosition(int position);
  int LineSize() const { return lineSize_; }
  int PageSize() const { return pageSize_; }
  int Frequency() const { return frequency_; }
  TTickMark TickMarks() const { return tickMarks_; }

  TNotifyEvent OnChange;

  bool HandleInput(const Input& input) override;
  bool ReadProperty(PropertyIn& in) override;
  std::optional<Contradiction> CheckProperties() const override;

 protected:
  void SyncPeer() override;
  bool NamedByCaption() const override { return true; }
  bool TakesWheel() const override { return true; }
  void WheelNotches(int notches) override;

 private:
  void Notify(int position);
  // Code that moves the slider relies on min_ <= max_.
  int min_ = 0, max_ = 10, position_ = 0;
  int lineSize_ = 1, pageSize_ = 2, frequency_ = 1;
  TTickMark tickMarks_ = TTickMark::tmBottomRight;
};

}  // namespace ui
