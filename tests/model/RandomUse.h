#pragma once
// Random use of the main window, apart from the toolkit that shows it: the
// generator of user events, replaying a list of them on a fresh window
// against the reference model, shrinking a list that goes wrong, and the
// comparison of the form's own state with the model. Each backend supplies a
// Window that performs events with real input and adds what its native
// widgets show to the comparison.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/model/PageModel.h"
#include "ui/core/TControl.h"

namespace model {

// The program's window on one backend, started afresh.
class Window {
 public:
  virtual ~Window() = default;
  virtual bool Ok() const = 0;
  // Performs the event with real input; reports where the carets are.
  virtual Carets Perform(const Event& e) = 0;
  // Every difference between the program and the model, one per line.
  virtual std::string Compare(const State& s) const = 0;
  // Whether the window performs the requests of assistive technology
  // (the events from Kind::Act on).
  virtual bool TakesAssistiveInput() const { return false; }
};
using WindowFactory = std::function<std::unique_ptr<Window>()>;

// Collects differences as "  what: expected X, has Y" lines.
class Diff {
 public:
  template <class T, class U>
  void Check(const char* what, const T& expected, const U& actual) {
    if (expected == actual) return;
    out_ << "  " << what << ": expected " << Show(expected) << ", has " << Show(actual) << "\n";
  }
  void Note(const std::string& line) { out_ << "  " << line << "\n"; }
  std::string Str() const { return out_.str(); }

  static std::string Show(const Text& t);
  static std::string Show(const std::string& t) { return t; }
  static std::string Show(const char* t) { return t; }
  static std::string Show(bool b) { return b ? "true" : "false"; }
  static std::string Show(int v) { return std::to_string(v); }
  static std::string Show(long v) { return std::to_string(v); }
  static std::string Show(unsigned v);

 private:
  std::ostringstream out_;
};

// The controls of the form that the lock disables.
std::vector<ui::TControl*> LockedControls();

// The form's own state against the model: Label1 and Label6, the page, the
// focus, every control's value and whether the lock holds.
void CompareForm(const State& s, Diff& diff);

// A random event a user could make next (with assistive technology's
// requests among them, if asked), and whether an event can be made in the
// model's state (a click aims only at what is shown).
Event Generate(std::mt19937_64& rng, const PageModel& m, bool assistive);
bool Possible(const Event& e, const PageModel& m);

struct Failure {
  size_t at = 0;  // index of the event after which the window went wrong
  std::string diff;
};
// Plays the events on a new window; the first difference, if any.
std::optional<Failure> Play(const std::vector<Event>& events, const WindowFactory& open);
// Removes ever smaller runs of events while the list still goes wrong.
std::vector<Event> Shrink(std::vector<Event> events, int budget, const WindowFactory& open);

// The lists that random runs found going wrong, replayed; a failure each.
void CheckFoundLists(const WindowFactory& open);
// TARVELON_EVENTS random events (the default count if unset) from the seed
// TARVELON_SEED on one window, compared after each; on a mismatch a failure
// with the seed and the shortest list that still goes wrong.
void CheckRandomRun(const WindowFactory& open, long long defaultCount);

}  // namespace model
