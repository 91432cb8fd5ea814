#pragma once

#include <juce_core/juce_core.h>

/** What the programs of the package print for --version: the program, the product and its
    version on the first line, then the copyright and the licence, as GNU programs do (and as
    the manual pages are made from). */
class ProgramVersion
{
public:
    static juce::String text (const char* program);
};
