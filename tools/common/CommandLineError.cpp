/*
 * Keeps the message as UTF-8, which text() decodes back into a JUCE string unchanged.
 */
#include "CommandLineError.h"

CommandLineError::CommandLineError (const juce::String& message)
    : std::runtime_error (message.toStdString())
{
}
