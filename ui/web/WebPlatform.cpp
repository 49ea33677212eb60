// The web platform: one page, its document and the browser's event loop.
#include "ui/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/val.h>

#include <cmath>

#include "ui/core/Resources.h"
#include "ui/web/WebPeer.h"

namespace ui {
std::unique_ptr<Platform> CreateNativePlatform() { return std::make_unique<web::WebPlatform>(); }
}  // namespace ui

namespace ui::web {

namespace {
val ById(const char* id) { return Document().call<val>("getElementById", std::string(id)); }

class WebTimer : public Timer {
 public:
  explicit WebTimer(std::function<void()> onTimeout) : onTimeout_(std::move(onTimeout)) {}
  ~WebTimer() override { Stop(); }
  void Start(int milliseconds) override {
    Stop();
    id_ = emscripten_set_timeout(&WebTimer::Fire, milliseconds, this);
  }
  void Stop() override {
    if (id_) emscripten_clear_timeout(id_);
    id_ = 0;
  }

 private:
  static void Fire(void* self) {
    auto* timer = static_cast<WebTimer*>(self);
    timer->id_ = 0;
    RunGuarded(timer->onTimeout_);
  }
  std::function<void()> onTimeout_;
  int id_ = 0;
};
}  // namespace

Size MeasureLine(const FontSpec& font, std::u16string_view text) {
  val m = val::global("TarvelonDom").call<val>("measure", CssFont(font), Text(text));
  // The line's height as the Linux build's toolkit takes it: the face's
  // ascent and descent, each rounded to whole pixels.
  const int ascent = static_cast<int>(std::lround(m["ascent"].as<double>()));
  const int descent = static_cast<int>(std::lround(m["descent"].as<double>()));
  return {static_cast<int>(std::lround(m["width"].as<double>())), ascent + descent};
}

void AnnouncePolitely(const String& text) {
  val region = ById("announcer");
  if (region.isNull()) return;
  region.set("textContent", Text(text));
}

WebPlatform::WebPlatform() { RegisterEmbeddedResources(); }

WebPlatform::~WebPlatform() = default;

Size WebPlatform::MeasureText(const FontSpec& font, std::u16string_view text) {
  return MeasureLine(font, text);
}

// CSS pixels are 96 to the inch, whatever the screen: the browser scales them.
int WebPlatform::ScreenPixelsPerInch() { return 96; }

Size WebPlatform::ScreenSize() {
  val window = val::global("window");
  return {window["innerWidth"].as<int>(), window["innerHeight"].as<int>()};
}

std::optional<std::string> WebPlatform::LoadResource(std::string_view name) {
  auto data = FindEmbeddedResource(name);
  if (!data) return std::nullopt;
  return std::string(*data);
}

std::unique_ptr<ControlPeer> WebPlatform::CreatePeer(TControl& control) {
  return CreateWebPeer(control);
}

std::unique_ptr<Timer> WebPlatform::CreateTimer(std::function<void()> onTimeout) {
  return std::make_unique<WebTimer>(std::move(onTimeout));
}

void WebPlatform::SetApplicationTitle(const String& title) { Document().set("title", Text(title)); }

void WebPlatform::ShowError(const String& caption, const String& message) {
  // The page's own dialog: its title bar, the message and an OK button.
  val dialog = ById("error");
  if (dialog.isNull()) return;
  ById("error-caption").set("textContent", Text(caption));
  ById("error-message").set("textContent", Text(message));
  if (!dialog["open"].as<bool>()) dialog.call<void>("showModal");
}

int WebPlatform::RunLoop() {
  // The browser runs the event loop: main returns to it with the runtime
  // kept alive, and the program goes on in the events it is sent.
  emscripten_exit_with_live_runtime();
  return 0;
}

void WebPlatform::Terminate(int) {
  // A page cannot close itself; the window it shows is hidden by its form.
}

}  // namespace ui::web
