#include "X11Display.h"

#if JUCE_LINUX || JUCE_BSD

#include <dlfcn.h>

namespace
{
    constexpr const char* libraryName = "libX11.so.6";

    // The entry points used, with the X library's own signatures (Display* as void*).
    using InitThreads = int (*)();
    using OpenDisplay = void* (*) (const char*);

    template <typename Function>
    Function find (void* library, const char* name)
    {
        return reinterpret_cast<Function> (::dlsym (library, name));
    }
}

X11Display::X11Display()
{
    const auto name = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});

    if (name.isEmpty())
    {
        whyNotOpen = "no display (DISPLAY is not set)";
        return;
    }

    // Never unloaded: the framework loads the same library for its window right after.
    void* library = ::dlopen (libraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);

    if (library == nullptr)
    {
        whyNotOpen = juce::String ("the X library ") + libraryName + " is missing";
        return;
    }

    const auto initThreads = find<InitThreads> (library, "XInitThreads");
    const auto openDisplay = find<OpenDisplay> (library, "XOpenDisplay");
    closeDisplay = find<CloseDisplay> (library, "XCloseDisplay");
    getDefault = find<GetDefault> (library, "XGetDefault");

    if (initThreads == nullptr || openDisplay == nullptr || closeDisplay == nullptr || getDefault == nullptr)
    {
        whyNotOpen = juce::String ("the X library ") + libraryName + " lacks the functions needed";
        return;
    }

    // The framework's window uses Xlib from several threads, which must be set up before any
    // other Xlib call; the framework repeating it later is harmless.
    initThreads();
    display = openDisplay (name.toRawUTF8());

    if (display == nullptr)
        whyNotOpen = "cannot connect to the display '" + name + "'";
}

X11Display::~X11Display()
{
    if (display != nullptr)
        closeDisplay (display);
}

juce::String X11Display::resource (const char* program, const char* option) const
{
    if (display == nullptr)
        return {};

    // The library owns the text it returns.
    const char* value = getDefault (display, program, option);
    return value != nullptr ? juce::String::fromUTF8 (value).trim() : juce::String();
}

#endif
