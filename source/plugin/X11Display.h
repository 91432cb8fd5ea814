#pragma once

#include <juce_core/juce_core.h>

/** A connection to the X display that DISPLAY names, made through the X library loaded at run
    time, as the framework loads it (so nothing more is linked). The Standalone uses it to check
    for a display before the framework opens its window, and to read the display's resources.
    Linux and BSD only. */
class X11Display
{
public:
    /** Connects to the display; isOpen() tells whether that worked. */
    X11Display();
    ~X11Display();

    bool isOpen() const noexcept { return display != nullptr; }

    /** Why there is no connection, as a phrase such as "no display (DISPLAY is not set)". */
    juce::String failure() const { return whyNotOpen; }

    /** A value from the display's resource database, the one `xrdb` sets and toolkits read
        (resource ("Xft", "dpi") for "Xft.dpi"); empty when it is not set or not connected. */
    juce::String resource (const char* program, const char* option) const;

private:
    using CloseDisplay = int (*) (void*);
    using GetDefault = char* (*) (void*, const char*, const char*);

    CloseDisplay closeDisplay = nullptr;
    GetDefault getDefault = nullptr;
    void* display = nullptr;
    juce::String whyNotOpen;

    JUCE_DECLARE_NON_COPYABLE (X11Display)
};
