#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The Standalone window's scale on a high-resolution X display. The framework scales windows
    only where the desktop has a scale setting of its own (GNOME's, or an XSETTINGS daemon's);
    window managers without one leave the DPI in the X resource Xft.dpi, as `xrdb` sets it, or
    the window scale in the variable GDK_SCALE. Plug-in editors are left to their hosts. */
class StandaloneWindowScale
{
public:
    /** In the Standalone application only: scales every window so that the desktop's scale is
        at least the one asked for (requested()). Called while the application makes its
        processor, before its window is on the screen. */
    static void followDesktop (juce::AudioProcessor::WrapperType wrapper);

    /** The scale asked for: GDK_SCALE when it is a whole number from 1 up (the window scale,
        as GTK reads it); otherwise the Xft.dpi resource over 96 (the DPI at 1x); 1 when
        neither is given or readable. Kept from 1 to 4: the editor's Small size serves smaller
        screens, and Medium at 4x already fills a 4K screen. */
    static double requested (const juce::String& gdkScale, const juce::String& xftDpi);

    /** The factor the framework's global scale must be set to for `requested` when it has
        found `desktopScale` by itself: 1 when that is scale enough already, so that a desktop
        that sets both its own scale and Xft.dpi is not scaled twice. */
    static double globalFactor (double requested, double desktopScale);
};
