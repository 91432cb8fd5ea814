/*
 * Finds the built VST3 bundle, scans it with the framework's VST3 hosting and creates instances
 * from the first type the scan found. It also wraps the plug-in's XML state in the host's VST3
 * state format so that hosted instances accept it.
 */
#include "Vst3Host.h"

#include "HostedFormat.h"

namespace hosttest
{
    juce::File vst3BundleFolder()
    {
        auto f = juce::File (VESK_VST3_BINARY);

        // Climbs from the module file until a folder ends in .vst3; if none does, the loop stops
        // at the filesystem root, which is its own parent.
        while (f != f.getParentDirectory() && ! f.hasFileExtension ("vst3"))
            f = f.getParentDirectory();

        return f;
    }

    juce::MemoryBlock hostStateFor (const std::vector<ParameterSetting>& settings)
    {
        juce::MemoryBlock pluginBlob;

        // If the XML does not parse, the plug-in blob stays empty and <IComponent> holds the base
        // 64 of nothing.
        if (auto xml = juce::parseXML (juce::String::fromUTF8 (stateXml (settings).c_str())))
            juce::AudioProcessor::copyXmlToBinary (*xml, pluginBlob);

        juce::XmlElement state ("VST3PluginState");
        state.createNewChildElement ("IComponent")->addTextElement (pluginBlob.toBase64Encoding());

        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (state, blob);
        return blob;
    }

    Vst3Host::Vst3Host()
    {
        addHostedFormat<juce::VST3PluginFormat> (formats);

        // Only the VST3 format's scan fills `found`; a failed scan leaves it empty, which
        // createInstance reports.
        for (auto* format : formats.getFormats())
            if (format->getName() == "VST3")
                format->findAllTypesForFile (found, vst3BundleFolder().getFullPathName());
    }

    std::unique_ptr<juce::AudioPluginInstance> Vst3Host::createInstance (int blockSize)
    {
        if (found.isEmpty())
        {
            ADD_FAILURE() << "no plug-in found in " << vst3BundleFolder().getFullPathName();
            return {};
        }

        juce::String error;
        auto instance = formats.createPluginInstance (*found[0], sampleRate, blockSize, error);

        if (instance == nullptr)
            ADD_FAILURE() << "could not create an instance: " << error;

        return instance;
    }
}
