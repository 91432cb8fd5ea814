/*
 * The constructor checks the destination, opens a buffered stream on a TemporaryFile beside it and
 * hands the stream to a writer of the chosen format. The writer is destroyed before the temporary
 * file is used, whether by finishWriting, commit or the destructor, so that the audio file is
 * finished and closed. commit then renames the temporary file onto the destination.
 */
#include "OutputAudioFile.h"

#include "AudioWriterFactory.h"
#include "CommandLineError.h"

namespace
{
    juce::File canonical (const juce::File& f)
    {
        // Links are resolved only for a file that exists; a path that does not exist yet is
        // compared as given.
        return f.exists() ? f.getLinkedTarget() : f;
    }
}

OutputAudioFile::OutputAudioFile (const juce::File& dest, bool overwrite, const OutputFormat& format,
                                  double sampleRate, int numChannels)
    : destination (dest),
      temporary (dest, juce::TemporaryFile::useHiddenFile)
{
    // The checks run before any stream or writer is created.
    checkDestination (destination, overwrite, "output");

    // Blocks are small (512 samples by default); a large buffer turns them into few writes.
    constexpr size_t bufferBytes = 1 << 18;
    auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile(), bufferBytes);

    if (! stream->openedOk())
        throw CommandLineError ("cannot write in folder '" + destination.getParentDirectory().getFullPathName() + "'");

    // The stream moves into createWriter, which owns it from then on; a nullptr result stands for
    // a rate or channel count the format rejects.
    audioWriter = format.createWriter (std::move (stream), sampleRate, numChannels);

    if (audioWriter == nullptr)
        throw CommandLineError ("cannot create a " + juce::String (format.bitsPerSample) + "-bit " + format.name()
                                + " file at " + juce::String (sampleRate) + " Hz");
}

OutputAudioFile::~OutputAudioFile()
{
    // The writer must let go of the temporary file before TemporaryFile deletes it.
    audioWriter.reset();
}

juce::File OutputAudioFile::finishWriting()
{
    // Resetting an empty pointer does nothing, so commit after finishWriting, and the destructor
    // after either, do no harm.
    audioWriter.reset();
    return temporary.getFile();
}

void OutputAudioFile::commit()
{
    finishWriting();

    if (! temporary.overwriteTargetFileWithTemporary())
        throw CommandLineError ("cannot move the rendered file into place at '" + destination.getFullPathName() + "'");
}

void OutputAudioFile::checkNotSameFile (const juce::File& input, const juce::File& output)
{
    // Both paths are compared after their links are resolved, so a link to the input counts as the
    // input.
    if (canonical (input) == canonical (output))
        throw CommandLineError ("output '" + output.getFullPathName() + "' is the input file; choose another name");
}

void OutputAudioFile::checkDestination (const juce::File& destination, bool overwrite, const juce::String& role)
{
    const auto path = destination.getFullPathName();

    // The folder test comes first, so a folder is never reported as an existing file.
    if (destination.isDirectory())
        throw CommandLineError (role + " '" + path + "' is a folder");

    if (destination.exists() && ! overwrite)
        throw CommandLineError (role + " file '" + path + "' already exists (use --force to replace it)");

    if (! destination.getParentDirectory().isDirectory())
        throw CommandLineError (role + " folder '" + destination.getParentDirectory().getFullPathName() + "' does not exist");
}
