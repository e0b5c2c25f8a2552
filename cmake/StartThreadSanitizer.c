// ThreadSanitizer's shared runtime intercepts calls that the C++ library makes while it starts up, and crashes unless
// it has been started itself by then. This library is marked to be initialised before every other.

void __tsan_init (void);

__attribute__ ((constructor)) static void start (void)
{
    __tsan_init();
}
