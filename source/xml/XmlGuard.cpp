/*
 * Decides whether bytes form an XML document within a narrow subset before the framework's parser
 * sees them. isSafe skips a UTF-8 byte-order mark and requires every byte sequence to be
 * well-formed UTF-8 for a character XML allows. It then runs Scanner over the same bytes: an
 * optional declaration, comments and whitespace, exactly one root element, and nothing after it.
 * Scanner keeps a cursor, a stack of open element names and the attribute names of the current
 * tag, and enforces XmlGuard::maxDepth and maxAttributes. parse parses only what isSafe accepts.
 */
#include "XmlGuard.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace
{
    using Byte = unsigned char;

    constexpr juce::uint32 lastCodePoint = 0x10ffff;

    bool isSurrogate (juce::uint32 c) { return c >= 0xd800 && c <= 0xdfff; }

    /** The characters XML allows in a document, written as themselves. */
    bool isDocumentCharacter (juce::uint32 c)
    {
        // Below space only tab, newline and carriage return pass, so NUL and the other control
        // bytes fail.
        if (c < 0x20)
            return c == '\t' || c == '\n' || c == '\r';

        return ! isSurrogate (c) && c != 0xfffe && c != 0xffff && c <= lastCodePoint;
    }

    /** Length of the well-formed UTF-8 sequence of one document character at `p`, or 0.
        Overlong forms, surrogates and sequences cut off by `end` are ill-formed. */
    int characterLength (const Byte* p, const Byte* end)
    {
        const Byte lead = *p;

        if (lead < 0x80)
            return isDocumentCharacter (lead) ? 1 : 0;

        int extraBytes = 0;
        juce::uint32 c = 0, smallest = 0;

        // The lead byte's top bits give the number of continuation bytes and its low bits start
        // the value. smallest is the least value that needs this many bytes, and rejects overlong
        // forms. Continuation bytes 0x80 to 0xBF and leads from 0xF8 up fall through to 0.
        if ((lead & 0xe0) == 0xc0)
        {
            extraBytes = 1;
            c = lead & 0x1fu;
            smallest = 0x80;
        }
        else if ((lead & 0xf0) == 0xe0)
        {
            extraBytes = 2;
            c = lead & 0x0fu;
            smallest = 0x800;
        }
        else if ((lead & 0xf8) == 0xf0)
        {
            extraBytes = 3;
            c = lead & 0x07u;
            smallest = 0x10000;
        }
        else
            return 0;

        // The lead and all its continuations must lie before end; a three-byte form needs end - p
        // of at least 3.
        if (end - p <= extraBytes)
            return 0;

        for (int i = 1; i <= extraBytes; ++i)
        {
            if ((p[i] & 0xc0) != 0x80)
                return 0;

            // Each continuation adds six bits. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, at least
            // 0x80, so its length is 2. C0 80 gives 0, below 0x80, so it is overlong and fails.
            c = (c << 6) | (p[i] & 0x3fu);
        }

        return c >= smallest && isDocumentCharacter (c) ? extraBytes + 1 : 0;
    }

    bool isCleanUtf8 (const Byte* p, const Byte* end)
    {
        while (p < end)
        {
            // A zero length stops the whole check, so one bad sequence anywhere rejects the text.
            const int length = characterLength (p, end);

            if (length == 0)
                return false;

            p += length;
        }

        return true;
    }

    // ASCII only, whatever the locale says.
    bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    bool isDigit (char c) { return c >= '0' && c <= '9'; }
    bool isLetter (char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    bool isNameStart (char c) { return isLetter (c) || c == '_' || c == ':'; }
    bool isNameChar (char c) { return isNameStart (c) || isDigit (c) || c == '.' || c == '-'; }

    /** Walks text already known to be clean UTF-8; every structural character is ASCII, so
        it steps byte by byte. Each reader returns false where the text leaves the subset. */
    class Scanner
    {
    public:
        // The scanner points into the caller's bytes and keeps name views within them, so the
        // bytes must outlive it.
        Scanner (const char* start, const char* finish) : p (start),
                                                          end (finish) {}

        bool document()
        {
            // The declaration is read only when "<?xml" is followed by whitespace. Any other text
            // starting "<?" later fails in startTag, because '?' cannot start a name.
            if (startsWith ("<?xml") && p + 5 < end && isSpace (p[5]) && ! declaration())
                return false;

            // After the root only whitespace and comments may follow, and p == end refuses any
            // trailing bytes.
            return skipMisc() && rootElement() && skipMisc() && p == end;
        }

    private:
        bool startsWith (std::string_view literal) const
        {
            // Nothing is read past end; a literal longer than the remaining text simply does not
            // match.
            return (size_t) (end - p) >= literal.size() && std::string_view (p, literal.size()) == literal;
        }

        bool skip (std::string_view literal)
        {
            if (! startsWith (literal))
                return false;

            p += literal.size();
            return true;
        }

        bool skipSpace()
        {
            const auto* start = p;

            while (p < end && isSpace (*p))
                ++p;

            // Reports whether any whitespace was consumed, which startTag uses to require a space
            // before each attribute.
            return p != start;
        }

        bool name (std::string_view& result)
        {
            if (p == end || ! isNameStart (*p))
                return false;

            const auto* start = p;

            // Names are ASCII only here, so a non-ASCII byte ends a name or refuses it.
            while (p < end && isNameChar (*p))
                ++p;

            result = std::string_view (start, (size_t) (p - start));
            return true;
        }

        bool quoted (std::string_view& result)
        {
            if (p == end || (*p != '"' && *p != '\''))
                return false;

            const char quote = *p++;
            const auto* start = p;

            // A quoted declaration value has no escapes; it ends at the first matching quote, and
            // a missing closing quote fails.
            while (p < end && *p != quote)
                ++p;

            if (p == end)
                return false;

            result = std::string_view (start, (size_t) (p++ - start));
            return true;
        }

        bool equalsSign()
        {
            // Whitespace is allowed on either side of '=', but the sign itself is required.
            skipSpace();
            const bool found = skip ("=");
            skipSpace();
            return found;
        }

        /** One pseudo-attribute of the XML declaration: ` name="value"`. */
        bool declared (std::string_view pseudoAttribute, std::string_view& value)
        {
            // On failure the cursor is restored, so an absent optional pseudo-attribute leaves the
            // text for the next check.
            const auto* start = p;

            if (skipSpace() && skip (pseudoAttribute) && equalsSign() && quoted (value))
                return true;

            p = start;
            return false;
        }

        bool declaration()
        {
            p += 5;   // "<?xml"
            std::string_view version, encoding, standalone;

            // version must be "1." followed by at least one digit, as in 1.0 or 1.10; "1." alone
            // fails the size check.
            if (! declared ("version", version) || version.size() < 3 || version.substr (0, 2) != "1."
                || ! std::all_of (version.begin() + 2, version.end(), isDigit))
                return false;

            // The bytes are read as UTF-8 whatever a declaration says, so nothing else is believed.
            if (declared ("encoding", encoding)
                && ! juce::String (encoding.data(), encoding.size()).equalsIgnoreCase ("UTF-8"))
                return false;

            // Pseudo-attributes are accepted only in the order version, encoding, standalone; any
            // other text before "?>" fails at the skip below.
            if (declared ("standalone", standalone) && standalone != "yes" && standalone != "no")
                return false;

            skipSpace();
            return skip ("?>");
        }

        bool comment()
        {
            // Stops at the first "--", which must begin the closing "-->". A comment holding "--"
            // is therefore refused, as is one never closed.
            while (p < end && ! startsWith ("--"))
                ++p;

            return skip ("-->");
        }

        bool skipMisc()
        {
            for (;;)
            {
                skipSpace();

                // Comments and whitespace may repeat in any mix; the first other text ends this
                // without being consumed.
                if (! skip ("<!--"))
                    return true;

                if (! comment())
                    return false;
            }
        }

        bool reference()
        {
            ++p;   // '&'

            // The five predefined entities are the only named references accepted.
            for (auto entity : { "amp;", "lt;", "gt;", "quot;", "apos;" })
                if (skip (entity))
                    return true;

            if (! skip ("#"))
                return false;

            // The longest forms of the last code point; the framework's reader takes no more.
            const bool hex = skip ("x");
            const int radix = hex ? 16 : 10;
            const int maxDigits = hex ? 6 : 7;
            juce::uint32 code = 0;
            int digits = 0;

            // The digit limit keeps the value within 32 bits. "&#x41;" gives 0x41 and passes,
            // "&#;" fails because no digit was read, "&#0;" fails the lower bound, and a missing
            // ';' fails at the skip.
            for (; p < end && *p != ';'; ++p)
            {
                const int digit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (Byte) *p)
                                      : (isDigit (*p) ? *p - '0' : -1);

                if (digit < 0 || ++digits > maxDigits)
                    return false;

                code = code * (juce::uint32) radix + (juce::uint32) digit;
            }

            // Any code point the framework's strings hold: its writer escapes every character of
            // a string this way, lone surrogates and control characters included.
            return skip (";") && digits > 0 && code >= 1 && code <= lastCodePoint;
        }

        bool attributeValue()
        {
            if (p == end || (*p != '"' && *p != '\''))
                return false;

            const char quote = *p++;

            while (p < end && *p != quote)
            {
                // A raw '<' inside an attribute value is refused, and every '&' must start a
                // reference that reference() accepts.
                if (*p == '<')
                    return false;

                if (*p != '&')
                    ++p;
                else if (! reference())
                    return false;
            }

            // The value must close with the same quote it opened with; text that ends first fails.
            return skip (std::string_view (&quote, 1));
        }

        bool hasRepeatedAttribute()
        {
            // Sorting puts equal names side by side: b, a, b becomes a, b, b, where the neighbours
            // match.
            std::sort (attributeNames.begin(), attributeNames.end());
            return std::adjacent_find (attributeNames.begin(), attributeNames.end()) != attributeNames.end();
        }

        /** A start tag or an empty-element tag, from its '<'; an open element joins `openElements`. */
        bool startTag()
        {
            ++p;   // '<'
            std::string_view tag;

            // The limit counts the elements already open, so nesting deeper than maxDepth fails.
            if (openElements.size() >= (size_t) XmlGuard::maxDepth || ! name (tag))
                return false;

            // Names are collected per tag, so the same attribute on different elements is allowed.
            attributeNames.clear();

            for (;;)
            {
                const bool spaced = skipSpace();

                if (skip ("/>"))
                    return ! hasRepeatedAttribute();

                if (skip (">"))
                {
                    openElements.push_back (tag);
                    return ! hasRepeatedAttribute();
                }

                std::string_view attribute;

                // Each attribute must follow whitespace, so <a x="1"y="2"> fails. Once
                // maxAttributes names are held, a further attribute fails too.
                if (! spaced || attributeNames.size() >= (size_t) XmlGuard::maxAttributes
                    || ! name (attribute) || ! equalsSign() || ! attributeValue())
                    return false;

                attributeNames.push_back (attribute);
            }
        }

        bool endTag()
        {
            std::string_view tag;

            // This is reached only while an element is open, so back() is the innermost element,
            // and the end tag must match it exactly.
            if (! name (tag) || tag != openElements.back())
                return false;

            skipSpace();
            openElements.pop_back();
            return skip (">");
        }

        bool characterData()
        {
            while (p < end && *p != '<' && *p != '&')
            {
                // "]]>" may not appear in character data.
                if (startsWith ("]]>"))
                    return false;

                ++p;
            }

            return true;
        }

        bool cdataSection()
        {
            while (p < end && ! startsWith ("]]>"))
                ++p;

            return skip ("]]>");
        }

        bool markupInContent()
        {
            if (skip ("</")) return endTag();
            if (skip ("<!--")) return comment();
            // Anything else starting with '<' must be a start tag; "<!DOCTYPE" fails there because
            // '!' cannot start a name.
            if (skip ("<![CDATA[")) return cdataSection();

            return startTag();
        }

        bool rootElement()
        {
            if (p == end || *p != '<' || ! startTag())
                return false;

            // An empty-element root leaves nothing open and returns at once. Otherwise content is
            // read until the root's end tag empties the stack, and reaching end with elements
            // still open fails.
            while (! openElements.empty())
            {
                if (p == end)
                    return false;

                const bool ok = *p == '<' ? markupInContent()
                    : *p == '&'           ? reference()
                                          : characterData();
                if (! ok)
                    return false;
            }

            return true;
        }

        const char* p;
        const char* const end;
        std::vector<std::string_view> openElements;
        std::vector<std::string_view> attributeNames;
    };

    bool startsWithByteOrderMark (const Byte* text, size_t numBytes)
    {
        return numBytes >= 3 && text[0] == 0xef && text[1] == 0xbb && text[2] == 0xbf;
    }
}

bool XmlGuard::isSafe (const void* text, size_t numBytes)
{
    auto* start = static_cast<const Byte*> (text);

    // A null pointer fails. An empty buffer passes the UTF-8 check but has no root element, so it
    // fails as well.
    if (start == nullptr)
        return false;

    // The mark is not part of the document and is skipped before both checks.
    if (startsWithByteOrderMark (start, numBytes))
    {
        start += 3;
        numBytes -= 3;
    }

    if (! isCleanUtf8 (start, start + numBytes))
        return false;

    const auto* chars = reinterpret_cast<const char*> (start);
    return Scanner (chars, chars + numBytes).document();
}

std::unique_ptr<juce::XmlElement> XmlGuard::parse (const void* text, size_t numBytes)
{
    // Sizes above the largest int are refused because the UTF-8 conversion below takes an int
    // length.
    if (numBytes > (size_t) std::numeric_limits<int>::max() || ! isSafe (text, numBytes))
        return {};

    auto* start = static_cast<const Byte*> (text);

    // The parser takes a byte-order mark at the start of a string for text before the root.
    if (startsWithByteOrderMark (start, numBytes))
    {
        start += 3;
        numBytes -= 3;
    }

    // The framework's result is returned as it is, null if its parser fails.
    return juce::parseXML (juce::String::fromUTF8 (reinterpret_cast<const char*> (start), (int) numBytes));
}

std::unique_ptr<juce::XmlElement> XmlGuard::parse (const juce::MemoryBlock& text)
{
    return parse (text.getData(), text.getSize());
}
