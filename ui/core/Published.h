/*
 * Turns typed member pointers of a form class into closures stored under their published names, so
 * that code knowing only TForm and TComponent can set fields and obtain handlers. Publish gathers
 * them through chained calls and converts to a PublishedTable. Each closure takes the form as an
 * argument, so one table serves every instance of its class.
 */
#pragma once
// A form's published fields and methods, listed by name so that loading the
// window definition can find each component's field and each handler.
#include <functional>
#include <string>
#include <vector>

#include "ui/core/Events.h"
#include "ui/core/TComponent.h"

namespace ui {

class TForm;

struct PublishedTable {
  struct Field {
    std::string name;
    std::string className;
    std::function<void(TForm&, TComponent*)> assign;
    std::function<TComponent*(TForm&)> read;
  };
  struct Method {
    std::string name;
    std::function<BoundMethod(TForm&)> bind;
  };
  std::vector<Field> fields;
  std::vector<Method> methods;

  const Field* FindField(const std::string& name) const;
  const Method* FindMethod(const std::string& name) const;
};

// Builds a form class's table: Publish<TForm1>().Field("Label1", &TForm1::Label1)...
template <class Form>
class Publish {
 public:
  template <class C>
  using FieldOf = C* Form::*;

  template <class C>
  Publish& Field(const char* name, FieldOf<C> member) {
    table_.fields.push_back(
        {name, C::kClassName,
         [member](TForm& form, TComponent* c) {
           // Neither cast is checked at run time: form must be a Form, and c null or a component
           // of class C, the one className names.
           static_cast<Form&>(form).*member = static_cast<C*>(c);
         },
         [member](TForm& form) -> TComponent* { return static_cast<Form&>(form).*member; }});
    return *this;
  }
  Publish& Method(const char* name, void (Form::*method)(TObject*)) {
    table_.methods.push_back({name, [method](TForm& form) -> BoundMethod {
                                // The event keeps this address, so it must not be called once the
                                // form is destroyed.
                                Form* f = &static_cast<Form&>(form);
                                return TNotifyEvent([f, method](TObject* s) { (f->*method)(s); });
                              }});
    return *this;
  }
  // The handler's parameter list selects this overload, and with it a TUDClickEvent instead of a
  // TNotifyEvent.
  Publish& Method(const char* name, void (Form::*method)(TObject*, TUDBtnType)) {
    table_.methods.push_back({name, [method](TForm& form) -> BoundMethod {
                                Form* f = &static_cast<Form&>(form);
                                return TUDClickEvent(
                                    [f, method](TObject* s, TUDBtnType b) { (f->*method)(s, b); });
                              }});
    return *this;
  }
  operator PublishedTable() const { return table_; }

 private:
  PublishedTable table_;
};

}  // namespace ui
