#pragma once
// What Qt's accessibility bridge gets beyond Qt's own interfaces: a field
// that the core reads as a spin button, and read-outs of changing labels.
#include <QLineEdit>
#include <QWidget>

#include "ui/core/Platform.h"

namespace ui::qt {

// Installs, once, the interface factory for the widgets below.
void InstallAccessibleFactory();

// Makes a line edit one spin button with a value, or a plain field again.
void SetSpinField(QLineEdit* edit, const AccessibleInfo& info);

// Makes a widget a page that assistive technology reads, with its texts,
// under the caption of its tab.
void SetPage(QWidget* page, const String& caption);

// Asks assistive technology to read the text out politely, on behalf of
// the widget (a label that changed).
void AnnounceFor(QWidget* widget, const String& text);

}  // namespace ui::qt
