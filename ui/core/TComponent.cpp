#include "ui/core/TComponent.h"

#include <algorithm>

namespace ui {

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  NotifyGoingAway();
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(notified_.begin(), notified_.end(), component) != notified_.end()) return;
  notified_.push_back(component);
  component->notified_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  std::erase(notified_, component);
  std::erase(component->notified_, this);
}

void TComponent::NotifyGoingAway() {
  while (!notified_.empty()) {
    TComponent* other = notified_.back();
    notified_.pop_back();
    std::erase(other->notified_, this);
    other->Notification(this);
  }
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    // Unlinked before the delete, so that the component's destructor finds no owner and does not
    // call RemoveComponent on the list being emptied.
    components_.pop_back();
    last->owner_ = nullptr;
    delete last;
  }
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  for (TComponent* c : components_) {
    if (c->name_ == name) return c;
  }
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (component->owner_) component->owner_->RemoveComponent(component);
  component->owner_ = this;
  components_.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component) {
  auto it = std::find(components_.begin(), components_.end(), component);
  if (it != components_.end()) components_.erase(it);
  component->owner_ = nullptr;
}

bool TComponent::ReadProperty(PropertyIn&) { return false; }

std::optional<TComponent::Contradiction> CheckRange(int min, int max, int position) {
  // This test comes first because no position can pass the next one when the ends are crossed:
  // with Min 5 and Max 3, 4 is below Min.
  if (min > max)
    return TComponent::Contradiction{
        "Min " + std::to_string(min) + " is greater than Max " + std::to_string(max),
        {"Min", "Max"}};
  if (position < min || position > max)
    return TComponent::Contradiction{"Position " + std::to_string(position) + " is outside Min " +
                                         std::to_string(min) + " to Max " + std::to_string(max),
                                     {"Position", "Min", "Max"}};
  return std::nullopt;
}

}  // namespace ui
