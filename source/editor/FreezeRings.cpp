#include "FreezeRings.h"

#include "EditorLayout.h"

float FreezeRings::nextPhase (float phase, bool frozen) noexcept
{
    if (! frozen)
        return 0.0f;

    phase += phaseStep;
    return phase >= fullTurn ? phase - fullTurn : phase;
}

void FreezeRings::paint (juce::Graphics& g, int editorWidth, int editorHeight, float phase)
{
    // White, fading outward.
    constexpr juce::uint32 ringColours[] { 0x73ffffff, 0x4cffffff, 0x2effffff, 0x14ffffff };

    const auto w = (float) editorWidth;
    const auto scale = w / (float) EditorLayout::designWidth;
    const auto breathing = 8.0f * scale * std::sin (phase);
    const auto restRadius = 0.055f * w * 1.2f;

    // Centred on the Freeze button, flattened to sit around its pill shape.
    const juce::Point<float> centre (0.91f * w, 0.76f * (float) editorHeight);

    for (int k = 0; k < 4; ++k)
    {
        const auto r = breathing + 7.0f * (float) k * scale + restRadius;
        g.setColour (juce::Colour (ringColours[k]));
        g.drawEllipse (centre.x - r, centre.y - 0.65f * r, 2.0f * r, 1.3f * r, 1.5f);
    }
}
