/*
 * Loads a plug-in's X11 UI the way an LV2 host does and embeds it in a top-level window that the
 * host creates on its own X connection. HostedUi picks the UI through lilv, opens its binary with
 * dlopen and finds the descriptor whose URI matches. It instantiates the UI with the window as its
 * parent and passes instance access, urid:map, the idle interface and a resize callback that
 * resizes that window. Tests then call idle(), which runs the UI's idle handler and discards the
 * host connection's events. The HostWindow must outlive the HostedUi, which keeps a reference to
 * it.
 */
#include "LilvUi.h"

#include <lv2/instance-access/instance-access.h>

#include <dlfcn.h>

#include <string>

namespace hosttest
{
    namespace
    {
        // Turns a file URI into a local path: lilv allocates the string, which is copied and then
        // released with lilv_free, and a null result becomes an empty string.
        std::string pathOf (const LilvNode* fileUri)
        {
            char* path = lilv_node_get_path (fileUri, nullptr);
            std::string result = path != nullptr ? path : "";
            lilv_free (path);
            return result;
        }
    }

    // If no display can be opened, window stays 0 and valid() is false; the other methods expect a
    // valid window.
    HostWindow::HostWindow()
        : display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            return;

        // The 900 × 560 size is the editor's opening size, which fixed click coordinates in the
        // tests depend on.
        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 900, 560, 0, 0, 0);
        XMapWindow (display, window);
        // XSync waits until the server has created and mapped the window, so its id is usable
        // before it is handed to the UI as a parent.
        XSync (display, False);
    }

    HostWindow::~HostWindow()
    {
        if (display == nullptr)
            return;

        // The window is destroyed while the connection it belongs to is still open.
        XDestroyWindow (display, window);
        XCloseDisplay (display);
    }

    void HostWindow::resize (int width, int height)
    {
        // Called from the UI's resize feature; XFlush sends the request without waiting for the
        // server.
        XResizeWindow (display, window, (unsigned int) width, (unsigned int) height);
        XFlush (display);
    }

    void HostWindow::click (Window target, int x, int y)
    {
        for (const auto type : { ButtonPress, ButtonRelease })
        {
            XEvent event {};
            event.xbutton.type = type;
            event.xbutton.display = display;
            event.xbutton.window = target;
            event.xbutton.root = DefaultRootWindow (display);
            event.xbutton.time = CurrentTime;
            event.xbutton.x = x;
            event.xbutton.y = y;
            event.xbutton.same_screen = True;
            event.xbutton.button = Button1;
            // X reports the button state from before the event, so a release carries Button1Mask
            // and a press carries none.
            event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
            // With propagate set to True, the server passes the event to ancestors if the target
            // has not selected the mask.
            XSendEvent (display, target, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
        }

        XSync (display, False);
    }

    void HostWindow::drainEvents()
    {
        // Reads and drops every queued event until none are pending.
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
        }
    }

    HostedUi::HostedUi (LilvWorld* world, const LilvPlugin* plugin, HostedInstance& instance, UridTable& urids,
                        HostWindow& parentIn)
        : parent (parentIn)
    {
        Node x11UiClass (lilv_new_uri (world, LV2_UI__X11UI));
        Nodes uis (lilv_plugin_get_uis (plugin));
        const LilvUI* ui = nullptr;

        // Every X11 UI matches, and the last one found is kept.
        LILV_FOREACH (uis, it, uis.get())
        if (lilv_ui_is_a (lilv_uis_get (uis.get(), it), x11UiClass.get()))
            ui = lilv_uis_get (uis.get(), it);

        if (ui == nullptr)
        {
            ADD_FAILURE() << "the plug-in has no X11 UI";
            return;
        }

        const auto binary = pathOf (lilv_ui_get_binary_uri (ui));
        const auto bundle = pathOf (lilv_ui_get_bundle_uri (ui));
        const std::string uiUri = lilv_node_as_uri (lilv_ui_get_uri (ui));

        // RTLD_NOW resolves every symbol at load, so a missing symbol fails here and dlerror
        // explains why; RTLD_LOCAL keeps the UI's symbols private.
        library = dlopen (binary.c_str(), RTLD_NOW | RTLD_LOCAL);

        if (library == nullptr)
        {
            ADD_FAILURE() << "could not load " << binary << ": " << dlerror();
            return;
        }

        const auto getDescriptor = reinterpret_cast<LV2UI_DescriptorFunction> (dlsym (library, "lv2ui_descriptor"));

        // Indices are tried from 0 until a descriptor's URI matches or the function returns null;
        // a missing entry point leaves descriptor null.
        for (uint32_t i = 0; getDescriptor != nullptr && descriptor == nullptr; ++i)
        {
            const auto* candidate = getDescriptor (i);

            if (candidate == nullptr)
                break;

            if (uiUri == candidate->URI)
                descriptor = candidate;
        }

        if (descriptor == nullptr)
        {
            ADD_FAILURE() << binary << " does not describe " << uiUri;
            return;
        }

        // The handle is this HostedUi; the capture-less lambda converts to a function pointer and
        // returns 0 after resizing the host window.
        resizeFeature = { this, [] (LV2UI_Feature_Handle self, int width, int height) {
                             static_cast<HostedUi*> (self)->parent.resize (width, height);
                             return 0;
                         } };

        const LV2_Feature mapFeature { LV2_URID__map, &urids.map };
        // LV2 passes the parent X window id cast to a pointer.
        const LV2_Feature parentFeature { LV2_UI__parent, reinterpret_cast<void*> (parent.id()) };
        const LV2_Feature instanceFeature { LV2_INSTANCE_ACCESS_URI, instance.handle() };
        const LV2_Feature idleFeature { LV2_UI__idleInterface, nullptr };
        const LV2_Feature resize { LV2_UI__resize, &resizeFeature };
        const LV2_Feature* const features[] { &mapFeature, &parentFeature, &instanceFeature, &idleFeature, &resize, nullptr };

        // The bundle path is given with a trailing slash; the write function does nothing, so
        // values the UI writes to ports are dropped.
        handle = descriptor->instantiate (
            descriptor, pluginUri.c_str(), (bundle + "/").c_str(),
            [] (LV2UI_Controller, uint32_t, uint32_t, uint32_t, const void*) {},
            this, &widget, features);

        // The idle interface is looked up only once instantiation has succeeded, and only if the
        // UI exposes extension data.
        if (handle != nullptr && descriptor->extension_data != nullptr)
            idleInterface = static_cast<const LV2UI_Idle_Interface*> (descriptor->extension_data (LV2_UI__idleInterface));

        if (handle == nullptr || widget == nullptr || idleInterface == nullptr)
            ADD_FAILURE() << "the UI did not open (handle " << handle << ", widget " << widget
                          << ", idle interface " << idleInterface << ")";
    }

    HostedUi::~HostedUi()
    {
        // cleanup runs before dlclose, because its code lives in the library.
        if (handle != nullptr)
            descriptor->cleanup (handle);

        if (library != nullptr)
            dlclose (library);
    }

    void HostedUi::idle()
    {
        // Expects isOpen(): idleInterface and handle must be set.
        idleInterface->idle (handle);
        parent.drainEvents();
    }
}
