#pragma once
// Giving freed memory back to the system after the handlers' copies of a
// long text.
#include <QtGlobal>

namespace ui::qt {

// An edit of a long text leaves the copies that the handlers made and freed
// (the field's text read, a greeting and its display text, each megabytes for
// a pasted name) as free memory inside the heap, which glibc keeps resident
// (its threshold for returning memory grows with the blocks it has freed).
// The field then lays out its text again when it paints, on top of that: the
// memory is given back first. Only after long texts: it costs a walk of the
// heap, and the pages given back are faulted in again when used.
void ReturnFreedMemory(qsizetype textLength);

}  // namespace ui::qt
