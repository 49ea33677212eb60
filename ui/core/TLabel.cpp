#include "ui/core/TLabel.h"

#include <functional>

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
  if (!autoSize_) return;
  const std::u16string_view shown = Shown();
  const Size s = Application->GetPlatform().MeasureText(
      Font().Description(), shown.empty() ? std::u16string_view(u" ") : shown);
  SetBounds(Left(), Top(), s.width, s.height);
}

std::u16string_view TLabel::Shown() const {
  return showsCaption_ ? std::u16string_view(Caption()) : std::u16string_view(stripped_.text);
}

void TLabel::ResolveAccelerators() {
  showsCaption_ = Caption().find(u'&') == String::npos;
  stripped_ = showsCaption_ ? DisplayText() : StripAccelerator(Caption());
}

void TLabel::Loaded() { Measure(); }

void TLabel::Notification(TComponent* component) {
  if (component == focusControl_) SetFocusControl(nullptr);
}

void TLabel::SetFocusControl(TWinControl* control) {
  if (focusControl_ && focusControl_ != control) RemoveFreeNotification(focusControl_);
  focusControl_ = control;
  FreeNotification(control);
  PeersCreated();
}

void TLabel::PeersCreated() {
  if (!Peer() || !Peer()->MirrorsAccessibility()) return;
  TWinControl* target = AccessibleLabelFor();
  Peer()->SetFocusControl(target ? target->Peer() : nullptr);
  String built;
  announced_ = FingerprintOf(Announcement(built));
  announcedHidden_ = !Visible();
}

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; }

// Where each run of words begins and ends: a run ends where two or more
// spaces in a row begin.
std::vector<std::pair<size_t, size_t>> WordRuns(std::u16string_view text) {
  std::vector<std::pair<size_t, size_t>> runs;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i == text.size()) break;
    size_t end = i;
    while (end < text.size() &&
           !(IsSpace(text[end]) && (end + 1 == text.size() || IsSpace(text[end + 1]))))
      ++end;
    runs.emplace_back(i, end);
    i = end;
  }
  return runs;
}

// Whether the text reads as it stands: one run of words, from its first
// character to its last, or nothing.
bool IsOneRun(std::u16string_view text, const std::vector<std::pair<size_t, size_t>>& runs) {
  if (runs.empty()) return text.empty();
  return runs.size() == 1 && runs[0].first == 0 && runs[0].second == text.size();
}

// The runs of words of a shown text with one space between.
String JoinedRuns(std::u16string_view text) {
  const auto runs = WordRuns(text);
  if (IsOneRun(text, runs)) return String(text);
  String out;
  for (auto [begin, end] : runs) {
    if (!out.empty()) out += u' ';
    out.append(text.substr(begin, end - begin));
  }
  return out;
}

}  // namespace

std::vector<TLabel::CaptionPart> TLabel::CaptionParts() const {
  const std::u16string_view text = Shown();
  std::vector<CaptionPart> parts;
  Platform& platform = Application->GetPlatform();
  const FontSpec font = Font().Description();
  for (auto [begin, end] : WordRuns(text)) {
    int left = begin == 0 ? 0 : platform.MeasureText(font, text.substr(0, begin)).width;
    int right = platform.MeasureText(font, text.substr(0, end)).width;
    parts.push_back({String(text.substr(begin, end - begin)), Left() + left, Left() + right});
  }
  return parts;
}

// Measured nowhere: a label's text may be as long as a pasted name.
String TLabel::AccessibleText() const { return JoinedRuns(Shown()); }

TWinControl* TLabel::AccessibleLabelFor() const {
  if (!focusControl_) return nullptr;
  String name = focusControl_->Accessible().name;
  return !name.empty() && name == AccessibleText() ? focusControl_ : nullptr;
}

AccessibleInfo TLabel::Accessible() const {
  AccessibleInfo info;
  info.name = AccessibleText();
  return info;
}

const String& TLabel::Announcement(String& built) const {
  // Mostly the caption is read as it stands (no "&", one run of words): it is
  // read where it is, as a pasted name of megabytes can be.
  if (Visible() && text_.find(u'&') == String::npos && IsOneRun(text_, WordRuns(text_)))
    return text_;
  if (Visible()) return built = AccessibleText();
  String text = AccessibleText();
  if (hiddenWord_.empty() || text.empty())
    built = hiddenWord_;
  else
    built = hiddenWord_ + u": " + text;
  return built;
}

void TLabel::ScheduleAnnouncement() {
  if (!Announces() || !Peer() || Loading() || !Peer()->MirrorsAccessibility()) return;
  if (!settle_) settle_ = Application->GetPlatform().CreateTimer([this] { AnnounceIfChanged(); });
  if (settle_)
    settle_->Start(kSettleMilliseconds);
  else
    AnnounceIfChanged();
}

void TLabel::AnnounceIfChanged() {
  if (!Peer()) return;
  // What a hidden label's text becomes is seen, and heard, when it shows.
  if (!Visible() && announcedHidden_) return;
  String built;
  const String& now = Announcement(built);
  announcedHidden_ = !Visible();
  const TextFingerprint fingerprint = FingerprintOf(now);
  if (fingerprint == announced_) return;
  announced_ = fingerprint;
  // An emptied label shows nothing to read.
  if (!now.empty()) Peer()->Announce(now);
}

void TLabel::ContainerStateChanged() {
  TControl::ContainerStateChanged();
  ScheduleAnnouncement();
}

void TLabel::SyncPeer() {
  TControl::SyncPeer();
  Peer()->SetLabelText(Shown(), Underlines());
}

void TLabel::TextChanged() {
  // The peer and the measure read the shown text where it is: a caption can
  // be a pasted name of megabytes.
  ResolveAccelerators();
  if (Peer()) Peer()->SetLabelText(Shown(), Underlines());
  if (!Loading()) Measure();
  if (Peer() && Peer()->MirrorsAccessibility()) Peer()->SetAccessible(Accessible());
  // The controls this caption names are named anew.
  if (focusControl_ && Parent() && !Loading()) {
    for (TControl* c : Parent()->Controls()) c->AccessibleChanged();
  }
  ScheduleAnnouncement();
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
      FreeNotification(control);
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
