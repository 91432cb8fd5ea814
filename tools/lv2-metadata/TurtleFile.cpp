/*
 * Loads a Turtle file through serd into its prefix bindings and an ordered list of events: one per
 * statement, plus a marker where an anonymous node ends. save writes the same list back. Events
 * keep serd's flags, so save can replay them through a serd writer in order and rebuild the
 * nesting; code such as repairLv2Metadata edits the list between the two. expand resolves a
 * prefixed name against the recorded prefixes. save writes a temporary file and renames it over
 * the original only after every write has succeeded.
 */
#include "TurtleFile.h"

#include <serd/serd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace
{
    // Points into the string's own buffer, so it is valid only while that string lives unchanged.
    const uint8_t* bytes (const std::string& text) { return reinterpret_cast<const uint8_t*> (text.c_str()); }

    TurtleFile::Node nodeFrom (const SerdNode* node)
    {
        using Kind = TurtleFile::Node::Kind;

        // A missing datatype or language arrives as null or as a nothing node; both give an empty
        // Node.
        if (node == nullptr || node->type == SERD_NOTHING)
            return {};

        // Any other serd node type is taken as a literal.
        const auto kind = node->type == SERD_URI ? Kind::uri
            : node->type == SERD_CURIE           ? Kind::curie
            : node->type == SERD_BLANK           ? Kind::blank
                                                 : Kind::literal;
        // Copied by n_bytes, so the Node owns its text after the reader's buffer is gone.
        return { kind, std::string (reinterpret_cast<const char*> (node->buf), node->n_bytes) };
    }

    SerdNode serdNodeFrom (const TurtleFile::Node& node)
    {
        using Kind = TurtleFile::Node::Kind;
        const auto type = node.kind == Kind::uri ? SERD_URI
            : node.kind == Kind::curie           ? SERD_CURIE
            : node.kind == Kind::blank           ? SERD_BLANK
            : node.kind == Kind::literal         ? SERD_LITERAL
                                                 : SERD_NOTHING;
        // serd_node_from_string refers to node.text rather than copying it, so the result is
        // usable only while node lives; save uses each one at once.
        return type == SERD_NOTHING ? SERD_NODE_NULL : serd_node_from_string (type, bytes (node.text));
    }

    struct EnvDeleter
    {
        // Used with unique_ptr so the environment is freed on every path out of save, a throw
        // included.
        void operator() (SerdEnv* env) const { serd_env_free (env); }
    };

    /** What the reader's callbacks fill in. */
    struct Reading
    {
        // Kept in the order of declaration; a redefined prefix is appended rather than replaced.
        std::vector<std::pair<std::string, std::string>> prefixes;
        std::vector<TurtleFile::Event> events;
    };
}

TurtleFile::TurtleFile (std::string pathIn)
    : path (std::move (pathIn))
{
    // Checked first, so a missing path gives a plain message rather than a serd error.
    if (! std::filesystem::is_regular_file (path))
        throw std::runtime_error (path + ": no such file");

    Reading reading;
    // There is no base-URI sink and no handle free. The three lambdas record prefixes, statements
    // and anonymous-node ends into reading, which serd passes back to each of them as r.
    auto* reader = serd_reader_new (
        SERD_TURTLE, &reading, nullptr, nullptr,
        [] (void* r, const SerdNode* name, const SerdNode* uri) {
            static_cast<Reading*> (r)->prefixes.emplace_back (nodeFrom (name).text, nodeFrom (uri).text);
            return SERD_SUCCESS;
        },
        [] (void* r, SerdStatementFlags flags, const SerdNode*, const SerdNode* subject, const SerdNode* predicate,
            const SerdNode* object, const SerdNode* datatype, const SerdNode* language) {
            // The graph argument is not recorded, and save writes every statement with no graph.
            static_cast<Reading*> (r)->events.push_back ({ false, flags, nodeFrom (subject), nodeFrom (predicate),
                                                           nodeFrom (object), nodeFrom (datatype), nodeFrom (language) });
            return SERD_SUCCESS;
        },
        [] (void* r, const SerdNode* node) {
            Event end;
            end.endOfAnonymousNode = true;
            // The end marker's subject is the anonymous node that closes; it has no predicate or
            // object.
            end.subject = nodeFrom (node);
            static_cast<Reading*> (r)->events.push_back (end);
            return SERD_SUCCESS;
        });

    // serd reads from a file URI; the final argument asks it to escape characters that a URI
    // cannot hold.
    auto fileUri = serd_node_new_file_uri (bytes (path), nullptr, nullptr, true);
    // serd marks a node's text nullable: a node it could not make has none.
    const uint8_t* const uri = fileUri.buf;
    // A URI that could not be built counts as a bad argument, so it fails like an unreadable file.
    const auto status = uri != nullptr ? serd_reader_read_file (reader, uri) : SERD_ERR_BAD_ARG;
    // Both are freed before the status is checked, so the throw below leaks neither.
    serd_node_free (&fileUri);
    serd_reader_free (reader);

    if (status != SERD_SUCCESS)
        throw std::runtime_error (path + ": not readable as Turtle (" + reinterpret_cast<const char*> (serd_strerror (status)) + ")");

    prefixes = std::move (reading.prefixes);
    events = std::move (reading.events);
}

std::string TurtleFile::expand (const Node& node) const
{
    if (node.kind != Node::Kind::curie)
        return node.text;

    const auto colon = node.text.find (':');

    // Searched from the last declaration back, so a prefix that is declared again resolves to its
    // later URI. With "ex" bound to U, "ex:Thing" gives U + "Thing". An unknown prefix, or text
    // with no colon, is returned unchanged.
    for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it)
        if (colon != std::string::npos && it->first == node.text.substr (0, colon))
            return it->second + node.text.substr (colon + 1);

    return node.text;
}

bool TurtleFile::isAnonymousStart (const Event& event) const
{
    // Set when the event's object opens an anonymous node; that object's text is then the node's
    // blank label.
    return (event.flags & SERD_ANON_O_BEGIN) != 0;
}

void TurtleFile::save() const
{
    // Written beside the original and renamed over it at the end, so a failed write leaves the
    // original as it was.
    const auto temporary = path + ".new";
    auto* file = std::fopen (temporary.c_str(), "wb");

    if (file == nullptr)
        throw std::runtime_error (temporary + ": cannot be written");

    std::unique_ptr<SerdEnv, EnvDeleter> env (serd_env_new (nullptr));
    auto* writer = serd_writer_new (SERD_TURTLE, (SerdStyle) (SERD_STYLE_ABBREVIATED | SERD_STYLE_CURIED), env.get(),
                                    nullptr, serd_file_sink, file);
    auto status = SERD_SUCCESS;

    // Prefixes are set before any statement, so the curied style can shorten the URIs that follow.
    for (const auto& [name, uri] : prefixes)
    {
        const auto nameNode = serd_node_from_string (SERD_LITERAL, bytes (name));
        const auto uriNode = serd_node_from_string (SERD_URI, bytes (uri));
        // Each call runs only while every earlier one has succeeded, so status keeps the first
        // failure.
        status = status != SERD_SUCCESS ? status : serd_writer_set_prefix (writer, &nameNode, &uriNode);
    }

    for (const auto& event : events)
    {
        const auto subject = serdNodeFrom (event.subject);

        if (event.endOfAnonymousNode)
        {
            status = status != SERD_SUCCESS ? status : serd_writer_end_anon (writer, &subject);
            continue;
        }

        const auto predicate = serdNodeFrom (event.predicate), object = serdNodeFrom (event.object);
        const auto datatype = serdNodeFrom (event.datatype), language = serdNodeFrom (event.language);
        // Datatype and language are passed only when the event has them, and null otherwise.
        status = status != SERD_SUCCESS ? status
                                        : serd_writer_write_statement (writer, event.flags, nullptr, &subject, &predicate, &object,
                                                                       event.datatype.kind != Node::Kind::none ? &datatype : nullptr,
                                                                       event.language.kind != Node::Kind::none ? &language : nullptr);
    }

    // finish writes out whatever the abbreviated style still holds open, so it must come before
    // the file is closed.
    serd_writer_finish (writer);
    serd_writer_free (writer);
    // Closing can still fail while buffered bytes are flushed, so a failed close counts as a
    // failed write.
    const auto closed = std::fclose (file) == 0;

    if (status != SERD_SUCCESS || ! closed)
    {
        std::filesystem::remove (temporary);
        throw std::runtime_error (temporary + ": could not be written");
    }

    // Replaces the original; reached only when every write and the close have succeeded.
    std::filesystem::rename (temporary, path);
}
