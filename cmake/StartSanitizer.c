// A sanitiser's shared runtime intercepts calls that other libraries make while they start up, and crashes or hangs
// unless it has been started itself by then. This library is marked to be initialised before every other.

void START_RUNTIME (void);

__attribute__ ((constructor)) static void start (void)
{
    START_RUNTIME();
}
