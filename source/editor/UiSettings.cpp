/*
 * Decides where the editor's settings file lives, and reads and writes its tooltip flag. fileFor
 * tries, in order, the process-wide override, the VESK_SETTINGS_FILE environment variable and then
 * the framework's default file for the options; open hands the chosen file to UiSettingsFile.
 */
#include "UiSettings.h"

namespace
{
    constexpr const char* locationVariable = "VESK_SETTINGS_FILE";

    // A function-local static, made on first use and shared by every caller in the process; an
    // empty File means no override.
    juce::File& fileOverride()
    {
        static juce::File file;
        return file;
    }
}

juce::PropertiesFile::Options UiSettings::makeOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "VeltReverb";
    options.filenameSuffix = ".settings";
    options.folderName = {};
    options.osxLibrarySubFolder = "Application Support/Quillory/VeltReverb";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

juce::File UiSettings::fileFor (const juce::PropertiesFile::Options& options)
{
    if (fileOverride() != juce::File())
        return fileOverride();

    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable (locationVariable, {});

    // A relative value resolves against the process's working directory, not the settings folder.
    if (fromEnvironment.isNotEmpty())
        return juce::File::getCurrentWorkingDirectory().getChildFile (fromEnvironment);

    return options.getDefaultFile();
}

std::unique_ptr<UiSettingsFile> UiSettings::open (const juce::PropertiesFile::Options& options)
{
    // The options serve here only to name the default file, through fileFor.
    return std::make_unique<UiSettingsFile> (fileFor (options));
}

bool UiSettings::readTooltipsEnabled (const juce::PropertySet& settings)
{
    // With no stored key the result is true; a stored "0" reads as off.
    return settings.getBoolValue (tooltipsKey, true);
}

void UiSettings::storeTooltipsEnabled (UiSettingsFile& settings, bool enabled)
{
    // setValue raises propertyChanged, so saveIfNeeded below writes instead of returning at once.
    settings.setValue (tooltipsKey, enabled ? "1" : "0");
    settings.saveIfNeeded();
}

void UiSettings::setFileOverride (const juce::File& file)
{
    fileOverride() = file;
}

juce::File UiSettings::getFileOverride()
{
    return fileOverride();
}
