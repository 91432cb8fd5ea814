// Compiled into the framework's juce_lv2_helper, which the build runs to write the LV2's
// metadata files. The helper loads the plug-in and opens its editor, and these write what any
// instance writes (the editor's settings file, and the desktop settings cache filled while the
// framework asks whether the desktop is dark). All of that goes to a folder in the build tree
// instead of the builder's home. It runs before the helper's main, so before the plug-in is
// loaded; the step needs no display, so the builder's display is not used either.

#include <cstdlib>
#include <string>

#include <sys/stat.h>

namespace
{
    void makeFolder (const std::string& path)
    {
        // The runtime folder must be private, or the settings library refuses it.
        ::mkdir (path.c_str(), 0700);
        ::chmod (path.c_str(), 0700);
    }

    struct ScratchHome
    {
        ScratchHome()
        {
            const std::string home = VESK_LV2_HELPER_HOME;
            makeFolder (home);
            makeFolder (home + "/runtime");

            ::setenv ("HOME", home.c_str(), 1);
            ::setenv ("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
            ::setenv ("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
            ::setenv ("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
            ::setenv ("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
            ::setenv ("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
            ::unsetenv ("DISPLAY");
            ::unsetenv ("WAYLAND_DISPLAY");
        }
    };

    const ScratchHome scratchHome;
}
