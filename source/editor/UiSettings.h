#pragma once

#include "UiSettingsFile.h"

/** The editor's stored settings: one small properties file in the user's application-support
    area, shared by every editor of every instance on the machine. It holds one key,
    "tooltipsEnabled" ("1" or "0"). Failures are silent: a missing or unreadable file counts as
    empty, a failed write leaves the file as it was. The framework's properties-file options
    name the default place; UiSettingsFile reads and writes the file. */
class UiSettings
{
public:
    static constexpr const char* tooltipsKey = "tooltipsEnabled";

    /** Where the settings live by default (~/Library/Application Support/Quillory/VeltReverb on
        macOS, the framework's default place for the same options elsewhere). */
    static juce::PropertiesFile::Options makeOptions();

    /** Opens the settings file for `options`, or the override file if one is set. */
    static std::unique_ptr<UiSettingsFile> open (const juce::PropertiesFile::Options& options);

    /** The stored tooltip choice; on when nothing is stored. */
    static bool readTooltipsEnabled (const juce::PropertySet& settings);

    /** Stores the tooltip choice and writes the file at once, so an editor opened right after
        sees it. */
    static void storeTooltipsEnabled (UiSettingsFile& settings, bool enabled);

    /** Points every editor of this process at `file` instead of the user's own settings file
        (the tests use this); an empty File restores the default. Otherwise the environment
        variable VESK_SETTINGS_FILE, if set, names the file. */
    static void setFileOverride (const juce::File& file);
    static juce::File getFileOverride();

    /** The file `open` uses for `options`. */
    static juce::File fileFor (const juce::PropertiesFile::Options& options);
};
