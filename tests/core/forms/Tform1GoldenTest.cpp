// The embedded window definition, loaded, compared with a checked-in dump of
// the tree it builds. Set UPDATE_GOLDEN=1 to write the dump anew after an
// intended change, and review the difference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "forms/Unit1.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TreeDump.h"
#include "ui/core/Resources.h"
#include "ui/core/TApplication.h"

// The component library by its own names, as the form's unit uses them.
using namespace ui;

namespace {

// Splits on newlines, which getline drops, so "a\nb\n" and "a\nb" both give two lines and a final
// newline makes no difference to the comparison.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Tform1Golden, TreeMatchesTheCheckedInDump) {
  ui::testing::InstallFakePlatform();
  ui::RegisterEmbeddedResources();
  Application->SetTitle(u"Тарвелон");
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  const std::string actual = ui::testing::DumpTree(*Form1);
  // The dump is already a string of its own, so the application is reset here, ahead of the skip
  // and the assertion below that can end the test early.
  Application->Reset();

  const std::string path = std::string(TARVELON_SOURCE_DIR) + "/tests/golden/TFORM1.dump";
  if (std::getenv("UPDATE_GOLDEN")) {
    std::ofstream(path) << actual;
    GTEST_SKIP() << "wrote " << path;
  }
  std::ifstream file(path);
  ASSERT_TRUE(file) << "missing " << path << " (run with UPDATE_GOLDEN=1)";
  std::stringstream expected;
  expected << file.rdbuf();
  auto want = Lines(expected.str()), got = Lines(actual);
  std::ostringstream diff;
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "(end)";
    const std::string g = i < got.size() ? got[i] : "(end)";
    if (w != g) diff << "line " << i + 1 << ":\n  - " << w << "\n  + " << g << "\n";
  }
  EXPECT_EQ(diff.str(), "") << "the tree differs from " << path;
}

}  // namespace
