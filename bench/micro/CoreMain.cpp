// The main window's benchmarks on the fake platform of the tests: the
// component library's own cost, without a toolkit.
#include <benchmark/benchmark.h>

#include "bench/micro/FormBenchmarks.h"
#include "tests/support/FakePlatform.h"
#include "ui/core/Resources.h"
#include "ui/core/TApplication.h"

int main(int argc, char** argv) {
  ui::TApplication application;
  bench::Options options = bench::ParseOptions(argc, argv);
  bench::Backend backend;
  backend.name = "core";
  backend.install = [] {
    ui::testing::InstallFakePlatform();
    ui::RegisterEmbeddedResources();
  };
  return bench::RunFormBenchmarks(backend, options, argc, argv);
}
