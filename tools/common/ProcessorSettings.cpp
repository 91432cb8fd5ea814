/*
 * Applies a command line's preset and then its --set assignments to a processor, so each
 * assignment overrides the preset's value.
 */
#include "ProcessorSettings.h"

#include "PresetCatalog.h"
#include "plugin/CorvaneAudioProcessor.h"

void ProcessorSettings::applyTo (CorvaneAudioProcessor& processor) const
{
    if (presetName.isNotEmpty())
        processor.presetManager.loadPreset (PresetCatalog::indexOf (processor.presetManager, presetName));

    for (const auto& assignment : assignments)
        assignment.applyTo (processor.apvts);
}
