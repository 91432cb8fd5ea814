/*
 * Runs the same closing and stacking rules over each OverlayPanel kind: the help panel, the about
 * panel, and the about panel showing its licences. Each is made fresh by a factory and sized to
 * the Small, Medium or Large editor. Presses inside the box stay open, and presses just outside it
 * call onClose. Escape with no modifiers closes and reports the key as handled, while other keys
 * are passed on. The CLOSE button sits at a fixed spot in the title band. A missing onClose makes
 * closing do nothing. showOverParent covers the parent and brings the panel in front of siblings
 * added after it.
 */
#include "editor/AboutPanel.h"
#include "ComponentProbes.h"
#include "editor/HelpPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
    using testing_support::findButton;
    using testing_support::pressAt;

    struct PanelKind
    {
        const char* name;
        // Returns the panel as an OverlayPanel, so each test uses only the shared base interface.
        std::function<std::unique_ptr<OverlayPanel>()> make;
    };

    const PanelKind panelKinds[] = {
        { "help", [] { return std::make_unique<HelpPanel>(); } },
        { "about", [] { return std::make_unique<AboutPanel>(); } },
        { "notices", [] {
             auto panel = std::make_unique<AboutPanel>();
             panel->setShowingLicenses (true);
             return panel;
         } },
    };

    const juce::Point<int> editorSizes[] = { { 700, 436 }, { 900, 560 }, { 1200, 747 } };

    class OverlayPanelClosing : public ::testing::Test
    {
    protected:
        /** Counts the closes of `panel`. */
        void watch (OverlayPanel& panel)
        {
            closes = 0;
            panel.onClose = [this] { ++closes; };
        }

        int closes = 0;
    };

    TEST_F (OverlayPanelClosing, PressesOnTheBoxStayAndPressesJustOutsideClose)
    {
        for (const auto& kind : panelKinds)
        {
            for (const auto size : editorSizes)
            {
                SCOPED_TRACE (juce::String (kind.name) + " at " + size.toString());
                const auto panel = kind.make();
                panel->setSize (size.x, size.y);
                watch (*panel);

                const auto box = panel->getBox();
                // getBottomRight is exclusive, so the last pixel inside the box is one up and one
                // to the left of it.
                const auto last = box.getBottomRight() - juce::Point<int> (1, 1);

                struct Press
                {
                    juce::Point<int> at;
                    bool closes;
                    const char* where;
                };

                const Press presses[] = {
                    { box.getPosition(), false, "top left corner of the box" },
                    { last, false, "bottom right corner of the box" },
                    { box.getCentre(), false, "middle of the box" },
                    { { box.getRight(), box.getY() }, true, "one past the right edge" },
                    { { box.getX() - 1, last.y }, true, "one before the left edge" },
                    { { box.getX(), box.getBottom() }, true, "one below the bottom edge" },
                    { { box.getRight(), box.getBottom() }, true, "one past the bottom right corner" },
                };

                for (const auto& press : presses)
                {
                    // At Small, the box is taller than the window, so points below it fall outside
                    // the panel and are skipped instead of counted as failures.
                    if (! panel->getLocalBounds().contains (press.at))
                        continue;   // a box that reaches past the panel has no outside there

                    // Reset before each press, so one press closing twice is caught as a count of
                    // 2.
                    closes = 0;
                    pressAt (*panel, press.at);
                    EXPECT_EQ (closes, press.closes ? 1 : 0) << press.where << " " << press.at.toString();
                }
            }
        }
    }

    TEST_F (OverlayPanelClosing, PressesOnTheTitleBandAndContentReachChildrenNotThePanel)
    {
        for (const auto& kind : panelKinds)
        {
            SCOPED_TRACE (kind.name);
            const auto panel = kind.make();
            panel->setSize (900, 560);
            const auto box = panel->getBox();

            // One point is 20 pixels into the box, inside the 40-pixel title band. The other is
            // 200 pixels down, in the content. Both must be taken by a child, not handled as a
            // close by the panel.
            for (const auto point : { box.getPosition() + juce::Point<int> (box.getWidth() / 2, 20),
                                      box.getPosition() + juce::Point<int> (box.getWidth() / 2, 200) })
                EXPECT_NE (panel->getComponentAt (point), panel.get()) << point.toString();
        }
    }

    TEST_F (OverlayPanelClosing, TheCloseButtonClosesFromTheTitleBand)
    {
        for (const auto& kind : panelKinds)
        {
            SCOPED_TRACE (kind.name);
            const auto panel = kind.make();
            panel->setSize (900, 560);
            watch (*panel);

            auto* close = findButton (*panel, "CLOSE");
            ASSERT_NE (close, nullptr);
            const auto box = panel->getBox();
            // The button is 70 by 24, inset 10 from the box's right edge and 8 from its top.
            EXPECT_EQ (close->getBounds(), juce::Rectangle<int> (box.getRight() - 80, box.getY() + 8, 70, 24));

            // onClick is called directly, so only the button's action is tested, not its hit area.
            close->onClick();
            EXPECT_EQ (closes, 1);
        }
    }

    TEST_F (OverlayPanelClosing, EscapeAloneClosesEveryPanelAndOtherKeysPassOn)
    {
        struct Key
        {
            juce::KeyPress key;
            bool closes;
        };
        // Shift with Escape must not close, so the modifiers must be empty, not only the key code.
        const Key keys[] {
            { juce::KeyPress (juce::KeyPress::escapeKey), true },
            { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), false },
            { juce::KeyPress (juce::KeyPress::returnKey), false },
        };

        for (const auto& kind : panelKinds)
        {
            for (const auto& k : keys)
            {
                SCOPED_TRACE (juce::String (kind.name) + ", " + k.key.getTextDescription());
                const auto panel = kind.make();
                panel->setSize (700, 436);
                watch (*panel);

                // The return value tells the caller whether the key was consumed. False lets the
                // key go on to the parent.
                EXPECT_EQ (panel->keyPressed (k.key), k.closes) << "handled";
                EXPECT_EQ (closes, k.closes ? 1 : 0);
            }
        }
    }

    // No onClose is set, so the test passes as long as a press outside the box and a CLOSE click
    // do not crash.
    TEST_F (OverlayPanelClosing, WithoutACloseActionPressesDoNothing)
    {
        for (const auto& kind : panelKinds)
        {
            const auto panel = kind.make();
            panel->setSize (900, 560);
            pressAt (*panel, { 0, 0 });
            findButton (*panel, "CLOSE")->onClick();
        }
    }

    TEST_F (OverlayPanelClosing, ShowingOverTheParentCoversItAndComesToTheFront)
    {
        for (const auto& kind : panelKinds)
        {
            SCOPED_TRACE (kind.name);
            juce::Component editor;
            editor.setSize (700, 436);
            const auto panel = kind.make();
            // The panel is added hidden and before laterChild, so coming to the front has to move
            // it above a sibling added later.
            editor.addChildComponent (*panel);
            juce::Component laterChild;
            editor.addAndMakeVisible (laterChild);

            panel->showOverParent();

            EXPECT_TRUE (panel->isVisible());
            EXPECT_EQ (panel->getBounds(), editor.getLocalBounds());
            EXPECT_EQ (editor.getChildren().getLast(), panel.get());
            // Detaches both children while the editor, panel and laterChild are all still alive,
            // before they leave scope.
            editor.removeAllChildren();
        }
    }
}
