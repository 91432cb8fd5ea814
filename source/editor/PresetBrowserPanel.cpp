/*
 * Draws the preset browser as a dimming layer over the whole component with a fixed-size panel
 * centred in it, and turns mouse, wheel and key input into changes to a PresetBrowserModel. Every
 * area is derived from panelArea on each call, so the panel stays centred after a resize, and hit
 * tests and painting share those helpers so a press lands on what is drawn. Besides the model, the
 * panel keeps a scroll offset for the right column and the hovered left row and right entry.
 * Presses outside the panel, on the close mark or with a close key call onClose; a pressed entry
 * is highlighted and reported through onSelect.
 */
#include "PresetBrowserPanel.h"

#include "CloseKey.h"
#include "EditorFonts.h"

namespace
{
    // Offsets within the panel, in pixels.
    constexpr int leftColumnWidth = 170;
    // The right column starts one pixel past the left column's width, leaving room for the divider
    // drawn at the left column's right edge.
    constexpr int rightColumnOffset = 171;
    constexpr int subColumnWidth = 214;
    constexpr int closeAreaWidth = 36;
    constexpr int selectionBarWidth = 2;
    constexpr int arrowLeft = 6, arrowWidth = 14;
    constexpr int factoryLabelLeft = 22, categoryLabelLeft = 26, userLabelLeft = 10;
    constexpr int leftLabelRight = 166;
    constexpr int entryTextLeft = 10, entryTextRightMargin = 4;
    constexpr int scrollBarRightInset = 4, scrollBarWidth = 3;
    constexpr int minimumThumbHeight = 20;
    constexpr float rowRuleThickness = 0.5f;
    // The scroll distance in pixels for one unit of wheel deltaY.
    constexpr float wheelStep = 50.0f;

    namespace Palette
    {
        const juce::Colour dimmedEditor (0x88000000);
        const juce::Colour panelBackground (0xff0d0d0d);
        const juce::Colour panelOutline (0xff606060);
        const juce::Colour headerBackground (0xff1a1a1a);
        const juce::Colour headerRule (0xff404040);
        const juce::Colour title (0xffc0c0c0);
        const juce::Colour closeMark (0xffa0a0a0);
        const juce::Colour columnDivider (0xff303030);
        const juce::Colour subColumnDivider (0xff252525);
        const juce::Colour selectedRow (0xff1a1a2a);
        const juce::Colour selectionBar (0xffc0c0c0);
        const juce::Colour hover (0xff222222);
        const juce::Colour groupRow (0xff1c1c1c);
        const juce::Colour foldArrow (0xff808080);
        const juce::Colour selectedText (0xffe0e0e0);
        const juce::Colour categoryText (0xff909090);
        const juce::Colour groupText (0xffa0a0a0);
        const juce::Colour leftRowRule (0xff1e1e1e);
        const juce::Colour entryText (0xffc0c0c0);
        const juce::Colour entryRule (0xff1a1a1a);
        const juce::Colour scrollThumb (0x50808080);
    }

    /** The background and the selection bar of a highlighted row. */
    void fillSelectedRow (juce::Graphics& g, juce::Rectangle<int> row)
    {
        g.setColour (Palette::selectedRow);
        g.fillRect (row);
        g.setColour (Palette::selectionBar);
        // The selection bar runs down the row's left edge, 2 pixels wide.
        g.fillRect (row.withWidth (selectionBarWidth));
    }

    void drawRowRule (juce::Graphics& g, juce::Rectangle<int> row, juce::Colour colour)
    {
        g.setColour (colour);
        // The rule runs along the row's bottom edge.
        g.drawLine ((float) row.getX(), (float) row.getBottom(), (float) row.getRight(), (float) row.getBottom(),
                    rowRuleThickness);
    }

    void drawVerticalLine (juce::Graphics& g, int x, juce::Rectangle<int> span, juce::Colour colour)
    {
        g.setColour (colour);
        g.drawLine ((float) x, (float) span.getY(), (float) x, (float) span.getBottom(), 1.0f);
    }

    int labelLeftOf (const PresetBrowserModel::LeftRow& row)
    {
        // The factory label starts further right to leave room for the fold arrow, which spans 6
        // to 20 pixels.
        if (row.id == PresetBrowserModel::factoryRow)
            return factoryLabelLeft;

        return row.indented ? categoryLabelLeft : userLabelLeft;
    }
}

//==============================================================================
juce::Point<int> PresetBrowserPanel::panelOrigin() const
{
    // The panel is centred; if the component is smaller than the panel, the origin goes negative
    // and the panel's edges are cut off.
    return { (getWidth() - panelWidth) / 2, (getHeight() - panelHeight) / 2 };
}

juce::Rectangle<int> PresetBrowserPanel::panelArea() const
{
    return { panelOrigin().x, panelOrigin().y, panelWidth, panelHeight };
}

juce::Rectangle<int> PresetBrowserPanel::leftColumnArea() const
{
    // Both columns start below the header.
    return panelArea().withTrimmedTop (headerHeight).withWidth (leftColumnWidth);
}

juce::Rectangle<int> PresetBrowserPanel::rightColumnArea() const
{
    return panelArea().withTrimmedTop (headerHeight).withTrimmedLeft (rightColumnOffset);
}

juce::Rectangle<int> PresetBrowserPanel::entryArea (int item) const
{
    const auto column = rightColumnArea();
    const auto place = model.placeOf (item);
    // In two-column mode each entry is exactly one sub-column wide; otherwise it fills the column.
    const int width = model.isTwoColumn() ? subColumnWidth : column.getWidth();

    // Each sub-column shifts x by subColumnWidth, and y is moved up by the scroll offset, so
    // entries above the top are drawn above the column and clipped away.
    return { column.getX() + subColumnWidth * place.subColumn, column.getY() + rowHeight * place.row - scrollOffset,
             width, rowHeight };
}

int PresetBrowserPanel::maxScrollOffset() const
{
    // The first sub-column is never shorter than the second, so its height is the content height;
    // a list that fits gives 0 and no scrolling.
    return juce::jmax (rowHeight * model.firstColumnCount() - rightColumnArea().getHeight(), 0);
}

int PresetBrowserPanel::rightItemAt (juce::Point<int> position) const
{
    const auto column = rightColumnArea();

    if (! column.contains (position))
        return -1;

    // The second sub-column starts 214 pixels into the column, and only in two-column mode.
    const bool secondSubColumn = model.isTwoColumn() && position.x - column.getX() >= subColumnWidth;
    // The scroll offset is added back before dividing by the row height, so a press maps to the
    // entry drawn there, not to the unscrolled row.
    return model.itemAt ({ secondSubColumn ? 1 : 0, (position.y - column.getY() + scrollOffset) / rowHeight });
}

int PresetBrowserPanel::leftRowAt (juce::Point<int> position) const
{
    const auto column = leftColumnArea();

    if (! column.contains (position))
        return -1;

    // Left rows are never scrolled, so the row follows from the distance below the column's top
    // alone.
    const int row = (position.y - column.getY()) / rowHeight;
    return row < (int) model.leftRows.size() ? row : -1;
}

//==============================================================================
void PresetBrowserPanel::showPresets (const PresetManager& manager)
{
    model.showPresets (manager);
    // A refilled list may be shorter than the old one, so scrolling restarts at the top.
    scrollOffset = 0;
    repaint();
}

void PresetBrowserPanel::mouseMove (const juce::MouseEvent& event)
{
    const auto position = event.getPosition();
    const int left = leftRowAt (position);
    const int right = rightItemAt (position);

    // Repainting only when a hover index changes avoids a repaint on every mouse move within one
    // row.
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

    // The close area is the rightmost 36 pixels of the header, the same strip in which paintHeader
    // draws the close mark.
    if (position.x >= panel.getRight() - closeAreaWidth && position.y < panel.getY() + headerHeight)
    {
        close();
        return;
    }

    if (const int row = leftRowAt (position); row >= 0)
    {
        // The row is passed as a reference into model.leftRows, which chooseLeftRow may rebuild;
        // the model reads the row's id first for that reason.
        chooseLeftRow (model.leftRows[(size_t) row]);
        return;
    }

    if (const int item = rightItemAt (position); item >= 0)
        selectEntry (item);
}

void PresetBrowserPanel::chooseLeftRow (const LeftRow& row)
{
    model.chooseLeftRow (row);
    // The right column is listed anew, so scrolling restarts at the top, and the hover indices are
    // cleared because they would point at rows that have changed.
    scrollOffset = 0;
    hoverLeftRow = -1;
    hoverRightItem = -1;
    repaint();
}

void PresetBrowserPanel::selectEntry (int item)
{
    // The entry is copied before onSelect runs, so the values passed on do not depend on
    // rightItems staying unchanged.
    const auto entry = model.rightItems[(size_t) item];
    model.select (entry);
    repaint();

    // Without an onSelect callback, a press only moves the highlight.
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

    // A positive deltaY, from a wheel turned up, lowers the offset: a deltaY of 0.5 scrolls up by
    // 25 pixels. The result is clamped between 0 and maxScrollOffset.
    scrollOffset = juce::jlimit (0, maxScrollOffset(), scrollOffset - juce::roundToInt (wheelStep * wheel.deltaY));
    repaint();
}

bool PresetBrowserPanel::keyPressed (const juce::KeyPress& key)
{
    // Other keys return false, so they pass on to other components.
    if (! isCloseKey (key))
        return false;

    close();
    return true;
}

//==============================================================================
void PresetBrowserPanel::paint (juce::Graphics& g)
{
    // The whole component is dimmed, not only the panel, so the editor behind shows darkened.
    g.fillAll (Palette::dimmedEditor);

    const auto panel = panelArea();
    g.setColour (Palette::panelBackground);
    g.fillRect (panel);
    g.setColour (Palette::panelOutline);
    g.drawRect (panel, 1);

    // Painting order sets what lies on top: header, column divider, rows, entries, sub-column
    // divider, and the scroll bar last.
    paintHeader (g);

    const auto left = leftColumnArea();
    drawVerticalLine (g, left.getRight(), left, Palette::columnDivider);

    paintLeftRows (g);
    paintRightItems (g);

    if (model.isTwoColumn())
        paintSubColumnDivider (g);

    paintScrollBar (g);
}

void PresetBrowserPanel::paintHeader (juce::Graphics& g) const
{
    auto header = panelArea().withHeight (headerHeight);

    g.setColour (Palette::headerBackground);
    g.fillRect (header);
    g.setColour (Palette::headerRule);
    g.drawLine ((float) header.getX(), (float) header.getBottom(), (float) header.getRight(), (float) header.getBottom(), 1.0f);

    g.setColour (Palette::title);
    g.setFont (EditorFonts::serif (13.0f));
    g.drawFittedText ("PRESETS", header, juce::Justification::centred, 1);

    g.setColour (Palette::closeMark);
    g.setFont (EditorFonts::sans (14.0f));
    // removeFromRight shrinks header only after the title is drawn, so the title stays centred on
    // the full header.
    g.drawFittedText (juce::String::charToString (0x00d7), header.removeFromRight (closeAreaWidth),
                      juce::Justification::centred, 1);
}

void PresetBrowserPanel::paintLeftRows (juce::Graphics& g) const
{
    // The save state restores the clip when the function returns, so the left-column clip does not
    // affect what is drawn after it.
    const juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (leftColumnArea());

    for (int i = 0; i < (int) model.leftRows.size(); ++i)
        paintLeftRow (g, i);
}

void PresetBrowserPanel::paintLeftRow (juce::Graphics& g, int index) const
{
    const auto column = leftColumnArea();
    const auto& row = model.leftRows[(size_t) index];
    const juce::Rectangle<int> area (column.getX(), column.getY() + rowHeight * index, column.getWidth(), rowHeight);
    // A row is drawn as selected when its id is the model's chosen category.
    const bool selected = row.id == model.selectedCategory;

    if (selected)
    {
        fillSelectedRow (g, area);
    }
    else if (index == hoverLeftRow || ! row.indented)
    {
        g.setColour (index == hoverLeftRow ? Palette::hover : Palette::groupRow);
        g.fillRect (area);
    }

    if (row.id == factoryRow)
    {
        g.setColour (Palette::foldArrow);
        g.setFont (EditorFonts::sans (9.0f));
        // The arrow's character follows factoryExpanded, so it flips each time the factory row is
        // pressed.
        g.drawFittedText (juce::String::charToString (model.factoryExpanded ? 0x25bc : 0x25b6),
                          area.getX() + arrowLeft, area.getY(), arrowWidth, rowHeight, juce::Justification::centredLeft, 1);
    }

    const int labelLeft = labelLeftOf (row);
    g.setColour (selected ? Palette::selectedText : (row.indented ? Palette::categoryText : Palette::groupText));
    g.setFont (EditorFonts::serif (row.indented ? 11.0f : 11.5f));
    // The label is fitted between its own left offset and 166 pixels, so all labels stop at the
    // same right edge.
    g.drawFittedText (row.label, area.getX() + labelLeft, area.getY(), leftLabelRight - labelLeft, rowHeight,
                      juce::Justification::centredLeft, 1);

    drawRowRule (g, area, Palette::leftRowRule);
}

void PresetBrowserPanel::paintRightItems (juce::Graphics& g) const
{
    const juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (rightColumnArea());
    // The font is set once for all entries, since paintRightItem does not change it.
    g.setFont (EditorFonts::serif (12.0f));

    for (int i = 0; i < (int) model.rightItems.size(); ++i)
        paintRightItem (g, i);
}

void PresetBrowserPanel::paintRightItem (juce::Graphics& g, int index) const
{
    const auto column = rightColumnArea();
    const auto area = entryArea (index);

    // Entries that lie wholly above or below the column after scrolling are skipped.
    if (area.getBottom() <= column.getY() || area.getY() >= column.getBottom())
        return;

    const auto& item = model.rightItems[(size_t) index];
    const bool selected = model.isSelected (item);

    if (selected)
    {
        fillSelectedRow (g, area);
    }
    else if (index == hoverRightItem)
    {
        g.setColour (Palette::hover);
        g.fillRect (area);
    }

    g.setColour (selected ? Palette::selectedText : Palette::entryText);
    // The name is inset by 10 pixels on the left and 4 on the right, and drawFittedText keeps it
    // to one line.
    g.drawFittedText (item.name, area.getX() + entryTextLeft, area.getY(),
                      area.getWidth() - entryTextLeft - entryTextRightMargin, rowHeight,
                      juce::Justification::centredLeft, 1);

    drawRowRule (g, area, Palette::entryRule);
}

void PresetBrowserPanel::paintSubColumnDivider (juce::Graphics& g) const
{
    const auto right = rightColumnArea();
    // The divider lies on the boundary between the sub-columns, at subColumnWidth into the column.
    drawVerticalLine (g, right.getX() + subColumnWidth, right, Palette::subColumnDivider);
}

void PresetBrowserPanel::paintScrollBar (juce::Graphics& g) const
{
    const int maxOffset = maxScrollOffset();

    // With no scroll range, the list fits and no scroll bar is drawn.
    if (maxOffset <= 0)
        return;

    const auto column = rightColumnArea();
    const int visible = column.getHeight();
    const int content = rowHeight * model.firstColumnCount();
    // The thumb's height follows the visible share of the content: a visible height of 300 over
    // content of 600 gives 150, but never less than 20.
    const int thumbHeight = juce::jmax (juce::roundToInt ((float) visible * (float) visible / (float) content), minimumThumbHeight);
    // The offset maps linearly onto the track: 0 puts the thumb at the column's top, and maxOffset
    // puts its bottom at the column's bottom.
    const int thumbTop = column.getY() + juce::roundToInt ((float) scrollOffset / (float) maxOffset * (float) (visible - thumbHeight));

    g.setColour (Palette::scrollThumb);
    g.fillRect (column.getRight() - scrollBarRightInset, thumbTop, scrollBarWidth, thumbHeight);
}
