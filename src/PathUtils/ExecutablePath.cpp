/*
 * Asks the operating system for the running program's path: GetModuleFileNameA on Windows, the
 * /proc/self/exe link elsewhere.
 */
#include "PathUtils/ExecutablePath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

std::size_t queryExecutablePath(char* buffer, std::size_t bufferSize)
{
#ifdef _WIN32
    return GetModuleFileNameA(nullptr, buffer, static_cast<DWORD>(bufferSize));
#else
    const ssize_t length = readlink("/proc/self/exe", buffer, bufferSize);
    if (length <= 0)
        return 0;
    const auto written = static_cast<std::size_t>(length);
    // readlink adds no terminator, and a path that fills the buffer leaves no room for one.
    if (written < bufferSize)
        buffer[written] = '\0';
    return written;
#endif
}
