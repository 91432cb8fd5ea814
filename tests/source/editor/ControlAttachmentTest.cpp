/*
 * Tests that ControlAttachment ties a slider or toggle button to a processor parameter in both
 * directions. AttachedControls builds a real processor and attaches a knob to Pre Delay and a
 * switch to Freeze. The parameterised tests run the same checks on both through ShowCase, whose
 * shown function reads the control's current value on the parameter's plain scale. A host change
 * made on the test's own thread must show at once. A change from another thread must post no
 * message and appear only after refresh(). The remaining tests cover range, texts, default,
 * gesture pairs and component IDs.
 */
#include "CaseName.h"
#include "editor/ControlAttachment.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "dsp/ParameterLayout.h"
#include "PendingMessages.h"
#include "SyntheticMouse.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
    /** Counts the change gestures a parameter reports to its listeners (and so to the host). */
    struct GestureLog : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override {}
        // Each gesture start adds to begun and each end adds to ended, so one well-formed gesture
        // leaves both at 1.
        void parameterGestureChanged (int, bool starting) override { (starting ? begun : ended) += 1; }

        int begun = 0, ended = 0;
    };

    /** A knob on Pre Delay and a switch on Freeze, attached as the editor attaches them. */
    struct AttachedControls
    {
        // The result of getParameter is dereferenced as it is, so the id must be one the
        // processor's layout defines.
        juce::RangedAudioParameter& parameter (const char* id) { return *processor.apvts.getParameter (id); }

        void setFromHost (const char* id, float plainValue)
        {
            auto& p = parameter (id);
            // setValueNotifyingHost takes a normalised value, so the plain value is converted into
            // the parameter's 0..1 range first.
            p.setValueNotifyingHost (p.convertTo0to1 (plainValue));
        }

        CorvaneAudioProcessor processor;
        juce::Slider knob;
        juce::ToggleButton toggle;
        // The attachments are declared after the processor and the controls they bind, so they are
        // built after them and destroyed before them.
        ControlAttachment knobAttachment { parameter (ParamID::preDelay), knob };
        ControlAttachment toggleAttachment { parameter (ParamID::freeze), toggle };
    };

    struct ShowCase
    {
        const char* name;
        const char* paramID;
        float plainValue;
        // Returns what the control shows as a double; the switch maps on to 1.0 and off to 0.0 so
        // both cases compare against plainValue.
        double (*shown) (const AttachedControls&);
    };

    // Values that neither parameter starts with.
    const ShowCase showCases[] {
        { "Knob", ParamID::preDelay, 42.5f, [] (const AttachedControls& c) { return c.knob.getValue(); } },
        { "Switch", ParamID::freeze, 1.0f, [] (const AttachedControls& c) { return c.toggle.getToggleState() ? 1.0 : 0.0; } },
    };

    // Lets gtest print a case by its name instead of the struct's raw bytes.
    void PrintTo (const ShowCase& c, std::ostream* os) { *os << c.name; }

    class ControlAttachmentShowsItsParameter : public ::testing::TestWithParam<ShowCase>
    {
    protected:
        // gtest creates a new fixture object for every test, so each test starts from fresh
        // controls and a fresh processor.
        AttachedControls controls;
    };

}

TEST_P (ControlAttachmentShowsItsParameter, AtOnceForAChangeOnTheMessageThread)
{
    const auto& c = GetParam();
    controls.setFromHost (c.paramID, c.plainValue);
    EXPECT_DOUBLE_EQ (c.shown (controls), c.plainValue);
}

TEST_P (ControlAttachmentShowsItsParameter, AtTheNextRefreshForAChangeFromAnotherThreadWithoutPostingAMessage)
{
    const auto& c = GetParam();
    const auto before = c.shown (controls);
    // If the control already showed the target, the later check that nothing changed would pass
    // whatever happened.
    ASSERT_NE (before, c.plainValue);

    std::thread host ([&] { controls.setFromHost (c.paramID, c.plainValue); });
    // Joining before looking ensures the parameter has been written before anything is checked.
    host.join();

    testing_support::deliverPendingMessages();
    // Any message the attachment posted is delivered here, so an unchanged control proves none was
    // posted.
    EXPECT_DOUBLE_EQ (c.shown (controls), before) << "a message reached the control";

    // Both attachments are refreshed because the same body runs for the knob case and the switch
    // case.
    controls.knobAttachment.refresh();
    controls.toggleAttachment.refresh();
    EXPECT_DOUBLE_EQ (c.shown (controls), c.plainValue);
}

INSTANTIATE_TEST_SUITE_P (, ControlAttachmentShowsItsParameter, ::testing::ValuesIn (showCases), testing_support::CaseName());

TEST (ControlAttachment, GivesTheKnobTheParametersRangeTextsAndDefault)
{
    AttachedControls controls;
    auto& preDelay = controls.parameter (ParamID::preDelay);

    EXPECT_DOUBLE_EQ (controls.knob.getMinimum(), preDelay.getNormalisableRange().start);
    EXPECT_DOUBLE_EQ (controls.knob.getMaximum(), preDelay.getNormalisableRange().end);
    // Both sides format 35 ms: the knob directly, the parameter through its normalised value, with
    // 0 passed as the text length.
    EXPECT_EQ (controls.knob.getTextFromValue (35.0), preDelay.getText (preDelay.convertTo0to1 (35.0f), 0));
    // getDefaultValue is normalised, so it is converted back to the plain scale the knob uses.
    EXPECT_DOUBLE_EQ (controls.knob.getDoubleClickReturnValue(), preDelay.convertFrom0to1 (preDelay.getDefaultValue()));
}

TEST (ControlAttachment, TurningTheKnobSetsTheParameterWithinOneGesture)
{
    AttachedControls controls;
    auto& preDelay = controls.parameter (ParamID::preDelay);
    const auto before = preDelay.getValue();
    GestureLog gestures;
    preDelay.addListener (&gestures);

    // The knob needs a size so that the event at (100, 20) lands inside it.
    controls.knob.setSize (200, 40);
    controls.knob.mouseWheelMove (testing_support::mouseEventAt (controls.knob, { 100, 20 }), testing_support::wheel (0.5f));

    // The log is removed before the checks, and before it goes out of scope while the parameter
    // still exists.
    preDelay.removeListener (&gestures);
    EXPECT_NE (preDelay.getValue(), before);
    // The parameter's plain value must equal what the knob shows after the wheel move.
    EXPECT_FLOAT_EQ (preDelay.convertFrom0to1 (preDelay.getValue()), (float) controls.knob.getValue());
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);
}

TEST (ControlAttachment, ClickingTheSwitchSetsTheParameterAsAWholeGesture)
{
    AttachedControls controls;
    auto& freeze = controls.parameter (ParamID::freeze);
    GestureLog gestures;
    freeze.addListener (&gestures);

    controls.toggle.triggerClick();
    testing_support::deliverPendingMessages();   // a click is delivered as a message

    freeze.removeListener (&gestures);
    // Freeze does not start on (see showCases), so a single click must bring it to 1.
    EXPECT_EQ (freeze.getValue(), 1.0f);
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);
}

TEST (ControlAttachment, TheControlCarriesItsParametersIdAsItsComponentId)
{
    AttachedControls controls;

    EXPECT_EQ (controls.knob.getComponentID(), ParamID::preDelay);
    EXPECT_EQ (controls.toggle.getComponentID(), ParamID::freeze);
}
