#pragma once
// An editable drop-down list with automatic completion. OnChange comes when
// an item is picked, when the text is edited, and when completion selects a
// different item; Backspace leaves no item selected.
#include <vector>

#include "ui/core/TControl.h"

namespace ui {

class TComboBox : public TWinControl {
 public:
  static constexpr const char* kClassName = "TComboBox";
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<ControlPeer> MakePeer(PeerFactory& peers) override { return peers.Make(*this); }
  explicit TComboBox(TComponent* owner);

  const std::vector<String>& Items() const { return items_; }
  void SetItems(std::vector<String> items);
  int ItemIndex() const { return itemIndex_; }
  // Selects an item and shows its text; -1 selects none and empties the text.
  void SetItemIndex(int index);
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  void SetSelection(int start, int length);

  TNotifyEvent OnChange;

  bool HandleInput(const Input& input) override;
  bool ReadProperty(PropertyIn& in) override;
  void FocusedByTab() override;
  std::optional<Contradiction> CheckProperties() const override;

 protected:
  void SyncPeer() override;

 private:
  // Takes the field's text and selection as the native control had them.
  void SyncEdit(const Input& input);
  void Type(const String& typed);
  void Backspace();
  void Show(int index, int selStart, int selLength);
  void Change();

  std::vector<String> items_;
  int itemIndex_ = -1;
  int selStart_ = 0;
  int selLength_ = 0;
  bool autoComplete_ = true;
};

}  // namespace ui
