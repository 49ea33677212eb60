#pragma once
// A label draws its caption on its parent: opaque, one line, sized to its
// text (an empty caption measures as one space), "&" marking an underline.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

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
  // What the label shows: the caption with each "&x" resolved, read where it
  // is (mostly the caption itself) and valid until the caption changes.
  std::u16string_view Shown() const;
  // The indexes into Shown() of the characters drawn underlined.
  const std::vector<int>& Underlines() const { return stripped_.underlines; }
  // The control this label names: assistive technology reads the label as
  // that control's name.
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* control);

  // The caption's words, in runs that a run of spaces sets apart, each with
  // where it stands (left and right edges in the parent).
  struct CaptionPart {
    String text;
    int left = 0;
    int right = 0;
  };
  std::vector<CaptionPart> CaptionParts() const;
  // The caption as read out: its runs of words with one space between.
  String AccessibleText() const;
  // The control this label is read as the whole name of, if any: a caption
  // whose words name several controls, or that stands under its control,
  // names none of them whole.
  TWinControl* AccessibleLabelFor() const;
  // A label that names no control shows what the window answers: each new
  // text is read out once it has settled (not each letter of a name being
  // typed), and so is the label's hiding and showing.
  bool Announces() const { return !focusControl_; }
  // What the label's hiding is read out as: this word, then ": " and the
  // text if it has any. A label given no word hides unheard.
  void SetHiddenAnnouncement(String word) { hiddenWord_ = std::move(word); }
  static constexpr int kSettleMilliseconds = 800;
  AccessibleInfo Accessible() const override;

  bool ReadProperty(PropertyIn& in) override;
  void Loaded() override;
  void PeersCreated() override;

 protected:
  void SyncPeer() override;
  void TextChanged() override;
  void FontChanged() override;
  void ContainerStateChanged() override;
  void Notification(TComponent* component) override;

 private:
  void Measure();
  void ResolveAccelerators();
  // What is to be read out: the text, or the hiding; the caption itself, or
  // what was built into `built`.
  const String& Announcement(String& built) const;
  void ScheduleAnnouncement();
  void AnnounceIfChanged();
  // The caption with its "&"s resolved, kept only for a caption that has
  // any: one without is shown as it stands, and a pasted name of megabytes
  // is not held twice.
  DisplayText stripped_;
  bool showsCaption_ = true;
  std::unique_ptr<Timer> settle_;
  // What was last read out, told apart from a new text by its fingerprint
  // rather than kept whole: the text can be a pasted name of megabytes, and
  // a label would otherwise hold a second copy of it all the time.
  TextFingerprint announced_ = FingerprintOf(u"");
  bool announcedHidden_ = false;
  String hiddenWord_;
  bool autoSize_ = true;
  TWinControl* focusControl_ = nullptr;
};

}  // namespace ui
