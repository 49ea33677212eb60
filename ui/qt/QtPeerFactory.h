#pragma once
// The Qt backend's peer factory. Each Make is defined beside the peer it
// makes (QtForm.cpp, QtButtons.cpp, ...).
#include <memory>

#include "ui/core/Platform.h"

namespace ui::qt {

// One Make per kind of control: a kind missing here leaves the class abstract.
class QtPeerFactory final : public PeerFactory {
 public:
  std::unique_ptr<ControlPeer> Make(TForm& c) override;
  std::unique_ptr<ControlPeer> Make(TLabel& c) override;
  std::unique_ptr<ControlPeer> Make(TEdit& c) override;
  std::unique_ptr<ControlPeer> Make(TButton& c) override;
  std::unique_ptr<ControlPeer> Make(TCheckBox& c) override;
  std::unique_ptr<ControlPeer> Make(TRadioButton& c) override;
  std::unique_ptr<ControlPeer> Make(TGroupBox& c) override;
  std::unique_ptr<ControlPeer> Make(TComboBox& c) override;
  std::unique_ptr<ControlPeer> Make(TPageControl& c) override;
  std::unique_ptr<ControlPeer> Make(TTabSheet& c) override;
  std::unique_ptr<ControlPeer> Make(TTrackBar& c) override;
  std::unique_ptr<ControlPeer> Make(TUpDown& c) override;
};

}  // namespace ui::qt
