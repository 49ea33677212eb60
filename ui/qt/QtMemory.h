#pragma once
// Giving freed memory back to the system: a pasted name of megabytes is
// copied and freed at every key (the field's text read, the greeting), and
// the field lays its text out anew in as many megabytes again.
#include <QtGlobal>

namespace ui::qt {

// From now on a block of a quarter of a megabyte or more is memory of its
// own, given back when it is freed. By default glibc raises that size to
// the largest block freed so far, and then keeps such blocks inside its
// heap, resident, once they are freed.
void GiveLargeBlocksBack();

// An edit of a long text leaves the smaller blocks that the handlers and the
// field freed as free memory inside the heap, which glibc keeps resident
// (its threshold for returning memory grows with the blocks it has freed):
// the memory is given back before the field lays its text out again. Only
// after long texts: it costs a walk of the heap, and the pages given back
// are faulted in again when used.
void ReturnFreedMemory(qsizetype textLength);

}  // namespace ui::qt
