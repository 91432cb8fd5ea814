/*
 * Works out the window scale asked for on X, GDK_SCALE first and then Xft.dpi, and sets the
 * framework's global scale so the primary display ends up at least that large. requested() reads
 * and clamps the two values, and globalFactor() divides out what the desktop already scales by.
 */
#include "StandaloneWindowScale.h"

#include "X11Display.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    constexpr double referenceDpi = 96.0;
    constexpr double smallestScale = 1.0;
    constexpr double largestScale = 4.0;

    bool isWindowScale (const juce::String& text)
    {
        // Only one to three digits with a value from 1 pass: "2" is used, while "1.5", "0" or "-2"
        // fall through to the DPI.
        return text.isNotEmpty() && text.length() <= 3 && text.containsOnly ("0123456789") && text.getIntValue() >= 1;
    }

    bool isDecimalNumber (const juce::String& text)
    {
        // Digits with at most one dot: "192" and "144.5" pass, while "1.2.3" (two dots) and "."
        // (no digit) do not.
        return text.containsAnyOf ("0123456789") && text.containsOnly ("0123456789.")
            && text.indexOfChar ('.') == text.lastIndexOfChar ('.');
    }
}

void StandaloneWindowScale::followDesktop (juce::AudioProcessor::WrapperType wrapper)
{
#if JUCE_LINUX || JUCE_BSD
    if (wrapper != juce::AudioProcessor::wrapperType_Standalone)
        return;

    const X11Display x11;
    const auto wanted = requested (juce::SystemStats::getEnvironmentVariable ("GDK_SCALE", {}),
                                   x11.resource ("Xft", "dpi"));

    auto& desktop = juce::Desktop::getInstance();

    if (const auto* display = desktop.getDisplays().getPrimaryDisplay())
        desktop.setGlobalScaleFactor ((float) globalFactor (wanted, display->scale / desktop.getGlobalScaleFactor()));
#else
    // Other systems scale windows by their own settings, which the framework follows.
    juce::ignoreUnused (wrapper);
#endif
}

double StandaloneWindowScale::requested (const juce::String& gdkScale, const juce::String& xftDpi)
{
    const auto trimmedScale = gdkScale.trim();
    const auto trimmedDpi = xftDpi.trim();
    double scale = smallestScale;

    if (isWindowScale (trimmedScale))
        scale = trimmedScale.getDoubleValue();
    else if (isDecimalNumber (trimmedDpi))
        scale = trimmedDpi.getDoubleValue() / referenceDpi;

    // Xft.dpi 192 gives 192 / 96 = 2; a DPI of 480 would give 5 and is clamped to 4, and 48 would
    // give 0.5 and is raised to 1.
    return juce::jlimit (smallestScale, largestScale, scale);
}

double StandaloneWindowScale::globalFactor (double requested, double desktopScale)
{
    // A request of 2 on a desktop at 1 gives 2, and at 2 or more it gives 1; a desktop scale of 0
    // or less also gives 1.
    return desktopScale > 0.0 && requested > desktopScale ? requested / desktopScale : 1.0;
}
