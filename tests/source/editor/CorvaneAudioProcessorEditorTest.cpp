/*
 * Tests the main editor: knobs and their value read-out, mode buttons, the Ghost and Phantom lock,
 * the Freeze rings and LEDs, the preset-modified marker, and how much each tick repaints. The main
 * fixture stops the editor's timer and calls timerCallback itself, so each tick happens exactly
 * where a test puts it. It also switches all four mode parameters off and ticks once, so every
 * test starts idle. A change made off the message thread must post nothing; it reaches the
 * controls and the marker only at the next tick. The repaint fixture installs a RepaintRecorder so
 * that each area a tick asks to repaint can be checked.
 */
#include "CaseName.h"
#include "EditorTestSupport.h"
#include "PendingMessages.h"
#include "editor/FreezeRings.h"
#include "dsp/ParameterLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <algorithm>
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

            // Each mode is set off explicitly, so no test depends on the processor's starting mode
            // values.
            for (const auto* id : { ParamID::ghostMode, ParamID::phantomMode, ParamID::freeze, ParamID::reverseReverb })
                open.setParameter (id, 0.0f);

            // This tick takes in the mode changes above, so they cannot show up as work in a
            // test's first tick.
            editor().timerCallback();
        }

        Editor& editor() { return *open.editor; }
        // Finds a control by the ID of the parameter it is attached to.
        juce::Slider& knob (const char* id) { return open.control<juce::Slider> (id); }
        juce::Button& modeButton (const char* id) { return open.control<juce::Button> (id); }

        OpenEditor open;
    };

    struct KnobCase
    {
        const char* paramID;
        float value;
        const char* readout;
    };

    // Pre Delay at 35.7 reads "35 ms", so the read-out drops the fraction rather than rounding it;
    // 1000 Hz reads "1.0 kHz" while 20 Hz stays in Hz.
    const KnobCase knobCases[] {
        { ParamID::roomSize, 0.5f, "50%" },
        { ParamID::damping, 0.25f, "25%" },
        { ParamID::wetLevel, 0.33f, "33%" },
        { ParamID::width, 1.0f, "100%" },
        { ParamID::veltEffect, 0.75f, "75%" },
        { ParamID::veltSpeed, 8.0f, "8.0 Hz" },
        { ParamID::preDelay, 35.7f, "35 ms" },
        { ParamID::highCut, 1000.0f, "1.0 kHz" },
        { ParamID::lowCut, 1000.0f, "1.0 kHz" },
        { ParamID::lowCut, 20.0f, "20 Hz" },
        { ParamID::widthMod, 0.45f, "45%" },
    };

    /** Puts the parameter somewhere else, so that setting the value afterwards is a change. */
    void moveAwayFrom (OpenEditor& open, const char* id, float value)
    {
        const auto* param = open.processor.apvts.getParameter (id);
        const auto middle = param->convertFrom0to1 (0.5f);
        // Uses the plain value at normalised 0.5, unless that equals the target; for value 0.5 on
        // a linear 0..1 range it uses the value at 0.25 instead.
        open.setParameter (id, juce::approximatelyEqual (middle, value) ? param->convertFrom0to1 (0.25f) : middle);
    }

    void PrintTo (const KnobCase& c, std::ostream* os) { *os << c.paramID << " at " << c.readout; }

    class CorvaneAudioProcessorEditorKnob : public ::testing::TestWithParam<KnobCase>
    {
    protected:
        OpenEditor open;
    };

    bool takesClicks (const juce::Component& component)
    {
        // Both flags start false, so the answer is true only if the component reports that it
        // takes clicks for itself and for its children.
        bool self = false, children = false;
        component.getInterceptsMouseClicks (self, children);
        return self && children;
    }

    bool ignoresClicks (const juce::Component& component)
    {
        // Both flags start true, so the answer is true only if the component reports that it takes
        // clicks for neither itself nor its children.
        bool self = true, children = true;
        component.getInterceptsMouseClicks (self, children);
        return ! self && ! children;
    }

    // Walks depth first, listing each child before its own descendants, so controls nested in
    // sub-components are found too.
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

    /** Records what reaches a parameter's listeners: gesture starts and ends, and values. */
    class ParameterEvents : private juce::AudioProcessorParameter::Listener
    {
    public:
        // The listener is added in the constructor and removed in the destructor, so the recorder
        // must not outlive the parameter.
        explicit ParameterEvents (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
        ~ParameterEvents() override { parameter.removeListener (this); }

        juce::StringArray events;

    private:
        // The value is formatted with juce::String, so 0 is logged as "value 0".
        void parameterValueChanged (int, float value) override { events.add ("value " + juce::String (value)); }
        void parameterGestureChanged (int, bool starting) override { events.add (starting ? "begin" : "end"); }

        juce::AudioProcessorParameter& parameter;
    };

    /** Takes the place of the window's buffer and records every area the editor asks to have
        repainted; without a window on the screen nothing else would see the requests. */
    class RepaintRecorder : public juce::CachedComponentImage
    {
    public:
        explicit RepaintRecorder (juce::Component& c) : component (c) {}

        void paint (juce::Graphics&) override {}
        bool invalidateAll() override
        {
            // A request to repaint everything is logged as the component's whole bounds.
            areas.add (component.getLocalBounds());
            return false;
        }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            areas.add (area);
            return false;
        }
        void releaseResources() override {}

        juce::Component& component;
        juce::Array<juce::Rectangle<int>> areas;
    };

    // Sums red, green and blue over the area; each pixel adds between 0 and 765.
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
    auto& slider = open.control<juce::Slider> (c.paramID);

    // Moving away first makes the next setParameter a real change, so the knob and the read-out
    // react to it.
    moveAwayFrom (open, c.paramID, c.value);
    open.setParameter (c.paramID, c.value);

    const auto& readout = open.editor->knobValueLabel;
    EXPECT_NEAR (slider.getValue(), c.value, 1.0e-4);
    EXPECT_TRUE (readout.isVisible());
    EXPECT_EQ (readout.getText(), juce::String (c.readout));
    // The read-out is centred on the knob and keeps a fixed 60 x 20 size.
    EXPECT_EQ (readout.getBounds().getCentre(), slider.getBounds().getCentre());
    EXPECT_EQ (readout.getBounds().getWidth(), 60);
    EXPECT_EQ (readout.getBounds().getHeight(), 20);
}

TEST_P (CorvaneAudioProcessorEditorKnob, DoubleClickReturnsToTheParameterDefault)
{
    const auto& c = GetParam();
    const auto& slider = open.control<juce::Slider> (c.paramID);
    const auto* param = open.processor.apvts.getParameter (c.paramID);

    EXPECT_TRUE (slider.isDoubleClickReturnEnabled());
    // The default is normalised, so it is converted to the plain value the slider uses.
    EXPECT_NEAR (slider.getDoubleClickReturnValue(), param->convertFrom0to1 (param->getDefaultValue()), 1.0e-4);
}

INSTANTIATE_TEST_SUITE_P (, CorvaneAudioProcessorEditorKnob, ::testing::ValuesIn (knobCases), CaseName());

TEST_F (CorvaneAudioProcessorEditorOpen, ReadoutKeepsItsSizeAtEverySizeAndFollowsTheKnob)
{
    for (int i = 0; i < 3; ++i)
    {
        editor().setSizeIndex (i);
        // The value differs at each size (5000, 5001, 5002), so every setValue is a change that
        // moves the read-out.
        knob (ParamID::highCut).setValue (5000.0 + i, juce::sendNotificationSync);

        EXPECT_EQ (editor().knobValueLabel.getBounds().getCentre(), knob (ParamID::highCut).getBounds().getCentre());
        EXPECT_EQ (editor().knobValueLabel.getWidth(), 60);
        EXPECT_EQ (editor().knobValueLabel.getHeight(), 20);
    }
}

TEST_F (CorvaneAudioProcessorEditorOpen, ReadoutStaysHiddenWhileAPresetLoads)
{
    editor().beginPresetLoad();
    open.setParameter (ParamID::damping, 0.11f);
    open.setParameter (ParamID::highCut, 3000.0f);
    // Changes between beginPresetLoad and endPresetLoad count as the load; the knob still follows
    // the new value.
    editor().endPresetLoad();

    EXPECT_FALSE (editor().knobValueLabel.isVisible());
    EXPECT_NEAR (knob (ParamID::highCut).getValue(), 3000.0, 0.01);
}

TEST_F (CorvaneAudioProcessorEditorOpen, TheEndOfADragOnAnyKnobHidesTheReadout)
{
    open.setParameter (ParamID::roomSize, 0.77f);
    ASSERT_TRUE (editor().knobValueLabel.isVisible());

    // Ends a drag on a different knob from the one whose value is shown.
    knob (ParamID::damping).onDragEnd();
    EXPECT_FALSE (editor().knobValueLabel.isVisible());
}

TEST_F (CorvaneAudioProcessorEditorOpen, ClickingAModeButtonFlipsItsParameterAndTheHostFlipsTheButton)
{
    modeButton (ParamID::reverseReverb).triggerClick();
    // The click reaches the parameter through the message queue.
    deliverPendingMessages();
    EXPECT_EQ (open.parameter (ParamID::reverseReverb), 1.0f);

    open.setParameter (ParamID::reverseReverb, 0.0f);
    EXPECT_FALSE (modeButton (ParamID::reverseReverb).getToggleState());
}

TEST_F (CorvaneAudioProcessorEditorOpen, EveryControlExplainsItselfInARoundedTipInsideTheEditor)
{
    auto& e = editor();

    // Every preset parameter's control must carry a non-empty tooltip.
    for (const auto* id : kPresetParamIDs)
        EXPECT_TRUE (open.control<juce::SettableTooltipClient> (id).getTooltip().isNotEmpty()) << id;

    EXPECT_EQ (e.tooltipWindow.getParentComponent(), &e);
    EXPECT_EQ (&e.tooltipWindow.getLookAndFeel(), &e.editorLookAndFeel);
    // A non-opaque tooltip window lets the area outside its rounded shape show the editor behind
    // it.
    EXPECT_FALSE (e.tooltipWindow.isOpaque());
}

//==============================================================================
TEST (CorvaneAudioProcessorEditor, ShowsTheCaptionsButtonTextsAndTooltipsAsWritten)
{
    OpenEditor open;
    // All descendants are collected because the controls are not all direct children of the
    // editor.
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

    // Sorting removes the dependence on the order in which the knobs are found.
    knobTips.sort (false);
    EXPECT_EQ (knobTips, juce::StringArray ({ "Damping: absorbs high frequencies in the tail", "High Cut: low-pass filter on reverb tail", "Low Cut: high-pass filter on reverb tail", "Pre Delay: delay before reverb hits (ms)", "Room Size: controls reverb room size", "Velt Effect: intensity of pitch modulation", "Velt Speed: rate of pitch modulation LFO", "Wet Level: reverb mix amount", "Width Mod: slow LFO modulates stereo width", "Width: stereo width of reverb" }));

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
    // The tick is what enforces the lock.
    editor().timerCallback();

    EXPECT_EQ (open.parameter (ParamID::ghostMode), 0.0f);
    EXPECT_FALSE (modeButton (ParamID::ghostMode).getToggleState());
    EXPECT_FALSE (modeButton (ParamID::ghostMode).isEnabled());
    EXPECT_NEAR (modeButton (ParamID::ghostMode).getAlpha(), 0.4f, 0.01f);
    EXPECT_NEAR (knob (ParamID::wetLevel).getAlpha(), 0.4f, 0.01f);
    EXPECT_NEAR (editor().wetLevelLabel.getAlpha(), 0.4f, 0.01f);
    // The faded wet level knob takes no clicks at all.
    EXPECT_TRUE (ignoresClicks (knob (ParamID::wetLevel)));
}

TEST_F (CorvaneAudioProcessorEditorOpen, PhantomOffReleasesGhostButLeavesItOff)
{
    open.setParameter (ParamID::ghostMode, 1.0f);
    open.setParameter (ParamID::phantomMode, 1.0f);
    editor().timerCallback();
    open.setParameter (ParamID::phantomMode, 0.0f);
    editor().timerCallback();

    EXPECT_EQ (open.parameter (ParamID::ghostMode), 0.0f);
    EXPECT_TRUE (modeButton (ParamID::ghostMode).isEnabled());
    EXPECT_FLOAT_EQ (modeButton (ParamID::ghostMode).getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ (knob (ParamID::wetLevel).getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ (editor().wetLevelLabel.getAlpha(), 1.0f);
    // Once Phantom is off, the wet level knob takes clicks again.
    EXPECT_TRUE (takesClicks (knob (ParamID::wetLevel)));
}

TEST_F (CorvaneAudioProcessorEditorOpen, GhostAutomatedOnUnderPhantomIsSwitchedOffAgain)
{
    open.setParameter (ParamID::phantomMode, 1.0f);
    editor().timerCallback();
    open.setParameter (ParamID::ghostMode, 1.0f);

    // From JUCE 8.0.11 a disabled button ignores being switched, so the locked Ghost button
    // stays off while its parameter is on: the lock has to go by the parameter.
    modeButton (ParamID::ghostMode).setToggleState (false, juce::dontSendNotification);
    // Recording starts after the button has been forced off, so only what the tick sends is
    // logged.
    ParameterEvents ghost (*open.processor.apvts.getParameter (ParamID::ghostMode));
    editor().timerCallback();

    EXPECT_EQ (open.parameter (ParamID::ghostMode), 0.0f);
    EXPECT_EQ (ghost.events, juce::StringArray ("begin", "value 0", "end")) << "one gesture, as a click gives the host";
}

TEST_F (CorvaneAudioProcessorEditorOpen, GhostNeverTouchesPhantomOrTheWetLevel)
{
    open.setParameter (ParamID::ghostMode, 1.0f);
    editor().timerCallback();

    EXPECT_EQ (open.parameter (ParamID::phantomMode), 0.0f);
    EXPECT_TRUE (modeButton (ParamID::ghostMode).getToggleState());
    EXPECT_FLOAT_EQ (knob (ParamID::wetLevel).getAlpha(), 1.0f);
}

TEST_F (CorvaneAudioProcessorEditorOpen, FreezePhaseStepsWhileFrozenAndResetsWhenReleased)
{
    open.setParameter (ParamID::freeze, 1.0f);
    editor().timerCallback();
    editor().timerCallback();
    // Each tick while frozen advances the phase by one phaseStep.
    EXPECT_FLOAT_EQ (editor().modeColumn.freezePhase, 2.0f * FreezeRings::phaseStep);

    open.setParameter (ParamID::freeze, 0.0f);
    editor().timerCallback();
    // The first tick after release puts the phase back to exactly zero.
    EXPECT_EQ (editor().modeColumn.freezePhase, 0.0f);
}

//==============================================================================
TEST_F (CorvaneAudioProcessorEditorOpen, AParameterChangeMarksThePresetModifiedAtTheNextTick)
{
    int requests = 0;
    // Counts marker requests from the editor.
    editor().onPresetModified = [&requests] { ++requests; };

    open.setParameter (ParamID::damping, 0.31f);
    // The request is not made when the change happens, only at the next tick.
    EXPECT_EQ (requests, 0);

    editor().timerCallback();
    EXPECT_EQ (requests, 1);

    // One change gives one request, however many ticks follow.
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
    // The change just before the load must be forgotten once the load ends, so this tick requests
    // nothing.
    editor().endPresetLoad();
    editor().timerCallback();

    EXPECT_EQ (requests, 0);

    open.setParameter (ParamID::damping, 0.14f);
    editor().timerCallback();
    // A change after the load is marked as usual.
    EXPECT_EQ (requests, 1);
}

TEST_F (CorvaneAudioProcessorEditorOpen, AutomationFromAnotherThreadPostsNothingAndIsMarkedByTheTimer)
{
    int requests = 0;
    editor().onPresetModified = [&requests] { ++requests; };

    std::thread host ([this] { open.setParameter (ParamID::widthMod, 0.42f); });
    host.join();

    deliverPendingMessages();
    // Delivering messages requests nothing, so the host thread posted none.
    EXPECT_EQ (requests, 0);

    editor().timerCallback();
    // The tick alone notices the change.
    EXPECT_EQ (requests, 1);
}

TEST_F (CorvaneAudioProcessorEditorOpen, AutomationFromAnotherThreadReachesTheControlsAtTheNextTickNotByAMessage)
{
    std::thread host ([this] {
        open.setParameter (ParamID::preDelay, 42.0f);
        open.setParameter (ParamID::freeze, 1.0f);
    });
    host.join();

    deliverPendingMessages();
    EXPECT_NE (knob (ParamID::preDelay).getValue(), 42.0) << "a message moved the knob";
    EXPECT_FALSE (modeButton (ParamID::freeze).getToggleState()) << "a message switched Freeze on";

    editor().timerCallback();
    EXPECT_DOUBLE_EQ (knob (ParamID::preDelay).getValue(), 42.0);
    EXPECT_TRUE (modeButton (ParamID::freeze).getToggleState());
}

TEST_F (CorvaneAudioProcessorEditorOpen, AMarkerRequestAfterTheEditorIsGoneDoesNothing)
{
    // The test keeps its own shared pointer to the counter, so reading it after the editor and its
    // callback are gone is valid.
    auto requests = std::make_shared<int> (0);
    editor().onPresetModified = [requests] { ++*requests; };

    open.setParameter (ParamID::damping, 0.64f);
    open.closeEditor();
    open.setParameter (ParamID::damping, 0.65f);
    // Any message left over from before the close is delivered here and must not reach the
    // callback.
    deliverPendingMessages();

    EXPECT_EQ (*requests, 0);
}

//==============================================================================
TEST_F (CorvaneAudioProcessorEditorOpen, ALitLedShowsBesideAModeButtonThatIsOn)
{
    const auto ledCentre = [this] (const char* id) {
        auto& b = modeButton (id);
        const auto bounds = editor().getLocalArea (&b, b.getLocalBounds());
        // The LED is expected 16 pixels left of the button, level with its vertical centre.
        return juce::Point<int> (bounds.getX() - 16, bounds.getY() + bounds.getHeight() / 2);
    };

    open.setParameter (ParamID::reverseReverb, 1.0f);
    const auto image = open.render();

    const auto lit = image.getPixelAt (ledCentre (ParamID::reverseReverb).x, ledCentre (ParamID::reverseReverb).y);
    const auto unlit = image.getPixelAt (ledCentre (ParamID::freeze).x, ledCentre (ParamID::freeze).y);

    // The LED of a mode that is on and of one that is off are compared against exact colours.
    EXPECT_EQ (lit.getARGB(), 0xffddddddu);
    EXPECT_EQ (unlit.getARGB(), 0xff2a2a2au);
}

TEST_F (CorvaneAudioProcessorEditorOpen, RingsSurroundTheFreezeButtonOnlyWhileFrozen)
{
    // The right-hand end of the innermost ring at rest, clear of the button and its LED.
    const juce::Rectangle<int> ringEdge (876, 424, 5, 3);

    // Brightness at the ring edge while not frozen, used as the baseline.
    const auto before = brightnessSum (open.render(), ringEdge);

    open.setParameter (ParamID::freeze, 1.0f);
    const auto frozen = brightnessSum (open.render(), ringEdge);

    open.setParameter (ParamID::freeze, 0.0f);
    editor().timerCallback();
    const auto released = brightnessSum (open.render(), ringEdge);

    // Freezing must brighten the area by more than 200 in total.
    EXPECT_GT (frozen, before + 200);
    // After release and one tick the area must be back to exactly its baseline, so no trace of the
    // rings remains.
    EXPECT_EQ (released, before);
}

//==============================================================================
class CorvaneAudioProcessorEditorRepaints : public CorvaneAudioProcessorEditorOpen
{
protected:
    void SetUp() override
    {
        CorvaneAudioProcessorEditorOpen::SetUp();

        // Repaint requests of a component that is not visible go nowhere.
        editor().setVisible (true);
        // The recorder replaces the editor's cached image, so every repaint request the editor
        // makes reaches it.
        recorder = new RepaintRecorder (editor());
        editor().setCachedComponentImage (recorder);
    }

    /** The areas requested by one tick. */
    juce::Array<juce::Rectangle<int>> tick()
    {
        // Cleared first, so only the requests of this tick are returned.
        recorder->areas.clear();
        editor().timerCallback();
        return recorder->areas;
    }

    juce::Rectangle<int> inWindow (juce::Component& c) { return editor().getLocalArea (&c, c.getLocalBounds()); }

    RepaintRecorder* recorder = nullptr;   // owned by the editor
};

TEST_F (CorvaneAudioProcessorEditorRepaints, AnIdleEditorRepaintsNothing)
{
    // The first tick takes in anything the fixture's setup left pending.
    tick();

    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE (tick().isEmpty()) << "tick " << i;
}

TEST_F (CorvaneAudioProcessorEditorRepaints, ASwitchRepaintsItsButtonAndLedAndTheMarkedNameOnce)
{
    auto& reverse = modeButton (ParamID::reverseReverb);
    const auto led = editor().modeColumn.ledArea (reverse);

    recorder->areas.clear();
    open.setParameter (ParamID::reverseReverb, 1.0f);
    auto areas = recorder->areas;
    // Covers the requests made by the change itself and by the tick after it.
    areas.addArray (tick());

    // Every requested area must lie inside the button, its LED or the preset name.
    const auto allowed = { inWindow (reverse), led, inWindow (editor().presetBar.presetLabel) };
    EXPECT_TRUE (areas.contains (led));

    for (const auto& area : areas)
        EXPECT_TRUE (std::any_of (allowed.begin(), allowed.end(), [&] (auto a) { return a.contains (area); }))
            << area.toString();

    // Nothing is left to repaint on the following tick.
    EXPECT_TRUE (tick().isEmpty());
}

TEST_F (CorvaneAudioProcessorEditorRepaints, TheRingsRepaintOnEveryTickWhileFrozenAndOnceAfter)
{
    // The rings may reach past the window, so their area is clipped to it.
    const auto rings = editor().modeColumn.ringsArea().getIntersection (editor().getLocalBounds());
    open.setParameter (ParamID::freeze, 1.0f);
    // The first tick after freezing may repaint more than the rings, so it is not checked.
    tick();

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (tick(), juce::Array<juce::Rectangle<int>> (rings)) << "tick " << i;

    open.setParameter (ParamID::freeze, 0.0f);
    // The first tick after release repaints the rings once more to clear the last frame.
    EXPECT_TRUE (tick().contains (rings)) << "the last rings are wiped";
    EXPECT_TRUE (tick().isEmpty());
}

TEST_F (CorvaneAudioProcessorEditorRepaints, TheModeColumnHoldsTheRingsAtEveryPhaseAndEveryLed)
{
    for (int size = 0; size < 3; ++size)
    {
        SCOPED_TRACE (size);
        editor().setSizeIndex (size);
        const auto& column = editor().modeColumn;
        const auto window = editor().getLocalBounds();

        // The column can only paint inside its own bounds, so it must hold the clipped rings and
        // every LED at each size.
        EXPECT_TRUE (column.getBounds().contains (column.ringsArea().getIntersection (window)));

        for (const auto* id : { ParamID::ghostMode, ParamID::phantomMode, ParamID::reverseReverb, ParamID::freeze })
            EXPECT_TRUE (column.getBounds().contains (column.ledArea (modeButton (id)))) << id;
    }
}
