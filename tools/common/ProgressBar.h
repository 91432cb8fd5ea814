#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

/** A one-line progress bar redrawn in place on a terminal stream. */
class ProgressBar
{
public:
    ProgressBar (std::ostream& stream, juce::String label);

    /** Ends the line of a bar left unfinished (by an error or a stop), so that the message
        that follows starts on a line of its own. */
    ~ProgressBar();

    /** Redraws only when the whole percentage changes. */
    void update (double fraction);
    void finish();

private:
    std::ostream& out;
    juce::String label;
    int lastPercent = -1;
    bool finished = false;

    JUCE_DECLARE_NON_COPYABLE (ProgressBar)
};
