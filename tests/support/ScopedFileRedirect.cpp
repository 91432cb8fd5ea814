#include "ScopedFileRedirect.h"

#include <cstdlib>

namespace testing_support
{
    // The folder's name is one no other process can pick: test runs of other checkouts share
    // the temporary folder, and a numbered name that two runs chose at once let one read the
    // damaged presets the other had just written (and delete the folder under it).
    ScopedFileRedirect::ScopedFileRedirect (const char* folderPrefix, const char* name, const char* environmentVariable,
                                            OverrideGetter getOverride, OverrideSetter setter)
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile (juce::String (folderPrefix) + "-" + juce::Uuid().toString())),
          fileName (name),
          variable (environmentVariable),
          setOverride (setter),
          previousOverride (getOverride()),
          previousVariable (juce::SystemStats::getEnvironmentVariable (environmentVariable, {}))
    {
        folder.createDirectory();
        setOverride (file());
        setVariable (file().getFullPathName());
    }

    ScopedFileRedirect::~ScopedFileRedirect()
    {
        setOverride (previousOverride);
        setVariable (previousVariable);
        folder.deleteRecursively();
    }

    void ScopedFileRedirect::write (const juce::String& text) const
    {
        file().replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    void ScopedFileRedirect::write (const juce::MemoryBlock& bytes) const
    {
        file().replaceWithData (bytes.getData(), bytes.getSize());
    }

    juce::String ScopedFileRedirect::read() const
    {
        return file().loadFileAsString();
    }

    void ScopedFileRedirect::setVariable (const juce::String& value) const
    {
        // Child processes (the command-line tools) cannot see the in-process override.
        if (value.isEmpty())
            ::unsetenv (variable);
        else
            ::setenv (variable, value.toRawUTF8(), 1);
    }
}
