#include "CaseName.h"
#include "EditorTestSupport.h"
#include "PendingMessages.h"
#include "editor/FreezeRings.h"
#include "dsp/ParameterLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

using namespace testing_support;

namespace
{
    using Editor = CorvaneAudioProcessorEditor;

    class CorvaneAudioProcessorEditorOpen : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The tests tick the editor themselves: a real tick could land in any delivery of
            // queued messages and act before the test looks.
            editor().stopTimer();

            for (const auto* id : { ParamID::ghostMode, ParamID::phantomMode, ParamID::freeze, ParamID::reverseReverb })
                open.setParameter (id, 0.0f);

            editor().timerCallback();
        }

        Editor& editor()   { return *open.editor; }

        OpenEditor open;
    };

    struct KnobCase
    {
        const char* paramID;
        juce::Slider Editor::* slider;
        float value;
        const char* readout;
    };

    const KnobCase knobCases[] {
        { ParamID::roomSize,   &Editor::roomSizeSlider,   0.5f,    "50%" },
        { ParamID::damping,    &Editor::dampingSlider,    0.25f,   "25%" },
        { ParamID::wetLevel,   &Editor::wetLevelSlider,   0.33f,   "33%" },
        { ParamID::width,      &Editor::widthSlider,      1.0f,    "100%" },
        { ParamID::veltEffect, &Editor::veltEffectSlider, 0.75f,   "75%" },
        { ParamID::veltSpeed,  &Editor::veltSpeedSlider,  8.0f,    "8.0 Hz" },
        { ParamID::preDelay,   &Editor::preDelaySlider,   35.7f,   "35 ms" },
        { ParamID::highCut,    &Editor::highCutSlider,    1000.0f, "1.0 kHz" },
        { ParamID::lowCut,     &Editor::lowCutSlider,     1000.0f, "1.0 kHz" },
        { ParamID::lowCut,     &Editor::lowCutSlider,     20.0f,   "20 Hz" },
        { ParamID::widthMod,   &Editor::widthModSlider,   0.45f,   "45%" },
    };

    /** Puts the parameter somewhere else, so that setting the value afterwards is a change. */
    void moveAwayFrom (OpenEditor& open, const char* id, float value)
    {
        const auto* param = open.processor.apvts.getParameter (id);
        const auto middle = param->convertFrom0to1 (0.5f);
        open.setParameter (id, juce::approximatelyEqual (middle, value) ? param->convertFrom0to1 (0.25f) : middle);
    }

    void PrintTo (const KnobCase& c, std::ostream* os)   { *os << c.paramID << " at " << c.readout; }

    class CorvaneAudioProcessorEditorKnob : public ::testing::TestWithParam<KnobCase>
    {
    protected:
        OpenEditor open;
    };

    bool takesClicks (const juce::Component& component)
    {
        bool self = false, children = false;
        component.getInterceptsMouseClicks (self, children);
        return self && children;
    }

    bool ignoresClicks (const juce::Component& component)
    {
        bool self = true, children = true;
        component.getInterceptsMouseClicks (self, children);
        return ! self && ! children;
    }

    std::vector<juce::Component*> allDescendants (juce::Component& parent)
    {
        std::vector<juce::Component*> found;

        for (auto* child : parent.getChildren())
        {
            found.push_back (child);
            const auto below = allDescendants (*child);
            found.insert (found.end(), below.begin(), below.end());
        }

        return found;
    }

    int brightnessSum (const juce::Image& image, juce::Rectangle<int> area)
    {
        int sum = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);
                sum += pixel.getRed() + pixel.getGreen() + pixel.getBlue();
            }

        return sum;
    }
}

//==============================================================================
TEST_P (CorvaneAudioProcessorEditorKnob, AutomationMovesTheKnobAndShowsTheReadoutOverIt)
{
    const auto& c = GetParam();
    auto& slider = open.editor.get()->*c.slider;

    moveAwayFrom (open, c.paramID, c.value);
    open.setParameter (c.paramID, c.value);

    const auto& readout = open.editor->knobValueLabel;
    EXPECT_NEAR (slider.getValue(), c.value, 1.0e-4);
    EXPECT_TRUE (readout.isVisible());
    EXPECT_EQ (readout.getText(), juce::String (c.readout));
    EXPECT_EQ (readout.getBounds().getCentre(), slider.getBounds().getCentre());
    EXPECT_EQ (readout.getBounds().getWidth(), 60);
    EXPECT_EQ (readout.getBounds().getHeight(), 20);
}

TEST_P (CorvaneAudioProcessorEditorKnob, DoubleClickReturnsToTheParameterDefault)
{
    const auto& c = GetParam();
    const auto& slider = open.editor.get()->*c.slider;
    const auto* param = open.processor.apvts.getParameter (c.paramID);

    EXPECT_TRUE (slider.isDoubleClickReturnEnabled());
    EXPECT_NEAR (slider.getDoubleClickReturnValue(), param->convertFrom0to1 (param->getDefaultValue()), 1.0e-4);
}

INSTANTIATE_TEST_SUITE_P (, CorvaneAudioProcessorEditorKnob, ::testing::ValuesIn (knobCases), CaseName());

TEST_F (CorvaneAudioProcessorEditorOpen, ReadoutKeepsItsSizeAtEverySizeAndFollowsTheKnob)
{
    for (int i = 0; i < 3; ++i)
    {
        editor().setSizeIndex (i);
        editor().highCutSlider.setValue (5000.0 + i, juce::sendNotificationSync);

        EXPECT_EQ (editor().knobValueLabel.getBounds().getCentre(), editor().highCutSlider.getBounds().getCentre());
        EXPECT_EQ (editor().knobValueLabel.getWidth(), 60);
        EXPECT_EQ (editor().knobValueLabel.getHeight(), 20);
    }
}

TEST_F (CorvaneAudioProcessorEditorOpen, ReadoutStaysHiddenWhileAPresetLoads)
{
    editor().beginPresetLoad();
    open.setParameter (ParamID::damping, 0.11f);
    open.setParameter (ParamID::highCut, 3000.0f);
    editor().endPresetLoad();

    EXPECT_FALSE (editor().knobValueLabel.isVisible());
    EXPECT_NEAR (editor().highCutSlider.getValue(), 3000.0, 0.01);
}

TEST_F (CorvaneAudioProcessorEditorOpen, TheEndOfADragOnAnyKnobHidesTheReadout)
{
    open.setParameter (ParamID::roomSize, 0.77f);
    ASSERT_TRUE (editor().knobValueLabel.isVisible());

    editor().dampingSlider.onDragEnd();
    EXPECT_FALSE (editor().knobValueLabel.isVisible());
}

TEST_F (CorvaneAudioProcessorEditorOpen, ClickingAModeButtonFlipsItsParameterAndTheHostFlipsTheButton)
{
    editor().reverseButton.triggerClick();
    deliverPendingMessages();
    EXPECT_EQ (open.parameter (ParamID::reverseReverb), 1.0f);

    open.setParameter (ParamID::reverseReverb, 0.0f);
    EXPECT_FALSE (editor().reverseButton.getToggleState());
}

TEST_F (CorvaneAudioProcessorEditorOpen, EveryControlExplainsItselfInARoundedTipInsideTheEditor)
{
    auto& e = editor();

    for (auto* control : std::initializer_list<juce::SettableTooltipClient*> {
             &e.roomSizeSlider, &e.dampingSlider, &e.wetLevelSlider, &e.widthSlider, &e.veltEffectSlider,
             &e.veltSpeedSlider, &e.preDelaySlider, &e.highCutSlider, &e.lowCutSlider, &e.widthModSlider,
             &e.ghostButton, &e.phantomButton, &e.reverseButton, &e.freezeButton })
        EXPECT_TRUE (control->getTooltip().isNotEmpty());

    EXPECT_EQ (e.tooltipWindow.getParentComponent(), &e);
    EXPECT_EQ (&e.tooltipWindow.getLookAndFeel(), &e.editorLookAndFeel);
    EXPECT_FALSE (e.tooltipWindow.isOpaque());
}

//==============================================================================
TEST (CorvaneAudioProcessorEditor, ShowsTheCaptionsButtonTextsAndTooltipsAsWritten)
{
    OpenEditor open;
    const auto controls = allDescendants (*open.editor);

    juce::StringArray labelTexts, knobTips;
    std::map<juce::String, juce::String> modeButtonTips;

    for (auto* c : controls)
    {
        if (auto* label = dynamic_cast<juce::Label*> (c))
            labelTexts.add (label->getText());
        else if (auto* knob = dynamic_cast<juce::Slider*> (c))
            knobTips.add (knob->getTooltip());
        else if (auto* button = dynamic_cast<juce::ToggleButton*> (c))
            modeButtonTips[button->getButtonText()] = button->getTooltip();
    }

    for (const auto* caption : { "ROOM SIZE", "DAMPING", "WET LEVEL", "WIDTH", "INTENSITY", "SPEED",
                                 "PRE DELAY", "HIGH CUT", "LOW CUT", "WIDTH MOD" })
        EXPECT_TRUE (labelTexts.contains (caption)) << caption;

    knobTips.sort (false);
    EXPECT_EQ (knobTips, juce::StringArray ({ "Damping: absorbs high frequencies in the tail",
                                              "High Cut: low-pass filter on reverb tail",
                                              "Low Cut: high-pass filter on reverb tail",
                                              "Pre Delay: delay before reverb hits (ms)",
                                              "Room Size: controls reverb room size",
                                              "Velt Effect: intensity of pitch modulation",
                                              "Velt Speed: rate of pitch modulation LFO",
                                              "Wet Level: reverb mix amount",
                                              "Width Mod: slow LFO modulates stereo width",
                                              "Width: stereo width of reverb" }));

    const std::map<juce::String, juce::String> expectedModeButtons {
        { "GHOST", "Ghost: removes dry signal, wet only" },
        { "PHANTOM", "Phantom: only Velt Effect passes through" },
        { "REVERSE", "Reverse: plays reverb tail backwards" },
        { "FREEZE", "Freeze: holds reverb tail indefinitely" },
    };
    EXPECT_EQ (modeButtonTips, expectedModeButtons);
}

TEST_F (CorvaneAudioProcessorEditorOpen, PhantomSwitchesGhostOffLocksItAndFadesTheWetLevel)
{
    open.setParameter (ParamID::ghostMode, 1.0f);
    open.setParameter (ParamID::phantomMode, 1.0f);
    editor().timerCallback();

    EXPECT_EQ (open.parameter (ParamID::ghostMode), 0.0f);
    EXPECT_FALSE (editor().ghostButton.getToggleState());
    EXPECT_FALSE (editor().ghostButton.isEnabled());
    EXPECT_NEAR (editor().ghostButton.getAlpha(), 0.4f, 0.01f);
    EXPECT_NEAR (editor().wetLevelSlider.getAlpha(), 0.4f, 0.01f);
    EXPECT_NEAR (editor().wetLevelLabel.getAlpha(), 0.4f, 0.01f);
    EXPECT_TRUE (ignoresClicks (editor().wetLevelSlider));
}

TEST_F (CorvaneAudioProcessorEditorOpen, PhantomOffReleasesGhostButLeavesItOff)
{
    open.setParameter (ParamID::ghostMode, 1.0f);
    open.setParameter (ParamID::phantomMode, 1.0f);
    editor().timerCallback();
    open.setParameter (ParamID::phantomMode, 0.0f);
    editor().timerCallback();

    EXPECT_EQ (open.parameter (ParamID::ghostMode), 0.0f);
    EXPECT_TRUE (editor().ghostButton.isEnabled());
    EXPECT_FLOAT_EQ (editor().ghostButton.getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ (editor().wetLevelSlider.getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ (editor().wetLevelLabel.getAlpha(), 1.0f);
    EXPECT_TRUE (takesClicks (editor().wetLevelSlider));
}

TEST_F (CorvaneAudioProcessorEditorOpen, GhostAutomatedOnUnderPhantomIsSwitchedOffAgain)
{
    open.setParameter (ParamID::phantomMode, 1.0f);
    editor().timerCallback();
    open.setParameter (ParamID::ghostMode, 1.0f);
    editor().timerCallback();

    EXPECT_EQ (open.parameter (ParamID::ghostMode), 0.0f);
}

TEST_F (CorvaneAudioProcessorEditorOpen, GhostNeverTouchesPhantomOrTheWetLevel)
{
    open.setParameter (ParamID::ghostMode, 1.0f);
    editor().timerCallback();

    EXPECT_EQ (open.parameter (ParamID::phantomMode), 0.0f);
    EXPECT_TRUE (editor().ghostButton.getToggleState());
    EXPECT_FLOAT_EQ (editor().wetLevelSlider.getAlpha(), 1.0f);
}

TEST_F (CorvaneAudioProcessorEditorOpen, FreezePhaseStepsWhileFrozenAndResetsWhenReleased)
{
    open.setParameter (ParamID::freeze, 1.0f);
    editor().timerCallback();
    editor().timerCallback();
    EXPECT_FLOAT_EQ (editor().freezePhase, 2.0f * FreezeRings::phaseStep);

    open.setParameter (ParamID::freeze, 0.0f);
    editor().timerCallback();
    EXPECT_EQ (editor().freezePhase, 0.0f);
}

//==============================================================================
TEST_F (CorvaneAudioProcessorEditorOpen, AParameterChangeMarksThePresetModifiedAtTheNextTick)
{
    int requests = 0;
    editor().onPresetModified = [&requests] { ++requests; };

    open.setParameter (ParamID::damping, 0.31f);
    EXPECT_EQ (requests, 0);

    editor().timerCallback();
    EXPECT_EQ (requests, 1);

    editor().timerCallback();
    EXPECT_EQ (requests, 1);
}

TEST_F (CorvaneAudioProcessorEditorOpen, ChangesWhileAPresetLoadsLeaveTheMarkerOff)
{
    int requests = 0;
    editor().onPresetModified = [&requests] { ++requests; };

    editor().beginPresetLoad();
    open.setParameter (ParamID::damping, 0.12f);
    open.setParameter (ParamID::freeze, 1.0f);
    editor().endPresetLoad();
    editor().timerCallback();

    EXPECT_EQ (requests, 0);
}

TEST_F (CorvaneAudioProcessorEditorOpen, AChangeJustBeforeAPresetLoadIsNotMarkedAfterIt)
{
    int requests = 0;
    editor().onPresetModified = [&requests] { ++requests; };

    open.setParameter (ParamID::damping, 0.13f);
    editor().beginPresetLoad();
    open.setParameter (ParamID::damping, 0.5f);
    editor().endPresetLoad();
    editor().timerCallback();

    EXPECT_EQ (requests, 0);

    open.setParameter (ParamID::damping, 0.14f);
    editor().timerCallback();
    EXPECT_EQ (requests, 1);
}

TEST_F (CorvaneAudioProcessorEditorOpen, AutomationFromAnotherThreadPostsNothingAndIsMarkedByTheTimer)
{
    int requests = 0;
    editor().onPresetModified = [&requests] { ++requests; };

    std::thread host ([this] { open.setParameter (ParamID::widthMod, 0.42f); });
    host.join();

    deliverPendingMessages();
    EXPECT_EQ (requests, 0);

    editor().timerCallback();
    EXPECT_EQ (requests, 1);
}

TEST_F (CorvaneAudioProcessorEditorOpen, AutomationFromAnotherThreadReachesTheControlsAtTheNextTickNotByAMessage)
{
    std::thread host ([this]
    {
        open.setParameter (ParamID::preDelay, 42.0f);
        open.setParameter (ParamID::freeze, 1.0f);
    });
    host.join();

    deliverPendingMessages();
    EXPECT_NE (editor().preDelaySlider.getValue(), 42.0) << "a message moved the knob";
    EXPECT_FALSE (editor().freezeButton.getToggleState()) << "a message switched Freeze on";

    editor().timerCallback();
    EXPECT_DOUBLE_EQ (editor().preDelaySlider.getValue(), 42.0);
    EXPECT_TRUE (editor().freezeButton.getToggleState());
}

TEST_F (CorvaneAudioProcessorEditorOpen, AMarkerRequestAfterTheEditorIsGoneDoesNothing)
{
    auto requests = std::make_shared<int> (0);
    editor().onPresetModified = [requests] { ++*requests; };

    open.setParameter (ParamID::damping, 0.64f);
    open.closeEditor();
    open.setParameter (ParamID::damping, 0.65f);
    deliverPendingMessages();

    EXPECT_EQ (*requests, 0);
}

//==============================================================================
TEST_F (CorvaneAudioProcessorEditorOpen, ALitLedShowsBesideAModeButtonThatIsOn)
{
    const auto ledCentre = [] (const juce::Button& b) { return juce::Point<int> (b.getX() - 16, b.getY() + b.getHeight() / 2); };

    open.setParameter (ParamID::reverseReverb, 1.0f);
    const auto image = open.render();

    const auto lit = image.getPixelAt (ledCentre (editor().reverseButton).x, ledCentre (editor().reverseButton).y);
    const auto unlit = image.getPixelAt (ledCentre (editor().freezeButton).x, ledCentre (editor().freezeButton).y);

    EXPECT_EQ (lit.getARGB(), 0xffddddddu);
    EXPECT_EQ (unlit.getARGB(), 0xff2a2a2au);
}

TEST_F (CorvaneAudioProcessorEditorOpen, RingsSurroundTheFreezeButtonOnlyWhileFrozen)
{
    // The right-hand end of the innermost ring at rest, clear of the button and its LED.
    const juce::Rectangle<int> ringEdge (876, 424, 5, 3);

    const auto before = brightnessSum (open.render(), ringEdge);

    open.setParameter (ParamID::freeze, 1.0f);
    const auto frozen = brightnessSum (open.render(), ringEdge);

    open.setParameter (ParamID::freeze, 0.0f);
    editor().timerCallback();
    const auto released = brightnessSum (open.render(), ringEdge);

    EXPECT_GT (frozen, before + 200);
    EXPECT_EQ (released, before);
}
