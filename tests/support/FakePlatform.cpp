/*
 * Gives the core's tests a platform with predictable answers: text sizes come from arithmetic, and
 * errors land in a list the test can read. InstallFakePlatform resets the application before
 * handing it a new platform, and the reference it returns stays usable only while the application
 * keeps that platform.
 */
#include "tests/support/FakePlatform.h"

#include <cstdlib>

#include "ui/core/Registry.h"
#include "ui/core/Resources.h"
#include "ui/core/TApplication.h"

namespace ui {
// The core asks for the native platform only when none was installed.
std::unique_ptr<Platform> CreateNativePlatform() {
  return std::make_unique<testing::FakePlatform>();
}
}  // namespace ui

namespace ui::testing {

Size FakePlatform::MeasureText(const FontSpec& font, std::u16string_view text) {
  int h = std::abs(font.height);
  // Whole-number division: height -13 gives (91 + 5) / 11 = 8 pixels a character, or 9 in bold.
  int perChar = (7 * h + 5) / 11 + ((font.style & fsBold) ? 1 : 0);
  return {perChar * static_cast<int>(text.size()), h + 5};
}

std::optional<std::string> FakePlatform::LoadResource(std::string_view name) {
  // A test's own resources come first and so hide embedded ones of the same name.
  for (const auto& [n, text] : resources) {
    if (n == name) return text;
  }
  if (auto embedded = FindEmbeddedResource(name)) return std::string(*embedded);
  return std::nullopt;
}

void FakePlatform::ShowError(const String& caption, const String& message) {
  errors.push_back(StringToUtf8(caption) + "|" + StringToUtf8(message));
}

FakePlatform& InstallFakePlatform() {
  Application->Reset();
  auto platform = std::make_unique<FakePlatform>();
  FakePlatform& ref = *platform;
  Application->SetPlatform(std::move(platform));
  RegisterStandardComponents(ComponentRegistry::Standard());
  return ref;
}

}  // namespace ui::testing
