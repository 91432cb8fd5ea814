#pragma once

#include "ControlAttachment.h"
#include "EditorLayout.h"
#include "SelvaneLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

/** The four mode switches at the window's right-hand side: Ghost, Phantom, Reverse and Freeze,
    each with an LED beside it, the rings that breathe around Freeze while it is on, and the
    Phantom/Ghost lock. Its buttons are its only part that takes the mouse; everything else
    passes through to the window. */
class ModeColumn : public juce::Component
{
public:
    /** The opacity of a control that the current mode takes out of play. */
    static constexpr float mutedAlpha = 0.4f;

    ModeColumn (juce::AudioProcessorValueTreeState&, SelvaneLookAndFeel&);

    /** Takes the column's place in the window and places the buttons in it. */
    void setLayout (const EditorLayout&);

    /** One refresh tick: shows switch changes that arrived off the message thread, holds the
        Phantom/Ghost lock, advances the rings, and repaints only what changed: an LED whose
        switch changed, and the rings while Freeze is on (and once more when it goes off). */
    void refresh();

    /** Draws the LEDs and the rings; the buttons draw themselves. */
    void paint (juce::Graphics&) override;

    bool isPhantomOn() const;

    /** The area the rings can reach at any phase, in the window's coordinates. */
    juce::Rectangle<int> ringsArea() const;

    /** The area one button's LED covers, lit or not, in the window's coordinates. */
    juce::Rectangle<int> ledArea (const juce::Button&) const;

    juce::ToggleButton ghostButton;
    ControlAttachment ghostAttachment;
    juce::ToggleButton phantomButton;
    ControlAttachment phantomAttachment;
    juce::ToggleButton freezeButton, reverseButton;
    ControlAttachment freezeAttachment, reverseAttachment;

    float freezePhase = 0.0f;

private:
    struct ButtonEntry;
    static const ButtonEntry buttonEntries[];

    void addButton (const ButtonEntry&);
    void lockGhost (bool phantomOn);
    void switchGhostOff();
    void repaintChangedLeds();
    void advanceRings();
    void repaintInWindow (juce::Rectangle<int> windowArea);

    juce::Point<int> ledCentre (const juce::Button&) const;
    static void drawLED (juce::Graphics&, float x, float y, bool lit);

    juce::RangedAudioParameter& ghostParameter;
    std::atomic<float>& ghostValue;
    std::atomic<float>& phantomValue;

    EditorLayout layout { 0, 0 };

    /** What the last paint showed, or what the next one will: one LED per entry, and the rings. */
    std::array<bool, 4> ledsLit {};
    bool ringsShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeColumn)
};
