#pragma once
// Event types of the component library. A handler receives the component
// that raised the event.
#include <functional>
#include <variant>

namespace ui {

class TObject;

enum class TUDBtnType { btNext, btPrev };

using TNotifyEvent = std::function<void(TObject* sender)>;
using TUDClickEvent = std::function<void(TObject* sender, TUDBtnType button)>;

// Where the loader stores a bound handler.
using EventSlot = std::variant<TNotifyEvent*, TUDClickEvent*>;
// A form's method, bound to its form, ready to be stored in a slot.
using BoundMethod = std::variant<TNotifyEvent, TUDClickEvent>;

}  // namespace ui
