// The label's peer: no window of its own, painted opaque by its container,
// and only the part of its line that the painted area reaches.
#include <algorithm>

#include "ui/core/TLabel.h"
#include "ui/core/TextBlocks.h"
#include "ui/win32/Win32Accessible.h"
#include "ui/win32/Win32Graphics.h"
#include "ui/win32/Win32Peer.h"
#include "ui/win32/Win32PeerFactory.h"

namespace ui::win32 {

LabelPeer::LabelPeer(TLabel& control, ContainerPeer* container)
    : control_(control), container_(container) {
  if (container_) container_->AddLabel(this);
}

LabelPeer::~LabelPeer() {
  ForgetAccessible(control_);
  if (!container_) return;
  Invalidate();
  container_->RemoveLabel(this);
}

void LabelPeer::Invalidate() const {
  if (container_ && !IsRectEmpty(&rect_)) container_->InvalidateArea(rect_);
}

void LabelPeer::SetBounds(int left, int top, int width, int height) {
  Invalidate();
  rect_ = {left, top, left + width, top + height};
  Invalidate();
}

void LabelPeer::SetVisible(bool visible) {
  visible_ = visible;
  Invalidate();
}

void LabelPeer::SetEnabled(bool, bool) {
  // A label takes no input; the grey of a disabled one comes with its font.
}

void LabelPeer::SetFont(const FontSpec& font, TColor color) {
  font_ = FontFor(font);
  textColor_ = color;
  Invalidate();
}

void LabelPeer::SetColor(TColor color) {
  color_ = color;
  Invalidate();
}

// The text is read from the control when painting, not kept a second time.
void LabelPeer::SetLabelText(std::u16string_view, const std::vector<int>&) { Invalidate(); }

bool LabelPeer::MirrorsAccessibility() const { return ReaderPresent(); }

void LabelPeer::SetAccessible(const AccessibleInfo& info) { AccessibleInfoChanged(control_, info); }

void LabelPeer::Announce(const String& text) { AnnounceFor(control_, text); }

// Laying out a line costs as much as the whole string it is given, however
// little of it the paint can show: a label holding a pasted name of
// megabytes took seconds a paint under Wine. A line without kerning places
// its start the same whatever follows, so only a start that reaches past the
// painted area is laid out, never cut inside a surrogate pair; a short line
// is laid out whole.
int LabelPeer::ShownLength(HDC dc, const RECT& clip) const {
  const std::u16string_view text = control_.Shown();
  const size_t size = text.size();
  if (size < kTextBlockLength) return static_cast<int>(size);
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  const LONG reach = clip.right - rect_.left + 2 * metrics.tmMaxCharWidth;
  for (size_t length = 1024;; length *= 2) {
    if (length < size && IS_HIGH_SURROGATE(text[length - 1])) ++length;
    if (length >= size) return static_cast<int>(size);
    SIZE extent{0, 0};
    GetTextExtentPoint32W(dc, AsWide(text.data()), static_cast<int>(length), &extent);
    if (extent.cx >= reach) return static_cast<int>(length);
  }
}

void LabelPeer::Paint(HDC dc) const {
  RECT rc = rect_;
  FillRect(dc, &rc, BrushFor(color_));
  HGDIOBJ old = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  // The core gives the grey of a disabled label as its text colour.
  const COLORREF ink = ToColorRef(textColor_);
  SetTextColor(dc, ink);
  // Each character goes where measuring the line put it. Left to lay the line
  // out itself, Wine runs a line of a small outline face a few pixels longer
  // than the extent it reports for it, and the label is only that wide.
  // Only the characters up to the visible edge are laid out and drawn.
  RECT clip;
  GetClipBox(dc, &clip);
  const int length = ShownLength(dc, clip);
  std::vector<INT> ends(static_cast<size_t>(length) + 1);
  int fit = 0;
  SIZE size;
  const wchar_t* shown = AsWide(control_.Shown().data());
  GetTextExtentExPointW(dc, shown, length, std::max<int>(0, clip.right - rc.left), &fit,
                        ends.data(), &size);
  const int drawn = std::min(length, fit + 1);
  std::vector<INT> advances(static_cast<size_t>(drawn));
  if (drawn > 0 && fit < drawn) {
    // The first character past the edge: its advance is all that is needed.
    SIZE one;
    GetTextExtentPoint32W(dc, shown + fit, 1, &one);
    ends[static_cast<size_t>(fit)] = (fit > 0 ? ends[static_cast<size_t>(fit) - 1] : 0) + one.cx;
  }
  for (int i = 0; i < drawn; ++i)
    advances[static_cast<size_t>(i)] =
        ends[static_cast<size_t>(i)] - (i > 0 ? ends[static_cast<size_t>(i) - 1] : 0);
  ExtTextOutW(dc, rc.left, rc.top, ETO_CLIPPED, &rc, shown, static_cast<UINT>(drawn),
              advances.data());
  // The core's "&" marks: a line under the character, one pixel below the baseline.
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  HBRUSH brush = CreateSolidBrush(ink);
  for (int i : control_.Underlines()) {
    if (i < 0 || i >= drawn) continue;
    const LONG y = rc.top + tm.tmAscent + 1;
    RECT line{rc.left + (i > 0 ? ends[static_cast<size_t>(i) - 1] : 0), y,
              rc.left + ends[static_cast<size_t>(i)], y + 1};
    RECT shown;
    if (IntersectRect(&shown, &line, &rc)) FillRect(dc, &shown, brush);
  }
  DeleteObject(brush);
  SelectObject(dc, old);
}

std::unique_ptr<ControlPeer> Win32PeerFactory::Make(TLabel& c) {
  auto* container = c.Parent() ? dynamic_cast<ContainerPeer*>(c.Parent()->Peer()) : nullptr;
  return std::make_unique<LabelPeer>(c, container);
}

}  // namespace ui::win32
