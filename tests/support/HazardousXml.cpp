/*
 * Builds the hazard table: each entry pairs a name with a capture-free lambda, stored as a
 * function pointer, that splices its hazard into a shell. bytes turns the result into a
 * MemoryBlock of its exact length.
 */
#include "HazardousXml.h"

namespace testing_support
{
    namespace
    {
        // repeated ("<a>", 3) gives "<a><a><a>"; at stackBreakingDepth the opening tags alone are
        // 600000 bytes.
        std::string repeated (const std::string& piece, int times)
        {
            std::string result;

            for (int i = 0; i < times; ++i)
                result += piece;

            return result;
        }

        // Deep enough to overflow the stack of the framework's recursive parser.
        constexpr int stackBreakingDepth = 200000;
    }

    juce::MemoryBlock HazardousXml::bytes (const XmlShell& shell) const
    {
        const auto text = make (shell);
        // The length is passed explicitly, so every byte of the hazard, including those that are
        // not UTF-8, lands in the block.
        return { text.data(), text.size() };
    }

    const std::vector<HazardousXml>& hazardousXml()
    {
        // Built once on the first call and kept for the program's life, so the reference handed
        // out stays valid. Cases cut off at the end leave out the tail, so the text stops inside
        // the hazard.
        static const std::vector<HazardousXml> cases {
            { "NestedDeclarationBeforeText", [] (const XmlShell& s) { return s.declaration + s.head + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>text" + s.tail; } },
            { "ProcessingInstructionBeforeText", [] (const XmlShell& s) { return s.declaration + s.head + "<?note keep?>text" + s.tail; } },
            { "InvalidUtf8InAnAttribute", [] (const XmlShell& s) { return s.declaration + s.head + "<x v=\"1" + std::string (17, '\xff') + "\"/>" + s.tail; } },
            { "InvalidUtf8AtTheEnd", [] (const XmlShell& s) { return s.declaration + s.head + std::string (3, '\xff'); } },
            { "SequenceCutOffAtTheEnd", [] (const XmlShell& s) { return s.declaration + s.head + "\xe2\x82"; } },
            { "OverlongEncodingOfALessThanSign", [] (const XmlShell& s) { return s.declaration + s.head + "\xc0\xbc" + s.tail; } },
            { "EncodedSurrogate", [] (const XmlShell& s) { return s.declaration + s.head + "\xed\xa0\x80" + s.tail; } },
            { "CharacterReferenceCutOffAtTheEnd", [] (const XmlShell& s) { return s.declaration + s.head + "&#x"; } },
            { "CharacterReferenceBeyondUnicode", [] (const XmlShell& s) { return s.declaration + s.head + "&#x7FFFFFFF;" + s.tail; } },
            { "DocumentTypeNamingAnotherFile", [] (const XmlShell& s) { return s.declaration + "<!DOCTYPE x SYSTEM \"/etc/hostname\">" + s.head + "&host;" + s.tail; } },
            { "EntityDefinedInTermsOfItself", [] (const XmlShell& s) { return s.declaration + "<!DOCTYPE x [<!ENTITY e \"&e;\">]>" + s.head + "&e;" + s.tail; } },
            { "NestingDeeperThanTheStack", [] (const XmlShell& s) { return s.declaration + s.head + repeated ("<a>", stackBreakingDepth) + repeated ("</a>", stackBreakingDepth) + s.tail; } },
        };

        return cases;
    }
}
