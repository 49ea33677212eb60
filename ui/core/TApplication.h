#pragma once
// The application object: owns the platform and every form, runs the event
// loop, and reports errors raised by handlers in a message box. main makes it
// and owns it, so that the toolkit it wraps is gone before the program ends
// and not after: a program that is ended from inside the toolkit (its display
// gone) destroys no toolkit object after the toolkit has let go of it.
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "ui/core/Platform.h"
#include "ui/core/TComponent.h"
#include "ui/core/TForm.h"

namespace ui {

class TControl;

// Where tests make faults happen: as each input is delivered to a control,
// and as each handler starts (sender is the component that raised it). An
// injector throws there what it is testing (std::bad_alloc, an error).
class FaultInjector {
 public:
  virtual ~FaultInjector() = default;
  virtual void AtInput(const TControl& /*control*/, const Input& /*input*/) {}
  virtual void AtHandler(const TObject& /*sender*/) {}
};

class TApplication : public TComponent {
 public:
  static constexpr const char* kClassName = "TApplication";
  const char* ClassName() const override { return kClassName; }
  // The first one made becomes Application until it is destroyed.
  TApplication();
  ~TApplication() override;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Prepares the application before any form exists: picks up the native
  // platform unless one was installed already, and registers the standard
  // components and the built-in resources.
  void Initialize();
  const String& Title() const { return title_; }
  void SetTitle(const String& title);

  // Makes a form of class T owned by the application. ref refers to it while
  // it is built and is cleared again if building fails or once the form goes
  // away (Reset); the first form made becomes the main form.
  template <class T>
  void CreateForm(T*& ref) {
    auto* form = new T(this);
    ref = form;
    if (!BuildForm(*form)) {
      ref = nullptr;
      return;
    }
    RememberReference(*form, [&ref] { ref = nullptr; });
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and handles events until it closes; returns the exit code.
  int Run();
  void Terminate();

  // The one way native input reaches a control: the control's rules run,
  // and what they or the handlers raise is shown while the event loop goes
  // on. True if the control took the input (false after an error).
  bool Deliver(TControl& control, const Input& input);
  // Runs a handler raised by sender, as Dispatch does.
  template <class F>
  void RunHandler(const TObject& sender, F&& handler) {
    Dispatch([&] {
      if (faults_) faults_->AtHandler(sender);
      handler();
    });
  }
  // Runs work of the event loop (a handler, a toolkit's delivery of an
  // event); what it raises is shown and the event loop goes on. False if it
  // raised.
  template <class F>
  bool Dispatch(F&& work) {
    try {
      work();
      return true;
    } catch (const std::bad_alloc&) {
      HandleException(kOutOfMemory);
    } catch (const std::exception& e) {
      HandleException(e.what());
    } catch (...) {
      HandleException("Unknown error");
    }
    return false;
  }
  // Shows the message in the error box captioned with the title, with a full
  // stop if it has none.
  void HandleException(const std::string& message);
  // What the error box says when memory ran out.
  static constexpr const char* kOutOfMemory = "Недостаточно памяти.";

  // Tests only: where faults are injected (null: none).
  void SetFaultInjector(FaultInjector* faults) { faults_ = faults; }

  Platform& GetPlatform();
  void SetPlatform(std::unique_ptr<Platform> platform);
  // Forgets every form and the platform (between tests, and after Run).
  void Reset();

 protected:
  void Notification(TComponent* component) override;

 private:
  bool BuildForm(TForm& form);
  void RememberReference(TForm& form, std::function<void()> clear);
  struct FormReference {
    TComponent* form;
    std::function<void()> clear;
  };
  std::vector<FormReference> references_;
  std::unique_ptr<Platform> platform_;
  String title_;
  TForm* mainForm_ = nullptr;
  int exitCode_ = 0;
  FaultInjector* faults_ = nullptr;
  bool showingError_ = false;
};

// The program's application object, the one main made; null before and after.
extern TApplication* Application;

}  // namespace ui
