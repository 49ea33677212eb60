#pragma once
// The browser as the core's platform: text measured on a canvas, the page's
// viewport as the screen, embedded resources, peers, the error box as a DOM
// dialog, browser timeouts, and the browser's event loop.
#include "ui/core/Platform.h"

namespace ui::web {

class WebPlatform : public Platform {
 public:
  WebPlatform();
  ~WebPlatform() override;

  Size MeasureText(const FontSpec& font, std::u16string_view text) override;
  int ScreenPixelsPerInch() override;
  Size ScreenSize() override;
  std::optional<std::string> LoadResource(std::string_view name) override;
  std::unique_ptr<ControlPeer> CreatePeer(TControl& control) override;
  std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout) override;
  void SetApplicationTitle(const String& title) override;
  void ShowError(const String& caption, const String& message) override;
  int RunLoop() override;
  void Terminate(int exitCode) override;
};

// The size of one line of text as a label draws it.
Size MeasureLine(const FontSpec& font, std::u16string_view text);
// Reads the text out through the page's polite live region.
void AnnouncePolitely(const String& text);

}  // namespace ui::web
