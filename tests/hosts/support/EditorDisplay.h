#pragma once

namespace hosttest
{
    /** Readies the X display for a plug-in's editor (the host tests run under xvfb-run); false when
        there is none. A plug-in's framework leaves X errors to its host, and Xlib's default handler
        ends the process on the first one; like the framework's own applications, these hosts let
        them pass. */
    bool readyDisplayForEditors();
}
