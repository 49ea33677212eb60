#include "ui/core/definition/Loader.h"

#include <memory>
#include <set>
#include <vector>

#include "ui/core/Registry.h"
#include "ui/core/TForm.h"
#include "ui/core/definition/Parser.h"
#include "ui/core/definition/PropertyIn.h"

namespace ui {

namespace {

struct LoadFailure {
  std::string message;
  SourcePos pos;
};

class Binder {
 public:
  Binder(TForm& form, const ComponentRegistry& registry) : form_(form), registry_(registry) {}
  ~Binder() {
    // What was built for a failed load goes last first, as an owner would free it.
    while (!made_.empty()) made_.pop_back();
  }

  void Load(const ObjectNode& root) {
    if (root.className != form_.ClassName())
      Throw("the definition describes " + root.className + ", not " + form_.ClassName(), root.pos);
    root_ = &root;
    names_.insert(root.name);
    // The form's own properties are tried on a stand-in form, so that a load
    // that fails later leaves the real one as it was; they are read into the
    // real form only once nothing can fail.
    stand_.SetName(root.name);
    stand_.SetLoading(true);
    ReadProperties(stand_, root);
    formEvents_ = events_.size();
    for (const ObjectNode& child : root.children) Build(child, form_, true);
    SettleReferences();
    CheckFields(root);
    auto bindings = ResolveEvents();
    Attach(bindings);
  }

 private:
  [[noreturn]] void Throw(std::string message, SourcePos pos) {
    throw LoadFailure{std::move(message), pos};
  }

  std::string Describe(const TComponent& c) const {
    // The stand-in speaks for the form and is named after the form's class.
    const TComponent& named = &c == &stand_ ? form_ : c;
    return std::string(named.ClassName()) + " '" + c.Name() + "'";
  }

  void ReadProperties(TComponent& c, const ObjectNode& node) {
    std::set<std::string> seen;
    for (const PropertyNode& p : node.properties) {
      if (!seen.insert(p.name).second)
        Throw("property '" + p.name + "' is set twice in " + Describe(c), p.pos);
      PropertyIn in(p, fixups_, events_);
      size_t eventsBefore = events_.size();
      if (!c.ReadProperty(in)) Throw("unknown property '" + p.name + "' for " + Describe(c), p.pos);
      if (in.Failed()) Throw(in.Error() + " in " + Describe(c), in.ErrorPos());
      if (events_.size() > eventsBefore) owners_.push_back(&c);
    }
    if (auto contradiction = c.CheckProperties())
      Throw(contradiction->message + " in " + Describe(c), LastWritten(node, *contradiction));
  }

  static SourcePos LastWritten(const ObjectNode& node, const TComponent::Contradiction& c) {
    SourcePos at = node.pos;
    for (const PropertyNode& p : node.properties) {
      for (const std::string& name : c.properties) {
        if (p.name == name) at = p.pos;
      }
    }
    return at;
  }

  void Build(const ObjectNode& node, TWinControl& parent, bool topLevel) {
    TComponent* made = registry_.Create(node.className);
    if (!made) Throw("unknown class '" + node.className + "'", node.pos);
    made_.emplace_back(made);
    nodes_.push_back(&node);
    made->SetName(node.name);
    made->SetLoading(true);
    if (!names_.insert(node.name).second) Throw("duplicate name '" + node.name + "'", node.pos);
    auto* control = dynamic_cast<TControl*>(made);
    if (!control) Throw(Describe(*made) + " is not a control", node.pos);
    std::string misplaced = control->ParentError(parent);
    if (!misplaced.empty()) Throw(misplaced, node.pos);
    // Top-level components join the form only once everything has loaded.
    if (topLevel) {
      topLevel_.push_back(control);
    } else {
      control->SetParent(&parent);
    }
    ReadProperties(*made, node);
    if (!node.children.empty()) {
      auto* container = dynamic_cast<TWinControl*>(control);
      if (!container) Throw(Describe(*made) + " cannot hold components", node.children[0].pos);
      for (const ObjectNode& child : node.children) Build(child, *container, false);
    }
  }

  TComponent* Find(const std::string& name) {
    if (name == root_->name) return &form_;
    for (auto& c : made_) {
      if (c->Name() == name) return c.get();
    }
    return nullptr;
  }

  void SettleReferences() {
    // Top-level components are not attached yet; references inside them are
    // settled with their parent links in place, which is what apply() checks.
    for (const auto& f : fixups_) {
      TComponent* target = Find(f.target);
      if (!target) Throw("unknown component '" + f.target + "'", f.pos);
      std::string error = f.apply(target);
      if (!error.empty()) Throw(error, f.pos);
    }
  }

  void CheckFields(const ObjectNode& root) {
    const PublishedTable& table = form_.Published();
    for (size_t i = 0; i < made_.size(); ++i) {
      const TComponent& c = *made_[i];
      const PublishedTable::Field* field = table.FindField(c.Name());
      if (!field)
        Throw(Describe(c) + " has no published field in " + form_.ClassName(), nodes_[i]->pos);
      if (field->className != c.ClassName())
        Throw("field '" + field->name + "' of " + form_.ClassName() + " is " + field->className +
                  ", not " + c.ClassName(),
              nodes_[i]->pos);
    }
    for (const auto& field : table.fields) {
      bool present = false;
      for (const auto& c : made_) present = present || c->Name() == field.name;
      if (!present)
        Throw("published field '" + field.name + "' of " + form_.ClassName() +
                  " has no component in the definition",
              root.pos);
    }
  }

  struct Binding {
    EventSlot slot;
    BoundMethod method;
    TComponent* owner;
    std::string event;
    std::string handler;
  };

  std::vector<Binding> ResolveEvents() {
    std::vector<Binding> bindings;
    const PublishedTable& table = form_.Published();
    for (size_t i = 0; i < events_.size(); ++i) {
      const auto& e = events_[i];
      const PublishedTable::Method* method = table.FindMethod(e.handler);
      if (!method) Throw("unknown handler '" + e.handler + "' in " + form_.ClassName(), e.pos);
      BoundMethod bound = method->bind(form_);
      bool fits = (std::holds_alternative<TNotifyEvent*>(e.slot) &&
                   std::holds_alternative<TNotifyEvent>(bound)) ||
                  (std::holds_alternative<TUDClickEvent*>(e.slot) &&
                   std::holds_alternative<TUDClickEvent>(bound));
      if (!fits) Throw("handler '" + e.handler + "' does not fit this event", e.pos);
      bindings.push_back({e.slot, std::move(bound), owners_[i], e.event, e.handler});
    }
    return bindings;
  }

  void Attach(std::vector<Binding>& bindings) {
    // The same properties read without a fault on the stand-in, and so they
    // read without one here; the form's events take the stand-in's places.
    form_.SetName(root_->name);
    form_.SetLoading(true);
    std::vector<PropertyIn::Fixup> formFixups;
    std::vector<PropertyIn::EventBinding> formEvents;
    for (const PropertyNode& p : root_->properties) {
      PropertyIn in(p, formFixups, formEvents);
      form_.ReadProperty(in);
    }
    for (const auto& f : formFixups) f.apply(Find(f.target));
    for (size_t i = 0; i < formEvents_; ++i) {
      bindings[i].slot = formEvents[i].slot;
      bindings[i].owner = &form_;
    }
    for (TControl* c : topLevel_) c->SetParent(&form_);
    std::vector<TComponent*> all;
    for (auto& c : made_) {
      all.push_back(c.get());
      form_.InsertComponent(c.release());
    }
    const PublishedTable& table = form_.Published();
    // Each field is cleared again when its component goes away.
    for (TComponent* c : all) {
      table.FindField(c->Name())->assign(form_, c);
      form_.FreeNotification(c);
    }
    for (auto& b : bindings) {
      b.owner->NoteBinding(b.event, b.handler);
      if (auto* notify = std::get_if<TNotifyEvent*>(&b.slot))
        **notify = std::get<TNotifyEvent>(std::move(b.method));
      else
        *std::get<TUDClickEvent*>(b.slot) = std::get<TUDClickEvent>(std::move(b.method));
    }
    // Starting values settle with events still silenced. The form scales
    // the definition to the screen first, so that labels measure their text
    // in the fonts they will show.
    form_.Loaded();
    for (TComponent* c : all) c->Loaded();
    for (TComponent* c : all) c->SetLoading(false);
    form_.SetLoading(false);
  }

  TForm& form_;
  const ComponentRegistry& registry_;
  const ObjectNode* root_ = nullptr;
  TForm stand_{nullptr};
  size_t formEvents_ = 0;  // the first entries of events_ are the form's own
  std::vector<std::unique_ptr<TComponent>> made_;
  std::vector<const ObjectNode*> nodes_;
  std::vector<TControl*> topLevel_;
  std::set<std::string> names_;
  std::vector<PropertyIn::Fixup> fixups_;
  std::vector<PropertyIn::EventBinding> events_;
  std::vector<TComponent*> owners_;  // the component of each entry of events_
};

std::string Located(std::string_view source, SourcePos pos, const std::string& message) {
  return std::string(source) + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) +
         ": " + message;
}

}  // namespace

std::string LoadForm(TForm& form, std::string_view text, std::string_view source,
                     const ComponentRegistry& registry) {
  ObjectNode root;
  ParseError parseError;
  if (!ParseDefinition(text, root, parseError))
    return Located(source, parseError.pos, parseError.message);
  try {
    Binder(form, registry).Load(root);
  } catch (const LoadFailure& f) {
    return Located(source, f.pos, f.message);
  }
  return {};
}

}  // namespace ui
