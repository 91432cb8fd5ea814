#pragma once

#include <juce_core/juce_core.h>

#include <ostream>
#include <string>
#include <vector>

namespace testing_support
{
    /** One file format's good document, cut open inside its first element so that something
        can be put there. */
    struct XmlShell
    {
        std::string declaration;   ///< the XML declaration and the line break after it
        std::string head;   ///< from the root's start tag to inside its first element
        std::string tail;   ///< the rest of the good document

        std::string good() const { return declaration + head + tail; }
    };

    /** A kind of text the framework's XML parser cannot be trusted with: it loops for ever,
        reads past the end of its buffer, recurses until the stack is gone, keeps bytes that
        are not UTF-8, or follows a document type's entities. Each makes a whole document of
        the shell's format with the hazard inside. */
    struct HazardousXml
    {
        const char* name;   ///< reads as a test name
        std::string (*make) (const XmlShell&);

        juce::MemoryBlock bytes (const XmlShell& shell) const;
    };

    const std::vector<HazardousXml>& hazardousXml();

    /** Failure messages name the hazard rather than dumping its bytes. */
    inline void PrintTo (const HazardousXml& hazard, std::ostream* out) { *out << hazard.name; }
}
