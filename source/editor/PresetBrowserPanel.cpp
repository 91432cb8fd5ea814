#include "PresetBrowserPanel.h"

#include "EditorFonts.h"

namespace
{
    struct Category
    {
        int id;
        const char* label;
        const char* word;       ///< the factory table's category word
    };

    const Category categories[] {
        { 2, "Reverb",     "REVERB" },
        { 3, "Velt",       "VELT" },
        { 4, "Atmosphere", "ATMOSPHERE" },
        { 5, "Special",    "SPECIAL" },
    };

    const Category* categoryWithId (int id)
    {
        for (const auto& category : categories)
            if (category.id == id)
                return &category;

        return nullptr;
    }

    constexpr int leftColumnWidth = 170;
    constexpr int rightColumnOffset = 171;
    constexpr int subColumnWidth = 214;
    constexpr int closeAreaWidth = 36;
    constexpr int maxSingleColumnUserPresets = 7;
    constexpr float wheelStep = 50.0f;
    constexpr int minimumThumbHeight = 20;

    const juce::Colour selectedRowColour (0xff1a1a2a);
    const juce::Colour selectionBarColour (0xffc0c0c0);
    const juce::Colour hoverColour (0xff222222);
    const juce::Colour selectedTextColour (0xffe0e0e0);

    /** The background and the selection bar of a highlighted row. */
    void fillSelectedRow (juce::Graphics& g, juce::Rectangle<int> row)
    {
        g.setColour (selectedRowColour);
        g.fillRect (row);
        g.setColour (selectionBarColour);
        g.fillRect (row.withWidth (2));
    }

    void drawRowRule (juce::Graphics& g, juce::Rectangle<int> row, juce::Colour colour)
    {
        g.setColour (colour);
        g.drawLine ((float) row.getX(), (float) row.getBottom(), (float) row.getRight(), (float) row.getBottom(), 0.5f);
    }
}

PresetBrowserPanel::PresetBrowserPanel()
{
    rebuildLeftRows();
}

//==============================================================================
juce::Point<int> PresetBrowserPanel::panelOrigin() const
{
    return { (getWidth() - panelWidth) / 2, (getHeight() - panelHeight) / 2 };
}

juce::Rectangle<int> PresetBrowserPanel::panelArea() const
{
    return { panelOrigin().x, panelOrigin().y, panelWidth, panelHeight };
}

juce::Rectangle<int> PresetBrowserPanel::leftColumnArea() const
{
    return panelArea().withTrimmedTop (headerHeight).withWidth (leftColumnWidth);
}

juce::Rectangle<int> PresetBrowserPanel::rightColumnArea() const
{
    return panelArea().withTrimmedTop (headerHeight).withTrimmedLeft (rightColumnOffset);
}

bool PresetBrowserPanel::isTwoColumn() const
{
    return selectedCategory == userRow && userPresets.size() > maxSingleColumnUserPresets;
}

int PresetBrowserPanel::firstColumnCount() const
{
    const int count = (int) rightItems.size();
    return isTwoColumn() ? (count + 1) / 2 : count;
}

int PresetBrowserPanel::maxScrollOffset() const
{
    return juce::jmax (rowHeight * firstColumnCount() - rightColumnArea().getHeight(), 0);
}

PresetBrowserPanel::EntryPlace PresetBrowserPanel::placeOf (int item) const
{
    const int left = rightColumnArea().getX();
    const int half = firstColumnCount();

    if (! isTwoColumn())
        return { left, rightColumnArea().getWidth(), item };

    if (item < half)
        return { left, subColumnWidth, item };

    return { left + subColumnWidth, subColumnWidth, item - half };
}

int PresetBrowserPanel::rightItemAt (juce::Point<int> position) const
{
    const auto column = rightColumnArea();

    if (! column.contains (position))
        return -1;

    const int count = (int) rightItems.size();
    const int fromTop = position.y - column.getY() + scrollOffset;

    if (isTwoColumn())
    {
        const int row = fromTop / rowHeight;
        const int half = firstColumnCount();

        if (position.x - column.getX() < subColumnWidth)
            return row < half ? row : -1;

        return row + half < count ? row + half : -1;
    }

    return fromTop / rowHeight < count ? fromTop / rowHeight : -1;
}

int PresetBrowserPanel::leftRowAt (juce::Point<int> position) const
{
    const auto column = leftColumnArea();

    if (! column.contains (position))
        return -1;

    const int row = (position.y - column.getY()) / rowHeight;
    return row < (int) leftRows.size() ? row : -1;
}

//==============================================================================
void PresetBrowserPanel::showPresets (const PresetManager& manager)
{
    factoryPresets.clearQuick();
    userPresets.clearQuick();

    for (int i = 0; i < manager.getPresets().size(); ++i)
        (i < manager.getNumFactoryPresets() ? factoryPresets : userPresets).add (manager.getPresets().getReference (i));

    const int current = manager.getCurrentIndex();
    selectedIsFactory = current < manager.getNumFactoryPresets();
    selectedIndex = selectedIsFactory ? current : current - manager.getNumFactoryPresets();

    if (! selectedIsFactory)
    {
        selectedCategory = userRow;
    }
    else if (juce::isPositiveAndBelow (current, factoryPresets.size()))
    {
        const auto word = factoryPresets.getReference (current).category.toUpperCase();
        selectedCategory = factoryRow;

        for (const auto& category : categories)
            if (word == category.word)
                selectedCategory = category.id;
    }

    rebuildLeftRows();
    rebuildRightItems();
    repaint();
}

void PresetBrowserPanel::rebuildLeftRows()
{
    leftRows.clear();
    leftRows.push_back ({ factoryRow, "FACTORY", false });

    if (factoryExpanded)
        for (const auto& category : categories)
            leftRows.push_back ({ category.id, category.label, true });

    leftRows.push_back ({ userRow, "USER", false });
}

void PresetBrowserPanel::rebuildRightItems()
{
    rightItems.clear();
    scrollOffset = 0;

    if (selectedCategory == userRow)
    {
        for (int i = 0; i < userPresets.size(); ++i)
            rightItems.push_back ({ false, i, userPresets.getReference (i).name });

        return;
    }

    const auto* category = categoryWithId (selectedCategory);

    for (int i = 0; i < factoryPresets.size(); ++i)
    {
        const auto& preset = factoryPresets.getReference (i);

        if (category == nullptr || preset.category.toUpperCase() == category->word)
            rightItems.push_back ({ true, i, preset.name });
    }
}

//==============================================================================
void PresetBrowserPanel::mouseMove (const juce::MouseEvent& event)
{
    const auto position = event.getPosition();
    const int left = leftRowAt (position);
    const int right = rightItemAt (position);

    if (left == hoverLeftRow && right == hoverRightItem)
        return;

    hoverLeftRow = left;
    hoverRightItem = right;
    repaint();
}

void PresetBrowserPanel::mouseExit (const juce::MouseEvent&)
{
    hoverLeftRow = -1;
    hoverRightItem = -1;
    repaint();
}

void PresetBrowserPanel::mouseDown (const juce::MouseEvent& event)
{
    const auto position = event.getPosition();
    const auto panel = panelArea();

    if (! panel.contains (position))
    {
        close();
        return;
    }

    if (position.x >= panel.getRight() - closeAreaWidth && position.y < panel.getY() + headerHeight)
    {
        close();
        return;
    }

    if (const int row = leftRowAt (position); row >= 0)
    {
        chooseLeftRow (leftRows[(size_t) row]);
        return;
    }

    if (const int item = rightItemAt (position); item >= 0)
        selectEntry (item);
}

void PresetBrowserPanel::chooseLeftRow (const LeftRow& row)
{
    const int id = row.id;      // the row goes when the rows are rebuilt

    if (id == factoryRow)
    {
        factoryExpanded = ! factoryExpanded;

        // A hidden category cannot stay chosen; the user presets can.
        if (! factoryExpanded && selectedCategory != userRow)
            selectedCategory = factoryRow;

        rebuildLeftRows();
    }
    else
    {
        selectedCategory = id;
    }

    rebuildRightItems();
    hoverLeftRow = -1;
    hoverRightItem = -1;
    repaint();
}

void PresetBrowserPanel::selectEntry (int item)
{
    const auto entry = rightItems[(size_t) item];
    selectedIsFactory = entry.isFactory;
    selectedIndex = entry.index;
    repaint();

    if (onSelect)
        onSelect (entry.isFactory, entry.index);
}

void PresetBrowserPanel::close()
{
    if (onClose)
        onClose();
}

void PresetBrowserPanel::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (! rightColumnArea().contains (event.getPosition()))
        return;

    scrollOffset = juce::jlimit (0, maxScrollOffset(), scrollOffset - juce::roundToInt (wheelStep * wheel.deltaY));
    repaint();
}

bool PresetBrowserPanel::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey || key.getModifiers().isAnyModifierKeyDown())
        return false;

    close();
    return true;
}

//==============================================================================
void PresetBrowserPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x88000000));

    const auto panel = panelArea();
    g.setColour (juce::Colour (0xff0d0d0d));
    g.fillRect (panel);
    g.setColour (juce::Colour (0xff606060));
    g.drawRect (panel, 1);

    paintHeader (g);

    const auto left = leftColumnArea();
    g.setColour (juce::Colour (0xff303030));
    g.drawLine ((float) left.getRight(), (float) left.getY(), (float) left.getRight(), (float) left.getBottom(), 1.0f);

    paintLeftRows (g);
    paintRightItems (g);

    if (isTwoColumn())
    {
        const auto right = rightColumnArea();
        const auto x = (float) (right.getX() + subColumnWidth);
        g.setColour (juce::Colour (0xff252525));
        g.drawLine (x, (float) right.getY(), x, (float) right.getBottom(), 1.0f);
    }

    paintScrollBar (g);
}

void PresetBrowserPanel::paintHeader (juce::Graphics& g) const
{
    auto header = panelArea().withHeight (headerHeight);

    g.setColour (juce::Colour (0xff1a1a1a));
    g.fillRect (header);
    g.setColour (juce::Colour (0xff404040));
    g.drawLine ((float) header.getX(), (float) header.getBottom(), (float) header.getRight(), (float) header.getBottom(), 1.0f);

    g.setColour (juce::Colour (0xffc0c0c0));
    g.setFont (EditorFonts::serif (13.0f));
    g.drawFittedText ("PRESETS", header, juce::Justification::centred, 1);

    g.setColour (juce::Colour (0xffa0a0a0));
    g.setFont (EditorFonts::sans (14.0f));
    g.drawFittedText (juce::String::charToString (0x00d7), header.removeFromRight (closeAreaWidth),
                      juce::Justification::centred, 1);
}

void PresetBrowserPanel::paintLeftRows (juce::Graphics& g) const
{
    const auto column = leftColumnArea();
    const juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (column);

    for (int i = 0; i < (int) leftRows.size(); ++i)
    {
        const auto& row = leftRows[(size_t) i];
        const juce::Rectangle<int> area (column.getX(), column.getY() + rowHeight * i, column.getWidth(), rowHeight);
        const bool selected = row.id == selectedCategory;

        if (selected)
        {
            fillSelectedRow (g, area);
        }
        else if (i == hoverLeftRow || ! row.indented)
        {
            g.setColour (juce::Colour (i == hoverLeftRow ? 0xff222222 : 0xff1c1c1c));
            g.fillRect (area);
        }

        if (row.id == factoryRow)
        {
            g.setColour (juce::Colour (0xff808080));
            g.setFont (EditorFonts::sans (9.0f));
            g.drawFittedText (juce::String::charToString (factoryExpanded ? 0x25bc : 0x25b6),
                              area.getX() + 6, area.getY(), 14, rowHeight, juce::Justification::centredLeft, 1);
        }

        const int offset = row.id == factoryRow ? 22 : (row.indented ? 26 : 10);
        g.setColour (juce::Colour (selected ? 0xffe0e0e0 : (row.indented ? 0xff909090 : 0xffa0a0a0)));
        g.setFont (EditorFonts::serif (row.indented ? 11.0f : 11.5f));
        g.drawFittedText (row.label, area.getX() + offset, area.getY(), 166 - offset, rowHeight,
                          juce::Justification::centredLeft, 1);

        drawRowRule (g, area, juce::Colour (0xff1e1e1e));
    }
}

void PresetBrowserPanel::paintRightItems (juce::Graphics& g) const
{
    const auto column = rightColumnArea();
    const juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (column);
    g.setFont (EditorFonts::serif (12.0f));

    for (int i = 0; i < (int) rightItems.size(); ++i)
    {
        const auto& item = rightItems[(size_t) i];
        const auto place = placeOf (i);
        const juce::Rectangle<int> area (place.left, column.getY() + rowHeight * place.row - scrollOffset,
                                         place.width, rowHeight);

        if (area.getBottom() <= column.getY() || area.getY() >= column.getBottom())
            continue;

        const bool selected = item.isFactory == selectedIsFactory && item.index == selectedIndex;

        if (selected)
        {
            fillSelectedRow (g, area);
        }
        else if (i == hoverRightItem)
        {
            g.setColour (hoverColour);
            g.fillRect (area);
        }

        g.setColour (selected ? selectedTextColour : juce::Colour (0xffc0c0c0));
        g.drawFittedText (item.name, area.getX() + 10, area.getY(), area.getWidth() - 14, rowHeight,
                          juce::Justification::centredLeft, 1);

        drawRowRule (g, area, juce::Colour (0xff1a1a1a));
    }
}

void PresetBrowserPanel::paintScrollBar (juce::Graphics& g) const
{
    const int maxOffset = maxScrollOffset();

    if (maxOffset <= 0)
        return;

    const auto column = rightColumnArea();
    const int visible = column.getHeight();
    const int content = rowHeight * firstColumnCount();
    const int thumbHeight = juce::jmax (juce::roundToInt ((float) visible * (float) visible / (float) content), minimumThumbHeight);
    const int thumbTop = column.getY() + juce::roundToInt ((float) scrollOffset / (float) maxOffset * (float) (visible - thumbHeight));

    g.setColour (juce::Colour (0x50808080));
    g.fillRect (column.getRight() - 4, thumbTop, 3, thumbHeight);
}
