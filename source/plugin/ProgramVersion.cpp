#include "ProgramVersion.h"

juce::String ProgramVersion::text (const char* program)
{
    return juce::String (program) + " (" + JucePlugin_Name + ") " + JucePlugin_VersionString + "\n"
        + "Copyright (C) 2026 Quillory.\n"
          "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
          "This is free software: you are free to change and redistribute it.\n"
          "There is NO WARRANTY, to the extent permitted by law.\n";
}
