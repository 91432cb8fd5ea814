/*
 * Looks up each parameter's atomic value once, at construction, and copies them all into a
 * BlockSettings on every call to read.
 */
#include "BlockSettingsReader.h"

#include "dsp/ParameterLayout.h"

// Every ID must name a parameter in the tree's layout, since read dereferences each pointer
// unchecked; the pointers lead into the tree's parameters, so the reader must not outlive the
// tree.
BlockSettingsReader::BlockSettingsReader (juce::AudioProcessorValueTreeState& apvts)
    : roomSize (apvts.getRawParameterValue (ParamID::roomSize)),
      damping (apvts.getRawParameterValue (ParamID::damping)),
      wetLevel (apvts.getRawParameterValue (ParamID::wetLevel)),
      width (apvts.getRawParameterValue (ParamID::width)),
      veltEffect (apvts.getRawParameterValue (ParamID::veltEffect)),
      veltSpeed (apvts.getRawParameterValue (ParamID::veltSpeed)),
      ghostMode (apvts.getRawParameterValue (ParamID::ghostMode)),
      phantomMode (apvts.getRawParameterValue (ParamID::phantomMode)),
      preDelay (apvts.getRawParameterValue (ParamID::preDelay)),
      highCut (apvts.getRawParameterValue (ParamID::highCut)),
      lowCut (apvts.getRawParameterValue (ParamID::lowCut)),
      widthMod (apvts.getRawParameterValue (ParamID::widthMod)),
      reverseReverb (apvts.getRawParameterValue (ParamID::reverseReverb)),
      freeze (apvts.getRawParameterValue (ParamID::freeze))
{
}

BlockSettings BlockSettingsReader::read() const noexcept
{
    // Each field is its own atomic load, so the result is not one snapshot: another thread may
    // change a parameter between two loads.
    BlockSettings s;
    s.roomSize = roomSize->load();
    s.damping = damping->load();
    s.wetLevel = wetLevel->load();
    s.width = width->load();
    s.veltEffect = veltEffect->load();
    s.veltSpeed = veltSpeed->load();
    // Switch parameters are stored as floats and isOn turns them into booleans; the other values
    // pass through as they are.
    s.ghost = ParameterLayout::isOn (ghostMode->load());
    s.phantom = ParameterLayout::isOn (phantomMode->load());
    s.preDelayMs = preDelay->load();
    s.highCut = highCut->load();
    s.lowCut = lowCut->load();
    s.widthMod = widthMod->load();
    s.reverse = ParameterLayout::isOn (reverseReverb->load());
    s.freeze = ParameterLayout::isOn (freeze->load());
    return s;
}
