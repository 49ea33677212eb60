#pragma once
// Giving freed memory back to the system: a pasted name of megabytes is
// copied and freed at every key (the field's text read, the greeting), and
// the field lays its text out anew in as many megabytes again.
#include <QtGlobal>

namespace ui::qt {

// From now on a block of 16 MiB or more is memory of its own, given back
// when it is freed, and a block under that comes from the heap. By default
// glibc moves that size, up to 32 MiB, to the largest block freed so far:
// where the field's layout of a long name then lands depends on what was
// freed before, and from the heap it takes pages that other blocks had
// touched, which stay resident. (A lower size would give back each copy of
// a pasted name too, and fault its pages in anew at every key: a 10 MB
// name's keys took 10 % longer with a quarter megabyte.)
void GiveLargeBlocksBack();

// An edit of a long text leaves the smaller blocks that the handlers and the
// field freed as free memory inside the heap, which glibc keeps resident
// (its threshold for returning memory grows with the blocks it has freed):
// the memory is given back before the field lays its text out again. Only
// after long texts: it costs a walk of the heap, and the pages given back
// are faulted in again when used.
void ReturnFreedMemory(qsizetype textLength);

}  // namespace ui::qt
