// Destructors of thread_local objects, for MinGW builds.
//
// libstdc++ runs them from a winpthreads key destructor, and the emulated TLS
// frees the objects' storage from another key destructor that was created
// first and so runs first: every thread_local destructor then works on freed
// memory and corrupts the heap (zimg keeps its last error message in a
// thread_local string, on the screenshot thread). The C runtime's own
// implementation runs them from a TLS callback at thread exit, while the
// storage is still there, for every thread that winpthreads did not start
// itself (QThread, the Win32 thread pool). Defining the symbol here keeps
// libstdc++'s version out of the link.

extern "C" int __mingw_cxa_thread_atexit(void (*destructor)(void*), void* object, void* dso);

extern "C" int __cxa_thread_atexit(void (*destructor)(void*), void* object, void* dso)
{
    return __mingw_cxa_thread_atexit(destructor, object, dso);
}
