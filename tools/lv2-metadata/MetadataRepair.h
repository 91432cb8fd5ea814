#pragma once

#include "TurtleFile.h"

#include <string>

/** Mends the description files that the framework's LV2 wrapper writes at build time, statement by
    statement, so that lv2_validate finds nothing wrong and hosts file the plug-in under its class.
    It works on what the files say, not on how they are laid out, so it serves any framework
    version; a statement that is already right is left alone, and running it twice changes nothing.

    - Every plug-in (a subject of type lv2:Plugin) is also of type `pluginClass` and, where it
      names a maintainer or a release, of type doap:Project, the domain of those two.
    - Parameters (lv2:Parameter) carry no lv2:portProperty: port properties belong to ports.
    - Only extension data is listed as lv2:extensionData (not the feature ui:noUserResize), and only
      features as lv2:optionalFeature or lv2:requiredFeature (not the interface opts:interface).
    - A preset whose label is empty is left out with everything it holds. */
void repairLv2Metadata (TurtleFile& file, const std::string& pluginClass);
