/*
 * Rewrites a TurtleFile's event list in one pass, after gathering facts from the whole list,
 * because a subject's types may be stated after the statements that depend on them. Statements are
 * compared by expanded URIs, so prefixed and full forms match alike. Each event is dropped, kept,
 * or kept and followed by added type statements. End markers are kept unless their node was
 * dropped, so the nesting the writer replays stays balanced.
 */
#include "MetadataRepair.h"

#include <set>

namespace
{
    // Full URIs, the form TurtleFile::expand returns, since every comparison here is made on
    // expanded text.
    const std::string rdfType = "http://www.w3.org/1999/02/22-rdf-syntax-ns#type";
    const std::string rdfsLabel = "http://www.w3.org/2000/01/rdf-schema#label";
    const std::string lv2Plugin = "http://lv2plug.in/ns/lv2core#Plugin";
    const std::string lv2Parameter = "http://lv2plug.in/ns/lv2core#Parameter";
    const std::string lv2PortProperty = "http://lv2plug.in/ns/lv2core#portProperty";
    const std::string lv2ExtensionData = "http://lv2plug.in/ns/lv2core#extensionData";
    const std::string lv2OptionalFeature = "http://lv2plug.in/ns/lv2core#optionalFeature";
    const std::string lv2RequiredFeature = "http://lv2plug.in/ns/lv2core#requiredFeature";
    const std::string doapProject = "http://usefulinc.com/ns/doap#Project";
    const std::string doapMaintainer = "http://usefulinc.com/ns/doap#maintainer";
    const std::string doapRelease = "http://usefulinc.com/ns/doap#release";
    const std::string presetClass = "http://lv2plug.in/ns/ext/presets#Preset";
    const std::string noUserResize = "http://lv2plug.in/ns/extensions/ui#noUserResize";
    const std::string optionsInterface = "http://lv2plug.in/ns/ext/options#interface";

    using Node = TurtleFile::Node;
    using Event = TurtleFile::Event;

    /** What the whole file says, gathered before anything is changed. */
    struct Facts
    {
        std::set<std::pair<std::string, std::string>> types;   // subject, class
        std::set<std::string> projects;   // subjects with a maintainer or a release
        // Subjects with an rdfs:label that is an empty literal; together with the preset type,
        // this marks a preset to drop.
        std::set<std::string> emptyLabels;

        explicit Facts (const TurtleFile& file)
        {
            for (const auto& e : file.events)
            {
                // An end marker carries only its node and no predicate, so it states nothing.
                if (e.endOfAnonymousNode)
                    continue;

                const auto subject = file.expand (e.subject), predicate = file.expand (e.predicate);

                if (predicate == rdfType)
                    types.emplace (subject, file.expand (e.object));
                else if (predicate == doapMaintainer || predicate == doapRelease)
                    projects.insert (subject);
                else if (predicate == rdfsLabel && e.object.kind == Node::Kind::literal && e.object.text.empty())
                    emptyLabels.insert (subject);
            }
        }

        bool is (const std::string& subject, const std::string& type) const { return types.count ({ subject, type }) != 0; }

        bool isEmptyPreset (const std::string& subject) const
        {
            return is (subject, presetClass) && emptyLabels.count (subject) != 0;
        }
    };

    // The port-property rule needs the subject's type, so it reads facts; the other two rules look
    // only at the predicate and the object.
    bool misplaced (const std::string& subject, const std::string& predicate, const std::string& object, const Facts& facts)
    {
        return (predicate == lv2PortProperty && facts.is (subject, lv2Parameter))
            || (predicate == lv2ExtensionData && object == noUserResize)
            || ((predicate == lv2OptionalFeature || predicate == lv2RequiredFeature) && object == optionsInterface);
    }

    /** The types a plug-in statement `subject a lv2:Plugin` is followed by. */
    std::vector<Event> missingTypes (const Event& typeStatement, const std::string& subject, const std::string& pluginClass,
                                     const Facts& facts)
    {
        std::vector<Event> added;

        for (const auto& type : { pluginClass, doapProject })
        {
            // A type that is already stated is not added again, so a second run adds nothing.
            // doap:Project goes only to subjects that have a maintainer or a release.
            if (facts.is (subject, type) || (type == doapProject && facts.projects.count (subject) == 0))
                continue;

            // The copy keeps the subject and the type predicate as written. Its flags are cleared
            // so that it does not claim to open an anonymous node or to repeat the original's
            // layout.
            auto statement = typeStatement;
            statement.flags = 0;
            statement.object = { Node::Kind::uri, type };
            added.push_back (statement);
        }

        return added;
    }
}

// pluginClass is compared against expanded URIs and written as a URI node, so it must be given as
// a full URI.
void repairLv2Metadata (TurtleFile& file, const std::string& pluginClass)
{
    const Facts facts (file);
    std::set<std::string> droppedNodes;   // subjects whose statements all go
    std::vector<Event> kept;

    for (const auto& e : file.events)
    {
        const auto subject = file.expand (e.subject);

        // Skips the statements of an empty preset, and those of any anonymous node nested in it,
        // along with the end markers of those nodes, whose subject is the node itself.
        if (facts.isEmptyPreset (subject) || droppedNodes.count (subject) != 0)
        {
            // An anonymous node opened inside what goes, goes too.
            if (! e.endOfAnonymousNode && file.isAnonymousStart (e))
                droppedNodes.insert (e.object.text);

            continue;
        }

        // The end marker of a node that stays must stay too, so the writer closes what it opened.
        if (e.endOfAnonymousNode)
        {
            kept.push_back (e);
            continue;
        }

        const auto predicate = file.expand (e.predicate), object = file.expand (e.object);

        if (misplaced (subject, predicate, object, facts))
            continue;

        kept.push_back (e);

        // The added types follow the plug-in's own type statement directly.
        if (predicate == rdfType && object == lv2Plugin)
            for (auto& added : missingTypes (e, subject, pluginClass, facts))
                kept.push_back (std::move (added));
    }

    // The kept events replace the list only after the whole pass is done.
    file.events = std::move (kept);
}
