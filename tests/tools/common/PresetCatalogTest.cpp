/*
 * Tests preset lookup by name, the preset listing and the choice of presets file, all against a
 * scratch presets file that holds one user preset, Night Drive. The listing has 29 entries, and
 * Night Drive sits at index 28, after the factory presets. Errors arrive as CommandLineError, and
 * errorOf turns each one into its text so that cases can be checked in a loop.
 */
#include "CommandLineError.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "PresetCatalog.h"
#include "TemporaryPresetsFile.h"

#include <gtest/gtest.h>

namespace
{
    template <typename Action>
    juce::String errorOf (Action&& action)
    {
        try
        {
            action();
        }
        catch (const CommandLineError& e)
        {
            return e.text();
        }

        return {};
    }

    class PresetCatalogWithPresetsFile : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Written before each test, so every processor a test builds sees this one user
            // preset; a test may overwrite the file before it builds its processor.
            presetsFile.write ("<Presets><Preset name=\"Night Drive\"><Param id=\"roomSize\" value=\"0.3\"/></Preset></Presets>");
        }

        testing_support::TemporaryPresetsFile presetsFile;
    };
}

TEST_F (PresetCatalogWithPresetsFile, FindsFactoryAndUserPresetsByExactName)
{
    CorvaneAudioProcessor processor;
    EXPECT_EQ (PresetCatalog::indexOf (processor.presetManager, "Cathedral"), 3);
    EXPECT_EQ (PresetCatalog::indexOf (processor.presetManager, "Night Drive"), 28);
}

TEST_F (PresetCatalogWithPresetsFile, UnknownNameIsOneLineSuggestingTheClosestNames)
{
    struct Case
    {
        const char* typed;
        juce::StringArray suggested;
    };
    // Covers a misspelling, a difference in case, a partial word that matches two names, a typo in
    // a user preset's name, and a name with no close match.
    const Case cases[] = {
        { "Catedral", { "\"Cathedral\"" } },
        { "cathedral", { "\"Cathedral\"" } },
        { "ghost", { "\"Ghost Signal\"", "\"Ghost Alley\"" } },
        { "night drve", { "\"Night Drive\"" } },
        { "Xylophone", {} },
    };

    CorvaneAudioProcessor processor;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        const auto message = errorOf ([&] { PresetCatalog::indexOf (processor.presetManager, c.typed); });

        EXPECT_TRUE (message.startsWith ("unknown preset '" + juce::String (c.typed) + "'")) << message;
        EXPECT_TRUE (message.contains ("--list-presets")) << message;
        // The message must stay on one line and must offer suggestions exactly when some are
        // expected.
        EXPECT_EQ (message.containsChar ('\n'), false);
        EXPECT_EQ (message.contains ("did you mean"), ! c.suggested.isEmpty()) << message;

        for (const auto& name : c.suggested)
            EXPECT_TRUE (message.contains (name)) << message;
    }
}

TEST_F (PresetCatalogWithPresetsFile, ListsEveryPresetWithItsCategoryOrUser)
{
    CorvaneAudioProcessor processor;
    const auto lines = juce::StringArray::fromLines (PresetCatalog::describeAll (processor.presetManager).trimEnd());

    ASSERT_EQ (lines.size(), 1 + 29);
    EXPECT_TRUE (lines[0].startsWith ("INDEX")) << lines[0];

    // The row of one preset, with its column padding squeezed to single spaces.
    const auto row = [&] (int index) {
        // These arguments split the line on whitespace; dropping the empty tokens collapses the
        // column padding, so "Void Walker" keeps its single space.
        auto words = juce::StringArray::fromTokens (lines[index + 1], false);
        words.removeEmptyStrings();
        return words.joinIntoString (" ");
    };

    EXPECT_EQ (row (3), "3 Cathedral REVERB");
    EXPECT_EQ (row (27), "27 Void Walker SPECIAL");
    EXPECT_EQ (row (28), "28 Night Drive user");
}

TEST_F (PresetCatalogWithPresetsFile, ADamagedPresetsFileIsReportedRatherThanSilentlyEmpty)
{
    // Overwrites the fixture's file with truncated XML before the processor is built.
    presetsFile.write ("<Presets><Preset");
    CorvaneAudioProcessor processor;
    const auto& presets = processor.presetManager;

    // A factory name still resolves; only the calls that need the user presets report the damage,
    // along with the file's path.
    EXPECT_EQ (PresetCatalog::indexOf (presets, "Cathedral"), 3);

    for (const auto& message : { errorOf ([&] { PresetCatalog::describeAll (presets); }),
                                 errorOf ([&] { PresetCatalog::indexOf (presets, "Night Drive"); }) })
    {
        EXPECT_TRUE (message.contains ("damaged")) << message;
        EXPECT_TRUE (message.contains (presetsFile.file().getFullPathName())) << message;
    }
}

TEST_F (PresetCatalogWithPresetsFile, UsesOnlyAFileThatExistsAndReads)
{
    const auto missing = presetsFile.getFolder().getChildFile ("missing.xml");
    const auto damaged = presetsFile.getFolder().getChildFile ("damaged.xml");
    damaged.replaceWithText ("not xml");

    EXPECT_TRUE (errorOf ([&] { PresetCatalog::useFile (missing); }).contains ("does not exist"));
    EXPECT_TRUE (errorOf ([&] { PresetCatalog::useFile (damaged); }).contains ("damaged"));
    // Both rejected files leave the override pointing at the fixture's file.
    EXPECT_EQ (PresetManager::getPresetsFileOverride(), presetsFile.file());

    const auto other = presetsFile.getFolder().getChildFile ("other.xml");
    other.replaceWithText ("<Presets><Preset name=\"Elsewhere\"/></Presets>");
    PresetCatalog::useFile (other);

    CorvaneAudioProcessor processor;
    // The only preset in the other file comes right after the factory presets.
    EXPECT_EQ (PresetCatalog::indexOf (processor.presetManager, "Elsewhere"), 28);
}
