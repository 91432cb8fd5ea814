#pragma once

#include "editor/CorvaneAudioProcessorEditor.h"

#include <memory>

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

        void closeEditor()   { editor.reset(); }

        CorvaneAudioProcessor processor;
        std::unique_ptr<CorvaneAudioProcessorEditor> editor;
    };
}
