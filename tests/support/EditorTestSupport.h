#pragma once

#include "editor/CorvaneAudioProcessorEditor.h"

#include <memory>
#include <stdexcept>

namespace testing_support
{
    /** A processor with its editor open at Medium size. */
    class OpenEditor
    {
    public:
        OpenEditor();

        /** Sets a parameter to a plain value the way the host does. */
        void setParameter (const char* id, float plainValue);
        float parameter (const char* id) const;

        /** The editor and its children as the host would draw them. */
        juce::Image render();

        void closeEditor() { editor.reset(); }

        /** The editor's control bound to a parameter, found by the parameter ID it carries as
            its component ID; throws, failing the test, when there is none of that type. */
        template <typename Control>
        Control& control (const char* paramID)
        {
            if (auto* found = dynamic_cast<Control*> (findWithId (*editor, paramID)))
                return *found;

            throw std::logic_error (std::string ("the editor has no control with the ID ") + paramID);
        }

        CorvaneAudioProcessor processor;
        std::unique_ptr<CorvaneAudioProcessorEditor> editor;

    private:
        static juce::Component* findWithId (juce::Component& root, const juce::String& id);
    };
}
