#pragma once
// The Qt backend as the core's platform: the application object, text
// measurement, the screen, embedded resources, peers, message boxes and the
// event loop.
#include <QApplication>
#include <memory>

#include "ui/core/Platform.h"

class QTranslator;

namespace ui::qt {

class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  Size MeasureText(const FontSpec& font, std::u16string_view text) override;
  void NoteDesignedTexts(const std::vector<DesignedText>& texts) override;
  int ScreenPixelsPerInch() override;
  Size ScreenSize() override;
  std::optional<std::string> LoadResource(std::string_view name) override;
  std::unique_ptr<ControlPeer> CreatePeer(TControl& control) override;
  std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout) override;
  // A line edit holds its text, an undo step for each character typed or
  // pasted, and the text laid out: some 48 bytes a character.
  size_t FieldBytesPerCharacter() override { return 48; }
  void SetApplicationTitle(const String& title) override;
  void ShowError(const String& caption, const String& message) override;
  int RunLoop() override;
  void Terminate(int exitCode) override;

 private:
  void LoadToolkitTranslations();

  std::unique_ptr<QApplication> ownApp_;
  std::unique_ptr<QTranslator> translator_;
};

}  // namespace ui::qt
