#include "ui/core/TApplication.h"

#include "ui/core/Registry.h"
#include "ui/core/TControl.h"

namespace ui {

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr) {
  if (!Application) Application = this;
}

TApplication::~TApplication() {
  Reset();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
  if (!platform_) platform_ = CreateNativePlatform();
  RegisterStandardComponents(ComponentRegistry::Standard());
}

void TApplication::SetTitle(const String& title) {
  title_ = title;
  if (platform_) platform_->SetApplicationTitle(title_);
}

bool TApplication::BuildForm(TForm& form) {
  std::string error = form.LoadDefinition();
  if (!error.empty()) {
    // The failed form is gone before the message box appears; the error text is a separate copy
    // and survives it.
    delete &form;
    GetPlatform().ShowError(title_, Utf8ToString(error));
    exitCode_ = 1;
    return false;
  }
  form.DoCreate();
  if (!mainForm_) mainForm_ = &form;
  return true;
}

void TApplication::RememberReference(TForm& form, std::function<void()> clear) {
  references_.push_back({&form, std::move(clear)});
  FreeNotification(&form);
}

void TApplication::Notification(TComponent* component) {
  if (component == mainForm_) mainForm_ = nullptr;
  std::erase_if(references_, [component](const FormReference& r) {
    if (r.form != component) return false;
    r.clear();
    return true;
  });
}

int TApplication::Run() {
  // Without a main form there is nothing to run, and the code is 1 if building a form failed.
  if (!mainForm_) return exitCode_;
  mainForm_->Show();
  int code = GetPlatform().RunLoop();
  Reset();
  return code;
}

void TApplication::Terminate() {
  if (platform_) platform_->Terminate(0);
}

bool TApplication::Deliver(TControl& control, const Input& input) {
  bool taken = false;
  Dispatch([&] {
    if (faults_) faults_->AtInput(control, input);
    taken = control.HandleInput(input);
  });
  return taken;
}

// The box runs an event loop of its own. An event that fails again while it
// is shown (a paint that fails every time) shows no second box over it,
// which would fail the same way, box after box.
void TApplication::HandleException(const std::string& message) {
  if (showingError_) return;
  showingError_ = true;
  try {
    String text = Utf8ToString(message);
    if (!text.empty() && text.back() != u'.') text.push_back(u'.');
    GetPlatform().ShowError(title_, text);
  } catch (...) {
    // Not even the box could be shown (no memory for its text): the event
    // loop goes on all the same.
  }
  showingError_ = false;
}

Platform& TApplication::GetPlatform() {
  if (!platform_) platform_ = CreateNativePlatform();
  return *platform_;
}

void TApplication::SetPlatform(std::unique_ptr<Platform> platform) {
  platform_ = std::move(platform);
}

void TApplication::Reset() {
  // The pointer is cleared before its form is destroyed, and the platform goes last because the
  // forms' native peers came from it.
  mainForm_ = nullptr;
  DestroyComponents();
  platform_.reset();
  exitCode_ = 0;
}

}  // namespace ui
