#pragma once

#include <juce_core/juce_core.h>

/** Stands between text from a host or a file and the framework's XML parser.

    That parser loops for ever on a processing instruction followed by text inside an element
    (a second "<?xml ...?>" declaration in a damaged file is enough), reads past the end of its
    buffer on invalid UTF-8 or on a character reference cut off at the end, recurses once per
    level of nesting until the stack runs out, and follows a document type's entities, even into
    other files. So every such text is first held against a strict subset of XML 1.0 that the
    parser does handle:

    - UTF-8 (a leading byte-order mark is allowed) of characters XML allows in a document;
    - an optional XML declaration at the very start (version 1.x, encoding UTF-8 if named),
      then comments and white space around exactly one root element;
    - no document type and no other processing instructions;
    - names of ASCII letters, digits, '_', ':', '.' and '-'; no attribute twice in one element,
      and at most maxAttributes in one (the framework reads an attribute by walking a list);
    - the five predefined entities, and character references to code points 1 to 0x10FFFF
      (the framework's writer escapes every character outside printable ASCII that way);
    - comments and CDATA sections as XML defines them, end tags that match their start tags;
    - at most maxDepth levels of elements.

    Everything the framework's XML writer produces keeps to it. The check itself runs in one
    pass without recursion, so no input can exhaust the stack here either. */
class XmlGuard
{
public:
    static constexpr int maxDepth = 64;
    static constexpr int maxAttributes = 64;

    /** True if the `numBytes` bytes at `text` (no terminator needed) keep to the subset. */
    static bool isSafe (const void* text, size_t numBytes);

    /** The document element of text that keeps to the subset, read by the framework's parser;
        nullptr for any other text. */
    static std::unique_ptr<juce::XmlElement> parse (const void* text, size_t numBytes);
    static std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& text);
};
