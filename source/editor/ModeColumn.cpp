#include "ModeColumn.h"

#include "FreezeRings.h"
#include "dsp/ParameterLayout.h"

struct ModeColumn::ButtonEntry
{
    juce::ToggleButton ModeColumn::*button;
    EditorLayout::ModeButton place;
    const char* parameterID;   // text and tooltip are in the parameter table
};

namespace
{
    using Mode = EditorLayout::ModeButton;

    // An LED sits this far left of its button's left edge, level with the button's middle.
    constexpr int ledOffset = 16;

    // The lit LED's glow is the widest of its shapes; its antialiased edge reaches one pixel further.
    constexpr float ledGlowDiameter = 18.0f;
    constexpr float ledEdge = 1.0f;

    juce::RangedAudioParameter& parameterOf (juce::AudioProcessorValueTreeState& parameters, const char* id)
    {
        return *parameters.getParameter (id);
    }
}

// In the order of the column, top to bottom.
const ModeColumn::ButtonEntry ModeColumn::buttonEntries[] {
    { &ModeColumn::ghostButton, Mode::ghost, ParamID::ghostMode },
    { &ModeColumn::phantomButton, Mode::phantom, ParamID::phantomMode },
    { &ModeColumn::reverseButton, Mode::reverse, ParamID::reverseReverb },
    { &ModeColumn::freezeButton, Mode::freeze, ParamID::freeze },
};

ModeColumn::ModeColumn (juce::AudioProcessorValueTreeState& parameters, SelvaneLookAndFeel& buttonLookAndFeel)
    : ghostAttachment (parameterOf (parameters, ParamID::ghostMode), ghostButton),
      phantomAttachment (parameterOf (parameters, ParamID::phantomMode), phantomButton),
      freezeAttachment (parameterOf (parameters, ParamID::freeze), freezeButton),
      reverseAttachment (parameterOf (parameters, ParamID::reverseReverb), reverseButton),
      ghostParameter (parameterOf (parameters, ParamID::ghostMode)),
      ghostValue (*parameters.getRawParameterValue (ParamID::ghostMode)),
      phantomValue (*parameters.getRawParameterValue (ParamID::phantomMode))
{
    // Presses between the buttons reach whatever lies below the column.
    setInterceptsMouseClicks (false, true);

    for (const auto& entry : buttonEntries)
    {
        auto& button = this->*entry.button;
        const auto& parameter = ParameterTable::at (entry.parameterID);

        // The attachment carries every change to the parameter; the button has no click action of its own.
        button.setButtonText (parameter.caption);
        button.setClickingTogglesState (true);
        button.setLookAndFeel (&buttonLookAndFeel);
        button.setTooltip (parameter.tooltip);
        addAndMakeVisible (button);
    }
}

void ModeColumn::setLayout (const EditorLayout& newLayout)
{
    layout = newLayout;
    setBounds (layout.modeColumn());

    for (const auto& entry : buttonEntries)
        (this->*entry.button).setBounds (layout.modeButton (entry.place) - getPosition());
}

//==============================================================================
bool ModeColumn::isPhantomOn() const
{
    return ParameterLayout::isOn (phantomValue.load());
}

void ModeColumn::refresh()
{
    for (auto* attachment : { &ghostAttachment, &phantomAttachment, &freezeAttachment, &reverseAttachment })
        attachment->refresh();

    freezePhase = FreezeRings::nextPhase (freezePhase, freezeButton.getToggleState());
    lockGhost (isPhantomOn());
    repaintChangedLeds();
    advanceRings();
}

void ModeColumn::lockGhost (bool phantomOn)
{
    // One direction only: Phantom overrides Ghost, and Ghost stays off once Phantom is released.
    // The lock reads and sets the parameter, not the button: a disabled button may refuse to be
    // switched (the framework's does from 8.0.11), and the Ghost button is disabled right here.
    if (phantomOn && ParameterLayout::isOn (ghostValue.load()))
        switchGhostOff();

    ghostButton.setEnabled (! phantomOn);
    ghostButton.setAlpha (phantomOn ? mutedAlpha : 1.0f);
}

void ModeColumn::switchGhostOff()
{
    // A whole gesture, as a click on the button would make it; the attachment shows the result.
    ghostParameter.beginChangeGesture();
    ghostParameter.setValueNotifyingHost (ghostParameter.convertTo0to1 (0.0f));
    ghostParameter.endChangeGesture();
}

void ModeColumn::repaintChangedLeds()
{
    static_assert (std::size (buttonEntries) == std::tuple_size<decltype (ledsLit)>::value, "one LED per button");

    for (size_t i = 0; i < std::size (buttonEntries); ++i)
    {
        const auto& button = this->*buttonEntries[i].button;
        const bool lit = button.getToggleState();

        if (lit != ledsLit[i])
        {
            ledsLit[i] = lit;
            repaintInWindow (ledArea (button));
        }
    }
}

void ModeColumn::advanceRings()
{
    // While frozen the rings move on every tick; once released they need one last repaint to go.
    const bool frozen = freezeButton.getToggleState();

    if (frozen || ringsShown)
        repaintInWindow (ringsArea());

    ringsShown = frozen;
}

void ModeColumn::repaintInWindow (juce::Rectangle<int> windowArea)
{
    repaint (windowArea - getPosition());
}

//==============================================================================
juce::Point<int> ModeColumn::ledCentre (const juce::Button& button) const
{
    const auto bounds = button.getBounds() + getPosition();
    return { bounds.getX() - ledOffset, bounds.getY() + bounds.getHeight() / 2 };
}

juce::Rectangle<int> ModeColumn::ledArea (const juce::Button& button) const
{
    return juce::Rectangle<float> (ledGlowDiameter, ledGlowDiameter)
        .withCentre (ledCentre (button).toFloat())
        .expanded (ledEdge)
        .getSmallestIntegerContainer();
}

juce::Rectangle<int> ModeColumn::ringsArea() const
{
    return FreezeRings::area (layout.getWidth(), layout.getHeight());
}

void ModeColumn::paint (juce::Graphics& g)
{
    // The LEDs and the rings are laid out on the window. Drawing them in its coordinates, with
    // the column's offset taken back whole, puts every pixel exactly where the window would.
    g.setOrigin (-getPosition());

    // A disabled button that is on still shows a lit LED.
    for (const auto& entry : buttonEntries)
    {
        const auto& button = this->*entry.button;
        const auto centre = ledCentre (button).toFloat();
        drawLED (g, centre.x, centre.y, button.getToggleState());
    }

    if (freezeButton.getToggleState())
        FreezeRings::paint (g, layout.getWidth(), layout.getHeight(), freezePhase);
}

void ModeColumn::drawLED (juce::Graphics& g, float x, float y, bool lit)
{
    if (lit)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x40));
        g.fillEllipse (x - 9.0f, y - 9.0f, 18.0f, 18.0f);
        g.setColour (juce::Colour (0xffdddddd));
        g.fillEllipse (x - 5.0f, y - 5.0f, 10.0f, 10.0f);
        g.setColour (juce::Colour (0xff808080));
        g.drawEllipse (x - 5.0f, y - 5.0f, 10.0f, 10.0f, 1.0f);
        return;
    }

    g.setColour (juce::Colour (0xff2a2a2a));
    g.fillEllipse (x - 4.0f, y - 4.0f, 8.0f, 8.0f);
    g.setColour (juce::Colour (0xff606060));
    g.drawEllipse (x - 4.0f, y - 4.0f, 8.0f, 8.0f, 1.0f);
}
