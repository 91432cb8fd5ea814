/*
 * Tests PresetManager through CorvaneAudioProcessor instances that share one temporary presets
 * file. Each processor reads the file when constructed, so a second instance built afterwards
 * shows what a save or removal wrote to disk. The tests cover start-up on Shadow Fall at index 7
 * after the 28 factory presets, loading with snapping, exact-name saving, and removal with
 * current-index tracking. They also cover stable keys, per-element file parsing rules, merging
 * between instances, and keeping damaged files aside before overwriting. The helpers read and set
 * plain parameter values, build preset file text, and list the user presets that follow the
 * factory block.
 */
#include "plugin/CorvaneAudioProcessor.h"
#include "presets/FactoryPresets.h"
#include "CaseName.h"
#include "HazardousXml.h"
#include "dsp/ParameterLayout.h"
#include "presets/PresetManager.h"
#include "TemporaryPresetsFile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // The declaration the XML library writes ahead of the root, with CRLF line ends, used to build
    // exact expected file text.
    const juce::String declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";

    // Plain values that a fresh instance applies from Shadow Fall; later tests compare against
    // them to show that a bad value left a parameter unchanged.
    const std::map<juce::String, float> shadowFall {
        { ParamID::roomSize, 0.8f }, { ParamID::damping, 0.3f }, { ParamID::wetLevel, 0.6f }, { ParamID::width, 1.0f }, { ParamID::veltEffect, 0.7f }, { ParamID::veltSpeed, 1.5f }, { ParamID::ghostMode, 0.0f }, { ParamID::phantomMode, 0.0f }, { ParamID::preDelay, 0.0f }, { ParamID::highCut, 20000.0f }, { ParamID::lowCut, 20.0f }, { ParamID::widthMod, 0.0f }, { ParamID::reverseReverb, 0.0f }, { ParamID::freeze, 0.0f }
    };

    float valueOf (const CorvaneAudioProcessor& processor, const juce::String& id)
    {
        // The raw parameter value is the plain, unnormalised value, so it compares directly with
        // preset values.
        return processor.apvts.getRawParameterValue (id)->load();
    }

    std::map<juce::String, float> parameterValues (const CorvaneAudioProcessor& processor)
    {
        std::map<juce::String, float> values;

        // The map gets one entry per preset parameter ID, so comparing two maps compares the whole
        // preset state.
        for (const auto* id : kPresetParamIDs)
            values[id] = valueOf (processor, id);

        return values;
    }

    void setValue (CorvaneAudioProcessor& processor, const juce::String& id, float value)
    {
        auto* parameter = processor.apvts.getParameter (id);
        // setValueNotifyingHost takes a normalised value, so the plain value is converted through
        // the parameter's range first.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    /** The user presets' names in list order, as "A | B" so that a failure reads well. */
    juce::String userNames (const PresetManager& manager)
    {
        juce::StringArray names;

        // User presets follow the factory block, so the scan starts at getNumFactoryPresets; with
        // no user presets the result is an empty string.
        for (int i = manager.getNumFactoryPresets(); i < manager.getPresets().size(); ++i)
            names.add (manager.getPresets().getReference (i).name);

        return names.joinIntoString (" | ");
    }

    /** A presets file holding one preset per name, each setting only roomSize. */
    juce::String fileWithPresets (const juce::StringArray& names, float roomSize = 0.25f)
    {
        // The float goes in through juce::String's stream operator, so the default 0.25 appears as
        // written text in the value attribute.
        juce::String text = "<Presets>";

        for (const auto& name : names)
            text << "<Preset name=\"" << name << "\"><Param id=\"roomSize\" value=\"" << roomSize << "\"/></Preset>";

        return text + "</Presets>";
    }

    juce::StringArray damagedCopies (const juce::File& folder)
    {
        juce::StringArray names;

        // Non-recursive search for files whose names start presets.xml.damaged-, the copies kept
        // aside before a damaged file is replaced.
        for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "presets.xml.damaged-*"))
            names.add (f.getFileName());

        // A case-sensitive ascending sort, so the list order does not depend on the order the
        // folder search returns.
        names.sort (false);
        return names;
    }

    class PresetManagerWithPresetsFile : public ::testing::Test
    {
    protected:
        // gtest builds a new fixture object for each test, so each test starts with its own
        // TemporaryPresetsFile.
        testing_support::TemporaryPresetsFile presetsFile;
    };
}

//==============================================================================
TEST_F (PresetManagerWithPresetsFile, FreshInstanceStartsOnShadowFallAfterTheFactoryTable)
{
    CorvaneAudioProcessor processor;
    const auto& manager = processor.presetManager;

    // ASSERT stops the test on a wrong count, so the indexing below never runs on a short list.
    ASSERT_EQ (manager.getPresets().size(), 28);
    EXPECT_EQ (manager.getNumFactoryPresets(), 28);
    EXPECT_EQ (manager.getCurrentIndex(), 7);
    EXPECT_EQ (manager.getPresets().getReference (7).name, "Shadow Fall");

    for (const auto& [id, expected] : shadowFall)
        EXPECT_FLOAT_EQ (valueOf (processor, id), expected) << id;

    for (int i = 0; i < manager.getPresets().size(); ++i)
    {
        const auto& preset = manager.getPresets().getReference (i);
        EXPECT_TRUE (preset.isFactory);
        EXPECT_EQ (preset.name, kFactoryPresets[(size_t) i].name);
        EXPECT_EQ (preset.category, kFactoryPresets[(size_t) i].category);
        // Each factory preset carries a value for every preset parameter ID.
        EXPECT_EQ (preset.values.size(), kPresetParamIDs.size());
    }
}

TEST_F (PresetManagerWithPresetsFile, UserPresetNamedLikeTheStartPresetDoesNotReplaceIt)
{
    // The user preset sits at index 28 with roomSize 0.1; start-up still picks factory index 7 and
    // its 0.8, so the name alone does not choose the start preset.
    presetsFile.write (fileWithPresets ({ "Shadow Fall" }, 0.1f));
    CorvaneAudioProcessor processor;

    EXPECT_EQ (processor.presetManager.getCurrentIndex(), 7);
    EXPECT_FLOAT_EQ (valueOf (processor, ParamID::roomSize), 0.8f);
}

TEST_F (PresetManagerWithPresetsFile, LoadingAnIndexOutsideTheListChangesNothing)
{
    CorvaneAudioProcessor processor;
    auto& manager = processor.presetManager;
    const auto before = parameterValues (processor);

    // Covers below zero, exactly one past the end (size()), and far past the end.
    for (const int index : { -1, manager.getPresets().size(), 1000 })
    {
        manager.loadPreset (index);
        EXPECT_EQ (manager.getCurrentIndex(), 7) << index;
        EXPECT_EQ (parameterValues (processor), before) << index;
    }
}

TEST_F (PresetManagerWithPresetsFile, LoadingSnapsValuesToTheParameterAndLeavesAbsentOnesAlone)
{
    // Three values that need correcting: roomSize 5 lies above its range and lands on 1.0, switch
    // ghostMode 0.7 lands on 1.0, and damping 0.123 lands on 0.12. veltEffect is absent, so it
    // keeps Shadow Fall's 0.7.
    presetsFile.write ("<Presets><Preset name=\"Wild\">"
                       "<Param id=\"roomSize\" value=\"5\"/>"
                       "<Param id=\"ghostMode\" value=\"0.7\"/>"
                       "<Param id=\"damping\" value=\"0.123\"/>"
                       "</Preset></Presets>");
    CorvaneAudioProcessor processor;
    // Index 28 is the first user preset, directly after the 28 factory presets.
    processor.presetManager.loadPreset (28);

    EXPECT_EQ (processor.presetManager.getCurrentIndex(), 28);
    EXPECT_FLOAT_EQ (valueOf (processor, ParamID::roomSize), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, ParamID::ghostMode), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, ParamID::damping), 0.12f);
    EXPECT_FLOAT_EQ (valueOf (processor, ParamID::veltEffect), 0.7f);   // still Shadow Fall's
}

//==============================================================================
TEST_F (PresetManagerWithPresetsFile, CapturingKeepsNamesExactAndFactoryPresetsUntouched)
{
    struct Case
    {
        const char* what;
        juce::StringArray existing;
        juce::String name;
        juce::String expectedUserNames;
        int expectedCurrent;
    };

    // Names match exactly and case-sensitively. An existing user name is overwritten in place, as
    // Alpha stays at 28. A factory name creates a new user preset at 28 and leaves the factory one
    // alone.
    const Case cases[] = {
        { "a new name is appended", { "Alpha" }, "Beta", "Alpha | Beta", 29 },
        { "a user preset's name is replaced", { "Alpha", "Beta" }, "Alpha", "Alpha | Beta", 28 },
        { "a factory name makes a user preset", {}, "Cathedral", "Cathedral", 28 },
        { "names differing in case are two", { "Warm" }, "warm", "Warm | warm", 29 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        presetsFile.write (fileWithPresets (c.existing));
        CorvaneAudioProcessor processor;
        auto& manager = processor.presetManager;
        // 0.42 differs from Shadow Fall's 0.8, so the saved values show that savePreset captures
        // the current parameters.
        setValue (processor, ParamID::roomSize, 0.42f);

        manager.savePreset (c.name);

        EXPECT_EQ (userNames (manager), c.expectedUserNames);
        EXPECT_EQ (manager.getCurrentIndex(), c.expectedCurrent);

        const auto& saved = manager.getPresets().getReference (manager.getCurrentIndex());
        EXPECT_EQ (saved.name, c.name);
        EXPECT_FALSE (saved.isFactory);
        EXPECT_TRUE (saved.category.isEmpty());
        EXPECT_EQ (saved.values, parameterValues (processor));

        // Factory entry 3 keeps its table roomSize of 0.95 in every case, including the case that
        // saves under a factory name.
        EXPECT_FLOAT_EQ (manager.getPresets().getReference (3).values.at (ParamID::roomSize), 0.95f);

        // A new instance rereads the file, which checks that the save reached disk in the same
        // order.
        CorvaneAudioProcessor reopened;
        EXPECT_EQ (userNames (reopened.presetManager), c.expectedUserNames);
    }
}

TEST_F (PresetManagerWithPresetsFile, WritesTheFileExactlyAsTheXmlLibraryFormatsIt)
{
    CorvaneAudioProcessor processor;
    const std::map<juce::String, float> values {
        { ParamID::roomSize, 0.5f }, { ParamID::damping, 0.25f }, { ParamID::wetLevel, 0.75f }, { ParamID::width, 1.0f }, { ParamID::veltEffect, 0.5f }, { ParamID::veltSpeed, 2.5f }, { ParamID::ghostMode, 1.0f }, { ParamID::phantomMode, 0.0f }, { ParamID::preDelay, 12.5f }, { ParamID::highCut, 20000.0f }, { ParamID::lowCut, 20.0f }, { ParamID::widthMod, 0.125f }, { ParamID::reverseReverb, 0.0f }, { ParamID::freeze, 1.0f }
    };

    for (const auto& [id, value] : values)
        setValue (processor, id, value);

    // The ampersand and quotes check attribute escaping. The expected text shows Param elements in
    // ID order and whole numbers written with a decimal, as 1.0.
    processor.presetManager.savePreset ("Mine & \"Yours\"");

    EXPECT_EQ (presetsFile.read(),
               declaration
                   + "<Presets>\r\n"
                     "  <Preset name=\"Mine &amp; &quot;Yours&quot;\">\r\n"
                     "    <Param id=\"damping\" value=\"0.25\"/>\r\n"
                     "    <Param id=\"freeze\" value=\"1.0\"/>\r\n"
                     "    <Param id=\"ghostMode\" value=\"1.0\"/>\r\n"
                     "    <Param id=\"highCut\" value=\"20000.0\"/>\r\n"
                     "    <Param id=\"lowCut\" value=\"20.0\"/>\r\n"
                     "    <Param id=\"phantomMode\" value=\"0.0\"/>\r\n"
                     "    <Param id=\"preDelay\" value=\"12.5\"/>\r\n"
                     "    <Param id=\"reverseReverb\" value=\"0.0\"/>\r\n"
                     "    <Param id=\"roomSize\" value=\"0.5\"/>\r\n"
                     "    <Param id=\"veltEffect\" value=\"0.5\"/>\r\n"
                     "    <Param id=\"veltSpeed\" value=\"2.5\"/>\r\n"
                     "    <Param id=\"wetLevel\" value=\"0.75\"/>\r\n"
                     "    <Param id=\"width\" value=\"1.0\"/>\r\n"
                     "    <Param id=\"widthMod\" value=\"0.125\"/>\r\n"
                     "  </Preset>\r\n"
                     "</Presets>\r\n");
}

TEST_F (PresetManagerWithPresetsFile, ValuesReadBackAsTheSameFloats)
{
    CorvaneAudioProcessor processor;
    processor.presetManager.savePreset ("Shadow Copy");   // 0.3, 0.6, 0.7 ... have no short binary form

    CorvaneAudioProcessor reopened;
    // Exact float equality on the map: the saved text must read back to the identical float, not
    // just a near one.
    EXPECT_EQ (reopened.presetManager.getPresets().getReference (28).values, parameterValues (processor));
}

//==============================================================================
TEST_F (PresetManagerWithPresetsFile, RemovingTheLastUserPresetLeavesAnEmptyFileAndTheLastFactoryPreset)
{
    presetsFile.write (fileWithPresets ({ "Only" }));
    CorvaneAudioProcessor processor;
    auto& manager = processor.presetManager;
    // With the only user preset current, removal drops the current index to 27, the last factory
    // preset. The parameters are not reloaded, and the file keeps an empty Presets root.
    manager.loadPreset (28);
    const auto before = parameterValues (processor);

    manager.removeCurrentPreset();

    EXPECT_EQ (manager.getPresets().size(), 28);
    EXPECT_EQ (manager.getCurrentIndex(), 27);
    EXPECT_EQ (parameterValues (processor), before);
    EXPECT_EQ (presetsFile.read(), declaration + "<Presets/>\r\n");
}

TEST_F (PresetManagerWithPresetsFile, RemovalIgnoresFactoryPresets)
{
    presetsFile.write (fileWithPresets ({ "Kept" }));
    CorvaneAudioProcessor processor;
    auto& manager = processor.presetManager;
    const auto fileBefore = presetsFile.read();

    // Index 7 is a factory preset, so the list, the current index and the file bytes all stay as
    // they were.
    manager.removeCurrentPreset();   // "Shadow Fall"

    EXPECT_EQ (manager.getPresets().size(), 29);
    EXPECT_EQ (manager.getCurrentIndex(), 7);
    EXPECT_EQ (presetsFile.read(), fileBefore);
}

TEST_F (PresetManagerWithPresetsFile, RemovingAnyUserPresetKeepsTheCurrentOneUnlessItWasRemoved)
{
    struct Case
    {
        int current, removed;
        const char* names;
        int currentAfter;
    };
    // The user presets A, B and C sit at 28, 29 and 30. Removing the current one moves current to
    // 27. A current index after the removed one shifts down by one, and one before it is
    // unchanged. Removing index 27 (factory) or 31 (past the end) changes nothing.
    const Case cases[] = {
        { 29, 29, "A | C", 27 },
        { 30, 29, "A | C", 29 },   // "C" moved up and is still current
        { 28, 29, "A | C", 28 },
        { 5, 29, "A | C", 5 },
        { 29, 27, "A | B | C", 29 },   // factory presets are never removed
        { 29, 31, "A | B | C", 29 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.current) + " " + juce::String (c.removed));
        presetsFile.write (fileWithPresets ({ "A", "B", "C" }));
        CorvaneAudioProcessor processor;
        auto& manager = processor.presetManager;
        manager.loadPreset (c.current);
        const auto before = parameterValues (processor);

        manager.removePreset (c.removed);

        EXPECT_EQ (userNames (manager), c.names);
        EXPECT_EQ (manager.getCurrentIndex(), c.currentAfter);
        EXPECT_EQ (parameterValues (processor), before);
        // A fresh instance reads the file; splitting "A | C" on the bar gives 2 tokens, so 30
        // presets are expected.
        EXPECT_EQ (CorvaneAudioProcessor().presetManager.getPresets().size(), 28 + juce::StringArray::fromTokens (c.names, "|", {}).size());
    }
}

TEST_F (PresetManagerWithPresetsFile, KeyFindsTheSameUserPresetAfterOthersAreRemoved)
{
    // Both Twins share a name, at 28 and 30, so finding the second Twin after the shift shows the
    // key follows the preset, not its name or index.
    presetsFile.write (fileWithPresets ({ "Twin", "Other", "Twin" }));
    CorvaneAudioProcessor processor;
    auto& manager = processor.presetManager;

    const auto secondTwin = manager.keyOf (30);
    manager.removePreset (29);

    EXPECT_EQ (manager.indexOf (secondTwin), 29);
    // A factory preset's key never resolves to an index, so indexOf gives -1.
    EXPECT_EQ (manager.indexOf (manager.keyOf (7)), -1) << "factory presets have no key";
    // Index 29 is now the second Twin; after its removal its key finds nothing, and the first Twin
    // remains.
    manager.removePreset (29);
    EXPECT_EQ (manager.indexOf (secondTwin), -1);
    EXPECT_EQ (userNames (manager), "Twin");
}

//==============================================================================
TEST_F (PresetManagerWithPresetsFile, FilesThatAreNotPresetDocumentsGiveNoUserPresets)
{
    struct Case
    {
        const char* what;
        juce::String content;
    };
    // Each case yields only the factory presets with Shadow Fall current: the root name is matched
    // case-sensitively, and an unparsable or empty file adds nothing.
    const Case cases[] = {
        { "root differs only in case", "<presets><Preset name=\"A\"/></presets>" },
        { "another root", "<Settings><Preset name=\"A\"/></Settings>" },
        { "not well-formed", "<Presets><Preset name=\"A\"></Presets>" },
        { "empty", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        presetsFile.write (c.content);
        CorvaneAudioProcessor processor;
        EXPECT_EQ (processor.presetManager.getPresets().size(), 28);
        EXPECT_EQ (processor.presetManager.getCurrentIndex(), 7);
    }

    presetsFile.file().deleteFile();
    // A directory at the file's path is read like a missing file, leaving the 28 factory presets.
    presetsFile.file().createDirectory();
    CorvaneAudioProcessor withFolderInstead;
    EXPECT_EQ (withFolderInstead.presetManager.getPresets().size(), 28);
}

TEST_F (PresetManagerWithPresetsFile, ReadsEachElementByTheFileRules)
{
    // Shows the reading rules. A Preset without a name is kept with an empty name, and for a
    // repeated id the last value wins. A Param without an id is kept under the empty key, and a
    // missing or non-numeric value reads as 0. "0.75xyz" reads its leading 0.75, and elements
    // whose names differ in case are skipped. A Preset with no Param keeps an empty value map.
    presetsFile.write ("<Presets>"
                       "<Preset><Param id=\"roomSize\" value=\"0.2\"/></Preset>"
                       "<Preset name=\"Twice\"><Param id=\"roomSize\" value=\"0.2\"/><Param id=\"roomSize\" value=\"0.6\"/></Preset>"
                       "<Preset name=\"Odd\">"
                       "  <Param value=\"0.5\"/>"
                       "  <Param id=\"damping\"/>"
                       "  <Param id=\"wetLevel\" value=\"abc\"/>"
                       "  <Param id=\"width\" value=\"0.75xyz\"/>"
                       "  <param id=\"veltEffect\" value=\"0.9\"/>"
                       "  <Other id=\"veltSpeed\" value=\"3\"/>"
                       "</Preset>"
                       "<preset name=\"Skipped\"/>"
                       "<Preset name=\"Empty\"/>"
                       "</Presets>");
    CorvaneAudioProcessor processor;
    const auto& manager = processor.presetManager;

    ASSERT_EQ (userNames (manager), " | Twice | Odd | Empty");   // the first has no name
    EXPECT_FLOAT_EQ (manager.getPresets().getReference (29).values.at (ParamID::roomSize), 0.6f);

    const std::map<juce::String, float> odd { { "", 0.5f }, { ParamID::damping, 0.0f }, { ParamID::wetLevel, 0.0f }, { ParamID::width, 0.75f } };
    EXPECT_EQ (manager.getPresets().getReference (30).values, odd);
    EXPECT_TRUE (manager.getPresets().getReference (31).values.empty());
}

TEST_F (PresetManagerWithPresetsFile, UnknownIdsAreKeptAndWrittenBackButNeverApplied)
{
    // The unknown "shimmer" and the id-less Param stay in the preset's values. Loading applies
    // only roomSize, and a later save of another preset writes both back unchanged.
    presetsFile.write ("<Presets><Preset name=\"From the future\">"
                       "<Param id=\"shimmer\" value=\"0.5\"/><Param id=\"roomSize\" value=\"0.3\"/><Param value=\"0.25\"/>"
                       "</Preset></Presets>");
    CorvaneAudioProcessor processor;
    auto& manager = processor.presetManager;

    manager.loadPreset (28);
    EXPECT_FLOAT_EQ (valueOf (processor, ParamID::roomSize), 0.3f);

    manager.savePreset ("Another");

    const auto written = presetsFile.read();
    EXPECT_TRUE (written.contains ("<Param id=\"shimmer\" value=\"0.5\"/>")) << written;
    EXPECT_TRUE (written.contains ("<Param id=\"\" value=\"0.25\"/>")) << written;
}

TEST_F (PresetManagerWithPresetsFile, ValuesThatAreNotFiniteFloatsAreNeverApplied)
{
    // NaN, both infinities and 1e39, which is beyond float range, are all skipped, so those four
    // keep Shadow Fall's values. For preDelay the later NaN does not displace the earlier 40.
    presetsFile.write ("<Presets><Preset name=\"Broken\">"
                       "<Param id=\"roomSize\" value=\"nan\"/>"
                       "<Param id=\"damping\" value=\"inf\"/>"
                       "<Param id=\"wetLevel\" value=\"-inf\"/>"
                       "<Param id=\"width\" value=\"1e39\"/>"
                       "<Param id=\"preDelay\" value=\"40\"/><Param id=\"preDelay\" value=\"nan\"/>"
                       "<Param id=\"veltEffect\" value=\"0.25\"/>"
                       "</Preset></Presets>");
    CorvaneAudioProcessor processor;
    processor.presetManager.loadPreset (28);

    for (const char* id : { ParamID::roomSize, ParamID::damping, ParamID::wetLevel, ParamID::width })
        EXPECT_FLOAT_EQ (valueOf (processor, id), shadowFall.at (id)) << id;

    EXPECT_FLOAT_EQ (valueOf (processor, ParamID::preDelay), 40.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, ParamID::veltEffect), 0.25f);
}

//==============================================================================
TEST_F (PresetManagerWithPresetsFile, InstancesSavingInTurnKeepEachOthersPresets)
{
    presetsFile.write (fileWithPresets ({ "Base" }, 0.1f));
    // Both instances read the file with Base before either saves, so each save below must merge
    // with what the other wrote.
    CorvaneAudioProcessor a, b;

    a.presetManager.savePreset ("From A");
    b.presetManager.savePreset ("From B");

    // B never loaded From A itself; it appears in B's list because B's save merged the file's
    // current contents.
    EXPECT_EQ (userNames (b.presetManager), "Base | From A | From B");
    EXPECT_EQ (b.presetManager.getPresets().getReference (b.presetManager.getCurrentIndex()).name, "From B");

    setValue (a, ParamID::roomSize, 0.9f);
    a.presetManager.savePreset ("Base");   // an overwrite while B still holds the old values

    // Index 30 is From B in B's list; B removes it after A's overwrite of Base. The reopened file
    // keeps A's 0.9, so B's write does not restore its stale copy of Base.
    b.presetManager.loadPreset (30);
    b.presetManager.removeCurrentPreset();

    CorvaneAudioProcessor reopened;
    const auto& merged = reopened.presetManager;
    ASSERT_EQ (userNames (merged), "Base | From A");
    EXPECT_FLOAT_EQ (merged.getPresets().getReference (28).values.at (ParamID::roomSize), 0.9f);
    EXPECT_EQ (userNames (b.presetManager), userNames (merged));

    // A removal made elsewhere reaches this instance's list with its next write.
    a.presetManager.savePreset ("Later");
    EXPECT_EQ (userNames (a.presetManager), "Base | From A | Later");
    // Later is appended after Base and From A, at 28 + 2.
    EXPECT_EQ (a.presetManager.getCurrentIndex(), 30);
}

TEST_F (PresetManagerWithPresetsFile, AChangeThatCouldNotBeWrittenGoesWithTheNextWrite)
{
    // A folder that is not empty, where the file should be, cannot be written over.
    presetsFile.file().getChildFile ("in the way").create();
    CorvaneAudioProcessor processor;
    auto& manager = processor.presetManager;

    manager.savePreset ("First");
    EXPECT_EQ (userNames (manager), "First");

    presetsFile.file().deleteRecursively();
    manager.savePreset ("Second");

    CorvaneAudioProcessor reopened;
    EXPECT_EQ (userNames (reopened.presetManager), "First | Second");
}

TEST_F (PresetManagerWithPresetsFile, ADamagedFileIsKeptAsideBeforeItIsReplaced)
{
    // A truncated document: it loads no user presets, and it is only moved aside by the first
    // save, not by reading.
    const juce::String firstDamage = "<Presets><Preset name=\"Lost?\">";
    presetsFile.write (firstDamage);
    CorvaneAudioProcessor processor;
    auto& manager = processor.presetManager;

    EXPECT_EQ (manager.getPresets().size(), 28);
    EXPECT_TRUE (damagedCopies (presetsFile.getFolder()).isEmpty()) << "reading alone never moves the file";

    manager.savePreset ("New");
    auto copies = damagedCopies (presetsFile.getFolder());
    ASSERT_EQ (copies.size(), 1);
    // The kept copy holds the damaged text exactly as it was.
    EXPECT_EQ (presetsFile.getFolder().getChildFile (copies[0]).loadFileAsString(), firstDamage);

    const juce::String secondDamage = "<Settings/>";
    // A well-formed file with the wrong root also counts as damaged and gets its own second copy.
    presetsFile.write (secondDamage);
    manager.savePreset ("Newer");

    copies = damagedCopies (presetsFile.getFolder());
    ASSERT_EQ (copies.size(), 2);
    juce::StringArray contents;
    for (const auto& name : copies)
        contents.add (presetsFile.getFolder().getChildFile (name).loadFileAsString());
    // Sorting the contents makes the comparison independent of which copy's name sorts first.
    contents.sort (false);
    EXPECT_EQ (contents, juce::StringArray (firstDamage, secondDamage));

    CorvaneAudioProcessor reopened;
    // The user list comes from the instance's memory, so New survives although the file it was in
    // was set aside.
    EXPECT_EQ (userNames (reopened.presetManager), "New | Newer");
}

namespace
{
    // A well-formed presets document in three pieces that the hazard cases alter; good() gives it
    // whole, which loads one user preset A.
    const testing_support::XmlShell presetsShell {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n", "<Presets><Preset name=\"A\">",
        "<Param id=\"roomSize\" value=\"0.25\"/></Preset></Presets>"
    };

    // Combines the temporary presets file with a HazardousXml parameter, so each hazard case runs
    // the same test.
    class PresetManagerHazardousFile : public PresetManagerWithPresetsFile,
                                       public ::testing::WithParamInterface<testing_support::HazardousXml>
    {
    };
}

TEST_F (PresetManagerWithPresetsFile, TheShellOfTheHazardsLoadsWhenLeftWhole)
{
    presetsFile.write (juce::String (presetsShell.good()));
    CorvaneAudioProcessor processor;
    EXPECT_EQ (userNames (processor.presetManager), "A");
}

TEST_P (PresetManagerHazardousFile, LoadsNoUserPresetsAndIsKeptAsideByTheNextSave)
{
    // The hazard's bytes for this shell are compared later as a MemoryBlock, so the kept copy must
    // match them byte for byte.
    const auto damaged = GetParam().bytes (presetsShell);
    presetsFile.write (damaged);

    CorvaneAudioProcessor processor;
    auto& manager = processor.presetManager;
    EXPECT_EQ (manager.getPresets().size(), manager.getNumFactoryPresets());

    manager.savePreset ("New");
    const auto copies = damagedCopies (presetsFile.getFolder());
    ASSERT_EQ (copies.size(), 1);
    juce::MemoryBlock kept;
    presetsFile.getFolder().getChildFile (copies[0]).loadFileAsData (kept);
    EXPECT_TRUE (kept == damaged);

    CorvaneAudioProcessor reopened;
    EXPECT_EQ (userNames (reopened.presetManager), "New");
}

// The empty prefix leaves the instance names short, and CaseName supplies a readable name for each
// hazard case.
INSTANTIATE_TEST_SUITE_P (, PresetManagerHazardousFile, ::testing::ValuesIn (testing_support::hazardousXml()),
                          testing_support::CaseName());
