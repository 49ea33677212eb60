#pragma once
// A top-level window: built from its window definition, it keeps the keyboard
// focus and moves it along the tab order, and places itself when shown.
#include <string>

#include "ui/core/EnumNames.h"
#include "ui/core/Published.h"
#include "ui/core/TControl.h"

namespace ui {

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum class TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};

inline constexpr EnumName<TBorderStyle> kBorderStyleNames[] = {
    {"bsNone", TBorderStyle::bsNone},
    {"bsSingle", TBorderStyle::bsSingle},
    {"bsSizeable", TBorderStyle::bsSizeable},
    {"bsDialog", TBorderStyle::bsDialog},
    {"bsToolWindow", TBorderStyle::bsToolWindow},
    {"bsSizeToolWin", TBorderStyle::bsSizeToolWin}};
inline constexpr EnumName<TBorderIcon> kBorderIconNames[] = {{"biSystemMenu", biSystemMenu},
                                                             {"biMinimize", biMinimize},
                                                             {"biMaximize", biMaximize},
                                                             {"biHelp", biHelp}};
inline constexpr EnumName<TPosition> kPositionNames[] = {
    {"poDesigned", TPosition::poDesigned},
    {"poDefault", TPosition::poDefault},
    {"poDefaultPosOnly", TPosition::poDefaultPosOnly},
    {"poDefaultSizeOnly", TPosition::poDefaultSizeOnly},
    {"poScreenCenter", TPosition::poScreenCenter},
    {"poDesktopCenter", TPosition::poDesktopCenter},
    {"poMainFormCenter", TPosition::poMainFormCenter},
    {"poOwnerFormCenter", TPosition::poOwnerFormCenter}};

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// Where a window of the outer size stands when centred on the screen.
Point CenteredPosition(Size screen, Size outer);

class TForm : public TWinControl {
 public:
  static constexpr const char* kClassName = "TForm";
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<ControlPeer> MakePeer(PeerFactory& peers) override { return peers.Make(*this); }
  explicit TForm(TComponent* owner);
  ~TForm() override;

  // A form's Width and Height are its client area; the frame is the platform's.
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  TBorderStyle BorderStyle() const { return borderStyle_; }
  TBorderIcons BorderIcons() const { return borderIcons_; }
  TPosition Position() const { return position_; }
  // The screen resolution and window font height the definition was laid out for.
  int DesignPixelsPerInch() const { return designPixelsPerInch_; }
  int DesignTextHeight() const { return designTextHeight_; }

  TNotifyEvent OnCreate;

  // The field and handler table of the form class; empty for a bare form.
  virtual const PublishedTable& Published() const;

  // Builds the components from the definition resource named after the
  // class ("TFORM1" for TForm1). Returns an error message, or empty.
  std::string LoadDefinition();
  // Runs OnCreate.
  void DoCreate();
  // Lays the form out for a screen of that many pixels per inch: every
  // control's place and size and every own font, from the designed values.
  // The scale is how tall the definition's font is at that resolution over
  // how tall it was designed (TextHeight at PixelsPerInch), so a screen
  // reached by a move between screens gets the layout a start there gives.
  void ScaleTo(int pixelsPerInch);
  // The resolution the form is laid out for.
  int PixelsPerInch() const { return pixelsPerInch_; }
  // The client area the form has when laid out for that resolution.
  Size ClientSizeAt(int pixelsPerInch) const;

  void Show();
  void Close();
  bool IsShown() const { return shown_; }

  TWinControl* ActiveControl() const { return activeControl_; }
  // Moves the keyboard focus; ignored for a control that cannot take it.
  void SetActiveControl(TWinControl* control);
  // The user put the focus on a control natively (a click).
  void FocusedNatively(TControl* control);
  // Moves the focus to the next (or previous) stop of the tab order, wrapping.
  void SelectNext(bool forward);
  // Some control's enabled or visible state changed.
  void ControlStateChanged();

  std::string ChildError(const TControl&) const override { return {}; }
  void CreatePeers(Platform& platform) override;
  bool HandleInput(const Input& input) override;
  bool ReadProperty(PropertyIn& in) override;
  void Loaded() override;

 protected:
  void SyncPeer() override;
  bool NamedByOwnCaption() const override { return true; }
  void Notification(TComponent* component) override;

 private:
  // The labels sized to their text, with the sizes the definition gives them.
  std::vector<DesignedText> DesignedTexts() const;
  void RememberActive(TWinControl* control);
  friend class TControl;
  // The scale, m/d of the designed values, the form is laid out at.
  struct Scale {
    int m = 1;
    int d = 1;
  };
  Scale ScaleAt(int pixelsPerInch) const;
  Scale scale_;
  int pixelsPerInch_ = 96;
  TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TPosition position_ = TPosition::poDesigned;
  int designPixelsPerInch_ = 96;
  int designTextHeight_ = 13;
  bool oldCreateOrder_ = false;
  bool shown_ = false;
  TWinControl* activeControl_ = nullptr;
};

}  // namespace ui
