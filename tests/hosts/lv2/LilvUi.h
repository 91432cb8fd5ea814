#pragma once

// The plug-in's own X11 UI in the lilv host, as LV2 hosts show it: loaded from the bundle's binary
// and embedded in a window of the host's. It asks for instance access (it draws the very
// processor the host runs), a parent window, urid:map and the idle interface, through which the
// host's UI thread drives the plug-in's message loop.

#include "LilvHost.h"

#include <lv2/ui/ui.h>

#include <X11/Xlib.h>

namespace hosttest
{
    /** A top-level window of the host's own on the X display, for the UI to embed itself in. */
    class HostWindow
    {
    public:
        HostWindow();
        ~HostWindow();
        HostWindow (const HostWindow&) = delete;
        HostWindow& operator= (const HostWindow&) = delete;

        bool valid() const noexcept { return display != nullptr; }
        Window id() const noexcept { return window; }

        void resize (int width, int height);

        /** A left click at (x, y) of `target`, delivered as the X server delivers a user's. */
        void click (Window target, int x, int y);

        /** Takes what the server sent this connection, so nothing piles up. */
        void drainEvents();

    private:
        Display* display;
        Window window {};
    };

    /** The plug-in's X11 UI, loaded from its binary and instantiated the way LV2 hosts do. */
    class HostedUi
    {
    public:
        HostedUi (LilvWorld* world, const LilvPlugin* plugin, HostedInstance& instance, UridTable& urids, HostWindow& parent);
        ~HostedUi();
        HostedUi (const HostedUi&) = delete;
        HostedUi& operator= (const HostedUi&) = delete;

        bool isOpen() const noexcept { return idleInterface != nullptr; }

        /** One turn of the host's UI loop: the plug-in's pending messages, timers and drawing. */
        void idle();

        /** A left click at (x, y) of the UI's own window. */
        void click (int x, int y) { parent.click (reinterpret_cast<Window> (widget), x, y); }

    private:
        HostWindow& parent;
        void* library = nullptr;
        const LV2UI_Descriptor* descriptor = nullptr;
        LV2UI_Handle handle = nullptr;
        LV2UI_Widget widget = nullptr;
        const LV2UI_Idle_Interface* idleInterface = nullptr;
        LV2UI_Resize resizeFeature {};
    };
}
