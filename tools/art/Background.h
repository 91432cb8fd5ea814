#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's backdrop: the corridor, its lights' bloom, and the chrome wordmark over it. */
namespace art::background
{
    /** The finished picture, Canvas::width × Canvas::height, RGB without alpha. */
    juce::Image render();
}
