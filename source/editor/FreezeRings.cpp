#include "FreezeRings.h"

#include "EditorLayout.h"

namespace
{
    constexpr int ringCount = 4;
    constexpr float breathingDepth = 8.0f;   // design pixels, either way
    constexpr float ringSpacing = 7.0f;   // design pixels
    constexpr float ringThickness = 1.5f;

    /** The rings' centre and sizes for an editor of the given size: centred on the Freeze
        button, the innermost ring a little wider than the button at rest. */
    struct RingGeometry
    {
        RingGeometry (int editorWidth, int editorHeight)
            : w ((float) editorWidth),
              scale (w / (float) EditorLayout::designWidth),
              restRadius (0.055f * w * 1.2f),
              centre (0.91f * w, 0.76f * (float) editorHeight)
        {
        }

        /** Ring k's radius for a breathing offset. */
        float radius (float breathing, int k) const noexcept
        {
            return breathing + ringSpacing * (float) k * scale + restRadius;
        }

        /** Flattened to sit around the button's pill shape. */
        juce::Rectangle<float> ellipse (float r) const noexcept
        {
            return { centre.x - r, centre.y - 0.65f * r, 2.0f * r, 1.3f * r };
        }

        float w, scale, restRadius;
        juce::Point<float> centre;
    };
}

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
    constexpr juce::uint32 ringColours[ringCount] { 0x73ffffff, 0x4cffffff, 0x2effffff, 0x14ffffff };

    const RingGeometry rings (editorWidth, editorHeight);
    const auto breathing = breathingDepth * rings.scale * std::sin (phase);

    for (int k = 0; k < ringCount; ++k)
    {
        g.setColour (juce::Colour (ringColours[k]));
        g.drawEllipse (rings.ellipse (rings.radius (breathing, k)), ringThickness);
    }
}

juce::Rectangle<int> FreezeRings::area (int editorWidth, int editorHeight)
{
    // The outermost ring fully breathed out, with half the line and its antialiased edge.
    const RingGeometry rings (editorWidth, editorHeight);
    const auto outermost = rings.ellipse (rings.radius (breathingDepth * rings.scale, ringCount - 1));
    return outermost.expanded (ringThickness / 2.0f + 1.0f).getSmallestIntegerContainer();
}
