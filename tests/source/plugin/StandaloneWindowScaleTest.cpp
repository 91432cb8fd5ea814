#include "plugin/StandaloneWindowScale.h"

#include <gtest/gtest.h>

TEST (StandaloneWindowScale, RequestsGdkScaleFirstThenXftDpiOverNinetySix)
{
    struct Case
    {
        const char* gdkScale;
        const char* xftDpi;
        double scale;
    };
    const Case cases[] = {
        { "", "", 1.0 },
        { "", "96", 1.0 },
        { "", "192", 2.0 },
        { "", "144", 1.5 },
        { "", " 120\n", 1.25 },
        { "", "72", 1.0 },   // never smaller than the editor's own sizes
        { "", "960", 4.0 },   // nor beyond what fills a 4K screen
        { "2", "", 2.0 },
        { "1", "192", 1.0 },   // the window scale is the explicit one
        { "3", "96", 3.0 },
        { "0", "192", 2.0 },   // not a window scale: as if unset
        { "1.5", "144", 1.5 },   // GTK takes whole numbers only
        { "two", "", 1.0 },
        { "", "lots", 1.0 },
        { "", "1.2.3", 1.0 },
        { "", "-192", 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("GDK_SCALE '") + c.gdkScale + "', Xft.dpi '" + c.xftDpi + "'");
        EXPECT_NEAR (StandaloneWindowScale::requested (c.gdkScale, c.xftDpi), c.scale, 1.0e-9);
    }
}

TEST (StandaloneWindowScale, ScalesOnlyWhatTheDesktopDoesNotScaleAlready)
{
    struct Case
    {
        double requested, desktop, factor;
    };
    const Case cases[] = {
        { 1.0, 1.0, 1.0 },
        { 2.0, 1.0, 2.0 },
        { 1.5, 1.0, 1.5 },
        { 2.0, 2.0, 1.0 },   // a desktop that sets its own scale and Xft.dpi: not twice
        { 2.0, 3.0, 1.0 },   // never smaller than the desktop's own
        { 3.0, 2.0, 1.5 },
        { 2.0, 0.0, 1.0 },   // no usable display: left alone
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("requested ") + juce::String (c.requested) + ", desktop " + juce::String (c.desktop));
        EXPECT_NEAR (StandaloneWindowScale::globalFactor (c.requested, c.desktop), c.factor, 1.0e-9);
    }
}
