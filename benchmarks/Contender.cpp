/*
 * Reads the calling thread's CPU clock as seconds, including nanoseconds.
 */
#include "Contender.h"

#include <ctime>

double Contender::threadSeconds() noexcept
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
}
