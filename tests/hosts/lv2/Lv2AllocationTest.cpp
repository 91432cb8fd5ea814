// Runs the built LV2 in a plain lilv host with the plug-in's own UI open and parameters moving
// every block, and counts what the audio thread asks of the allocator inside run(): a real-time
// thread must never wait on the allocator's locks.
//
// The UI is the bundle's X11 UI, embedded in a window of this host. It asks for instance access
// (it draws the very processor the host runs), a parent window, urid:map and the idle interface,
// through which the host's UI thread drives the plug-in's message loop.

#include "AllocatorCalls.h"
#include "EditorDisplay.h"
#include "LilvHost.h"

#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
    using namespace hosttest;

    constexpr int blockSize = 480;
    constexpr int numBlocks = 1000;   // about three seconds: some 90 ticks of the editor's timer

    /** A top-level window of the host's own on the X display, for the UI to embed itself in. */
    class HostWindow
    {
    public:
        HostWindow()
            : display (XOpenDisplay (nullptr))
        {
            if (display == nullptr)
                return;

            window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 900, 560, 0, 0, 0);
            XMapWindow (display, window);
            XSync (display, False);
        }

        ~HostWindow()
        {
            if (display == nullptr)
                return;

            XDestroyWindow (display, window);
            XCloseDisplay (display);
        }

        HostWindow (const HostWindow&) = delete;
        HostWindow& operator= (const HostWindow&) = delete;

        bool valid() const noexcept { return display != nullptr; }
        Window id() const noexcept { return window; }

        void resize (int width, int height)
        {
            XResizeWindow (display, window, (unsigned int) width, (unsigned int) height);
            XFlush (display);
        }

        /** Takes what the server sent this connection, so nothing piles up. */
        void drainEvents()
        {
            while (XPending (display) > 0)
            {
                XEvent event;
                XNextEvent (display, &event);
            }
        }

    private:
        Display* display;
        Window window {};
    };

    /** The plug-in's X11 UI, loaded from its binary and instantiated the way LV2 hosts do. */
    class HostedUi
    {
    public:
        HostedUi (LilvWorld* world, const LilvPlugin* plugin, HostedInstance& instance, UridTable& urids,
                  HostWindow& parentIn)
            : parent (parentIn)
        {
            Node x11UiClass (lilv_new_uri (world, LV2_UI__X11UI));
            Nodes uis (lilv_plugin_get_uis (plugin));
            const LilvUI* ui = nullptr;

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

            library = dlopen (binary.c_str(), RTLD_NOW | RTLD_LOCAL);

            if (library == nullptr)
            {
                ADD_FAILURE() << "could not load " << binary << ": " << dlerror();
                return;
            }

            const auto getDescriptor = reinterpret_cast<LV2UI_DescriptorFunction> (dlsym (library, "lv2ui_descriptor"));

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

            resizeFeature = { this, [] (LV2UI_Feature_Handle self, int width, int height) {
                                 static_cast<HostedUi*> (self)->parent.resize (width, height);
                                 return 0;
                             } };

            const LV2_Feature mapFeature { LV2_URID__map, &urids.map };
            const LV2_Feature parentFeature { LV2_UI__parent, reinterpret_cast<void*> (parent.id()) };
            const LV2_Feature instanceFeature { LV2_INSTANCE_ACCESS_URI, instance.handle() };
            const LV2_Feature idleFeature { LV2_UI__idleInterface, nullptr };
            const LV2_Feature resize { LV2_UI__resize, &resizeFeature };
            const LV2_Feature* const features[] { &mapFeature, &parentFeature, &instanceFeature, &idleFeature, &resize, nullptr };

            LV2UI_Widget widget = nullptr;
            handle = descriptor->instantiate (
                descriptor, pluginUri.c_str(), (bundle + "/").c_str(),
                [] (LV2UI_Controller, uint32_t, uint32_t, uint32_t, const void*) {},
                this, &widget, features);

            if (handle != nullptr && descriptor->extension_data != nullptr)
                idleInterface = static_cast<const LV2UI_Idle_Interface*> (descriptor->extension_data (LV2_UI__idleInterface));

            if (handle == nullptr || widget == nullptr || idleInterface == nullptr)
                ADD_FAILURE() << "the UI did not open (handle " << handle << ", widget " << widget
                              << ", idle interface " << idleInterface << ")";
        }

        ~HostedUi()
        {
            if (handle != nullptr)
                descriptor->cleanup (handle);

            if (library != nullptr)
                dlclose (library);
        }

        HostedUi (const HostedUi&) = delete;
        HostedUi& operator= (const HostedUi&) = delete;

        bool isOpen() const noexcept { return idleInterface != nullptr; }

        /** One turn of the host's UI loop: the plug-in's pending messages, timers and drawing. */
        void idle()
        {
            idleInterface->idle (handle);
            parent.drainEvents();
        }

    private:
        static std::string pathOf (const LilvNode* fileUri)
        {
            char* path = lilv_node_get_path (fileUri, nullptr);
            std::string result = path != nullptr ? path : "";
            lilv_free (path);
            return result;
        }

        HostWindow& parent;
        void* library = nullptr;
        const LV2UI_Descriptor* descriptor = nullptr;
        LV2UI_Handle handle = nullptr;
        const LV2UI_Idle_Interface* idleInterface = nullptr;
        LV2UI_Resize resizeFeature {};
    };

    TEST (Lv2Allocation, RunNeverCallsTheAllocatorWhileTheEditorIsOpenAndParametersMove)
    {
        const BuiltBundle bundle;
        ASSERT_NE (bundle.plugin, nullptr) << "no plug-in " << pluginUri << " in bundle " << lv2BundleDir();

        UridTable urids;
        HostedInstance hosted (bundle.world, bundle.plugin, urids, blockSize);
        ASSERT_TRUE (hosted.valid()) << "instantiation failed";
        ASSERT_EQ (hosted.numAudioInputs(), 2);

        const auto preset = presetFor (bundle.world, urids, busySettings());
        ASSERT_NE (preset, nullptr);
        hosted.restore (preset.get());
        hosted.activate();

        ASSERT_TRUE (readyDisplayForEditors()) << "no X display (the host tests run under xvfb-run)";
        HostWindow window;
        ASSERT_TRUE (window.valid());
        HostedUi ui (bundle.world, bundle.plugin, hosted, urids, window);
        ASSERT_TRUE (ui.isOpen());
        ui.idle();

        std::vector<LV2_URID> parameterUrids;

        for (const auto& setting : busySettings())
            parameterUrids.push_back (urids.toUrid ((pluginUri + ":" + setting.id).c_str()));

        const auto input = makeTestSignal (2.0);
        const auto inputLength = input.front().size() / blockSize * blockSize;
        AllocatorCalls calls, editorCalls;   // on the audio thread, and on the message thread

        runOnAudioThread (
            numBlocks, [&] (int block) {
            const auto start = (std::ptrdiff_t) ((std::size_t) block * blockSize % inputLength);

            for (int ch = 0; ch < 2; ++ch)
                std::copy_n (input[(std::size_t) ch].begin() + start, blockSize, hosted.inputBuffer (ch).begin());

            const auto move = automationMoveFor (block);
            hosted.queueParameterChange (parameterUrids[move.parameter], move.plainValue());

            const ScopedAllocatorCallCount count;
            hosted.runBlock (blockSize);
            calls += count.calls(); },
            [&] {
                const ScopedAllocatorCallCount count;
                ui.idle();
                editorCalls += count.calls();
            });

        EXPECT_GT (editorCalls.total(), 0u) << "the editor did nothing on the message thread meanwhile";
        EXPECT_EQ (calls.total(), 0u)
            << calls.allocations << " allocations and " << calls.releases << " releases in " << numBlocks
            << " blocks (" << (double) calls.total() / numBlocks << " calls a block); the first from:\n"
            << calls.describeFirstCall();
    }
}
