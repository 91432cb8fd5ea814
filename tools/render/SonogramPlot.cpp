#include "SonogramPlot.h"

#include "CommandLineError.h"
#include "StopRequest.h"

#include <unistd.h>

namespace
{
    constexpr int timeoutMilliseconds = 10 * 60 * 1000;

    bool isExecutable (const juce::File& file)
    {
        return file.existsAsFile() && access (file.getFullPathName().toRawUTF8(), X_OK) == 0;
    }

    /** Waits for sox to finish; stops it when it takes too long or the run is stopped. Its
        output (a line or two of complaint at most, with --no-show-progress) waits in the pipe. */
    void waitFor (juce::ChildProcess& sox)
    {
        constexpr int pollMilliseconds = 50;
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

        while (! sox.waitForProcessToFinish (pollMilliseconds))
        {
            if (StopRequest::isRequested() || juce::Time::getMillisecondCounter() > deadline)
            {
                sox.kill();
                StopRequest::throwIfRequested();
                throw CommandLineError ("sox took longer than 10 minutes to draw the spectrogram; gave up");
            }
        }

        // A Ctrl-C on the terminal reaches sox too, which then fails: the stop is the news.
        StopRequest::throwIfRequested();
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

    waitFor (sox);
    const auto output = sox.readAllProcessOutput();

    if (sox.getExitCode() != 0 || png.getSize() == 0)
        throw CommandLineError ("sox could not draw the spectrogram: " + firstLine (output));
}
