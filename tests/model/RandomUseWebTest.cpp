// The random-use test on the browser page: the same generator, model,
// replay and shrinking as on Qt and Win32, with each event performed in a
// headless Chromium with real mouse and key input by tests/web/drive.py,
// which reports what the page shows.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "tests/model/PageModel.h"
#include "tests/model/RandomUse.h"
#include "ui/core/Strings.h"

namespace {

using model::Ctl;
using model::Event;
using model::Kind;
using model::PageModel;
using model::State;
using model::Text;

// The enumerator's value indexes the table, so the names must stand in the order in which Kind
// declares its values. The driver receives these names as the first field of an event line.
const char* KindName(Kind k) {
  static const char* const names[] = {"Click", "ClickText", "PickItem", "ClickTab", "Groove",
                                      "Drag",  "Press",     "Type",     "Paste",    "Wheel"};
  return names[static_cast<int>(k)];
}

// Texts travel as the hex of their UTF-8 bytes, so that a space or line break in one cannot split
// a protocol line: "A b" becomes "412062". Empty text becomes "-", because an empty field would
// vanish between the spaces.
std::string Hex(const Text& t) {
  if (t.empty()) return "-";
  static const char digits[] = "0123456789abcdef";
  std::string out;
  // The unsigned type matters: as a signed char, a byte from 0x80 up would be negative, and so
  // would the index c >> 4.
  for (unsigned char c : ui::StringToUtf8(t)) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Reverses Hex two digits at a time: "d0af" gives the bytes D0 AF, the letter "Я". An empty
// string, which is what Compare has for a key the page did not send, gives empty text like "-".
Text Unhex(const std::string& s) {
  if (s == "-") return {};
  std::string bytes;
  for (size_t i = 0; i + 1 < s.size(); i += 2)
    bytes += static_cast<char>(std::stoi(s.substr(i, 2), nullptr, 16));
  return ui::Utf8ToString(bytes);
}

// The driver, one for the whole test: a browser started once, the page
// loaded afresh for each window.
class Driver {
 public:
  // With a variable unset or a pipe refused, both streams stay null; Ok() then tells the tests.
  Driver() {
    const char* python = std::getenv("TARVELON_PYTHON");
    const char* script = std::getenv("TARVELON_WEB_DRIVER");
    if (!python || !script) return;
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      // If the child kept its copy of the writing end, its own standard input would never reach
      // end of file.
      close(toChild[1]);
      close(fromChild[0]);
      execl(python, python, "-W", "ignore", script, static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit leaves without flushing the stdio buffers or running
      // the exit handlers copied from the test process.
      _exit(127);
    }
    // The parent must drop its copy of the child's writing end too, or fgetc in Ask would wait
    // forever once the driver has ended.
    close(toChild[0]);
    close(fromChild[1]);
    out_ = fdopen(toChild[1], "w");
    in_ = fdopen(fromChild[0], "r");
  }
  ~Driver() {
    // Closing this stream first gives the driver end of file on its input; waitpid then waits for
    // it to end and reaps it.
    if (out_) fclose(out_);
    if (in_) fclose(in_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool Ok() const { return out_ && in_; }
  // One line out, one line back, in lockstep. The flush is needed because the stream is buffered:
  // without it the driver could wait for the command while the test waits for the reply. An empty
  // result also stands for a driver that is absent or has ended.
  std::string Ask(const std::string& line) {
    if (!Ok()) return {};
    std::fputs((line + "\n").c_str(), out_);
    std::fflush(out_);
    std::string reply;
    for (int c; (c = std::fgetc(in_)) != EOF && c != '\n';) reply += static_cast<char>(c);
    return reply;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
};

// Started at the first call, so a test skipped for want of a page launches no browser.
Driver& TheDriver() {
  static Driver driver;
  return driver;
}

// Red is in the lowest byte, so 0x0000FF gives "#ff0000". The buffer holds exactly the sign, six
// digits and the terminator.
std::string Css(uint32_t c) {
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return s;
}

// Keeps no page state but whether opening worked. All windows speak through the one driver, and
// constructing another sends "open" again, so two cannot be used side by side.
class WebWindow : public model::Window {
 public:
  WebWindow() : ok_(TheDriver().Ask("open") == "ok") {}
  bool Ok() const override { return ok_; }
  // Chromium's fields end a selection at its start or end for Left and Right.
  bool CaretKeysCollapse() const override { return true; }

  model::Carets Perform(const Event& e) override {
    std::ostringstream line;
    line << "event " << KindName(e.kind) << ' ' << model::Name(e.target) << ' '
         << model::Name(e.key) << ' ' << e.shift << ' ' << e.ctrl << ' ' << e.value << ' '
         << Hex(e.text);
    std::istringstream reply(TheDriver().Ask(line.str()));
    std::string word;
    model::Carets carets;
    // The first word of the reply is read only to step over it. On an empty reply no extraction
    // succeeds, and the carets keep their initial values.
    reply >> word >> carets.caret >> carets.anchor >> carets.edit2Caret >> carets.edit2Anchor;
    return carets;
  }

  // The reply is a row of key=value pairs parted by spaces. A key that is absent reads as empty
  // text or 0, and so shows up as a difference wherever the model expects something else.
  std::string Compare(const State& s) const override {
    std::map<std::string, std::string> page;
    std::istringstream reply(TheDriver().Ask("state"));
    for (std::string pair; reply >> pair;) {
      const size_t eq = pair.find('=');
      if (eq != std::string::npos) page[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    model::Diff diff;
    if (page.empty()) return "  the page did not answer\n";
    auto text = [&](const char* k) { return Unhex(page[k]); };
    auto str = [&](const char* k) { return ui::StringToUtf8(Unhex(page[k])); };
    auto num = [&](const char* k) { return std::atoi(page[k].c_str()); };
    diff.Check("Label1 shows", PageModel::Displayed(s.caption), text("label1"));
    diff.Check("Label1 text colour", Css(s.fontColor), str("label1Colour"));
    // kBtnFace is not put through Css: the label must then have whatever colour the page reports
    // as its own.
    diff.Check("Label1 background",
               s.background == model::kBtnFace ? str("pageColour") : Css(s.background),
               str("label1Background"));
    diff.Check("Label1 left", s.left, num("label1Left"));
    diff.Check("Label1 top", s.top, num("label1Top"));
    diff.Check("Label1 visible", s.visible, num("label1Visible") != 0);
    diff.Check("Label6 shows", s.label6, text("label6"));
    diff.Check("page shown", s.page, num("page"));
    diff.Check("focus", std::string(model::Name(s.focus)), str("focus"));
    diff.Check("Edit1 text", s.edit1.text, text("edit1"));
    diff.Check("Edit2 text", s.edit2.text, text("edit2"));
    diff.Check("ComboBox1 text", s.combo.text, text("combo"));
    diff.Check("list dropped", s.dropped, num("dropped") != 0);
    // The page reports one selection, so it is compared with the line of the field in focus, and
    // not at all when the focus is elsewhere.
    if (s.focus == Ctl::Edit1 || s.focus == Ctl::Edit2 || s.focus == Ctl::Combo) {
      const model::Line& line = s.focus == Ctl::Edit1   ? s.edit1
                                : s.focus == Ctl::Edit2 ? s.edit2
                                                        : s.combo;
      diff.Check("selection start", line.SelStart(), num("selStart"));
      diff.Check("selection end", line.SelEnd(), num("selEnd"));
    }
    diff.Check("slider", s.track, num("track"));
    diff.Check("CheckBox1 checked", s.checkBox1, num("checkBox1") != 0);
    diff.Check("CheckBox2 checked", s.locked, num("checkBox2") != 0);
    // The model holds one choice and the page three flags, so checking each also finds two buttons
    // marked at once.
    diff.Check("RadioButton1", s.radio == Ctl::Radio1, num("radio1") != 0);
    diff.Check("RadioButton2", s.radio == Ctl::Radio2, num("radio2") != 0);
    diff.Check("RadioButton3", s.radio == Ctl::Radio3, num("radio3") != 0);
    return diff.Str();
  }

 private:
  bool ok_;
};

// Without a readable page the tests are skipped; with a page but no driver they fail.
bool HavePage() {
  const char* page = std::getenv("TARVELON_PAGE");
  return page && access(page, R_OK) == 0;
}

}  // namespace

TEST(RandomUseWeb, FoundListsAgreeWithTheModel) {
  if (!HavePage()) GTEST_SKIP() << "no page: build it with scripts/build-web.sh";
  ASSERT_TRUE(TheDriver().Ok());
  model::CheckFoundLists([] { return std::make_unique<WebWindow>(); });
}

TEST(RandomUseWeb, EveryEventAgreesWithTheModel) {
  if (!HavePage()) GTEST_SKIP() << "no page: build it with scripts/build-web.sh";
  ASSERT_TRUE(TheDriver().Ok());
  model::CheckRandomRun([] { return std::make_unique<WebWindow>(); }, 300);
}
