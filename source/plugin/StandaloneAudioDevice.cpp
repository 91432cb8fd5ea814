/*
 * On the Standalone application's first start, switches the device manager to JACK when a JACK
 * server answers; plug-in wrappers, later starts and a device type already set to JACK are left
 * alone. The check is posted to the message thread and runs there once the holder exists.
 */
#include "StandaloneAudioDevice.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace
{
    constexpr const char* jack = "JACK";

    // A missing settings object counts as chosen, so the switch happens only when the application
    // can see that no set-up was saved.
    bool wasDeviceChosenBefore (juce::StandalonePluginHolder& holder)
    {
        // The application saves its device set-up under this key once one has been used.
        return holder.settings.get() == nullptr || holder.settings->containsKey ("audioSetup");
    }

    bool isJackServerRunning (juce::AudioDeviceManager& devices)
    {
        for (auto* type : devices.getAvailableDeviceTypes())
        {
            if (type->getTypeName() == jack)
            {
                // Lists the server's clients; without a server there are none.
                type->scanForDevices();
                return ! type->getDeviceNames().isEmpty();
            }
        }

        return false;
    }
}

void StandaloneAudioDevice::preferJackOnFirstStart (juce::AudioProcessor::WrapperType wrapper)
{
    if (wrapper != juce::AudioProcessor::wrapperType_Standalone)
        return;

    juce::MessageManager::callAsync ([] {
        auto* holder = juce::StandalonePluginHolder::getInstance();

        // When the holder does not exist by the time this runs, nothing changes.
        if (holder == nullptr || wasDeviceChosenBefore (*holder))
            return;

        auto& devices = holder->deviceManager;

        if (devices.getCurrentAudioDeviceType() != jack && isJackServerRunning (devices))
            devices.setCurrentAudioDeviceType (jack, true);
    });
}
