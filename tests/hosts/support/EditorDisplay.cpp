/*
 * Installs an X error handler that ignores every error, then opens and closes a display only to
 * learn whether one exists.
 */
#include "EditorDisplay.h"

#include <X11/Xlib.h>

namespace hosttest
{
    bool readyDisplayForEditors()
    {
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

        auto* display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return false;

        XCloseDisplay (display);
        return true;
    }
}
