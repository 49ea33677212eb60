#pragma once
// The application object of a test program, made before its first test and
// destroyed after its last, as main makes it in the program.
#include <gtest/gtest.h>

#include <memory>

#include "ui/core/TApplication.h"

namespace ui::testing {

class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { application_ = std::make_unique<TApplication>(); }
  void TearDown() override { application_.reset(); }

 private:
  std::unique_ptr<TApplication> application_;
};

// Every test file that includes this registers it once for the program.
inline ::testing::Environment* const kApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace ui::testing
