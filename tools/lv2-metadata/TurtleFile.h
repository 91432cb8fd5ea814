#pragma once

#include <string>
#include <utility>
#include <vector>

/** A Turtle file held as the sequence of statements its reader reports, so that statements can be
    dropped or added and the file written back in the same order, with the same prefixes and the
    same nesting of anonymous nodes. */
class TurtleFile
{
public:
    /** A node as written: a full URI, a prefixed name, a blank node's id or a literal's text. */
    struct Node
    {
        enum class Kind
        {
            none,
            uri,
            curie,
            blank,
            literal
        };

        Kind kind = Kind::none;
        std::string text;

        bool operator== (const Node& other) const { return kind == other.kind && text == other.text; }
    };

    /** One statement, or (with only `subject` set) the end of an anonymous node. */
    struct Event
    {
        bool endOfAnonymousNode = false;
        unsigned flags = 0;   // the reader's SerdStatementFlags: where [ ] and lists open
        Node subject, predicate, object, datatype, language;
    };

    /** Reads `path`; throws std::runtime_error naming the file when it cannot be read or parsed. */
    explicit TurtleFile (std::string path);

    /** Writes the statements back to the file it was read from, through a temporary file beside
        it, so that a failure leaves the original in place. Throws std::runtime_error. */
    void save() const;

    /** The full URI a URI or prefixed name stands for (a blank node or literal: its text). */
    std::string expand (const Node& node) const;

    bool isAnonymousStart (const Event& event) const;

    std::vector<Event> events;

private:
    std::string path;
    std::vector<std::pair<std::string, std::string>> prefixes;   // name, URI, in the order declared
};
