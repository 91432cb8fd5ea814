/*
 * Redirects the UI settings file through ScopedFileRedirect, using the settings class's override
 * getter and setter.
 */
#include "TemporaryUiSettingsFile.h"

#include "editor/UiSettings.h"

namespace testing_support
{
    TemporaryUiSettingsFile::TemporaryUiSettingsFile()
        : ScopedFileRedirect ("vesk-settings-test", "VeltReverb.settings", "VESK_SETTINGS_FILE",
                              &UiSettings::getFileOverride, &UiSettings::setFileOverride)
    {
    }
}
