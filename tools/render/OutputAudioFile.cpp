#include "OutputAudioFile.h"

#include "AudioWriterFactory.h"
#include "CommandLineError.h"

namespace
{
    juce::File canonical (const juce::File& f)
    {
        return f.exists() ? f.getLinkedTarget() : f;
    }
}

OutputAudioFile::OutputAudioFile (const juce::File& dest, bool overwrite, double sampleRate,
                                  int numChannels, int bitsPerSample)
    : destination (dest), temporary (dest, juce::TemporaryFile::useHiddenFile)
{
    const auto path = destination.getFullPathName();

    if (destination.isDirectory())
        throw CommandLineError ("output '" + path + "' is a folder");

    if (destination.exists() && ! overwrite)
        throw CommandLineError ("output file '" + path + "' already exists (use --force to replace it)");

    if (! destination.getParentDirectory().isDirectory())
        throw CommandLineError ("output folder '" + destination.getParentDirectory().getFullPathName() + "' does not exist");

    auto file = std::make_unique<juce::FileOutputStream> (temporary.getFile());

    if (! file->openedOk())
        throw CommandLineError ("cannot write in folder '" + destination.getParentDirectory().getFullPathName() + "'");

    std::unique_ptr<juce::OutputStream> stream (std::move (file));
    juce::WavAudioFormat wav;
    audioWriter = createAudioWriter (wav, stream, sampleRate, numChannels, bitsPerSample);

    if (audioWriter == nullptr)
        throw CommandLineError ("cannot create a " + juce::String (bitsPerSample) + "-bit WAV file at "
                                + juce::String (sampleRate) + " Hz");
}

OutputAudioFile::~OutputAudioFile()
{
    // The writer must let go of the temporary file before TemporaryFile deletes it.
    audioWriter.reset();
}

void OutputAudioFile::commit()
{
    audioWriter.reset();

    if (! temporary.overwriteTargetFileWithTemporary())
        throw CommandLineError ("cannot move the rendered file into place at '" + destination.getFullPathName() + "'");

}

void OutputAudioFile::checkNotSameFile (const juce::File& input, const juce::File& output)
{
    if (canonical (input) == canonical (output))
        throw CommandLineError ("output '" + output.getFullPathName() + "' is the input file; choose another name");
}
