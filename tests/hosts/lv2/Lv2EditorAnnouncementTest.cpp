// A preset chosen in the plug-in's own editor changes parameters from the plug-in's side; the
// host learns the new values only from the patch:Set messages of the next block. The click is
// sent to the editor's window as the X server sends a user's.

#include "EditorDisplay.h"
#include "LilvUi.h"

#include <chrono>
#include <thread>

namespace
{
    using namespace hosttest;

    constexpr int blockSize = 256;

    // The preset bar's "next preset" button at the editor's opening size (900 × 560): the
    // header's buttons stand 6 pixels from its top and are 24 high.
    constexpr int nextPresetX = 477, nextPresetY = 18;

    /** The values of `after` that differ from those of `before`. */
    ParameterValues valuesChangedFrom (const ParameterValues& before, const ParameterValues& after)
    {
        ParameterValues changed;

        for (const auto& [id, value] : after)
            if (const auto it = before.find (id); it == before.end() || it->second < value || value < it->second)
                changed[id] = value;

        return changed;
    }

    TEST (Lv2EditorAnnouncement, APresetChosenInTheEditorAnnouncesTheValuesItChanged)
    {
        const BuiltBundle bundle;
        ASSERT_NE (bundle.plugin, nullptr) << "no plug-in " << pluginUri << " in bundle " << lv2BundleDir();

        UridTable urids;
        HostedInstance hosted (bundle.world, bundle.plugin, urids, blockSize);
        ASSERT_TRUE (hosted.valid()) << "instantiation failed";
        hosted.activate();
        hosted.runBlock (blockSize);   // the first block announces every value

        ASSERT_TRUE (readyDisplayForEditors()) << "no X display (the host tests run under xvfb-run)";
        HostWindow window;
        ASSERT_TRUE (window.valid());
        HostedUi ui (bundle.world, bundle.plugin, hosted, urids, window);
        ASSERT_TRUE (ui.isOpen());
        ui.idle();

        const auto before = savedValues (bundle.world, urids, hosted);
        ui.click (nextPresetX, nextPresetY);

        ParameterValues changed;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);

        while (changed.empty() && std::chrono::steady_clock::now() < deadline)
        {
            ui.idle();
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
            changed = valuesChangedFrom (before, savedValues (bundle.world, urids, hosted));
        }

        ASSERT_FALSE (changed.empty()) << "the click on the next-preset button changed no parameter";

        // Every value the preset changed is announced; whatever else is announced (a preset sets
        // all parameters) carries the value the plug-in holds.
        hosted.runBlock (blockSize);
        const auto announced = announcedOnce (hosted);
        const auto current = savedValues (bundle.world, urids, hosted);
        auto expected = changed;

        for (const auto& [id, value] : announced)
            if (current.count (id) != 0)
                expected[id] = current.at (id);

        expectAnnounced (announced, expected);
    }
}
