// The few interfaces of the UI Automation client a test needs, declared
// here because Debian 12's mingw-w64 headers have none of them. Each slot
// of a table is declared in its documented order, so that the objects the
// system gives out can be called through it; slots the tests never call
// take untyped pointers. The numbers are the documented ids.
#pragma once

#include <windows.h>
// These need the types windows.h declares.
#include <oaidl.h>
#include <unknwn.h>

namespace uia {

using PropertyId = int;
using EventId = int;
using ControlTypeId = int;

// The values are bits: kSubtree is 1 | 2 | 4 = 7, the element itself with its children and all
// deeper descendants. The fixed int underneath gives an argument of this type the size the
// system's methods expect.
enum TreeScope : int { kElement = 1, kChildren = 2, kDescendants = 4, kSubtree = 7 };

// The CUIAutomation class and the interfaces, by their documented ids.
constexpr CLSID kClsidCUIAutomation = {
    0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
// Goes to CoCreateInstance together with the class id. The pointer that comes back is called
// through Automation, so this id and that table have to describe the same interface.
constexpr IID kIidAutomation = {
    0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
// A handler class compares the id it is asked for in QueryInterface with these handler ids, and
// must answer each one with a pointer to the matching base.
constexpr IID kIidEventHandler = {
    0x146c3c17, 0xf12e, 0x4e22, {0x8c, 0x27, 0xf8, 0x94, 0xb9, 0xb7, 0x9c, 0x69}};
constexpr IID kIidPropertyChangedEventHandler = {
    0x40cd37d4, 0xc756, 0x4b0c, {0x8c, 0x6f, 0xbd, 0xdf, 0xee, 0xb1, 0x3b, 0x50}};
constexpr IID kIidStructureChangedEventHandler = {
    0xe81d1b4e, 0x11c5, 0x42f8, {0x97, 0x54, 0xe7, 0x03, 0x6c, 0x79, 0xf0, 0x54}};
constexpr IID kIidFocusChangedEventHandler = {
    0xc270f6b5, 0x5c69, 0x4290, {0x97, 0x45, 0x7a, 0x7f, 0x97, 0x16, 0x94, 0x68}};

// Properties.
constexpr PropertyId kBoundingRectangle = 30001;
// An integer (VT_I4) holding one of the control type ids below.
constexpr PropertyId kControlType = 30003;
constexpr PropertyId kName = 30005;
constexpr PropertyId kAccessKey = 30007;
constexpr PropertyId kHasKeyboardFocus = 30008;
constexpr PropertyId kIsKeyboardFocusable = 30009;
constexpr PropertyId kIsEnabled = 30010;
constexpr PropertyId kHelpText = 30013;
constexpr PropertyId kIsOffscreen = 30022;
// Text (VT_BSTR), whereas kRangeValueValue is a double (VT_R8): a slider at 18 answers 18.0 there.
constexpr PropertyId kValueValue = 30045;
constexpr PropertyId kValueIsReadOnly = 30046;
constexpr PropertyId kRangeValueValue = 30047;
// A VARIANT_BOOL, whose true is -1, so compare it with zero and not with 1.
constexpr PropertyId kSelectionItemIsSelected = 30079;
// An integer to compare with kToggleOff and kToggleOn, not a VARIANT_BOOL like the selection state
// above.
constexpr PropertyId kToggleToggleState = 30086;
constexpr PropertyId kLegacyIAccessibleRole = 30095;
constexpr PropertyId kLegacyIAccessibleState = 30096;
constexpr PropertyId kProviderDescription = 30107;
constexpr PropertyId kLiveSetting = 30135;

// Events.
constexpr EventId kStructureChangedEvent = 20002;
constexpr EventId kPropertyChangedEvent = 20004;
constexpr EventId kFocusChangedEvent = 20005;
constexpr EventId kTextChangedEvent = 20015;
constexpr EventId kSystemAlertEvent = 20023;
// Registered through AddAutomationEventHandler, whose handler gets this number as its event
// argument. Focus, property and structure changes have Add methods and handler interfaces of their
// own.
constexpr EventId kLiveRegionChangedEvent = 20024;

// Control types.
constexpr ControlTypeId kButton = 50000;
constexpr ControlTypeId kCheckBox = 50002;
constexpr ControlTypeId kComboBox = 50003;
constexpr ControlTypeId kEdit = 50004;
constexpr ControlTypeId kList = 50008;
constexpr ControlTypeId kRadioButton = 50013;
constexpr ControlTypeId kSlider = 50015;
constexpr ControlTypeId kSpinner = 50016;
constexpr ControlTypeId kTab = 50018;
constexpr ControlTypeId kTabItem = 50019;
constexpr ControlTypeId kText = 50020;
constexpr ControlTypeId kCustom = 50025;
constexpr ControlTypeId kGroup = 50026;
constexpr ControlTypeId kWindow = 50032;
constexpr ControlTypeId kPane = 50033;

// ToggleState.
constexpr int kToggleOff = 0;
constexpr int kToggleOn = 1;

// Declares nothing beyond IUnknown's three slots, so a condition can be passed on and released.
// Its own type still keeps it from being mixed up with the other interfaces in a call.
struct Condition : IUnknown {};
// Opaque like Condition. Null is passed where no properties are to be fetched in advance.
struct CacheRequest : IUnknown {};

// The compiler turns each call into a slot number: IUnknown fills slots 0 to 2, so SetFocus is
// slot 3 and FindFirst slot 5. Removing, inserting or reordering a line makes every later call
// land in the wrong function. The system's table goes on after the last method here, which does no
// harm to a caller.
struct Element : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** id) = 0;
  // Success with a null element means that nothing matched, so test the pointer as well as the
  // result. A found element comes with a reference the caller releases.
  virtual HRESULT STDMETHODCALLTYPE FindFirst(TreeScope scope, Condition* condition,
                                              Element** found) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAll(TreeScope, Condition*, void** found) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache(TreeScope, Condition*, CacheRequest*,
                                                        void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache(TreeScope, Condition*, CacheRequest*,
                                                      void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache(CacheRequest*, void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(PropertyId id, VARIANT* value) = 0;
  // With ignoreDefault FALSE the core may fill in a default value for a property the provider
  // lacks; with TRUE it answers with its reserved "not supported" object instead. The caller
  // clears the VARIANT.
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx(PropertyId id, BOOL ignoreDefault,
                                                              VARIANT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValue(PropertyId, VARIANT*) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValueEx(PropertyId, BOOL, VARIANT*) = 0;
  // Hands out the pattern already typed as the interface iid names, while GetCurrentPattern gives
  // a plain IUnknown that must be queried first.
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPatternAs(int pattern, REFIID iid, void** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPatternAs(int, REFIID, void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPattern(int pattern, IUnknown** out) = 0;
};

// All five steps share one signature, so a caller can take the step as a pointer to member and
// handle the directions alike. Walking off the tree succeeds with a null element, and each element
// given out carries a reference to release.
struct TreeWalker : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetParentElement(Element* e, Element** parent) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFirstChildElement(Element* e, Element** first) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLastChildElement(Element* e, Element** last) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNextSiblingElement(Element* e, Element** next) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPreviousSiblingElement(Element* e, Element** previous) = 0;
};

// Here the roles are turned round: a test implements the table and the system calls it. The sender
// is lent for the length of the call, so a handler that keeps it must AddRef it.
struct EventHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE HandleAutomationEvent(Element* sender, EventId event) = 0;
};
// The VARIANT comes by value, so its full definition from oaidl.h is needed to implement this
// method with the right calling sequence.
struct PropertyChangedEventHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE HandlePropertyChangedEvent(Element* sender, PropertyId id,
                                                               VARIANT value) = 0;
};
struct StructureChangedEventHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE HandleStructureChangedEvent(Element* sender, int change,
                                                                SAFEARRAY* runtimeId) = 0;
};
// A separate interface with no event id, because a focus handler hears one kind of event. A class
// may implement it next to EventHandler, but then has two base pointers to tell apart.
struct FocusChangedEventHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(Element* sender) = 0;
};

// The client's entry point: elements, conditions, walkers and event registrations all come from
// this object. As in Element, the place of each line is its slot number, so even unused methods
// have to stay where they are.
struct Automation : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CompareElements(Element* a, Element* b, BOOL* same) = 0;
  virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(SAFEARRAY*, SAFEARRAY*, BOOL*) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRootElement(Element** root) = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND hwnd, Element** e) = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT p, Element** e) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFocusedElement(Element** e) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRootElementBuildCache(CacheRequest*, Element**) = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromHandleBuildCache(HWND, CacheRequest*, Element**) = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache(POINT, CacheRequest*, Element**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFocusedElementBuildCache(CacheRequest*, Element**) = 0;
  // The walker steps through the elements that meet the condition and passes over the rest. It
  // holds the condition itself, so the caller can release its own reference straight away.
  virtual HRESULT STDMETHODCALLTYPE CreateTreeWalker(Condition* condition, TreeWalker** w) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ControlViewWalker(TreeWalker** w) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ContentViewWalker(TreeWalker** w) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RawViewWalker(TreeWalker** w) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RawViewCondition(Condition** c) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ControlViewCondition(Condition** c) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ContentViewCondition(Condition** c) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateCacheRequest(CacheRequest** r) = 0;
  // Matches every element; a walker made from it leaves nothing out.
  virtual HRESULT STDMETHODCALLTYPE CreateTrueCondition(Condition** c) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateFalseCondition(Condition** c) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreatePropertyCondition(PropertyId, VARIANT, Condition**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreatePropertyConditionEx(PropertyId, VARIANT, int,
                                                              Condition**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateAndCondition(Condition*, Condition*, Condition**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateAndConditionFromArray(SAFEARRAY*, Condition**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateAndConditionFromNativeArray(Condition**, int,
                                                                      Condition**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateOrCondition(Condition*, Condition*, Condition**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateOrConditionFromArray(SAFEARRAY*, Condition**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateOrConditionFromNativeArray(Condition**, int,
                                                                     Condition**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateNotCondition(Condition*, Condition**) = 0;
  // The handler is called back until it is removed, so it has to outlive the registration. Removal
  // names the same event, element and handler again.
  virtual HRESULT STDMETHODCALLTYPE AddAutomationEventHandler(EventId event, Element* e,
                                                              TreeScope scope, CacheRequest* cache,
                                                              EventHandler* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveAutomationEventHandler(EventId event, Element* e,
                                                                 EventHandler* handler) = 0;
  // Takes the property ids as a plain array with a count, which spares the caller the SAFEARRAY
  // the next method wants.
  virtual HRESULT STDMETHODCALLTYPE AddPropertyChangedEventHandlerNativeArray(
      Element* e, TreeScope scope, CacheRequest* cache, PropertyChangedEventHandler* handler,
      PropertyId* ids, int count) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPropertyChangedEventHandler(Element*, TreeScope,
                                                                   CacheRequest*,
                                                                   PropertyChangedEventHandler*,
                                                                   SAFEARRAY*) = 0;
  virtual HRESULT STDMETHODCALLTYPE
  RemovePropertyChangedEventHandler(Element* e, PropertyChangedEventHandler* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddStructureChangedEventHandler(
      Element* e, TreeScope scope, CacheRequest* cache, StructureChangedEventHandler* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE
  RemoveStructureChangedEventHandler(Element* e, StructureChangedEventHandler* handler) = 0;
  // Takes no element or scope: focus changes all over the desktop are reported, and the handler
  // has to pick out those it cares about.
  virtual HRESULT STDMETHODCALLTYPE
  AddFocusChangedEventHandler(CacheRequest* cache, FocusChangedEventHandler* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE
  RemoveFocusChangedEventHandler(FocusChangedEventHandler* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveAllEventHandlers() = 0;
};

}  // namespace uia
