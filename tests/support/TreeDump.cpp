/*
 * Writes a form and the controls below it as indented text, one fact to a line, for comparison
 * with a checked-in dump. A single recursive walk prints the lines shared by all controls, then
 * those of the classes a control can be cast to, then its event bindings, and last its children.
 * The wording and order of the lines are therefore a format: a change here makes the stored dump
 * differ.
 */
#include "tests/support/TreeDump.h"

#include <sstream>

#include "ui/core/TCheckBox.h"
#include "ui/core/TComboBox.h"
#include "ui/core/TEdit.h"
#include "ui/core/TForm.h"
#include "ui/core/TLabel.h"
#include "ui/core/TPageControl.h"
#include "ui/core/TRadioButton.h"
#include "ui/core/TTrackBar.h"
#include "ui/core/TUpDown.h"

namespace ui::testing {

namespace {

// Joins the names of the set bits, the lowest first: 5 (bits 0 and 2) gives "bold+underline", 0
// gives "regular". The order of names must follow the order of the bits.
std::string Styles(TFontStyles s) {
  std::string out;
  const char* names[] = {"bold", "italic", "underline", "strikeout"};
  for (int i = 0; i < 4; ++i) {
    if (s & (1u << i)) out += std::string(out.empty() ? "" : "+") + names[i];
  }
  return out.empty() ? "regular" : out;
}

void Dump(const TControl& c, int depth, std::ostringstream& out) {
  std::string pad(static_cast<size_t>(depth) * 2, ' ');
  out << pad << c.Name() << ": " << c.ClassName() << "\n";
  pad += "  ";
  // A label's size comes from measuring its text, which belongs to the
  // platform; only its place is the definition's.
  auto* label = dynamic_cast<const TLabel*>(&c);
  out << pad << "bounds " << c.Left() << "," << c.Top() << " ";
  if (label && label->AutoSize())
    out << "sized to its text";
  else
    out << c.Width() << "x" << c.Height();
  // Only departures from visible and enabled are written, so a plain bounds line means both hold.
  out << (c.Visible() ? "" : " hidden") << (c.Enabled() ? "" : " disabled") << "\n";
  if (auto* form = dynamic_cast<const TForm*>(&c)) {
    out << pad << "border style " << NameOf(kBorderStyleNames, form->BorderStyle()) << "\n";
    out << pad << "border icons";
    for (const auto& icon : kBorderIconNames) {
      if (form->BorderIcons() & icon.value) out << " " << icon.name;
    }
    out << "\n" << pad << "position " << NameOf(kPositionNames, form->Position()) << "\n";
    out << pad << "designed for " << form->DesignPixelsPerInch() << " ppi, text height "
        << form->DesignTextHeight() << "\n";
  }
  // Left out when empty, so a missing line stands for no text.
  if (!c.Caption().empty()) out << pad << "text '" << StringToUtf8(c.Caption()) << "'\n";
  if (label && label->FocusControl())
    out << pad << "names " << label->FocusControl()->Name() << "\n";
  const TFont& f = c.Font();
  out << pad << "font '" << f.Name() << "' " << f.Height() << " (" << f.Size() << " pt) "
      << Styles(f.Style()) << " " << ColorToName(f.Color()) << (c.ParentFont() ? " inherited" : "")
      << "\n";
  out << pad << "color " << ColorToName(c.Color()) << (c.ParentColor() ? " inherited" : "") << "\n";
  // The form has no parent and so gets no tab line.
  if (auto* w = dynamic_cast<const TWinControl*>(&c); w && w->Parent())
    out << pad << "tab " << w->TabOrder() << (w->TabStop() ? " stop" : "") << "\n";
  // Without boolalpha a bool prints as 1 or 0, which GoldenControl's Flag takes as a number.
  if (auto* x = dynamic_cast<const TCheckBox*>(&c))
    out << pad << "checked " << x->Checked() << "\n";
  if (auto* x = dynamic_cast<const TRadioButton*>(&c))
    out << pad << "checked " << x->Checked() << "\n";
  if (auto* x = dynamic_cast<const TComboBox*>(&c)) {
    out << pad << "items";
    // An empty list still leaves the bare word "items".
    for (const auto& item : x->Items()) out << " '" << StringToUtf8(item) << "'";
    out << "\n" << pad << "item index " << x->ItemIndex() << "\n";
    out << pad << "drop down count " << x->DropDownCount() << "\n";
    out << pad << "auto complete " << x->AutoComplete() << "\n";
  }
  if (auto* x = dynamic_cast<const TTrackBar*>(&c)) {
    out << pad << "range " << x->Min() << ".." << x->Max() << "\n";
    out << pad << "position " << x->Position() << "\n";
    out << pad << "line size " << x->LineSize() << "\n";
    out << pad << "page size " << x->PageSize() << "\n";
    out << pad << "ticks every " << x->Frequency() << "\n";
    out << pad << "tick marks " << NameOf(kTickMarkNames, x->TickMarks()) << "\n";
  }
  if (auto* x = dynamic_cast<const TUpDown*>(&c)) {
    out << pad << "range " << x->Min() << ".." << x->Max() << "\n";
    out << pad << "position " << x->Position() << "\n";
    out << pad << "step " << x->Increment() << "\n";
    out << pad << "wrap " << x->Wrap() << "\n";
    out << pad << "arrow keys " << x->ArrowKeys() << "\n";
    out << pad << "associate " << (x->Associate() ? x->Associate()->Name() : "none") << "\n";
  }
  if (auto* x = dynamic_cast<const TPageControl*>(&c))
    out << pad << "active page " << (x->ActivePage() ? x->ActivePage()->Name() : "none") << "\n";
  for (const auto& b : c.Bindings()) out << pad << b.event << " -> " << b.handler << "\n";
  // Children come after all of the parent's lines, which gives the parent-first order that
  // GoldenTree states.
  if (auto* w = dynamic_cast<const TWinControl*>(&c)) {
    for (const TControl* child : w->Controls()) Dump(*child, depth + 1, out);
  }
}

}  // namespace

std::string DumpTree(const TForm& form) {
  std::ostringstream out;
  Dump(form, 0, out);
  return out.str();
}

}  // namespace ui::testing
