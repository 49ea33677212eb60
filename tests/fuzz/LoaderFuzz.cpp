// Feeds arbitrary bytes to the window-definition loader as the main window's
// definition. Every input must be either accepted, with every published field
// of TForm1 bound, or rejected with "TFORM1:line:column: reason" and nothing
// attached to the form. A crash, hang or leak is reported by the sanitizers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "forms/Unit1.h"
#include "tests/support/FakePlatform.h"
#include "ui/core/Registry.h"
#include "ui/core/TApplication.h"
#include "ui/core/definition/Loader.h"

// The component library by its own names, as the form's unit uses them.
using namespace ui;

namespace {

constexpr std::string_view kSource = "TFORM1";

// "TFORM1:<line>:<column>: <reason>", line and column counted from 1.
bool PointsAtAPlace(const std::string& error) {
  std::string_view rest(error);
  if (rest.substr(0, kSource.size()) != kSource || rest.size() <= kSource.size() ||
      rest[kSource.size()] != ':')
    return false;
  rest.remove_prefix(kSource.size() + 1);
  for (int part = 0; part < 2; ++part) {
    if (rest.empty() || rest[0] < '1' || rest[0] > '9') return false;
    while (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') rest.remove_prefix(1);
    if (rest.empty() || rest[0] != ':') return false;
    rest.remove_prefix(1);
  }
  return rest.size() > 1 && rest[0] == ' ' && rest[1] != ' ';
}

[[noreturn]] void Fail(const char* what, const std::string& error) {
  std::fprintf(stderr, "%s: %s\n", what, error.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Toolkit-free, so it may outlive main.
  static ui::TApplication application;
  Application->SetPlatform(std::make_unique<ui::testing::FakePlatform>());
  ui::RegisterStandardComponents(ui::ComponentRegistry::Standard());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto form = std::make_unique<TForm1>(nullptr);
  std::string error = ui::LoadForm(*form, text, kSource, ui::ComponentRegistry::Standard());
  if (!error.empty()) {
    if (!PointsAtAPlace(error)) Fail("rejection without line and column", error);
    if (!form->Components().empty() || !form->Controls().empty())
      Fail("a rejected definition left components on the form", error);
    return 0;
  }
  const TComponent* fields[] = {
      form->PageControl1, form->TabSheet1,    form->TabSheet2, form->Label2,    form->Edit1,
      form->Button1,      form->Label1,       form->Label3,    form->ComboBox1, form->Label4,
      form->TrackBar1,    form->Label5,       form->CheckBox2, form->GroupBox1, form->RadioButton1,
      form->RadioButton2, form->RadioButton3, form->Edit2,     form->UpDown1,   form->CheckBox1,
      form->Label6,       form->Button2,      form->Label7};
  for (const TComponent* field : fields) {
    if (!field) Fail("an accepted definition left a published field unbound", "");
  }
  return 0;
}
