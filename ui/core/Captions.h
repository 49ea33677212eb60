#pragma once
// The captions that name a control for a screen reader.
#include "ui/core/Platform.h"

namespace ui {

class TControl;

// Names the control by the labels beside it that name controls: the words
// of the caption over it (or of one that names it from elsewhere), and a
// caption under it, which reads as a scale, as its description.
void NameByCaptions(const TControl& control, AccessibleInfo& info);

}  // namespace ui
