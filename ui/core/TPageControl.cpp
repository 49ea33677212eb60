/*
 * Shows one page of several and keeps the tabs, the pages' visibility and the focus in step. The
 * page list is gathered from the child controls on each call, so a page's index is its place among
 * its sibling pages. Tab picks and Ctrl+Tab both go through SetActivePage, which fires OnChange;
 * loading sets activePage_ directly and fires nothing.
 */
#include "ui/core/TPageControl.h"

#include <algorithm>

#include "ui/core/TForm.h"
#include "ui/core/definition/PropertyIn.h"

namespace ui {

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

std::vector<TTabSheet*> TPageControl::Pages() const {
  std::vector<TTabSheet*> pages;
  for (TControl* c : Controls()) {
    if (auto* page = dynamic_cast<TTabSheet*>(c)) pages.push_back(page);
  }
  return pages;
}

int TPageControl::ActivePageIndex() const {
  auto pages = Pages();
  auto it = std::find(pages.begin(), pages.end(), activePage_);
  return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

void TPageControl::SetActivePage(TTabSheet* page) {
  // A page of another control is ignored, while null is accepted and hides every page.
  if (page && page->Parent() != this) return;
  if (page == activePage_) return;
  TForm* form = ParentForm();
  // A focused control on the page being hidden hands the focus to the tabs.
  bool focusInside = form && activePage_ && activePage_->Contains(form->ActiveControl());
  // Set after focusInside is worked out, which needs the old page, and before the peer is told,
  // since ActivePageIndex reads it.
  activePage_ = page;
  if (Peer()) Peer()->SetActivePage(ActivePageIndex());
  for (TTabSheet* p : Pages()) p->SetVisible(p == activePage_);
  if (focusInside) form->SetActiveControl(this);
  // Fired last, so a handler finds the new page, its visibility and the focus already in place.
  Fire(OnChange);
}

std::string TPageControl::ChildError(const TControl& child) const {
  if (!dynamic_cast<const TTabSheet*>(&child))
    return "TPageControl '" + Name() + "' holds only TTabSheet pages";
  return {};
}

void TPageControl::SelectNextPage(bool forward) {
  auto pages = Pages();
  if (pages.empty()) return;
  int n = static_cast<int>(pages.size());
  int i = ActivePageIndex();
  // Wraps at both ends: with three pages, forward from 2 gives 0 and back from 0 gives 2. With no
  // active page, either direction picks the first.
  int next = i < 0 ? 0 : (forward ? (i + 1) % n : (i + n - 1) % n);
  SetActivePage(pages[static_cast<size_t>(next)]);
}

bool TPageControl::HandleInput(const Input& input) {
  if (input.kind == InputKind::PagePicked) {
    // A pick that is refused, because the control is unusable or the index out of range, sets the
    // native tabs back to the page really active.
    auto pages = Pages();
    if (Usable() && input.value >= 0 && input.value < static_cast<int>(pages.size()))
      SetActivePage(pages[static_cast<size_t>(input.value)]);
    else if (Peer())
      Peer()->SetActivePage(ActivePageIndex());
    return true;
  }
  return TWinControl::HandleInput(input);
}

void TPageControl::Loaded() {
  auto pages = Pages();
  // Without an ActivePage in the definition the first page is taken; a control with no pages keeps
  // null.
  if (!activePage_ && !pages.empty()) activePage_ = pages.front();
  for (TTabSheet* p : pages) p->SetVisible(p == activePage_);
}

void TPageControl::SyncPeer() {
  TWinControl::SyncPeer();
  Peer()->SetActivePage(ActivePageIndex());
}

bool TPageControl::ReadProperty(PropertyIn& in) {
  if (in.Is("ActivePage")) {
    in.Reference([this](TComponent* target) -> std::string {
      auto* page = dynamic_cast<TTabSheet*>(target);
      if (!page || page->Parent() != this) return "ActivePage must name a page of this control";
      // Only recorded here; Loaded sets the pages' visibility.
      activePage_ = page;
      return {};
    });
    return true;
  }
  if (in.Is("OnChange")) return in.Event(&OnChange), true;
  return TWinControl::ReadProperty(in);
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) { SetParentColor(true); }

TTabSheet::~TTabSheet() {
  // Keeps the page control from holding a pointer to a destroyed page. No other page is chosen in
  // its place.
  if (TPageControl* pc = PageControl(); pc && pc->activePage_ == this) pc->activePage_ = nullptr;
}

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

int TTabSheet::PageIndex() const {
  TPageControl* pc = PageControl();
  if (!pc) return -1;
  auto pages = pc->Pages();
  auto it = std::find(pages.begin(), pages.end(), this);
  return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

// The counterpart of TPageControl::ChildError: together they tie pages and page controls to each
// other from both sides.
std::string TTabSheet::ParentError(const TWinControl& parent) const {
  if (!dynamic_cast<const TPageControl*>(&parent))
    return "TTabSheet '" + Name() + "' must stand inside a TPageControl";
  return {};
}

bool TTabSheet::ReadProperty(PropertyIn& in) {
  if (in.Is("Caption")) return SetCaption(in.Str()), true;
  return TWinControl::ReadProperty(in);
}

}  // namespace ui
