#include "SonogramPlot.h"

#include "CommandLineError.h"

#include <unistd.h>

namespace
{
    constexpr int timeoutMilliseconds = 10 * 60 * 1000;

    bool isExecutable (const juce::File& file)
    {
        return file.existsAsFile() && access (file.getFullPathName().toRawUTF8(), X_OK) == 0;
    }

    juce::String firstLine (const juce::String& text)
    {
        const auto lines = juce::StringArray::fromLines (text.trim());
        return lines.isEmpty() ? juce::String ("no message") : lines[0];
    }
}

juce::File SonogramPlot::findTool()
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", {});

    for (const auto& folder : juce::StringArray::fromTokens (path, ":", {}))
    {
        const auto candidate = juce::File::getCurrentWorkingDirectory().getChildFile (folder).getChildFile ("sox");

        if (folder.isNotEmpty() && isExecutable (candidate))
            return candidate;
    }

    throw CommandLineError ("--plot needs the program sox to draw the spectrogram, and it is not on the PATH "
                            "(on Debian: apt-get install sox)");
}

void SonogramPlot::draw (const juce::File& tool, const juce::File& audioFile, const juce::File& png,
                         const juce::String& title)
{
    // An argument list, not a shell command line: file names are passed as they are.
    const juce::StringArray command { tool.getFullPathName(), "--no-show-progress", audioFile.getFullPathName(),
                                      "-n", "spectrogram", "-x", "960", "-y", "257", "-z", "120",
                                      "-t", title, "-c", "vesk-render", "-o", png.getFullPathName() };
    juce::ChildProcess sox;

    if (! sox.start (command, juce::ChildProcess::wantStdErr | juce::ChildProcess::wantStdOut))
        throw CommandLineError ("could not start " + tool.getFullPathName() + " to draw the spectrogram");

    const auto output = sox.readAllProcessOutput();

    if (! sox.waitForProcessToFinish (timeoutMilliseconds))
    {
        sox.kill();
        throw CommandLineError ("sox took longer than 10 minutes to draw the spectrogram; gave up");
    }

    if (sox.getExitCode() != 0 || png.getSize() == 0)
        throw CommandLineError ("sox could not draw the spectrogram: " + firstLine (output));
}
