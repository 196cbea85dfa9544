// The window tests open GL contexts in this process; under the sanitizer build the GL driver
// keeps a few allocations to process exit (from a module it has already unloaded, so they
// cannot be told apart by name). They are not ours, and the unit tests check our own code for
// leaks, so this binary does not look for leaks at exit. Read by the address sanitizer only.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
