// Accessible objects of the Win32 backend from inside the program: an object
// a reader holds on to outlives the window and the control it was for.
#include <gtest/gtest.h>

#include "forms/Unit1.h"
#include "tests/win32/Driver.h"
#include "ui/core/TApplication.h"
// After the core's headers, as the backend includes it.
#include <oleacc.h>

namespace {

using namespace ui;
using namespace ui::win32::testing;

IAccessible* ObjectOf(const TControl* control) {
  IAccessible* acc = nullptr;
  AccessibleObjectFromWindow(HandleOf(control), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                             reinterpret_cast<void**>(&acc));
  return acc;
}

String NameOf(IAccessible* acc, HRESULT& hr) {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  hr = acc->get_accName(self, &name);
  String out = name ? String(reinterpret_cast<const char16_t*>(name), SysStringLen(name)) : u"";
  SysFreeString(name);
  return out;
}

TEST(AccessibleWin32Test, AnObjectHeldPastItsControlAnswersThatItIsGone) {
  Application->Initialize();
  Application->SetTitle(u"Тарвелон");
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  Form1->Show();
  IAccessible* button = ObjectOf(Form1->Button1);
  IAccessible* page = ObjectOf(Form1->TabSheet1);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(page, nullptr);
  HRESULT hr = E_FAIL;
  EXPECT_EQ(NameOf(button, hr), u"Нажми");
  EXPECT_EQ(hr, S_OK);
  // A label's object, a child of its page's, held on to as well.
  VARIANT first;
  VariantInit(&first);
  first.vt = VT_I4;
  first.lVal = 1;
  IDispatch* label = nullptr;
  ASSERT_EQ(page->get_accChild(first, &label), S_OK);
  IAccessible* labelAcc = nullptr;
  ASSERT_EQ(label->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&labelAcc)), S_OK);
  label->Release();
  EXPECT_EQ(NameOf(labelAcc, hr), u"Введи имя в текстовое поле:");

  Application->Reset();
  for (IAccessible* gone : {button, page, labelAcc}) {
    EXPECT_EQ(NameOf(gone, hr), u"");
    EXPECT_EQ(hr, CO_E_OBJNOTCONNECTED);
    LONG count = 0;
    EXPECT_EQ(gone->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    VARIANT hit;
    EXPECT_EQ(gone->accHitTest(10, 10, &hit), CO_E_OBJNOTCONNECTED);
    gone->Release();
  }
}

}  // namespace
