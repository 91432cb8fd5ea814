#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The Standalone application's choice of audio device on its first start. */
class StandaloneAudioDevice
{
public:
    /** In the Standalone application only: when no audio device was chosen before and a JACK
        server is running, the application plays through JACK instead of the framework's first
        device type (ALSA). Anything the user chose later is kept, since the application saves
        it and never asks again. Called while the application makes its processor, before it
        opens any device, so the switch is posted to the message thread. */
    static void preferJackOnFirstStart (juce::AudioProcessor::WrapperType wrapper);
};
