#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace hosttest
{
    /** Hands one of the framework's plug-in formats to the manager. JUCE 8.0.9 took
        addDefaultFormats() out of the manager (the defaults are added by a free function since),
        and the manager's addFormat has taken the format as a unique_ptr since the same rework; the
        raw-pointer overload, the only one before, is deprecated ("Prefer the signature that
        accepts a unique_ptr"). */
    template <typename Format>
    void addHostedFormat (juce::AudioPluginFormatManager& formats)
    {
#if JUCE_VERSION >= 0x080009
        formats.addFormat (std::make_unique<Format>());
#else
        formats.addFormat (new Format());
#endif
    }
}
