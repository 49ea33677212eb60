#include "ui/core/TComboBox.h"

#include <algorithm>
#include <cstdlib>

#include "ui/core/definition/PropertyIn.h"

namespace ui {

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
}

void TComboBox::SetItems(std::vector<String> items) {
  items_ = std::move(items);
  if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
  if (Peer()) {
    Peer()->SetItems(items_);
    Peer()->SetItemIndex(itemIndex_);
  }
}

void TComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  itemIndex_ = index;
  text_ = index >= 0 ? items_[static_cast<size_t>(index)] : String();
  selStart_ = 0;
  selLength_ = static_cast<int>(text_.size());
  if (Peer()) {
    Peer()->SetItemIndex(itemIndex_);
    Peer()->SetText(text_);
    Peer()->SetSelection(selStart_, selLength_);
  }
}

void TComboBox::SetSelection(int start, int length) {
  int size = static_cast<int>(text_.size());
  selStart_ = std::clamp(start, 0, size);
  selLength_ = std::clamp(length, 0, size - selStart_);
  if (Peer()) Peer()->SetSelection(selStart_, selLength_);
}

void TComboBox::SetDroppedDown(bool dropped) {
  if (droppedDown_ == dropped) return;
  droppedDown_ = dropped;
  if (Peer()) Peer()->SetDroppedDown(droppedDown_);
  // Opening selects the whole text; the list marks the item the core holds,
  // not one a native list found for the text. Closing keeps the selection
  // the field had, which a native list may have changed on its way out.
  if (droppedDown_) {
    if (Peer()) Peer()->SetItemIndex(itemIndex_);
    SetSelection(0, static_cast<int>(text_.size()));
  } else if (Peer()) {
    Peer()->SetSelection(selStart_, selLength_);
  }
}

void TComboBox::FocusedByTab() { SetSelection(0, static_cast<int>(text_.size())); }

void TComboBox::SyncPeer() {
  TWinControl::SyncPeer();
  Peer()->SetDropDownCount(dropDownCount_);
  Peer()->SetItems(items_);
  Peer()->SetItemIndex(itemIndex_);
  Peer()->SetText(text_);
  Peer()->SetSelection(selStart_, selLength_);
}

void TComboBox::SyncEdit(const Input& input) {
  text_ = input.editText;
  int size = static_cast<int>(text_.size());
  selStart_ = std::clamp(input.selStart, 0, size);
  selLength_ = std::clamp(input.selLength, 0, size - selStart_);
}

void TComboBox::SetItemIndexAndSelection(int index, int selStart, int selLength) {
  itemIndex_ = index;
  selStart_ = selStart;
  selLength_ = selLength;
  if (Peer()) {
    Peer()->SetItemIndex(itemIndex_);
    Peer()->SetText(text_);
    Peer()->SetSelection(selStart_, selLength_);
  }
}

void TComboBox::Change() { Fire(OnChange); }

void TComboBox::Step(int direction) {
  if (items_.empty()) return;
  int last = static_cast<int>(items_.size()) - 1;
  int next = direction > 0 ? std::min(itemIndex_ + 1, last) : std::max(itemIndex_ - 1, 0);
  if (next == itemIndex_) return;
  text_ = items_[static_cast<size_t>(next)];
  SetItemIndexAndSelection(next, 0, static_cast<int>(text_.size()));
  Change();
}

// The typed text replaces the selection. When the typed text with the text
// before it begins an item, the first such item is selected and its rest is
// shown selected, so that typing goes on over it; whatever stood after the
// caret gives way to the item.
void TComboBox::Type(const String& typed) {
  String before = text_.substr(0, static_cast<size_t>(selStart_)) + typed;
  String text = before + text_.substr(static_cast<size_t>(selStart_ + selLength_));
  int caret = selStart_ + static_cast<int>(typed.size());
  if (autoComplete_) {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (!StartsWithIgnoringCase(items_[i], before)) continue;
      int previous = itemIndex_;
      text_ = items_[i];
      SetItemIndexAndSelection(static_cast<int>(i), caret, static_cast<int>(text_.size()) - caret);
      if (previous != itemIndex_) Change();
      return;
    }
  }
  text_ = text;
  SetItemIndexAndSelection(-1, caret, 0);
  Change();
}

void TComboBox::Backspace() {
  int start = selStart_, length = selLength_;
  if (length == 0 && start > 0) {
    start -= 1;
    length = 1;
  }
  text_.erase(static_cast<size_t>(start), static_cast<size_t>(length));
  SetItemIndexAndSelection(-1, start, 0);
  Change();
}

// A notch away from the user acts as the Up key, towards as Down.
void TComboBox::WheelNotches(int notches) {
  for (int n = std::abs(notches); n > 0; --n) Step(notches > 0 ? -1 : 1);
}

// The item picked: the field shows it whole, selected.
void TComboBox::PickItem(int index) {
  text_ = items_[static_cast<size_t>(index)];
  SetItemIndexAndSelection(index, 0, static_cast<int>(text_.size()));
  Change();
}

// A text the field was given whole (typed over, pasted, set): no item, and
// the caret where the edit left it (a paste leaves it after the pasted text,
// not at the end), or at the end where that is not known.
void TComboBox::TakeEditedText(const String& text, int caret) {
  text_ = text;
  const int size = static_cast<int>(text_.size());
  SetItemIndexAndSelection(-1, caret >= 0 ? std::min(caret, size) : size, 0);
  Change();
}

bool TComboBox::HandleInput(const Input& input) {
  // The field's undo steps are mostly the list's own writes of its text, and
  // undoing them would show texts that were only on the way from one item to
  // the next: the field keeps no undo. The request is taken, and nothing is
  // undone.
  if (input.kind == InputKind::Undo) return true;
  if (!Usable()) return false;
  if (IsAssistiveInput(input.kind) && !TakesAssistiveInput()) return false;
  switch (input.kind) {
    case InputKind::Activate:
      // The dropped list takes the keys: it opens with the focus, as a click
      // on its arrow gives it.
      if (!droppedDown_) SetFocus();
      SetDroppedDown(!droppedDown_);
      return true;
    case InputKind::SetText: {
      // A whole text set is an item when it is one, as if picked; any other
      // text selects none, as if typed.
      auto item = std::find(items_.begin(), items_.end(), input.text);
      if (item != items_.end()) {
        PickItem(static_cast<int>(item - items_.begin()));
      } else {
        TakeEditedText(input.text, input.caret);
      }
      return true;
    }
    case InputKind::SelectItem:
    case InputKind::ItemPicked:
      if (input.value >= 0 && input.value < static_cast<int>(items_.size())) PickItem(input.value);
      return true;
    case InputKind::Char:
      if (TypedAsShortcut(input) || !IsTypedText(input.text)) return false;
      SyncEdit(input);
      Type(input.text);
      return true;
    case InputKind::TextEdited:
      TakeEditedText(input.text, input.caret);
      return true;
    case InputKind::Paste:
      MakeRoomForPaste(input.value);
      return true;
    case InputKind::ListDropped:
      // The list opened by the mouse: the field's text is selected as when
      // it opens by key. Opened either way, the field shows the selection
      // held here, which the native field may have lost as the list took
      // the focus.
      if (input.value != 0)
        SetSelection(droppedDown_ ? selStart_ : 0,
                     droppedDown_ ? selLength_ : static_cast<int>(text_.size()));
      droppedDown_ = input.value != 0;
      return true;
    case InputKind::KeyDown:
      if (input.ctrl || input.meta) return false;
      if ((input.alt && (input.key == Key::Up || input.key == Key::Down)) ||
          (!input.alt && input.key == Key::F4)) {
        SetDroppedDown(!droppedDown_);
        return true;
      }
      if (input.alt) return false;
      if (input.key == Key::Return || input.key == Key::Escape) {
        // Closing keeps the item the arrows selected; with the list closed
        // they do nothing (no button here is a default or cancel one).
        SetDroppedDown(false);
        return true;
      }
      if (input.key == Key::Backspace) {
        SyncEdit(input);
        Backspace();
        return true;
      }
      if (input.key == Key::Up || input.key == Key::Down) {
        Step(input.key == Key::Down ? 1 : -1);
        return true;
      }
      return false;
    default:
      return TWinControl::HandleInput(input);
  }
}

std::optional<TComponent::Contradiction> TComboBox::CheckProperties() const {
  if (itemIndex_ >= static_cast<int>(items_.size()))
    return Contradiction{"ItemIndex " + std::to_string(itemIndex_) + " is past the last item",
                         {"ItemIndex", "Items"}};
  // The field shows the selected item's text; a different Text would be
  // shown over a selection it does not match.
  if (itemIndex_ >= 0 && text_ != items_[static_cast<size_t>(itemIndex_)])
    return Contradiction{"Text '" + StringToUtf8(text_) + "' is not item " +
                             std::to_string(itemIndex_) + " '" +
                             StringToUtf8(items_[static_cast<size_t>(itemIndex_)]) + "'",
                         {"Text", "ItemIndex", "Items"}};
  return std::nullopt;
}

bool TComboBox::ReadProperty(PropertyIn& in) {
  if (in.Is("Text")) {
    text_ = in.Str();
    return true;
  }
  if (in.Is("Items")) return SetItems(in.StrList()), true;
  if (in.Is("ItemIndex")) {
    itemIndex_ = in.Int(-1, 100000);
    return true;
  }
  if (in.Is("AutoComplete")) return autoComplete_ = in.Bool(), true;
  if (in.Is("DropDownCount")) return dropDownCount_ = in.Int(1, 100), true;
  if (in.Is("Sorted")) {
    if (in.Bool()) in.Fail("sorted lists are not supported");
    return true;
  }
  if (in.Is("Style")) {
    if (in.Enum({"csDropDown", "csSimple", "csDropDownList"}) != 0)
      in.Fail("only csDropDown lists are supported");
    return true;
  }
  if (in.Is("OnChange")) return in.Event(&OnChange), true;
  return TWinControl::ReadProperty(in);
}

}  // namespace ui
