// Giving freed memory back to the system after the handlers' copies of a
// long text.
#include "ui/qt/QtMemory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ui::qt {

void GiveLargeBlocksBack() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
#endif
}

void ReturnFreedMemory(qsizetype textLength) {
#ifdef __GLIBC__
  constexpr qsizetype kLongText = 1 << 20;
  if (textLength >= kLongText) malloc_trim(0);
#else
  (void)textLength;
#endif
}

}  // namespace ui::qt
