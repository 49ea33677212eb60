#pragma once
// A platform without a toolkit, for testing the core's rules: text measures
// by a fixed rule, peers record nothing, and errors are collected.
#include <string>
#include <vector>

#include "ui/core/Platform.h"

namespace ui::testing {

class FakePlatform : public Platform {
 public:
  // Width: 7 pixels a character at height -11, growing with the font; bold
  // adds one pixel a character. Height: the font's character height + 5.
  Size MeasureText(const FontSpec& font, std::u16string_view text) override;
  void NoteDesignedTexts(const std::vector<DesignedText>& texts) override { designed = texts; }
  int ScreenPixelsPerInch() override { return ppi; }
  Size ScreenSize() override { return screen; }
  std::optional<std::string> LoadResource(std::string_view name) override;
  std::unique_ptr<ControlPeer> CreatePeer(TControl&) override { return nullptr; }
  void SetApplicationTitle(const String&) override {}
  void ShowError(const String& caption, const String& message) override;
  int RunLoop() override { return 0; }
  void Terminate(int) override { terminated = true; }

  int ppi = 96;
  Size screen{1280, 1024};
  std::vector<std::pair<std::string, std::string>> resources;
  std::vector<std::string> errors;  // "caption|message"
  std::vector<DesignedText> designed;
  bool terminated = false;
};

// Installs a fresh FakePlatform into the application and returns it.
FakePlatform& InstallFakePlatform();

}  // namespace ui::testing
