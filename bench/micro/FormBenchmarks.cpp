/*
 * Times the main window over whichever platform a Backend supplies: building it, its handlers, and
 * long runs of input events. Nothing is measured at registration; each benchmark is stored as a
 * lambda with its own copies of the backend and settings, and builds its window only when the
 * library calls it. The window lives in the globals Application and Form1, so benchmarks can't
 * overlap: each installs the platform, creates the form, does its timed work and tears down before
 * the next. Times are taken by hand around the part of interest, which keeps set-up and teardown
 * out of the figures.
 */
#include "bench/micro/FormBenchmarks.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "forms/Unit1.h"
#include "ui/core/TApplication.h"

// The component library by its own names, as the form's unit uses them.
using namespace ui;

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// SetIterationTime takes seconds as a double, so the clock's integer ticks are converted here.
double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// A name of n characters, Cyrillic and Latin letters with spaces, no '&'.
String MakeName(int n) {
  static const String pattern = u"Маша Petrov Иван ";
  String name;
  // The loop appends whole patterns of 17 characters and may overshoot, so resize cuts the tail: n
  // = 10 gives "Маша Petro", and n = 1000 takes 59 copies (1003) less 3. With n = 0 nothing is
  // appended and the name is empty.
  name.reserve(static_cast<size_t>(n));
  while (static_cast<int>(name.size()) < n) name += pattern;
  name.resize(static_cast<size_t>(n));
  return name;
}

// A backend with no drawing step leaves paint unset, and calling an empty std::function would
// throw.
void Paint(const Backend& backend) {
  if (backend.paint) backend.paint();
}

// Callers start their clocks after this returns, so nothing here is timed. A failed build ends the
// process, because the steps that follow use Form1 without checking it.
void BuildAndShow(const Backend& backend) {
  backend.install();
  Application->SetTitle(u"Тарвелон");
  Application->CreateForm(Form1);
  if (!Form1) {
    std::fprintf(stderr, "the main window could not be built\n");
    std::exit(1);
  }
  Form1->Show();
  // Runs before the paint, so whatever a case prepares on the form is already drawn when its
  // timing starts.
  if (backend.afterShow) backend.afterShow();
  Paint(backend);
}

void Teardown() {
  Application->Reset();
  // Cleared so that the null checks after the next CreateForm can't be satisfied by a pointer to
  // this run's window.
  Form1 = nullptr;
}

// Times run() after setup(), both on the built form; with paint, the
// toolkit's drawing of the change is timed too, and setup's is not.
void TimeStep(benchmark::State& state, const Backend& backend, bool paint,
              const std::function<void()>& setup, const std::function<void()>& run) {
  // One window serves all iterations of this call, but the library may call the benchmark several
  // times while it looks for a suitable iteration count, and each call builds afresh.
  BuildAndShow(backend);
  for (auto _ : state) {
    // Needed before every run: without it, each run after the first would start from the state the
    // handler had already left.
    setup();
    if (paint) Paint(backend);
    auto start = Clock::now();
    run();
    if (paint) Paint(backend);
    state.SetIterationTime(Seconds(start, Clock::now()));
  }
  Teardown();
}

// One handler and the states around it. prepare may be null, but setup and run are called
// unchecked, so a case with nothing to undo gives an empty lambda.
struct HandlerCase {
  const char* name;
  std::function<void()> prepare;  // once, after the form is shown
  std::function<void()> setup;    // before each run: undo what the handler does
  std::function<void()> run;
};

// The table is built at registration, when no window exists yet. The lambdas therefore read the
// global Form1 when they run, and they hold the caption strings by value because this function's
// locals are gone by then.
std::vector<HandlerCase> HandlerCases() {
  const String prompt = u"Нажми слева на кнопку!";
  const String claim = u"А здесь элементов управления нет!!!";
  return {
      {"FormCreate", nullptr, [] { Form1->SetCaption(u""); }, [] { Form1->FormCreate(nullptr); }},
      {"Button1Click", nullptr, [prompt] { Form1->Label1->SetCaption(prompt); },
       [] { Form1->Button1Click(nullptr); }},
      {"Edit1Change", [] { Form1->Edit1->SetText(u"Маша"); },
       [] { Form1->Label1->SetCaption(u""); }, [] { Form1->Edit1Change(nullptr); }},
      {"ComboBox1Change", [] { Form1->ComboBox1->SetItemIndex(1); },
       [] { Form1->Label1->SetColor(clBtnFace); }, [] { Form1->ComboBox1Change(nullptr); }},
      {"UpDown1Click", [] { Form1->UpDown1->SetPosition(15); },
       [] { Form1->Label1->Font().SetSize(14); },
       [] { Form1->UpDown1Click(nullptr, TUDBtnType::btNext); }},
      {"TrackBar1Change", [] { Form1->TrackBar1->SetPosition(30); },
       [] { Form1->Label1->SetLeft(168); }, [] { Form1->TrackBar1Change(nullptr); }},
      {"CheckBox1Click", [] { Form1->CheckBox1->SetChecked(true); },
       [] { Form1->Label1->SetTop(8); }, [] { Form1->CheckBox1Click(nullptr); }},
      // The lock handler changes eight controls; each run is one real click
      // on the lock, which alternates locking and unlocking.
      {"CheckBox2Click(click)", nullptr, [] {},
       [] { Form1->CheckBox2->HandleInput(MakeInput(InputKind::Click)); }},
      {"RadioButton1Click", nullptr, [] { Form1->Label1->Font().SetColor(clBlack); },
       [] { Form1->RadioButton1Click(nullptr); }},
      {"RadioButton2Click", nullptr, [] { Form1->Label1->Font().SetColor(clBlack); },
       [] { Form1->RadioButton2Click(nullptr); }},
      {"RadioButton3Click", nullptr, [] { Form1->Label1->Font().SetColor(clWhite); },
       [] { Form1->RadioButton3Click(nullptr); }},
      {"Button2Click", nullptr, [claim] { Form1->Label6->SetCaption(claim); },
       [] { Form1->Button2Click(nullptr); }},
  };
}

// Finds the line "field:" in the process status and returns its number, or -1 if the file can't be
// opened or has no such field. "VmRSS:  5120 kB" gives 5120: strtol skips the blanks and stops at
// the unit. The test for ':' keeps a field from matching a longer name that starts the same way.
long StatusKb(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long value = -1;
  size_t len = std::strlen(field);
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, field, len) == 0 && line[len] == ':') {
      value = std::strtol(line + len + 1, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return value;
}

// Runs `events` events through the input funnel, each drawn before the
// next, and reports the time per event over the first and the last tenth of
// the run and the resident memory before and after it.
void EventRun(benchmark::State& state, const Backend& backend, int events,
              const std::function<void(int)>& event) {
  BuildAndShow(backend);
  // 100000 events get 1000 warm-up events and tenths of 10000; 500 events get the minimum of 100
  // and tenths of 50. Warm-up comes before the first memory reading, so one-time allocations don't
  // count as growth.
  const int warmUp = std::max(100, events / 100);
  const int tenth = std::max(1, events / 10);
  for (auto _ : state) {
    for (int i = 0; i < warmUp; ++i) {
      event(i);
      Paint(backend);
    }
    long before = ResidentKb();
    double first = 0, last = 0;
    auto start = Clock::now(), chunk = start;
    for (int i = 0; i < events; ++i) {
      event(i);
      Paint(backend);
      // first must be read before chunk moves: with 2 events both conditions hold at i = 0. With
      // 100000 events, first closes after event 10000 and chunk restarts after event 90000,
      // leaving the last 10000 for last.
      if (i + 1 == tenth) first = Seconds(chunk, Clock::now());
      if (i + 1 == events - tenth) chunk = Clock::now();
    }
    // The end is taken before memory is read again, which keeps the file access out of the time.
    auto end = Clock::now();
    last = Seconds(chunk, end);
    long after = ResidentKb();
    state.SetIterationTime(Seconds(start, end));
    state.counters["events"] = events;
    state.counters["rss_before_kb"] = static_cast<double>(before);
    state.counters["rss_after_kb"] = static_cast<double>(after);
    state.counters["rss_delta_kb"] = static_cast<double>(after - before);
    // Comparing the two tenths shows whether events get slower as the run goes on. 0.05 s over a
    // tenth of 10000 events is 5000 ns each, drawing included.
    state.counters["ns_per_event_first_tenth"] = first * 1e9 / tenth;
    state.counters["ns_per_event_last_tenth"] = last * 1e9 / tenth;
    state.counters["ns_per_event"] = Seconds(start, end) * 1e9 / events;
  }
  Teardown();
}

}  // namespace

// Gives -1 where the figure can't be read.
long ResidentKb() { return StatusKb("VmRSS"); }

Options ParseOptions(int argc, char** argv) {
  Options options;
  int maxLength = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--events=", 9) == 0) options.events = std::atoi(argv[i] + 9);
    if (std::strncmp(argv[i], "--max-length=", 13) == 0) maxLength = std::atoi(argv[i] + 13);
  }
  // A limit of 10000 keeps 10, 1000 and 10000. Without the option maxLength stays -1 and the list
  // is left whole.
  if (maxLength >= 0) {
    std::vector<int> kept;
    for (int n : options.nameLengths)
      if (n <= maxLength) kept.push_back(n);
    options.nameLengths = kept;
  }
  return options;
}

void RegisterFormBenchmarks(const Backend& backend, const Options& options) {
  const std::string prefix = backend.name + "/";

  benchmark::RegisterBenchmark((prefix + "CreateForm").c_str(),
                               [backend](benchmark::State& state) {
                                 // Every iteration needs a fresh install, since CreateForm is
                                 // measured on an application without a window. Teardown runs
                                 // after a failed build too.
                                 for (auto _ : state) {
                                   backend.install();
                                   auto start = Clock::now();
                                   Application->CreateForm(Form1);
                                   state.SetIterationTime(Seconds(start, Clock::now()));
                                   if (!Form1)
                                     state.SkipWithError("the main window could not be built");
                                   Teardown();
                                 }
                               })
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);

  benchmark::RegisterBenchmark(
      (prefix + (backend.paint ? "CreateForm+Show+Paint" : "CreateForm+Show")).c_str(),
      [backend](benchmark::State& state) {
        for (auto _ : state) {
          backend.install();
          auto start = Clock::now();
          Application->CreateForm(Form1);
          // A null form skips Show and Paint; the failure is reported once the clock has stopped.
          if (Form1) {
            Form1->Show();
            Paint(backend);
          }
          state.SetIterationTime(Seconds(start, Clock::now()));
          if (!Form1) state.SkipWithError("the main window could not be built");
          Teardown();
        }
      })
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);

  // The painted variants exist only for a backend that can paint, giving names such as
  // "qt/HandlerPaint/FormCreate" beside "qt/Handler/FormCreate".
  std::vector<bool> paints{false};
  if (backend.paint) paints.push_back(true);
  for (bool paint : paints) {
    for (const HandlerCase& c : HandlerCases()) {
      std::string name = prefix + (paint ? "HandlerPaint/" : "Handler/") + c.name;
      benchmark::RegisterBenchmark(name.c_str(),
                                   [backend, paint, c](benchmark::State& state) {
                                     // The hook is chained on a local copy, so repeated calls of
                                     // this benchmark each wrap the backend's own afterShow once
                                     // instead of piling up wrappers.
                                     Backend b = backend;
                                     auto previous = b.afterShow;
                                     b.afterShow = [previous, c] {
                                       if (previous) previous();
                                       if (c.prepare) c.prepare();
                                     };
                                     TimeStep(state, b, paint, c.setup, c.run);
                                   })
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }

  // Edit1Change as the name grows: the name is in the field already, the
  // label is emptied before each run, and the run builds and shows the
  // greeting (with paint: and draws it).
  for (bool paint : paints) {
    for (int n : options.nameLengths) {
      std::string name =
          prefix + (paint ? "Edit1ChangePaint/" : "Edit1Change/") + std::to_string(n);
      benchmark::RegisterBenchmark(name.c_str(),
                                   [backend, paint, n](benchmark::State& state) {
                                     Backend b = backend;
                                     // Made inside the benchmark, so the longest names cost
                                     // nothing unless their benchmark is selected.
                                     const String text = MakeName(n);
                                     auto previous = b.afterShow;
                                     b.afterShow = [previous, text] {
                                       if (previous) previous();
                                       Form1->Edit1->SetText(text);
                                     };
                                     TimeStep(
                                         state, b, paint, [] { Form1->Label1->SetCaption(u""); },
                                         [] { Form1->Edit1Change(nullptr); });
                                     state.counters["name_length"] = n;
                                   })
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond)
          ->MinTime(0.2);
    }
  }

  // EventRun loops over the events itself, so both long runs are fixed at one iteration; otherwise
  // the library could repeat the entire run.
  const int events = options.events;
  // The slider swept end to end and back, one notification per step.
  benchmark::RegisterBenchmark(
      (prefix + "SliderNotifications").c_str(),
      [backend, events](benchmark::State& state) {
        EventRun(state, backend, events, [](int i) {
          // p runs 0 to 99 and folds at 50: i = 50 sends 50, i = 51 sends 49, i = 99 sends 1 and i
          // = 100 sends 0, so consecutive events differ by exactly one step.
          int p = i % 100;
          Form1->TrackBar1->HandleInput(MakeInput(InputKind::TrackNotify, p <= 50 ? p : 100 - p));
        });
      })
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);

  // A name typed letter by letter and erased again, over and over.
  benchmark::RegisterBenchmark((prefix + "Edits").c_str(),
                               [backend, events](benchmark::State& state) {
                                 const String name = u"Маша Петрова";
                                 // The name has 12 characters, so a cycle is 24 events: k = 12
                                 // sends it whole, k = 13 sends 11 letters, k = 23 sends one and
                                 // the next cycle starts from empty text. Each event carries the
                                 // field's full new text, not just the changed letter.
                                 const int cycle = 2 * static_cast<int>(name.size());
                                 EventRun(state, backend, events, [name, cycle](int i) {
                                   int k = i % cycle;
                                   int length = k <= static_cast<int>(name.size()) ? k : cycle - k;
                                   Input input = MakeInput(InputKind::TextEdited);
                                   input.text = name.substr(0, static_cast<size_t>(length));
                                   Form1->Edit1->HandleInput(input);
                                 });
                               })
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

// The caller's TApplication must already exist and outlive this call, as the benchmarks and the
// final Reset go through the global Application. Registration has to precede the run, which covers
// only what is registered by then.
int RunFormBenchmarks(const Backend& backend, const Options& options, int argc, char** argv) {
  RegisterFormBenchmarks(backend, options);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ui::Application->Reset();
  return 0;
}

}  // namespace bench
