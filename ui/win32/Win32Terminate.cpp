// The program's terminate handler. libstdc++'s default one names the uncaught
// exception on the standard error stream, which a GUI program does not have,
// and linked statically it brings the C++ demangler and a printf with it:
// about a sixth of the program. Defining it here keeps that part of the
// library out; std::terminate still ends the program at once, as abort()
// does. Only the program links this: test programs keep the library's
// handler, whose message reaches their console.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
