#pragma once
// Fonts and colours of the component library realised as Qt's.
#include <QColor>
#include <QFont>
#include <QPalette>

#include <vector>

#include "ui/core/Graphics.h"
#include "ui/core/Platform.h"

class QWidget;

namespace ui::qt {

// The typeface the definition names where the machine has it at that size,
// otherwise the stand-in whose widths come closest to the designed ones.
QFont ResolveFont(const FontSpec& request);
// Starts fontconfig's first load on a thread of its own, for a program that
// is about to make its QApplication; RegisterDesignFonts waits for it.
void LoadFontConfigurationAhead();
// Makes the design's bitmap typeface known to Qt where its package put it.
void RegisterDesignFonts();
// The texts the stand-in typeface is chosen by: those of them that the
// stand-in will draw, as the definition sized them.
void SetDesignedTexts(const std::vector<DesignedText>& texts);

QColor ToQColor(TColor color);
// Sets the roles a widget draws its text in.
void SetTextColor(QPalette& palette, const QColor& color);
// The colour shows whether the widget is enabled or not: a classic disabled
// field keeps its background and only its text turns grey.
void SetBackground(QWidget* w, TColor color, QPalette::ColorRole role);

}  // namespace ui::qt
