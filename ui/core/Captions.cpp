// The captions that name a control for a screen reader: which labels stand
// over or under it, and which of their words are its name or its scale.
#include "ui/core/Captions.h"

#include <vector>

#include "ui/core/TControl.h"
#include "ui/core/TLabel.h"

namespace ui {

namespace {

// The captions (labels that name a control) beside this control, in its parent.
std::vector<const TLabel*> CaptionsBeside(const TControl& control) {
  std::vector<const TLabel*> out;
  if (!control.Parent()) return out;
  for (const TControl* c : control.Parent()->Controls()) {
    auto* label = dynamic_cast<const TLabel*>(c);
    if (label && label->FocusControl() && label->Visible()) out.push_back(label);
  }
  return out;
}

bool Overlaps(int left, int right, const TControl& control) {
  return left < control.Left() + control.Width() && right > control.Left();
}

// The label stands over the control: its lower edge is above the control's
// middle, with less than a line of its own between them.
bool StandsOver(const TLabel& label, const TControl& control) {
  int bottom = label.Top() + label.Height();
  return bottom <= control.Top() + control.Height() / 2 && control.Top() - bottom <= label.Height();
}

bool StandsUnder(const TLabel& label, const TControl& control) {
  int bottom = control.Top() + control.Height();
  return label.Top() >= control.Top() + control.Height() / 2 &&
         label.Top() - bottom <= label.Height();
}

String Join(const std::vector<String>& parts, const String& between) {
  String out;
  for (const String& part : parts) {
    if (!out.empty()) out += between;
    out += part;
  }
  return out;
}

}  // namespace

void NameByCaptions(const TControl& control, AccessibleInfo& info) {
  // A caption may stand over several controls, its words spaced out to stand
  // over each ("Size:   Place:" over a field and a slider): each control is
  // named by the words over it, never by the whole caption with its spaces.
  const TLabel* over = nullptr;
  for (const TLabel* label : CaptionsBeside(control)) {
    if (!StandsOver(*label, control)) continue;
    if (!over || label->Top() + label->Height() > over->Top() + over->Height()) {
      std::vector<String> words;
      for (const auto& part : label->CaptionParts())
        if (Overlaps(part.left, part.right, control)) words.push_back(part.text);
      if (!words.empty() || label->FocusControl() == &control) {
        over = label;
        info.name = words.empty() ? label->AccessibleText() : Join(words, u" ");
      }
    }
  }
  // A caption under the control it names reads as a scale: the ends of a
  // slider, read after its name.
  for (const TLabel* label : CaptionsBeside(control)) {
    if (label->FocusControl() != &control || label == over) continue;
    std::vector<String> words;
    for (const auto& part : label->CaptionParts()) words.push_back(part.text);
    if (StandsUnder(*label, control))
      info.description = Join(words, u" … ");
    else if (info.name.empty())
      info.name = Join(words, u" ");
  }
}

}  // namespace ui
