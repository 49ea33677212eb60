#pragma once
// An editable drop-down list with automatic completion. OnChange comes when
// an item is picked, when the text is edited, and when completion selects a
// different item; Backspace leaves no item selected. Up and Down (and the
// wheel) select the item before or after, its list dropped down or not, and
// the change comes at once; Alt+Down, Alt+Up or F4 drop the list down and
// close it, and Enter or Escape close it keeping what the arrows selected.
// Dropping the list down selects the field's whole text. Its field keeps no
// undo; a paste is let in only where there is memory for it.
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
  bool DroppedDown() const { return droppedDown_; }
  void SetDroppedDown(bool dropped);
  // How many items the dropped-down list shows before it scrolls.
  int DropDownCount() const { return dropDownCount_; }
  // Whether typing completes an item of the list.
  bool AutoComplete() const { return autoComplete_; }

  TNotifyEvent OnChange;

  bool HandleInput(const Input& input) override;
  bool ReadProperty(PropertyIn& in) override;
  void FocusedByTab() override;
  // A dropped-down list closes when the focus goes elsewhere.
  void FocusLeaving() override { SetDroppedDown(false); }
  std::optional<Contradiction> CheckProperties() const override;

 protected:
  void SyncPeer() override;
  bool NamedByCaption() const override { return true; }
  bool TakesWheel() const override { return true; }
  void WheelNotches(int notches) override;

 private:
  // Takes the field's text and selection as the native control had them.
  void SyncEdit(const Input& input);
  void Type(const String& typed);
  void Backspace();
  // Sets the item and the field's selection, and shows both on the native control.
  void SetItemIndexAndSelection(int index, int selStart, int selLength);
  void PickItem(int index);
  void TakeEditedText(const String& text, int caret);
  void Change();
  // Up (-1) or Down (+1): the item before or after, the first from none.
  void Step(int direction);

  std::vector<String> items_;
  int itemIndex_ = -1;
  int selStart_ = 0;
  int selLength_ = 0;
  bool autoComplete_ = true;
  bool droppedDown_ = false;
  int dropDownCount_ = 8;
};

}  // namespace ui
