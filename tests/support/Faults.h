#pragma once
// Faults on purpose, for the tests of the guarded input funnel: an
// allocation failure or an error thrown as an input reaches its control, or
// as a handler starts.
#include <new>
#include <stdexcept>

#include "ui/core/TApplication.h"
#include "ui/core/TControl.h"

namespace ui::testing {

class Faults : public FaultInjector {
 public:
  enum class What { OutOfMemory, Error };
  void AtInput(const TControl& control, const Input& input) override {
    if (atInput && &control == target && input.kind == kind) Raise();
  }
  void AtHandler(const TObject& sender) override {
    if (!atInput && &sender == target) Raise();
  }
  void Raise() {
    ++raised;
    if (what == What::OutOfMemory) throw std::bad_alloc();
    throw std::runtime_error("Сбой при вводе");
  }
  const TControl* target = nullptr;
  InputKind kind = InputKind::Click;
  bool atInput = true;  // at the input's delivery, or else at the handler's start
  What what = What::OutOfMemory;
  int raised = 0;
};

}  // namespace ui::testing
