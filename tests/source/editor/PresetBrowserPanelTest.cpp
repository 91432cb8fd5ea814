/*
 * Tests PresetBrowserPanel, an overlay that dims the editor and keeps a fixed 600 × 420 panel
 * centred in it. The panel has a left column of category rows and a right column of presets, a
 * close area, wheel scrolling of the right column, hover tracking and Escape handling. The fixture
 * sizes the browser like the editor and loads a processor with the given user and current presets.
 * It records onClose and onSelect and calls showPresets. Tests then send mouse, wheel and key
 * events at pixel positions built from rowsTop and rowHeight. They check the model, the recorded
 * reports or the painted pixels.
 */
#include "plugin/CorvaneAudioProcessor.h"
#include "presets/FactoryPresets.h"
#include "editor/PresetBrowserPanel.h"
#include "SyntheticMouse.h"
#include "TemporaryPresetsFile.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
    using testing_support::mouseEventAt;

    /** At 900 × 560 the panel's corner is (150, 70); its rows start at y 106, the right column
        at x 321 and the second user sub-column at x 535. */
    constexpr int rowsTop = 106;
    // Every left row and right entry is 28 pixels high.
    constexpr int rowHeight = 28;

    // The centre of a row: rowY (0) = 106 + 14 = 120, rowY (5) = 106 + 140 + 14 = 260.
    constexpr int rowY (int row) { return rowsTop + rowHeight * row + rowHeight / 2; }

    // One onSelect report; operator== lets EXPECT_EQ compare whole vectors of them.
    struct Chosen
    {
        bool isFactory;
        int index;
        bool operator== (const Chosen& other) const { return isFactory == other.isFactory && index == other.index; }
    };

    /** A browser over a processor whose presets file holds `userCount` user presets, shown with
        preset `current` current, recording what it reports. */
    class PresetBrowserPanelOpen : public ::testing::Test
    {
    protected:
        // The browser is sized to these editor dimensions, which place the panel.
        void open (int userCount, int current, int width = 900, int height = 560)
        {
            juce::StringArray names;

            for (int i = 0; i < userCount; ++i)
                names.add ("User " + juce::String (i));

            presetsFile.writeUserPresets (names);
            processor.emplace();
            processor->presetManager.loadPreset (current);

            browser.setSize (width, height);
            browser.onClose = [this] { ++closes; };
            browser.onSelect = [this] (bool isFactory, int index) { chosen.push_back ({ isFactory, index }); };
            browser.showPresets (processor->presetManager);
        }

        // Calls mouseDown directly with an event at the given browser position.
        void press (juce::Point<int> position) { browser.mouseDown (mouseEventAt (browser, position)); }

        juce::StringArray leftLabels() const
        {
            juce::StringArray labels;

            for (const auto& row : browser.model.leftRows)
                labels.add (row.label);

            return labels;
        }

        // Factory indices of a category in table order, the same order the panel lists them.
        static std::vector<int> factoryIndicesOf (const char* category)
        {
            std::vector<int> indices;

            for (size_t i = 0; i < kFactoryPresets.size(); ++i)
                if (juce::String (kFactoryPresets[i].category) == category)
                    indices.push_back ((int) i);

            return indices;
        }

        testing_support::TemporaryPresetsFile presetsFile;
        std::optional<CorvaneAudioProcessor> processor;
        PresetBrowserPanel browser;
        int closes = 0;
        std::vector<Chosen> chosen;
    };
}

TEST_F (PresetBrowserPanelOpen, OpensOnTheCurrentPresetsCategory)
{
    open (2, 7);   // "Shadow Fall"

    // Category id 3 is the Velt row, as Reverb's is 2 in the folding test.
    EXPECT_EQ (browser.model.selectedCategory, 3);
    EXPECT_TRUE (browser.model.selectedIsFactory);
    EXPECT_EQ (browser.model.selectedIndex, 7);
    ASSERT_EQ (browser.model.rightItems.size(), 6u);

    std::vector<int> listed;

    for (const auto& item : browser.model.rightItems)
        listed.push_back (item.index);

    EXPECT_EQ (listed, factoryIndicesOf ("VELT"));

    // 29 is the second user preset, so selectedIndex counts within the user presets: 1.
    open (2, 29);
    EXPECT_EQ (browser.model.selectedCategory, PresetBrowserPanel::userRow);
    EXPECT_FALSE (browser.model.selectedIsFactory);
    EXPECT_EQ (browser.model.selectedIndex, 1);
    EXPECT_EQ (browser.model.rightItems.size(), 2u);
    EXPECT_EQ (browser.model.factoryPresets.size(), 28);
    EXPECT_EQ (browser.model.userPresets.size(), 2);
}

TEST_F (PresetBrowserPanelOpen, APressClosesSelectsOrDoesNothingByWhereItLands)
{
    const auto velt = factoryIndicesOf ("VELT");

    struct Case
    {
        const char* where;
        juce::Point<int> position;
        bool closes;
        std::optional<int> veltEntry;
    };

    // At 900 × 560 the panel covers x 150–749 and y 70–489. The close area is x 714–749 over the
    // header rows y 70–105. Right entries start at x 321, so x 320 is the divider. VELT lists six
    // entries (rows 0–5) and the expanded left column has six rows.
    const Case cases[] {
        { "outside, above the panel", { 400, 69 }, true, {} },
        { "outside, right of the panel", { 750, 200 }, true, {} },
        { "outside, below the panel", { 400, 490 }, true, {} },
        { "close mark", { 714, 70 }, true, {} },
        { "close area, last header row", { 749, 105 }, true, {} },
        { "header left of the close area", { 713, 80 }, false, {} },
        { "first right entry", { 714, rowsTop }, false, 0 },
        { "last VELT entry", { 400, rowY (5) }, false, 5 },
        { "below the entries", { 400, rowY (6) }, false, {} },
        { "bottom edge of the panel", { 749, 489 }, false, {} },
        { "divider", { 320, rowY (2) }, false, {} },
        { "left column below its rows", { 200, rowY (6) }, false, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.where);
        // Reopened per case so each press starts from the same state and counters.
        open (0, 7);
        closes = 0;
        chosen.clear();

        press (c.position);

        EXPECT_EQ (closes, c.closes ? 1 : 0);

        if (c.veltEntry)
        {
            EXPECT_EQ (chosen, (std::vector<Chosen> { { true, velt[(size_t) *c.veltEntry] } }));
        }
        else
        {
            EXPECT_TRUE (chosen.empty());
        }
    }
}

TEST_F (PresetBrowserPanelOpen, ManyUserPresetsSplitIntoTwoSubColumns)
{
    struct Case
    {
        int userCount;
        int x, row;
        std::optional<int> entry;
    };
    // With 8 presets the first sub-column (x 321–534) holds rows 0–3 and x 535 starts the second,
    // so (700, row 3) is entry 4 + 3 = 7; with 9 the first holds rows 0–4.
    const Case cases[] {
        { 7, 600, 6, 6 },   // one column up to seven
        { 8, 534, 3, 3 },
        { 8, 534, 4, {} },
        { 8, 535, 0, 4 },
        { 8, 700, 3, 7 },
        { 8, 700, 4, {} },
        { 9, 400, 4, 4 },   // the first sub-column holds five
        { 9, 400, 5, {} },
        { 9, 600, 3, 8 },
        { 9, 600, 4, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.userCount) + " presets at " + juce::String (c.x) + ", row " + juce::String (c.row));
        // 28 is the first user preset, so the USER category is shown.
        open (c.userCount, 28);
        chosen.clear();

        press ({ c.x, rowY (c.row) });

        if (c.entry)
        {
            EXPECT_EQ (chosen, (std::vector<Chosen> { { false, *c.entry } }));
        }
        else
        {
            EXPECT_TRUE (chosen.empty());
        }
    }
}

TEST_F (PresetBrowserPanelOpen, FactoryRowCollapsesAndExpandsTheCategories)
{
    open (1, 0);   // a REVERB preset: "Reverb" chosen
    ASSERT_EQ (browser.model.selectedCategory, 2);

    // Collapsing lists all 28 factory presets: maxScrollOffset is 28 × 28 − 384 = 400, where 384 =
    // 490 − 106 is the visible height of the right column.
    press ({ 200, rowY (0) });
    EXPECT_EQ (leftLabels(), juce::StringArray ("FACTORY", "USER"));
    EXPECT_EQ (browser.model.selectedCategory, PresetBrowserPanel::factoryRow);
    EXPECT_EQ (browser.model.rightItems.size(), 28u);
    EXPECT_EQ (browser.maxScrollOffset(), 400);

    press ({ 200, rowY (0) });
    EXPECT_EQ (leftLabels(), juce::StringArray ("FACTORY", "Reverb", "Velt", "Atmosphere", "Special", "USER"));
    EXPECT_EQ (browser.model.selectedCategory, PresetBrowserPanel::factoryRow);

    // Expanded, the USER row is row 5.
    press ({ 200, rowY (5) });
    EXPECT_EQ (browser.model.selectedCategory, PresetBrowserPanel::userRow);
    press ({ 200, rowY (0) });
    EXPECT_EQ (browser.model.selectedCategory, PresetBrowserPanel::userRow) << "collapsing keeps USER chosen";
    EXPECT_EQ (browser.model.rightItems.size(), 1u);
}

TEST_F (PresetBrowserPanelOpen, ChoosingACategoryListsItsPresetsFromTheTop)
{
    open (0, 0);
    press ({ 200, rowY (0) });   // all 28 factory presets
    browser.mouseWheelMove (mouseEventAt (browser, { 400, 300 }), testing_support::wheel (-1.0f));
    ASSERT_GT (browser.scrollOffset, 0);

    // The first press expands FACTORY again; choosing a category resets the scroll and clears both
    // hovers.
    press ({ 200, rowY (0) });
    press ({ 200, rowY (4) });   // "Special"

    EXPECT_EQ (browser.scrollOffset, 0);
    EXPECT_EQ (browser.model.rightItems.size(), factoryIndicesOf ("SPECIAL").size());
    EXPECT_EQ (browser.hoverLeftRow, -1);
    EXPECT_EQ (browser.hoverRightItem, -1);
}

TEST_F (PresetBrowserPanelOpen, WheelScrollsOnlyTheRightColumnWithinItsContent)
{
    struct Step
    {
        juce::Point<int> position;
        float deltaY;
        int expected;
    };
    // Each wheel unit moves 50 pixels (−0.5 moves 25). Only positions over the right column
    // scroll. Offsets clamp to 0–400.
    const Step steps[] {
        { { 400, 300 }, -1.0f, 50 },
        { { 400, 300 }, -0.5f, 75 },
        { { 200, 300 }, -1.0f, 75 },   // over the left column: no scrolling
        { { 400, 80 }, -1.0f, 75 },   // over the header
        { { 400, 300 }, -20.0f, 400 },   // 28 × 28 − 384
        { { 400, 300 }, 1.0f, 350 },
        { { 400, 300 }, 20.0f, 0 },
    };

    open (0, 0);
    press ({ 200, rowY (0) });   // all 28 factory presets

    for (const auto& step : steps)
    {
        browser.mouseWheelMove (mouseEventAt (browser, step.position), testing_support::wheel (step.deltaY));
        EXPECT_EQ (browser.scrollOffset, step.expected) << step.position.toString() << " " << step.deltaY;
    }

    // The scroll ended at 0, so the top row hit-tests to item 0.
    EXPECT_EQ (browser.rightItemAt ({ 400, rowsTop }), 0) << "the wheel moves the hit areas too";
}

TEST_F (PresetBrowserPanelOpen, SmallCategoriesNeverScroll)
{
    // 13 user presets split 7 + 6, and 7 × 28 = 196 fits in 384, so there is nothing to scroll.
    open (13, 28);

    browser.mouseWheelMove (mouseEventAt (browser, { 400, 300 }), testing_support::wheel (-5.0f));

    EXPECT_EQ (browser.maxScrollOffset(), 0);
    EXPECT_EQ (browser.scrollOffset, 0);
}

TEST_F (PresetBrowserPanelOpen, EscapeAloneCloses)
{
    struct Case
    {
        juce::KeyPress key;
        bool handled;
    };
    // keyPressed reports whether it handled the key; only Escape without modifiers is handled.
    const Case cases[] {
        { juce::KeyPress (juce::KeyPress::escapeKey), true },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::returnKey), false },
        { juce::KeyPress (juce::KeyPress::downKey), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key.getTextDescription());
        open (0, 7);
        closes = 0;

        EXPECT_EQ (browser.keyPressed (c.key), c.handled);
        EXPECT_EQ (closes, c.handled ? 1 : 0);
    }
}

TEST_F (PresetBrowserPanelOpen, HoverFollowsThePointerAndClearsWhenItLeaves)
{
    open (0, 7);

    struct Case
    {
        juce::Point<int> position;
        int left, right;
    };
    // Hover lands only on real rows: VELT has six entries, so right row 9 is empty; the left
    // column has six rows, so row 7 is empty; x 100 is outside the panel.
    const Case cases[] {
        { { 200, rowY (1) }, 1, -1 },
        { { 400, rowY (2) }, -1, 2 },
        { { 400, rowY (9) }, -1, -1 },
        { { 200, rowY (7) }, -1, -1 },
        { { 100, rowY (1) }, -1, -1 },
    };

    for (const auto& c : cases)
    {
        browser.mouseMove (mouseEventAt (browser, c.position));
        EXPECT_EQ (browser.hoverLeftRow, c.left) << c.position.toString();
        EXPECT_EQ (browser.hoverRightItem, c.right) << c.position.toString();
    }

    browser.mouseMove (mouseEventAt (browser, { 400, rowY (0) }));
    // Leaving the component clears the hover even when the pointer was over an entry.
    browser.mouseExit (mouseEventAt (browser, { 0, 0 }));
    EXPECT_EQ (browser.hoverRightItem, -1);
}

TEST_F (PresetBrowserPanelOpen, PanelKeepsItsSizeAtEveryEditorSize)
{
    struct Case
    {
        int width, height;
        juce::Point<int> origin;
    };

    // Origins are integer-centred: (700 − 600) / 2 = 50, (436 − 420) / 2 = 8, and (747 − 420) / 2
    // = 163.
    for (const auto& c : { Case { 700, 436, { 50, 8 } }, Case { 900, 560, { 150, 70 } },
                           Case { 1200, 747, { 300, 163 } } })
    {
        open (0, 7, c.width, c.height);
        EXPECT_EQ (browser.panelOrigin(), c.origin);

        closes = 0;
        // The panel spans x 0–599 and y 0–419 from its origin, so x 600 is the first pixel
        // outside.
        press (c.origin + juce::Point<int> (599, 419));
        EXPECT_EQ (closes, 0) << "the panel's last pixel is inside";
        press (c.origin + juce::Point<int> (600, 200));
        EXPECT_EQ (closes, 1);
    }
}

TEST_F (PresetBrowserPanelOpen, PaintsTheSelectionBarsAndTheScrollBarWhereTheRowsAre)
{
    const auto render = [this] {
        // A cleared image, so pixels paint does not touch stay transparent.
        juce::Image image (juce::Image::ARGB, browser.getWidth(), browser.getHeight(), true);
        juce::Graphics g (image);
        browser.paint (g);
        return image;
    };

    open (0, 7);
    const auto velt = factoryIndicesOf ("VELT");
    // Shadow Fall (index 7) is drawn on the row of its position within the VELT list.
    const int shadowFallRow = (int) (std::find (velt.begin(), velt.end(), 7) - velt.begin());
    auto image = render();

    EXPECT_EQ (image.getPixelAt (10, 10), juce::Colour (0x88000000)) << "the editor is dimmed";
    EXPECT_EQ (image.getPixelAt (150, rowY (2)), juce::Colour (0xffc0c0c0)) << "the Velt row's bar";
    EXPECT_EQ (image.getPixelAt (321, rowY (shadowFallRow)), juce::Colour (0xffc0c0c0)) << "Shadow Fall's bar";
    EXPECT_EQ (image.getPixelAt (500, rowY (shadowFallRow) - 10), juce::Colour (0xff1a1a2a));
    // x 747 is where the scroll bar is drawn; six entries fit, so nothing is drawn there.
    EXPECT_EQ (image.getPixelAt (747, rowY (0)), juce::Colour (0xff0d0d0d)) << "no scroll bar for six entries";

    press ({ 200, rowY (0) });   // all 28 factory presets
    image = render();
    EXPECT_NE (image.getPixelAt (747, rowsTop + 2), juce::Colour (0xff0d0d0d)) << "the scroll bar's thumb";
    // The thumb is 384 × 384 / 784 ≈ 188 pixels, from y 106 to 294 at offset 0, so y 480 is below
    // it.
    EXPECT_EQ (image.getPixelAt (747, 480), juce::Colour (0xff0d0d0d)) << "the thumb is 188 pixels high";
}
