#pragma once
// What Qt's accessibility bridge gets beyond Qt's own interfaces: a field
// that the core reads as a spin button, read-outs of changing labels, and a
// focus that only the widget holding it claims.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <functional>

#include "ui/core/Platform.h"

namespace ui::qt {

// Installs, once, the interface factory for the widgets below.
void InstallAccessibleFactory();

// What assistive technology's requests on a widget become. Qt's own
// interfaces would change the widget directly, past the control's rules:
// routed, each request is reported to the widget's control as input, and the
// widget shows what the control then holds.
enum class Routing {
  Action,  // a button, check box or radio button: its action activates the control
  Slider,  // a slider: its value set and its increase and decrease actions
  Field,   // a line edit: every edit of its text (for the control it is part of)
  List,    // a combo box: its action drops the list down or closes it
  Items,   // a combo box's list: its items selected, and placed only while it is shown
  Label,   // a label: a name the widget does not keep is the control's, read when asked
};
// Routes the widget's accessible requests; call before the widget is first
// read by assistive technology.
void RouteAccessible(QWidget* widget, Routing routing);

// Makes a line edit one spin button with a value, or a plain field again.
void SetSpinField(QLineEdit* edit, const AccessibleInfo& info);

// Marks the chosen item of a drop-down list. A reader takes a list's current
// item for the keyboard focus, so the list has one only while it is shown
// (and has the focus); hidden, it marks none.
void ShowChosenItem(QAbstractItemView* list, int row);

// Keeps the current item of a combo box's drop-down list to the time the list
// is shown: the chosen item (row `chosen` gives, -1 for none: the combo box's
// own index may still name an item the field no longer shows) when it shows,
// none once it is hidden.
void TrackChosenItem(QComboBox* combo, std::function<int()> chosen);

// Makes a widget a page that assistive technology reads, with its texts,
// under the name of its tab (which the core gives both).
void SetPage(QWidget* page);

// Tells assistive technology that the widget's name changed (one it reads
// from the control, which Qt does not see change).
void NameChanged(QWidget* widget);

// Asks assistive technology to read the text out politely, on behalf of
// the widget (a label that changed).
void AnnounceFor(QWidget* widget, const String& text);
// The widget shows another text: a long text read out for it before is let
// go (see AnnounceFor).
void ForgetAnnouncementFor(QWidget* widget);

}  // namespace ui::qt
