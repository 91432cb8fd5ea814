/*
 * Tests PresetBrowserModel on its own, with no component involved. The left rows are a FACTORY
 * header, one indented row per factory category in table order, and a USER row. showPresets
 * selects the current preset's category, and the right list holds that category's members. Folding
 * the FACTORY row changes both the left rows and the selection. More than seven user presets split
 * into two sub-columns. The fixture's show writes userCount user presets, builds a fresh processor
 * to read them, loads current and passes the manager to the model.
 */
#include "plugin/CorvaneAudioProcessor.h"
#include "editor/PresetBrowserModel.h"
#include "TemporaryPresetsFile.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
    using Place = PresetBrowserModel::Place;

    /** A model shown over a processor whose presets file holds `userCount` user presets, with
        preset `current` current. No component is involved. */
    class PresetBrowserModelTest : public ::testing::Test
    {
    protected:
        void show (int userCount, int current)
        {
            juce::StringArray names;

            for (int i = 0; i < userCount; ++i)
                names.add ("User " + juce::String (i));

            presetsFile.writeUserPresets (names);
            processor.emplace();
            // current indexes the whole list: factory presets first, then user presets.
            processor->presetManager.loadPreset (current);
            model.showPresets (processor->presetManager);
        }

        std::vector<int> listedIndices() const
        {
            std::vector<int> indices;

            // Factory categories list factory indices; the USER category lists indices within the
            // user presets (0, 1, 2 below).
            for (const auto& item : model.rightItems)
                indices.push_back (item.index);

            return indices;
        }

        testing_support::TemporaryPresetsFile presetsFile;
        std::optional<CorvaneAudioProcessor> processor;
        PresetBrowserModel model;
    };
}

TEST_F (PresetBrowserModelTest, TheCategoryRowsComeFromTheFactoryCategoryTable)
{
    show (0, 0);

    // The extra two rows are FACTORY and USER.
    ASSERT_EQ (model.leftRows.size(), kFactoryCategories.size() + 2);
    EXPECT_EQ (model.leftRows.front().label, "FACTORY");
    EXPECT_EQ (model.leftRows.back().label, "USER");

    for (size_t i = 0; i < kFactoryCategories.size(); ++i)
    {
        const auto& row = model.leftRows[i + 1];
        EXPECT_EQ (row.label, kFactoryCategories[i].label);
        // Category row ids run consecutively from firstCategoryRow in table order.
        EXPECT_EQ (row.id, PresetBrowserModel::firstCategoryRow + (int) i);
        EXPECT_TRUE (row.indented);
    }
}

TEST_F (PresetBrowserModelTest, ShowingChoosesTheCurrentPresetsCategoryAndListsItsPresets)
{
    for (size_t category = 0; category < kFactoryCategories.size(); ++category)
    {
        std::vector<int> members;

        for (int i = 0; i < kNumFactoryPresets; ++i)
            if (juce::String (kFactoryPresets[(size_t) i].category) == kFactoryCategories[category].word)
                members.push_back (i);

        SCOPED_TRACE (kFactoryCategories[category].label);
        // Loading a category's last member must select that category, list exactly its members in
        // table order and mark the last item selected.
        show (0, members.back());

        EXPECT_EQ (model.selectedCategory, PresetBrowserModel::firstCategoryRow + (int) category);
        EXPECT_EQ (listedIndices(), members);
        EXPECT_TRUE (model.isSelected (model.rightItems.back()));
    }

    // kNumFactoryPresets + 2 is the third user preset, so USER is chosen and user item 2 is
    // selected.
    show (3, kNumFactoryPresets + 2);
    EXPECT_EQ (model.selectedCategory, PresetBrowserModel::userRow);
    EXPECT_EQ (listedIndices(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_TRUE (model.isSelected (model.rightItems[2]));
    EXPECT_FALSE (model.isSelected (model.rightItems[1]));
}

TEST_F (PresetBrowserModelTest, FoldingTheFactoryRowHidesTheCategoriesButKeepsUserChosen)
{
    show (2, 7);

    // With a category chosen, folding moves the choice to the FACTORY row, which lists all factory
    // presets.
    model.chooseLeftRow (model.leftRows.front());
    EXPECT_FALSE (model.factoryExpanded);
    EXPECT_EQ (model.leftRows.size(), 2u);
    EXPECT_EQ (model.selectedCategory, PresetBrowserModel::factoryRow) << "a hidden category cannot stay chosen";
    EXPECT_EQ ((int) model.rightItems.size(), kNumFactoryPresets);

    // Chosen before unfolding, so USER stays chosen and lists its two presets.
    model.chooseLeftRow (model.leftRows.back());
    model.chooseLeftRow (model.leftRows.front());
    EXPECT_TRUE (model.factoryExpanded);
    EXPECT_EQ (model.selectedCategory, PresetBrowserModel::userRow);
    EXPECT_EQ (model.rightItems.size(), 2u);
}

TEST_F (PresetBrowserModelTest, MoreThanSevenUserPresetsShareTwoSubColumnsTheFirstTakingTheOddOne)
{
    struct Case
    {
        int userCount;
        bool twoColumn;
        int firstColumn;
    };

    // The first sub-column holds (n + 1) / 2: 7 stays single, 8 splits 4 + 4, 9 splits 5 + 4.
    for (const auto& c : { Case { 7, false, 7 }, Case { 8, true, 4 }, Case { 9, true, 5 } })
    {
        SCOPED_TRACE (juce::String (c.userCount) + " user presets");
        show (c.userCount, kNumFactoryPresets);

        EXPECT_EQ (model.isTwoColumn(), c.twoColumn);
        EXPECT_EQ (model.firstColumnCount(), c.firstColumn);

        for (int item = 0; item < c.userCount; ++item)
        {
            // placeOf and itemAt must round-trip for every item.
            const auto place = model.placeOf (item);
            EXPECT_EQ (place.subColumn, item < c.firstColumn ? 0 : 1) << item;
            EXPECT_EQ (model.itemAt (place), item) << item;
        }

        const int secondColumn = c.userCount - c.firstColumn;
        // A row past either sub-column's end, or a negative row, maps to no item (-1).
        EXPECT_EQ (model.itemAt (Place { 0, c.firstColumn }), -1) << "below the first sub-column";
        EXPECT_EQ (model.itemAt (Place { 1, secondColumn }), -1) << "below the second sub-column";
        EXPECT_EQ (model.itemAt (Place { 0, -1 }), -1);
    }
}
