/*
 * OpenEditor owns a processor and an editor built on it; processor is declared first, so it is
 * constructed before the editor takes it and destroyed after it.
 */
#include "EditorTestSupport.h"

namespace testing_support
{
    OpenEditor::OpenEditor()
        : editor (std::make_unique<CorvaneAudioProcessorEditor> (processor))
    {
    }

    void OpenEditor::setParameter (const char* id, float plainValue)
    {
        auto* param = processor.apvts.getParameter (id);
        param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
    }

    float OpenEditor::parameter (const char* id) const
    {
        return processor.apvts.getRawParameterValue (id)->load();
    }

    juce::Component* OpenEditor::findWithId (juce::Component& root, const juce::String& id)
    {
        // Depth-first: each child is checked before its own descendants and before later siblings,
        // and the first match is returned.
        for (auto* child : root.getChildren())
        {
            if (child->getComponentID() == id)
                return child;

            if (auto* found = findWithId (*child, id))
                return found;
        }

        return nullptr;
    }

    juce::Image OpenEditor::render()
    {
        return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    }
}
