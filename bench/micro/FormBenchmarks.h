#pragma once
// Benchmarks of the main window that do not depend on the platform under
// it: building the form from its definition, each handler with the label's
// re-measure, Edit1Change as the name grows, and long runs of events with
// the resident memory before and after. bench_core runs them on the fake
// platform of the tests, bench_qt on the Qt backend (offscreen).
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Backend {
  std::string name;  // prefix of every benchmark's name
  // Makes a fresh application on this platform, ready for CreateForm.
  std::function<void()> install;
  // Lets the toolkit draw what the last change left dirty; may do nothing.
  std::function<void()> paint;
  // Extra set-up after the form is built and shown.
  std::function<void()> afterShow;
};

struct Options {
  std::vector<int> nameLengths{10, 1000, 10000, 100000, 1000000};
  int events = 100000;
};

// Reads "--events=N" and "--max-length=N"; leaves other arguments alone.
Options ParseOptions(int argc, char** argv);

void RegisterFormBenchmarks(const Backend& backend, const Options& options);
// Registers the benchmarks for the backend, runs the ones the command line
// selects, and forgets the window; the exit code of main.
int RunFormBenchmarks(const Backend& backend, const Options& options, int argc, char** argv);

// Resident memory of this process now, in KiB.
long ResidentKb();

}  // namespace bench
