#pragma once
// A set of pages with tabs: only the active page is visible. The user changes
// pages by clicking a tab or with Ctrl+Tab / Ctrl+Shift+Tab, wrapping round.
#include <vector>

#include "ui/core/TControl.h"

namespace ui {

class TTabSheet;

class TPageControl : public TWinControl {
 public:
  static constexpr const char* kClassName = "TPageControl";
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<ControlPeer> MakePeer(PeerFactory& peers) override { return peers.Make(*this); }
  explicit TPageControl(TComponent* owner);

  std::vector<TTabSheet*> Pages() const;
  TTabSheet* ActivePage() const { return activePage_; }
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SelectNextPage(bool forward);

  TNotifyEvent OnChange;

  std::string ChildError(const TControl& child) const override;
  bool HandleInput(const Input& input) override;
  bool ReadProperty(PropertyIn& in) override;
  void Loaded() override;

 protected:
  void SyncPeer() override;

 private:
  friend class TTabSheet;
  // Not owned. Null until a page becomes active, so callers of ActivePage must allow for null.
  TTabSheet* activePage_ = nullptr;
};

class TTabSheet : public TWinControl {
 public:
  static constexpr const char* kClassName = "TTabSheet";
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<ControlPeer> MakePeer(PeerFactory& peers) override { return peers.Make(*this); }
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;

  TPageControl* PageControl() const;
  int PageIndex() const;

  // An empty string means no objection, so a sheet accepts whatever control is put on it.
  std::string ChildError(const TControl&) const override { return {}; }
  // The loader asks this before it sets the parent, and a non-empty answer stops the load with
  // that message.
  std::string ParentError(const TWinControl& parent) const override;
  bool ReadProperty(PropertyIn& in) override;

 protected:
  bool DrawnEnabled() const override { return true; }
  // Its tab and the page itself.
  bool NamedByOwnCaption() const override { return true; }
};

}  // namespace ui
