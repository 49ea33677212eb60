#pragma once
// Ownership and names: an owner deletes the components it owns, last first;
// a component that goes away tells whoever asked to be told.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class PropertyIn;

class TObject {
 public:
  virtual ~TObject() = default;
  virtual const char* ClassName() const = 0;
};

class TComponent : public TObject {
 public:
  static constexpr const char* kClassName = "TComponent";
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  TComponent* Owner() const { return owner_; }
  const std::vector<TComponent*>& Components() const { return components_; }
  TComponent* FindComponent(std::string_view name) const;

  // Takes ownership of a component that has no owner yet.
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  void DestroyComponents();

  // Asks that this component's Notification be called when `component` goes
  // away, and the other way round: whichever keeps a pointer to the other
  // clears it there. Asking twice is asking once.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // While loading, property changes raise no events.
  bool Loading() const { return loading_; }
  void SetLoading(bool loading) { loading_ = loading; }

  // The events the window definition bound, with the handler of each.
  struct Binding {
    std::string event;
    std::string handler;
  };
  const std::vector<Binding>& Bindings() const { return bindings_; }
  void NoteBinding(std::string event, std::string handler) {
    bindings_.push_back({std::move(event), std::move(handler)});
  }

  // Reads one property of the window definition; false if the class has none of that name.
  virtual bool ReadProperty(PropertyIn& in);
  // Properties that each read well but contradict each other. The loader
  // points at the one of them written last, where the contradiction became
  // true, or at the object when none of them was written.
  struct Contradiction {
    std::string message;
    std::vector<std::string> properties;
  };
  virtual std::optional<Contradiction> CheckProperties() const { return std::nullopt; }
  // Called once the whole definition has been read and every reference settled.
  virtual void Loaded() {}

 protected:
  // `component`, which this one asked to hear about, is going away: every
  // pointer to it is to be forgotten now.
  virtual void Notification(TComponent* /*component*/) {}
  // Tells whoever asked that this component is going away. A destructor of a
  // derived class calls it first, before any of its own tear-down can reach
  // them; the component's own destructor calls it too. Once is enough.
  void NotifyGoingAway();

 private:
  std::string name_;
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<Binding> bindings_;
  std::vector<TComponent*> notified_;  // both ways: whom to tell, who tells
  bool loading_ = false;
};

// Whether a component is still there after code that may remove it, such
// as a handler of its own event: it hears of the component going away as
// any component that asked does.
class StillThere final : public TComponent {
 public:
  static constexpr const char* kClassName = "StillThere";
  const char* ClassName() const override { return kClassName; }
  explicit StillThere(TComponent& watched) : TComponent(nullptr), watched_(&watched) {
    FreeNotification(watched_);
  }
  ~StillThere() override { RemoveFreeNotification(watched_); }
  explicit operator bool() const { return watched_ != nullptr; }

 protected:
  void Notification(TComponent*) override { watched_ = nullptr; }

 private:
  TComponent* watched_;
};

// Min above Max, or Position outside Min to Max, in a control with a range.
std::optional<TComponent::Contradiction> CheckRange(int min, int max, int position);

}  // namespace ui
